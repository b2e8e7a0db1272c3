#pragma once
// A banner, printed across as many letter sheets as it needs.

#include "CProject.h"

class CBannerProject : public CProject {
    DECLARE_SERIAL(CBannerProject)
public:
    CBannerProject();
    CBannerProject(const CBannerProject& other);
    ~CBannerProject() override;

    [[nodiscard]] CPageElement* Clone() const override;
    void InitNewProject(CNewProjectParams* params) override;
    [[nodiscard]] CString GetTypeName() const override;
    [[nodiscard]] int GetPrinterPaperSize() const override { return 1; }
    [[nodiscard]] int GetPrinterOrientation() const override { return 2; }
};
