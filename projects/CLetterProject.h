#pragma once
// A letterhead page: the user's personal information, one text per field.

#include "CProject.h"

class CLetterProject : public CProject {
    DECLARE_SERIAL(CLetterProject)
public:
    CLetterProject();
    CLetterProject(const CLetterProject& other);
    ~CLetterProject() override;

    [[nodiscard]] CPageElement* Clone() const override;
    // One text per personal-information field, bound to it in "Personal".
    void InitNewProject(CNewProjectParams* params) override;
    [[nodiscard]] CString GetTypeName() const override;
};
