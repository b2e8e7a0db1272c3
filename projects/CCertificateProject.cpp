#include "CCertificateProject.h"

#include "CHeadline.h"
#include "CPaperStyle1.h"
#include "DefaultContent.h"
#include "DefaultPaperStyles.h"

IMPLEMENT_SERIAL(CCertificateProject, CProject, 0)

// The owned style takes the type's paper in place; frame and insets keep the
// base values until a style is applied.
CCertificateProject::CCertificateProject()
{
    SetDefaultPaperStyle(m_pPaperStyle, RUNTIME_CLASS(CCertificateProject));
}

CCertificateProject::CCertificateProject(const CCertificateProject& other) : CProject(other) {}

CCertificateProject::~CCertificateProject() = default;

CPageElement* CCertificateProject::Clone() const { return new CCertificateProject(*this); }

void CCertificateProject::InitNewProject(CNewProjectParams*)
{
    AddDefaultText(this, new CHeadline, "Certificate", CDoubleRect(1, 1, 9, 7));
}

CString CCertificateProject::GetTypeName() const { return "Certificate"; }
