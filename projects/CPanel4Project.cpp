#include "CPanel4Project.h"

#include "CFilename.h"
#include "CGroup.h"
#include "CPageView.h"
#include "CPaperStyle1.h"
#include "CardLayout.h"
#include "DefaultPaperStyles.h"
#include "ProcessValues.h"

IMPLEMENT_SERIAL(CPanel4Project, CProject, 0)

namespace {

// How far above the panel's bottom the symbol ends.
constexpr double kSymbolBottomGap = 1.0;

CGroup* ReadDefaultSymbol()
{
    CPageView* view = GetPageView();
    if (view == nullptr)
        return nullptr;
    CFilename file(g_strProgramDir + "\\default.sym");
    return view->ReadSymbolFile(&file);
}

} // namespace

// The owned style takes the type's paper in place; frame and insets keep the
// base values until a style is applied.
CPanel4Project::CPanel4Project()
{
    SetDefaultPaperStyle(m_pPaperStyle, RUNTIME_CLASS(CPanel4Project));
}

CPanel4Project::CPanel4Project(const CPanel4Project& other) : CProject(other) {}

CPanel4Project::~CPanel4Project() = default;

void CPanel4Project::Serialize(CArchive& ar)
{
    CProject::Serialize(ar);
}

CPageElement* CPanel4Project::Clone() const
{
    return new CPanel4Project(*this);
}

void CPanel4Project::InitNewProject(CNewProjectParams*)
{
    CGroup* symbol = ReadDefaultSymbol();
    if (symbol == nullptr)
        return;
    symbol->SetField("Personal", "Colophon", "Signature", -1);
    const CDoubleRect page = GetPageFrameInParent(*this);
    symbol->AlignToRect(9, page);
    CDoubleRect above = page;
    above.bottom -= kSymbolBottomGap;
    symbol->AlignToRect(4, above);
    AddElement(symbol);
}

CString CPanel4Project::GetTypeName() const
{
    return "Panel 4";
}
