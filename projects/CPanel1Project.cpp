#include "CPanel1Project.h"

#include "CPaperStyle1.h"
#include "CText.h"
#include "CardLayout.h"
#include "DefaultPaperStyles.h"

IMPLEMENT_SERIAL(CPanel1Project, CProject, 0)

// The owned style takes the type's paper in place; frame and insets keep the
// base values until a style is applied.
CPanel1Project::CPanel1Project()
{
    SetDefaultPaperStyle(m_pPaperStyle, RUNTIME_CLASS(CPanel1Project));
}

CPanel1Project::CPanel1Project(const CPanel1Project& other) : CProject(other) {}

CPanel1Project::~CPanel1Project() = default;

void CPanel1Project::Serialize(CArchive& ar)
{
    CProject::Serialize(ar);
}

CPageElement* CPanel1Project::Clone() const
{
    return new CPanel1Project(*this);
}

void CPanel1Project::InitNewProject(CNewProjectParams*)
{
    CText* verse = MakeFieldText("Sentiment1", "Sentiment 1", 0, 2);
    verse->SetFrameRect(GetFraction(GetFrameRect(), 0, 0, 0.3, 0.2));
    const CDoubleRect page = GetPageFrameInParent(*this);
    verse->AlignToRect(9, page);
    CDoubleRect below = page;
    below.top += 0.25;
    verse->AlignToRect(2, below);
    AddElement(verse);
}

CString CPanel1Project::GetTypeName() const
{
    return "Panel 1";
}
