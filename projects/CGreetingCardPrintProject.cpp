/*
 * Builds the temporary projects that are printed in place of a greeting card. Their constructors
 * clone the panels they need, so the card's own pages are not moved or turned. For the card's
 * sheets, the fold selects lists of placements, and AddSheet turns each list into a CGCPrintPage
 * that takes over the copies. The envelope project adds its single clone directly as a page. A
 * project left with no pages is how CreatePrintProject learns that there is nothing to print.
 */
#include "CGreetingCardPrintProject.h"

#include "CGreetingCardProject.h"
#include "CPaperStyle1.h"

#include <memory>

IMPLEMENT_DYNAMIC(CGCPrintPage, CProject)
IMPLEMENT_DYNAMIC(CGreetingCardPrintProject, CMultiProject)
IMPLEMENT_DYNAMIC(CGCEnvelopePrintProject, CMultiProject)

namespace {

using PanelCopy = std::unique_ptr<CProject>;

// A copy of the card page marked for printing; none when the card lacks
// the page.
PanelCopy ClonePanel(CGreetingCardProject& card, int index)
{
    CProject* page = card.GetPage(index);
    if (page == nullptr)
        return nullptr;
    PanelCopy copy(static_cast<CProject*>(page->Clone()));
    if (copy)
        copy->SetPrintCopy(1);
    return copy;
}

// Where a panel goes on its sheet.
struct Placement {
    // Points at the constructor's owning pointer, so AddSheet can test for an absent panel and
    // then release the copy into the sheet.
    PanelCopy* copy;
    bool moved;             // false: the copy keeps its own position
    CDoublePoint position;
    double angle;
    bool pivoted;           // true: the pivot is set too
    CDoublePoint pivot;
};

Placement At(PanelCopy& copy, double x, double y, double angle)
{
    return {&copy, true, CDoublePoint(x, y), angle, false, CDoublePoint()};
}

Placement Unmoved(PanelCopy& copy, double angle)
{
    return {&copy, false, CDoublePoint(), angle, false, CDoublePoint()};
}

Placement Pivoted(Placement placement, double px, double py)
{
    placement.pivoted = true;
    placement.pivot = CDoublePoint(px, py);
    return placement;
}

} // namespace

void CopyPaperStyle(CProject* project, const CPaperStyle1* style)
{
    CPaperStyle1* own = project->GetPaperStyle();
    if (own == nullptr || style == nullptr)
        return;
    // When the style passed in is the project's own there is nothing to copy, but the frame and
    // insets below are still set from it.
    if (own != style) {
        own->m_rcPage = style->m_rcPage;
        own->m_rcMargins = style->m_rcMargins;
        own->m_bLandscape = style->m_bLandscape;
        own->m_bPrintArt = style->m_bPrintArt;
        own->m_bEditable = style->m_bEditable;
        own->m_strDatabaseFile = style->m_strDatabaseFile;
        own->m_nColumns = style->m_nColumns;
        own->m_nRows = style->m_nRows;
        own->m_ptSpacing = style->m_ptSpacing;
        own->m_nSpare = style->m_nSpare;
        own->m_nCategory = style->m_nCategory;
        own->m_nPageIndex = style->m_nPageIndex;
    }
    project->SetFrameRect(own->m_rcPage);
    project->SetInsets(own->m_rcMargins);
}

// --- one sheet ------------------------------------------------------------------------

CGCPrintPage::CGCPrintPage(int fold) : m_nFold(fold) {}

CGCPrintPage::~CGCPrintPage() = default;

int CGCPrintPage::GetPrinterOrientation() const
{
    return GetFoldPrinterOrientation(m_nFold, GetPageRect());
}

CString CGCPrintPage::GetTypeName() const
{
    return "Greeting Card Printing Page";
}

// --- the card's sheets -------------------------------------------------------------

