/*
 * Keeps a letterhead at index 0 and three pages derived from it at fixed indexes, so the
 * constructor, the index constants, GetPageClass and ConvertLetterhead must agree on one order.
 * Applying a style stores it in the set, then looks up a matching style for each page through the
 * view. Regenerating swaps one derived page for a new one built from the letterhead.
 */
#include "CStationeryProject.h"

#include "CBusinessCardProject.h"
#include "CEnvelopeProject.h"
#include "CFaxProject.h"
#include "CLetterProject.h"
#include "CPageView.h"
#include "CPaperStyle1.h"
#include "DefaultPaperStyles.h"
#include "ProjectTypeTable.h"

IMPLEMENT_SERIAL(CStationeryProject, CMultiProject, 0)

namespace {

constexpr int kLetterPage = 0;
constexpr int kEnvelopePage = 1;
constexpr int kBusinessCardPage = 2;
constexpr int kFaxPage = 3;
constexpr int kSetPageCount = 4;

// Returns a new page that the caller owns, or null for the letterhead and any index outside 1 to
// 3, so the caller can stop before it touches the old page.
CProject* ConvertLetterhead(int index, CProject* letterhead)
{
    switch (index) {
    case kEnvelopePage:
        return new CEnvelopeProject(letterhead);
    case kBusinessCardPage:
        return new CBusinessCardProject(letterhead);
    case kFaxPage:
        return new CFaxProject(letterhead);
    default:
        return nullptr;
    }
}

} // namespace

// The pages are appended in order, each becoming current; the set's own
// style is then given the stationery paper in place.
CStationeryProject::CStationeryProject()
{
    AddPage(new CLetterProject);
    AddPage(new CEnvelopeProject);
    AddPage(new CBusinessCardProject);
    AddPage(new CFaxProject);
    SetDefaultPaperStyle(m_pPaperStyle, RUNTIME_CLASS(CStationeryProject));
}

CStationeryProject::CStationeryProject(const CStationeryProject& other) : CMultiProject(other) {}

CStationeryProject::~CStationeryProject() = default;

CPageElement* CStationeryProject::Clone() const { return new CStationeryProject(*this); }

const CRuntimeClass* CStationeryProject::GetPageClass(int index)
{
    switch (index) {
    case kLetterPage:
        return RUNTIME_CLASS(CLetterProject);
    case kEnvelopePage:
        return RUNTIME_CLASS(CEnvelopeProject);
    case kBusinessCardPage:
        return RUNTIME_CLASS(CBusinessCardProject);
    case kFaxPage:
        return RUNTIME_CLASS(CFaxProject);
    default:
        return nullptr;
    }
}

void CStationeryProject::InitNewProject(CNewProjectParams* params)
{
    for (int i = 0; i < kSetPageCount; ++i) {
        if (CProject* page = GetPage(i))
            page->InitNewProject(params);
    }
}

CString CStationeryProject::GetTypeName() const { return "Stationery"; }

void CStationeryProject::ApplyPaperStyle(const CPaperStyle1* style)
{
    SetPaperStyle(style);
    // Removing the style needs no lookup, so it reaches the pages even when there is no view.
    if (!style) {
        for (int i = 0; i < GetPageCount(); ++i) {
            if (CProject* page = GetPage(i))
                page->SetPaperStyle(nullptr);
        }
        return;
    }
    // Without a view the set already has the new style while its pages keep their paper.
    CPageView* view = GetPageView();
    if (!view)
        return;
    const CString name = style->m_strName;
    const int category = style->m_nCategory;
    for (int i = 0; i < kSetPageCount; ++i) {
        CProject* page = GetPage(i);
        if (!page)
            continue;
        // Name and category are the same for all four lookups; only the page index differs, taken
        // from the class expected in that slot. A page with no match keeps its paper.
        CPaperKind kind;
        kind.nCategory = category;
        kind.nPageIndex = 0;
        GetProjectTypeInt(GetPageClass(i), kProjectPageIndex, &kind.nPageIndex);
        if (const CPaperStyle1* found = view->FindPaperStyle(name, kind))
            page->SetPaperStyle(found);
    }
}

void CStationeryProject::RegenerateCurrentPage()
{
    const int index = GetCurrentPageIndex();
    CProject* letterhead = GetPage(kLetterPage);
    // Index 0 stops here because the letterhead is the source; index 2, for example, goes on and
    // yields a business card.
    if (index <= kLetterPage || index >= kSetPageCount || !letterhead)
        return;
    CProject* page = ConvertLetterhead(index, letterhead);
    if (!page)
        return;
    // The replacement exists before the old page is deleted, and both the list slot and the
    // current page pointer are redirected before GoToPage runs, so neither is left naming the
    // deleted page.
    delete GetPage(index);
    m_arPages.SetAt(index, page);
    m_pCurrentPage = page;
    // The page's own paper on its type's defaults; a letterhead stored
    // without a style gives the page the plain defaults.
    CPaperStyle1 style = page->GetPaperStyle() ? *page->GetPaperStyle() : CPaperStyle1();
    style.ApplyProjectTypeDefaults(page->GetRuntimeClass());
    // SetPaperStyle takes a private copy, so passing a local is enough.
    page->SetPaperStyle(&style);
    GoToPage(index);
    if (CPageView* view = GetPageView())
        view->RefreshAll();
    if (CProject* current = GetCurrentPage())
        current->AdjustToContent(FALSE);
}
