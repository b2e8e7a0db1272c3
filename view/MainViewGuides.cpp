// Guides and snapping of the editing view. Positions are page pixels
// throughout: the selection's device rectangles, the guides converted from
// inches and the grid all measure from the page's top-left corner.

#include "CMainView.h"

#include "CCmdUI.h"
#include "CDC.h"
#include "CProject.h"
#include "Profile.h"
#include "UnitConversion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kMarginGuideInset = 0.25;
constexpr double kGuideReach = 0.125;

int GuidePixels(const CGuideList& guides, BOOL bHorizontal, int index)
{
    return int(ConvertUnits(kUnitViewInches, kUnitViewPixels, guides.GetGuide(bHorizontal, index)));
}

// The first guide of one direction within reach of a page-pixel position,
// or -1.
int NearestGuide(const CGuideList& guides, BOOL bHorizontal, int nPixels, double dReach)
{
    const double at = ConvertUnits(kUnitViewPixels, kUnitViewInches, nPixels);
    for (int i = 0; i < guides.GetCount(bHorizontal); ++i) {
        if (std::fabs(guides.GetGuide(bHorizontal, i) - at) < dReach)
            return i;
    }
    return -1;
}

double SnapReach()
{
    return double(UINT(GetProfileInt("Preference", "GuideSnap", 12500))) * 0.00001;
}

// Floor division and its remainder, so that positions left of or above the
// page snap the same way as those on it.
int FloorDiv(int value, int step)
{
    int q = value / step;
    if ((value % step != 0) && ((value < 0) != (step < 0)))
        --q;
    return q;
}

int FloorMod(int value, int step) { return value - FloorDiv(value, step) * step; }

// An edge moving by step toward a guide at distance (guide - edge) is
// attracted; one standing on it or moving away is not.
BOOL MovesToward(int guideMinusEdge, int step)
{
    return step != 0 && guideMinusEdge != 0 && ((guideMinusEdge > 0) == (step > 0));
}

} // namespace

namespace {

// Where a margin line lies in client pixels (x for a vertical line, y for a
// horizontal one), from the page origin and the scroll position along it.
int MarginLineAt(double dInches, double dOrigin, int nScroll)
{
    return TruncateToInt(dOrigin + ConvertUnits(kUnitViewInches, kUnitViewPixels, dInches)) - nScroll;
}

} // namespace

void CMainView::ToggleMarginLine(double dInches, BOOL bVertical)
{
    const BOOL vertical = bVertical ? TRUE : FALSE;
    const auto found = std::find_if(m_marginLines.begin(), m_marginLines.end(), [&](const auto& line) {
        return line.second == vertical && std::fabs(line.first - dInches) < 1e-6;
    });
    if (found != m_marginLines.end())
        m_marginLines.erase(found);
    else
        m_marginLines.emplace_back(dInches, vertical);
    // Only the line's own strip is painted again: the page picture is
    // copied there, and the lines still shown are drawn over it.
    const CSize client = GetClientSize();
    const CPoint scroll = GetScrollPosition();
    const double origin =
        ConvertUnits(kUnitViewInches, kUnitViewPixels, bVertical ? m_ptPageOrigin.x : m_ptPageOrigin.y);
    const int at = MarginLineAt(dInches, origin, bVertical ? scroll.x : scroll.y);
    const CRect strip = bVertical ? CRect(at - 1, 0, at + 2, client.cy) : CRect(0, at - 1, client.cx, at + 2);
    InvalidateRect(&strip, FALSE);
}

void CMainView::ClearMarginLines()
{
    if (!m_marginLines.empty())
        Invalidate(FALSE);
    m_marginLines.clear();
}

void CMainView::DrawMarginLines(CDC* pDC)
{
    if (m_marginLines.empty())
        return;
    const CSize client = GetClientSize();
    const CPoint scroll = GetScrollPosition();
    const CDoublePoint origin(ConvertUnits(kUnitViewInches, kUnitViewPixels, m_ptPageOrigin.x),
                              ConvertUnits(kUnitViewInches, kUnitViewPixels, m_ptPageOrigin.y));
    CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
    const CPoint oldOrigin = pDC->SetViewportOrg(0, 0);
    CPen* oldPen = pDC->SelectObject(&dotted);
    const int oldRop = pDC->SetROP2(R2_NOT);
    for (const auto& [inches, vertical] : m_marginLines) {
        if (vertical) {
            const int x = MarginLineAt(inches, origin.x, scroll.x);
            pDC->MoveTo(x, 0);
            pDC->LineTo(x, client.cy);
        } else {
            const int y = MarginLineAt(inches, origin.y, scroll.y);
            pDC->MoveTo(0, y);
            pDC->LineTo(client.cx, y);
        }
    }
    pDC->SetROP2(oldRop);
    pDC->SelectObject(oldPen);
    pDC->SetViewportOrg(oldOrigin);
}

void CGuideList::AddGuideAtPixel(int nPixels)
{
    AddGuide(m_bDragHorizontal != 0, ConvertUnits(kUnitViewPixels, kUnitViewInches, nPixels));
}

int CMainView::HitTestGuide(const POINT* pPoint, int* pIndex, BOOL bUseSetting)
{
    if (!m_guides.m_bVisible || pPoint == nullptr)
        return 0;
    const double reach = bUseSetting ? SnapReach() : kGuideReach;
    int i = NearestGuide(m_guides, TRUE, pPoint->y, reach);
    if (i >= 0) {
        if (pIndex)
            *pIndex = i;
        return 1;
    }
    i = NearestGuide(m_guides, FALSE, pPoint->x, reach);
    if (i >= 0) {
        if (pIndex)
            *pIndex = i;
        return 2;
    }
    return 0;
}

