#include "CWebSiteProject.h"

#include "CImagemapProject.h"
#include "CPaperStyle1.h"
#include "DefaultPaperStyles.h"

IMPLEMENT_SERIAL(CWebSiteProject, CMultiProject, 0)

// The first page keeps its own default paper and no content. The site's
// style takes the type's paper in place; its frame and insets keep the base
// values until a style is applied.
CWebSiteProject::CWebSiteProject()
{
    AddPage(new CImagemapProject);
    SetDefaultPaperStyle(m_pPaperStyle, RUNTIME_CLASS(CWebSiteProject));
}

CWebSiteProject::CWebSiteProject(const CWebSiteProject& other) : CMultiProject(other) {}

CWebSiteProject::~CWebSiteProject() = default;

CPageElement* CWebSiteProject::Clone() const { return new CWebSiteProject(*this); }

void CWebSiteProject::InitNewProject(CNewProjectParams*) {}

CString CWebSiteProject::GetTypeName() const { return "Web Site"; }

void CWebSiteProject::ApplyPaperStyle(const CPaperStyle1* style)
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (CProject* page = GetPage(i))
            page->SetPaperStyle(style);
    }
}
