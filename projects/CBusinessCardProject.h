#pragma once
// A business card made from a letterhead: the company, name, title, address
// and message in a left column, the phones, fax and e-mail in a right one.
// It is printed many to a sheet.

#include "CProject.h"

class CBusinessCardProject : public CProject {
    DECLARE_SERIAL(CBusinessCardProject)
public:
    CBusinessCardProject();
    CBusinessCardProject(const CBusinessCardProject& other);
    // A copy of the letterhead laid out as a business card; the letterhead
    // is not changed.
    explicit CBusinessCardProject(CProject* letterhead);
    ~CBusinessCardProject() override;

    [[nodiscard]] CPageElement* Clone() const override;
    // Only a reminder text until the page is made from the letterhead.
    void InitNewProject(CNewProjectParams* params) override;
    [[nodiscard]] CString GetTypeName() const override;
    // Copies the paper style's print grid into the record and answers a
    // sheet of copies laid out on it; none (after a message) for a grid too
    // large to print. The card itself is not changed.
    CProject* CreatePrintProject(CPrintParams* params) override;
};
