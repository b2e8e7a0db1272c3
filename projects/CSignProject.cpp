#include "CSignProject.h"

#include "CHeadline.h"
#include "CPaperStyle1.h"
#include "DefaultContent.h"
#include "DefaultPaperStyles.h"

IMPLEMENT_SERIAL(CSignProject, CProject, 0)

// The owned style takes the type's paper in place; frame and insets keep the
// base values until a style is applied.
CSignProject::CSignProject()
{
    SetDefaultPaperStyle(m_pPaperStyle, RUNTIME_CLASS(CSignProject));
}

CSignProject::CSignProject(const CSignProject& other) : CProject(other) {}

CSignProject::~CSignProject() = default;

CPageElement* CSignProject::Clone() const { return new CSignProject(*this); }

void CSignProject::InitNewProject(CNewProjectParams*)
{
    AddDefaultText(this, new CHeadline, "Sign", CDoubleRect(1, 1, 7, 9));
}

CString CSignProject::GetTypeName() const { return "Advertisement/Sign"; }
