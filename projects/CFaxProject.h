#pragma once
// A fax cover made from a letterhead: the sender's fields moved into a
// sender block, the cover's labels, write-in lines and title added.

#include "CProject.h"

class CFaxProject : public CProject {
    DECLARE_SERIAL(CFaxProject)
public:
    CFaxProject();
    CFaxProject(const CFaxProject& other);
    // A copy of the letterhead laid out as a fax cover; the letterhead is
    // not changed.
    explicit CFaxProject(CProject* letterhead);
    ~CFaxProject() override;

    [[nodiscard]] CPageElement* Clone() const override;
    // Only a reminder text until the page is made from the letterhead.
    void InitNewProject(CNewProjectParams* params) override;
    [[nodiscard]] CString GetTypeName() const override;
};