namespace {

// Adds a sheet holding the placed copies, in order; the copies the card
// lacks are skipped, and no sheet is made when none is left.
void AddSheet(CMultiProject& print, const CGreetingCardProject& card, std::initializer_list<Placement> placements)
{
    bool any = false;
    for (const Placement& p : placements)
        any = any || *p.copy != nullptr;
    if (!any)
        return;
    auto* sheet = new CGCPrintPage(card.GetFold());
    CopyPaperStyle(sheet, &card.GetEffectivePaperStyle());
    for (const Placement& p : placements) {
        if (*p.copy == nullptr)
            continue;
        // Ownership leaves the caller's pointer here, so the constructor does not delete a copy
        // that the sheet now holds.
        CProject* copy = p.copy->release();
        // The placements are worked out from panels at their fold size, so another scale would
        // spoil the fit.
        copy->SetScale(CDoublePoint(1.0, 1.0));
        if (p.moved)
            copy->SetPosition(p.position);
        copy->SetAngle(p.angle);
        if (p.pivoted)
            copy->SetPivot(p.pivot);
        sheet->AddElement(copy);
    }
    print.AddPage(sheet);
}

} // namespace

CGreetingCardPrintProject::CGreetingCardPrintProject(CGreetingCardProject* card, CPrintParams*)
    : m_nFold(card->GetFold())
{
    PanelCopy front = ClonePanel(*card, kCardFront);
    PanelCopy inside = ClonePanel(*card, kCardInside);
    PanelCopy back = ClonePanel(*card, kCardBack);
    const CDoubleRect page = card->GetPageRect();
    const double wc = page.Width();
    const double hc = page.Height();
    CopyPaperStyle(this, &card->GetEffectivePaperStyle());

    switch (m_nFold) {
    case kFoldQuarterPortrait:
        // On an 8.5 by 11 card page the front goes to (4.25, 5.5) and the back to (0, 5.5). The
        // inside has the same position as the back but is turned by -180 with its pivot set to
        // (0.5, 0).
        AddSheet(*this, *card,
                 {At(front, wc / 2, hc / 2, 0), Pivoted(At(inside, 0, hc / 2, -180), 0.5, 0), At(back, 0, hc / 2, 0)});
        break;
    case kFoldQuarterLandscape:
        // SetFold has already swapped the sides for this fold, so an 8.5 by 11 sheet gives an 11
        // by 8.5 page: front at (0, 0) turned by -180, back at (0, 4.25), inside at (5.5, 0).
        AddSheet(*this, *card, {At(front, 0, 0, -180), At(inside, wc / 2, 0, 0), At(back, 0, hc / 2, 0)});
        break;
    case kFoldPreprinted:
    case kFoldHalfPortrait:
    case kFoldBlankStock:
        // Front and back share the outside sheet. On an 11 by 8.5 page the front starts at x 5.5,
        // while the back keeps the position its clone came with.
        AddSheet(*this, *card, {At(front, wc / 2, 0, 0), Unmoved(back, 0)});
        AddSheet(*this, *card, {At(inside, 0, 0, 0)});
        break;
    case kFoldHalfLandscape:
        AddSheet(*this, *card, {At(front, 0, hc / 2, 0), Unmoved(back, -180)});
        AddSheet(*this, *card, {At(inside, 0, 0, 0)});
        break;
    default:
        // Any other fold makes no sheet.
        break;
    }
    // AddPage makes the newest sheet current, so the first is selected again. With no sheets this
    // returns FALSE and changes nothing.
    GoToPage(0);
}

CGreetingCardPrintProject::~CGreetingCardPrintProject() = default;

int CGreetingCardPrintProject::GetPrinterOrientation() const
{
    return GetFoldPrinterOrientation(m_nFold, GetPageRect());
}

CString CGreetingCardPrintProject::GetTypeName() const
{
    return "Greeting Card Printing";
}

// --- the envelope -------------------------------------------------------------------------

CGCEnvelopePrintProject::CGCEnvelopePrintProject(CGreetingCardProject* card, CPrintParams*)
{
    PanelCopy envelope = ClonePanel(*card, kCardEnvelopeFront);
    if (envelope == nullptr)
        return;
    // The envelope is sized differently from the card, so the style comes from the envelope page
    // and not from the card.
    const CPaperStyle1& style = card->GetPage(kCardEnvelopeFront)->GetEffectivePaperStyle();
    CopyPaperStyle(this, &style);
    CopyPaperStyle(envelope.get(), &style);
    AddPage(envelope.release());
    GoToPage(0);
}

CGCEnvelopePrintProject::~CGCEnvelopePrintProject() = default;

int CGCEnvelopePrintProject::GetPrinterOrientation() const
{
    const CDoubleRect page = GetPageRect();
    // A square page counts as portrait.
    return page.Width() > page.Height() ? 2 : 1;
}

CString CGCEnvelopePrintProject::GetTypeName() const
{
    return "Greeting Card Envelope Printing";
}
