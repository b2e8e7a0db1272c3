#include "CBannerProject.h"

#include "CHeadline.h"
#include "CPaperStyle1.h"
#include "DefaultContent.h"
#include "DefaultPaperStyles.h"

IMPLEMENT_SERIAL(CBannerProject, CProject, 0)

// The owned style takes the type's paper in place; frame and insets keep the
// base values until a style is applied.
CBannerProject::CBannerProject()
{
    SetDefaultPaperStyle(m_pPaperStyle, RUNTIME_CLASS(CBannerProject));
}

CBannerProject::CBannerProject(const CBannerProject& other) : CProject(other) {}

CBannerProject::~CBannerProject() = default;

CPageElement* CBannerProject::Clone() const { return new CBannerProject(*this); }

void CBannerProject::InitNewProject(CNewProjectParams*)
{
    AddDefaultText(this, new CHeadline, "Banner", CDoubleRect(1, 1, 24, 6));
}

CString CBannerProject::GetTypeName() const { return "Banner"; }
