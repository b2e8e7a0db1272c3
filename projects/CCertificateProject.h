/*
 * Declares a project type with a fixed printer setup, so a certificate asks for the same sheet and
 * orientation whatever it contains.
 */
#pragma once
// A certificate, printed across a letter sheet.

#include "CProject.h"

class CCertificateProject : public CProject {
    DECLARE_SERIAL(CCertificateProject)
public:
    CCertificateProject();
    CCertificateProject(const CCertificateProject& other);
    ~CCertificateProject() override;

    [[nodiscard]] CPageElement* Clone() const override;
    void InitNewProject(CNewProjectParams* params) override;
    [[nodiscard]] CString GetTypeName() const override;
    // Letter paper; together with the landscape value 2 below it prints across the sheet.
    [[nodiscard]] int GetPrinterPaperSize() const override { return 1; }
    [[nodiscard]] int GetPrinterOrientation() const override { return 2; }
};
