/*
 * Declares a serializable, cloneable single page that fills a new project with one default
 * headline and otherwise relies on CProject.
 */
#pragma once
// An invitation.

#include "CProject.h"

class CInvitationProject : public CProject {
    DECLARE_SERIAL(CInvitationProject)
public:
    CInvitationProject();
    CInvitationProject(const CInvitationProject& other);
    ~CInvitationProject() override;

    [[nodiscard]] CPageElement* Clone() const override;
    void InitNewProject(CNewProjectParams* params) override;
    [[nodiscard]] CString GetTypeName() const override;
};