int CMainView::GridStep(BOOL bY)
{
    if (!m_bSnapTo)
        return 0;
    const int step = int(ConvertUnits(kUnitViewInches, kUnitViewPixels, bY ? m_ptSnapGrid.y : m_ptSnapGrid.x));
    // Under one pixel at this zoom the grid does not snap.
    return step >= 1 ? step : 0;
}

int CMainView::SnapCoordinate(int nValue, BOOL bY)
{
    // Only guides of the coordinate's own direction are tested: a
    // horizontal guide snaps a y, a vertical one an x.
    if (m_guides.m_bVisible) {
        const int i = NearestGuide(m_guides, bY, nValue, SnapReach());
        if (i >= 0)
            return GuidePixels(m_guides, bY, i);
    }
    const int step = GridStep(bY);
    if (step <= 0)
        return nValue;
    return FloorDiv(nValue, step) * step;
}

void CMainView::SnapMove(RECT* pBounds, POINT* pOffset, BOOL bMoveCursor)
{
    if (pBounds == nullptr || pOffset == nullptr)
        return;
    const CRect proposed = *pBounds;
    const POINT step = *pOffset;
    const CRect current = m_selection.GetOffsetBounds(0, 0);
    const double reach = SnapReach();

    // A guide within reach of a proposed edge that moves toward it takes
    // that edge onto it in one move.
    BOOL hitX = FALSE;
    BOOL hitY = FALSE;
    POINT move = step;
    if (m_guides.m_bVisible) {
        const int edgesX[2][2] = {{proposed.left, current.left}, {proposed.right, current.right}};
        for (const auto& e : edgesX) {
            const int i = NearestGuide(m_guides, FALSE, e[0], reach);
            if (i < 0)
                continue;
            const int g = GuidePixels(m_guides, FALSE, i);
            if (MovesToward(g - e[1], step.x)) {
                move.x = g - e[1];
                hitX = TRUE;
                break;
            }
        }
        const int edgesY[2][2] = {{proposed.top, current.top}, {proposed.bottom, current.bottom}};
        for (const auto& e : edgesY) {
            const int i = NearestGuide(m_guides, TRUE, e[0], reach);
            if (i < 0)
                continue;
            const int g = GuidePixels(m_guides, TRUE, i);
            if (MovesToward(g - e[1], step.y)) {
                move.y = g - e[1];
                hitY = TRUE;
                break;
            }
        }
    }
    if (hitX || hitY) {
        m_selection.MoveBy(move, bMoveCursor);
        return;
    }

    POINT d{proposed.left - current.left, proposed.top - current.top};
    const int gx = GridStep(FALSE);
    const int gy = GridStep(TRUE);
    if (gx <= 0 || gy <= 0) {
        m_selection.MoveBy(d, bMoveCursor);
        return;
    }
    if (FloorMod(current.left, gx) == 0 && FloorMod(current.top, gy) == 0) {
        // On the grid: the move collects until it reaches a whole step.
        m_ptSnapRemainder.x += d.x;
        m_ptSnapRemainder.y += d.y;
        auto take = [](LONG& remainder, int g) {
            const int r = int(remainder);
            if (std::abs(r) < g)
                return 0;
            const int n = std::abs(r) > 2 * g ? 2 * g : g;
            remainder = 0;
            return r < 0 ? -n : n;
        };
        const POINT snapped{take(m_ptSnapRemainder.x, gx), take(m_ptSnapRemainder.y, gy)};
        if (snapped.x != 0 || snapped.y != 0)
            m_selection.MoveBy(snapped, bMoveCursor);
        return;
    }
    // Off the grid: the first move lands on the next grid line its way.
    if (d.x != 0) {
        const int r = FloorMod(current.left, gx);
        if (r != 0)
            d.x = d.x > 0 ? gx - r : -r;
    }
    if (d.y != 0) {
        const int r = FloorMod(current.top, gy);
        if (r != 0)
            d.y = d.y > 0 ? gy - r : -r;
    }
    m_ptSnapRemainder = POINT{0, 0};
    m_selection.MoveBy(d, bMoveCursor);
}

// --- guide commands -----------------------------------------------------------------------

void CMainView::OnAddMarginGuides()
{
    CProject* page = GetCurrentPage();
    if (page == nullptr)
        return;
    WriteProfileInt("Settings", "AddedMarginGuides", 1);
    const CDoubleRect rect = page->GetPageRect();
    m_guides.AddGuide(FALSE, rect.left + kMarginGuideInset);
    m_guides.AddGuide(FALSE, rect.right - kMarginGuideInset);
    m_guides.AddGuide(TRUE, rect.top + kMarginGuideInset);
    m_guides.AddGuide(TRUE, rect.bottom - kMarginGuideInset);
    Invalidate(FALSE);
    UpdateWindow();
}

void CMainView::OnRemoveAllGuides()
{
    m_guides.RemoveAll();
    WriteProfileInt("Settings", "AddedMarginGuides", 0);
    Redraw(FALSE, nullptr);
}

void CMainView::OnRemoveGuide()
{
    if (m_nPickedGuide != -1)
        m_guides.RemoveGuide(m_bPickedGuideHorizontal, m_nPickedGuide);
    m_nPickedGuide = -1;
    Redraw(FALSE, nullptr);
}

void CMainView::OnUpdateAddMarginGuides(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetProfileInt("Settings", "AddedMarginGuides", 0) == 0 && m_pProject != nullptr);
}

void CMainView::OnUpdateRemoveAllGuides(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_guides.GetCount(TRUE) + m_guides.GetCount(FALSE) > 0);
}
