#include "CInvitationProject.h"

#include "CHeadline.h"
#include "CPaperStyle1.h"
#include "DefaultContent.h"
#include "DefaultPaperStyles.h"

IMPLEMENT_SERIAL(CInvitationProject, CProject, 0)

// The owned style takes the type's paper in place; frame and insets keep the
// base values until a style is applied.
CInvitationProject::CInvitationProject()
{
    SetDefaultPaperStyle(m_pPaperStyle, RUNTIME_CLASS(CInvitationProject));
}

CInvitationProject::CInvitationProject(const CInvitationProject& other) : CProject(other) {}

CInvitationProject::~CInvitationProject() = default;

CPageElement* CInvitationProject::Clone() const { return new CInvitationProject(*this); }

void CInvitationProject::InitNewProject(CNewProjectParams*)
{
    AddDefaultText(this, new CHeadline, "Invitation", CDoubleRect(1, 1, 3, 3));
}

CString CInvitationProject::GetTypeName() const { return "Invitation"; }
