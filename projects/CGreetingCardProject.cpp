/*
 * Keeps a folded card's pages consistent with its fold. SetFold is the centre: it gets the sizes
 * from GetFoldSizes and writes page rectangle and paper database into the card and its pages. A
 * new card starts with front and inside, which InitNewProject sizes and fills; CompleteCard later
 * adds the back and envelope front, and sizes the card again before filling them. ApplyPaperStyle
 * looks up a matching style for each panel, and CreatePrintProject hands printing to a separate
 * project built from copies. Pages are found by index, so the order in which they are added
 * matters.
 */
#include "CGreetingCardProject.h"

#include "CArchive.h"
#include "CGreetEnvelopeFrontProject.h"
#include "CGreetingCardPrintProject.h"
#include "CNewProjectParams.h"
#include "CPageView.h"
#include "CPanel1Project.h"
#include "CPanel23Project.h"
#include "CPanel4Project.h"
#include "CPaperStyle1.h"
#include "CPrintParams.h"
#include "DefaultPaperStyles.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "ProjectTypeTable.h"

#include <memory>

IMPLEMENT_SERIAL(CGreetingCardProject, CMultiProject, 0)

namespace {

// What the envelope is larger than the panel it holds, each way.
constexpr double kEnvelopeAllowance = 0.25;

// The pre-printed and blank card stock of folds 2 and 5.
constexpr double kStockWidth = 9.5;
constexpr double kStockHeight = 6.75;

// The database of every fold that is not pre-printed.
const char* const kCardStockDatabase = "kestova.sty";

struct FoldName {
    UINT id;
    const char* text; // the string table's text, used when the table lacks it
};

// Indexed directly by fold, so the entries must stay in FoldType order and cover the whole range
// IsKnownFold accepts.
const FoldName kFoldNames[] = {
    {5012, "Quarter Fold - Portrait"}, {5013, "Quarter Fold - Landscape"}, {5019, "Preprinted Card"},
    {5033, "Half Fold Portrait"},      {5034, "Half Fold Landscape"},      {5035, "Blank Card Stock"},
};

BOOL IsKnownFold(int fold)
{
    return fold >= kFoldQuarterPortrait && fold <= kFoldBlankStock;
}

CDoubleRect PageOfSize(const CDoublePoint& size)
{
    return CDoubleRect(0.0, 0.0, size.x, size.y);
}

// The page index of the class that sits at a card page, from the project
// table; the classes are those a new card makes.
int PageIndexOfCardPage(int page)
{
    // Indexed by card page, front to envelope front. There is no entry for the envelope back, so a
    // caller must not pass kCardEnvelopeBack.
    static const CRuntimeClass* const kClasses[] = {
        RUNTIME_CLASS(CPanel1Project),
        RUNTIME_CLASS(CPanel23Project),
        RUNTIME_CLASS(CPanel4Project),
        RUNTIME_CLASS(CGreetEnvelopeFrontProject),
    };
    int index = 0;
    GetProjectTypeInt(kClasses[page], kProjectPageIndex, &index);
    return index;
}

void ReportNothingToPrint(const CString& why)
{
    AfxMessageBox("Nothing to print: " + why, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

// Each initializer lists card, panel, inside and envelope in that order. For an 8.5 by 11 sheet,
// fold 0 gives a card of 8.5 by 11, panels of 4.25 by 5.5, an inside of 8.5 by 5.5 and an envelope
// of 5.75 by 4.5. An unknown fold leaves the output untouched.
BOOL GetFoldSizes(int fold, const CDoublePoint& sheet, CFoldSizes* sizes)
{
    const double w = sheet.x;
    const double h = sheet.y;
    const double e = kEnvelopeAllowance;
    switch (fold) {
    case kFoldQuarterPortrait:
        *sizes = {{w, h}, {w / 2, h / 2}, {w, h / 2}, {h / 2 + e, w / 2 + e}};
        return TRUE;
    case kFoldQuarterLandscape:
        *sizes = {{h, w}, {h / 2, w / 2}, {h / 2, w}, {h / 2 + e, w / 2 + e}};
        return TRUE;
    case kFoldPreprinted:
    // The stock has a fixed size, so the printer sheet is ignored: panels are 4.75 by 6.75 and the
    // envelope is 7 by 5.
    case kFoldBlankStock:
        *sizes = {{kStockWidth, kStockHeight},
                  {kStockWidth / 2, kStockHeight},
                  {kStockWidth, kStockHeight},
                  {kStockHeight + e, kStockWidth / 2 + e}};
        return TRUE;
    // The sheet is used sideways: 8.5 by 11 becomes a card of 11 by 8.5 with panels of 5.5 by 8.5.
    case kFoldHalfPortrait:
        *sizes = {{h, w}, {h / 2, w}, {h, w}, {w + e, h / 2 + e}};
        return TRUE;
    case kFoldHalfLandscape:
        *sizes = {{w, h}, {w, h / 2}, {w, h}, {w + e, h / 2 + e}};
        return TRUE;
    default:
        return FALSE;
    }
}

int GetFoldPrinterOrientation(int fold, const CDoubleRect& page)
{
    switch (fold) {
    case kFoldQuarterLandscape:
    // These two folds swap the sheet's sides in GetFoldSizes, so they print landscape whatever the
    // page rectangle says.
    case kFoldHalfPortrait:
        return 2;
    case kFoldPreprinted:
    case kFoldBlankStock:
        return page.Width() > page.Height() ? 2 : 1;
    default:
        return 1;
    }
}

CString GetFoldName(int fold)
{
    if (!IsKnownFold(fold))
        return CString();
    CString name;
    if (name.LoadString(kFoldNames[fold].id))
        return name;
    return kFoldNames[fold].text;
}

// --- construction -------------------------------------------------------------------

CGreetingCardProject::CGreetingCardProject()
{
    SetDefaultPaperStyle(m_pPaperStyle, RUNTIME_CLASS(CGreetingCardProject));
}

CGreetingCardProject::CGreetingCardProject(int)
{
    // The order fixes the page indexes: kCardFront first, then kCardInside.
    AddPage(new CPanel1Project);
    AddPage(new CPanel23Project);
    SetDefaultPaperStyle(m_pPaperStyle, RUNTIME_CLASS(CGreetingCardProject));
}

CGreetingCardProject::CGreetingCardProject(const CGreetingCardProject& other)
    : CMultiProject(other), m_nFold(other.m_nFold)
{
}

CGreetingCardProject::~CGreetingCardProject() = default;

CPageElement* CGreetingCardProject::Clone() const
{
    return new CGreetingCardProject(*this);
}

void CGreetingCardProject::Serialize(CArchive& ar)
{
    CMultiProject::Serialize(ar);
    // The fold follows the base record, and both branches must keep that order or existing files
    // will be misread.
    if (ar.IsStoring())
        ar << m_nFold;
    else
        ar >> m_nFold;
}

// --- folds and sizes ----------------------------------------------------------------

void CGreetingCardProject::SetPagePaper(CProject* project, const CString& databaseFile, const CDoubleRect& page)
{
    CPaperStyle1* style = project->GetPaperStyle();
    if (style == nullptr)
        return;
    style->m_rcPage = page;
    style->m_strDatabaseFile = databaseFile;
    // Changing the style's fields does not by itself update the project's frame and insets;
    // applying the style does.
    project->SetPaperStyle(style);
}

void CGreetingCardProject::SetFold(int fold)
{
    // Stored before the range check, so an unknown fold is kept and CreatePrintProject can report
    // its number.
    m_nFold = fold;
    CFoldSizes sizes;
    if (!GetFoldSizes(fold, GetDefaultPageSize(), &sizes))
        return;

    CString database = kCardStockDatabase;
    if (fold == kFoldPreprinted) {
        // Pre-printed stock keeps the database already in effect. It has to be read before
        // SetPagePaper below overwrites the card's style.
        database = GetEffectivePaperStyle().m_strDatabaseFile;
        database.MakeLower();
    }

    SetPagePaper(this, database, PageOfSize(sizes.card));
    // One size per page index, from kCardFront to kCardEnvelopeBack; the loop bound relies on
    // these five entries.
    const CDoublePoint pageSizes[] = {sizes.panel, sizes.inside, sizes.panel, sizes.envelope, sizes.envelope};
    for (int i = kCardFront; i <= kCardEnvelopeBack; ++i) {
        // The front and the inside are always made with the card; a page
        // missing from a damaged file is simply not sized.
        if (CProject* page = GetPage(i))
            SetPagePaper(page, database, PageOfSize(pageSizes[i]));
    }
}

int CGreetingCardProject::GetPrinterOrientation() const
{
    return GetFoldPrinterOrientation(m_nFold, GetPageRect());
}

CString CGreetingCardProject::GetTypeName() const
{
    return GetFoldName(m_nFold);
}

// --- new cards ------------------------------------------------------------------------

void CGreetingCardProject::InitNewProject(CNewProjectParams* params)
{
    // A fold of -1 in the record means that the card keeps its present fold and sizes.
    if (params != nullptr && params->m_nFold != -1)
        SetFold(params->m_nFold);
    // The inside lays itself out by the fold it is handed; a card that keeps
    // its fold hands on the fold it keeps.
    CNewProjectParams pageParams(m_nFold);
    if (params != nullptr && params->m_nFold != -1)
        pageParams = *params;
    for (int i : {int(kCardFront), int(kCardInside)}) {
        if (CProject* page = GetPage(i))
            page->InitNewProject(&pageParams);
    }
}

void CGreetingCardProject::CompleteCard()
{
    // Only the pages the card lacks are added: a ready-made design or a
    // card read from a file already has its back and envelope.
    CNewProjectParams params(m_nFold);
    CProject* added[2] = {nullptr, nullptr};
    // The two checks work in sequence: a card with two pages gets the back, which brings the count
    // to three and lets the envelope follow. A card with three pages gets only the envelope, and
    // one with four or more is left as it is.
    if (GetPageCount() == kCardBack) {
        added[0] = new CPanel4Project;
        AddPage(added[0]);
    }
    if (GetPageCount() == kCardEnvelopeFront) {
        added[1] = new CGreetEnvelopeFrontProject;
        AddPage(added[1]);
    }
    if (added[0] != nullptr || added[1] != nullptr) {
        // Sizing comes before filling, so the new pages have their paper when their content is
        // made. It also sizes the older pages again, but their content is not rebuilt.
        SetFold(m_nFold);
        for (CProject* page : added) {
            if (page != nullptr)
                page->InitNewProject(&params);
        }
    }
    // AddPage leaves the last added page current.
    GoToPage(kCardFront);
}

void CGreetingCardProject::ApplyPaperStyle(const CPaperStyle1* style)
{
    SetPaperStyle(style);
    if (style == nullptr) {
        for (int i = 0; i < GetPageCount(); ++i) {
            if (CProject* page = GetPage(i))
                page->SetPaperStyle(nullptr);
        }
        return;
    }
    // The panel styles are looked up through the view, so without one only the card itself takes
    // the style.
    CPageView* view = GetPageView();
    if (view == nullptr)
        return;
    // Stops before the envelope back, which PageIndexOfCardPage cannot look up.
    for (int i = kCardFront; i <= kCardEnvelopeFront; ++i) {
        CProject* page = GetPage(i);
        if (page == nullptr)
            continue;
        CPaperKind kind;
        kind.nCategory = style->m_nCategory;
        kind.nPageIndex = PageIndexOfCardPage(i);
        // The match is by name, category and page index. A panel with no match keeps the paper it
        // has.
        if (const CPaperStyle1* found = view->FindPaperStyle(style->m_strName, kind))
            page->SetPaperStyle(found);
    }
}

// --- printing ---------------------------------------------------------------------------

CProject* CGreetingCardProject::CreatePrintProject(CPrintParams* params)
{
    std::unique_ptr<CMultiProject> print;
    if (params != nullptr && params->m_nEnvelope == 1) {
        // Set before the envelope project is built, so it stays set even when no envelope is found
        // and null is returned.
        params->m_nResult = 1;
        print = std::make_unique<CGCEnvelopePrintProject>(this, params);
        if (print->GetPageCount() == 0) {
            ReportNothingToPrint("this card has no envelope page.");
            return nullptr;
        }
        return print.release();
    }
    print = std::make_unique<CGreetingCardPrintProject>(this, params);
    // Release hands the project to the caller; an empty one is destroyed with the pointer when
    // null is returned.
    if (print->GetPageCount() != 0)
        return print.release();
    if (!IsKnownFold(m_nFold)) {
        CString why;
        why.Format("this card's fold (%d) lays out no sheet.", int(m_nFold));
        ReportNothingToPrint(why);
    } else {
        ReportNothingToPrint("this card has none of the panels its fold prints.");
    }
    return nullptr;
}
