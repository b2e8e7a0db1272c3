#pragma once
// An envelope (number 10) made from a letterhead: the return address in the
// top-left corner and the message lower down; no phone, fax, title or
// e-mail.

#include "CProject.h"

class CEnvelopeProject : public CProject {
    DECLARE_SERIAL(CEnvelopeProject)
public:
    CEnvelopeProject();
    CEnvelopeProject(const CEnvelopeProject& other);
    // A copy of the letterhead laid out as an envelope; the letterhead is
    // not changed.
    explicit CEnvelopeProject(CProject* letterhead);
    ~CEnvelopeProject() override;

    [[nodiscard]] CPageElement* Clone() const override;
    // Only a reminder text until the page is made from the letterhead.
    void InitNewProject(CNewProjectParams* params) override;
    // Envelope #10, landscape.
    [[nodiscard]] int GetPrinterPaperSize() const override { return 20; }
    [[nodiscard]] int GetPrinterOrientation() const override { return 2; }
    [[nodiscard]] CString GetTypeName() const override;
};
