#include "CImagemapProject.h"

#include "CHeadline.h"
#include "CPaperStyle1.h"
#include "DefaultContent.h"
#include "DefaultPaperStyles.h"

IMPLEMENT_SERIAL(CImagemapProject, CProject, 0)

// The owned style takes the type's paper in place; frame and insets keep the
// base values until a style is applied.
CImagemapProject::CImagemapProject()
{
    SetDefaultPaperStyle(m_pPaperStyle, RUNTIME_CLASS(CImagemapProject));
}

CImagemapProject::CImagemapProject(const CImagemapProject& other) : CProject(other) {}

CImagemapProject::~CImagemapProject() = default;

CPageElement* CImagemapProject::Clone() const { return new CImagemapProject(*this); }

void CImagemapProject::InitNewProject(CNewProjectParams*)
{
    AddDefaultText(this, new CHeadline, "ImageMap", CDoubleRect(1, 1, 6, 6));
}

CString CImagemapProject::GetTypeName() const { return "Image Map"; }
