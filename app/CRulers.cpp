/*
 * Paints the two rulers beside the page view and lets the user drag the page's insets from them.
 * Every position counts from the main frame's ruler origin, so ticks, marks and mouse hits agree
 * after scrolling. A paint lays down the background, then the ticks, the extras and last the
 * inverted selection marks. A press picks one inset, each move writes it to the page and toggles a
 * guide line in the view, and the release clears the lines and redraws the page.
 */
#include "CRulers.h"

#include "CDC.h"
#include "CMainFrame.h"
#include "CMainView.h"
#include "CPaintDC.h"
#include "CProject.h"
#include "Profile.h"
#include "UnitConversion.h"

#include <cmath>

namespace {

constexpr double kInchStep = 0.125;
// 2 mm in inches, so five steps make a centimetre.
constexpr double kCentimetreStep = 0.2 / 2.54;

int Units() { return int(GetProfileInt("Preference", "Units", 0)); }

// Stays a double: rounding the step to whole pixels would add up to a visible drift along the
// ruler.
double StepPixels(int units) { return ConvertUnits(0, 2, RulerStepInches(units)); }

int InchesToPixels(double inches) { return int(ConvertUnits(0, 2, inches)); }

CProject* CurrentPage() { return g_pMainView ? g_pMainView->GetCurrentPage() : nullptr; }

} // namespace

double RulerStepInches(int units) { return units == 1 ? kCentimetreStep : kInchStep; }

std::vector<CRulerTick> ComputeRulerTicks(double extent, int units, double stepPixels, int origin, int thickness)
{
    const bool metric = units == 1;
    const int labelEvery = metric ? 5 : 8;
    // The extra 1 counts the tick at zero: 8.5 inches in steps of 0.125 give 69 ticks, the last
    // one at 8.5.
    const int count = int(extent / RulerStepInches(units) + 1.0);
    std::vector<CRulerTick> ticks;
    int label = 0;
    for (int i = 0; i < count; ++i) {
        CRulerTick tick;
        // Worked out from the index rather than summed up, so truncation costs less than a pixel
        // at any tick. With origin 50 and a step of 12, tick 8 lies at 146.
        tick.pos = int(origin + i * stepPixels);
        double length = 0.3;
        // In inches, tick 8 gets the longest line and label 1, tick 4 marks the half inch and tick
        // 2 the quarter. In centimetres only the labelled ticks stand out.
        if (i % labelEvery == 0) {
            length = 0.45;
            tick.label = label++;
        } else if (!metric && i % 4 == 0) {
            length = 0.4;
        } else if (!metric && i % 2 == 0) {
            length = 0.35;
        }
        tick.length = int(length * thickness);
        ticks.push_back(tick);
    }
    return ticks;
}

CString ZoomLabel(double zoom)
{
    // Comparing doubles exactly works here because 0.75, 1.0 and 1.5 have exact binary forms. Any
    // other factor counts as fitted.
    if (zoom == 0.75)
        return "75%";
    if (zoom == 1.0)
        return "100%";
    if (zoom == 1.5)
        return "150%";
    return "Fit to";
}

CString PanelTitle(int mode)
{
    if (mode < 0)
        return "";
    return mode == 1 ? "Clipart" : "Card Backgrounds";
}

double DragInset(double distance, double extent, double opposite)
{
    // Snaps down to 1/32 inch, which is 3125 units of 0.00001: a distance of 0.7 gives 22 whole
    // steps, hence 0.6875.
    const int cut = int(distance * 100000) / 3125 * 3125;
    double inset = cut * 0.00001;
    if (inset < 0)
        inset = 0;
    // Keeps at least 1/8 inch between the two insets: with an extent of 5 and an opposite inset of
    // 0.5 the limit is 4.375.
    const double highest = extent - opposite - 0.125;
    if (inset > highest)
        inset = highest;
    return inset;
}

CRuler::CRuler(BOOL bHorizontal) : m_bHorizontal(bHorizontal) {}

int CRuler::Origin() const
{
    if (!g_pMainFrame)
        return 0;
    const CPoint origin = g_pMainFrame->GetRulerOrigin();
    return m_bHorizontal ? origin.x : origin.y;
}

int CRuler::Thickness() const
{
    CRect client;
    GetClientRect(&client);
    return m_bHorizontal ? client.Height() : client.Width();
}

CRect CRuler::DrawTicks(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CProject* page = CurrentPage();
    if (!page)
        return client;
    const int units = Units();
    const CDoubleRect frame = page->GetFrameRect();
    const double extent = m_bHorizontal ? frame.right - frame.left : frame.bottom - frame.top;
    const auto ticks = ComputeRulerTicks(extent, units, StepPixels(units), Origin(), Thickness());
    for (const CRulerTick& tick : ticks) {
        if (m_bHorizontal) {
            pDC->MoveTo(tick.pos, client.bottom);
            pDC->LineTo(tick.pos, client.bottom - tick.length);
        } else {
            pDC->MoveTo(client.right, tick.pos);
            pDC->LineTo(client.right - tick.length, tick.pos);
        }
        if (tick.label < 0)
            continue;
        CString text;
        if (m_bHorizontal) {
            if (tick.label == 0)
                text.Format(units == 1 ? "%d cm" : "%d in", tick.label);
            else
                text.Format("%d", tick.label);
            // Two-digit labels move further left, so that they stay roughly centred on their tick.
            pDC->TextOut(tick.pos - (tick.label >= 10 ? 6 : 2), 1, text);
        } else {
            text.Format("%2d", tick.label);
            pDC->TextOut(1, tick.label == 0 ? tick.pos : tick.pos - 6, text);
        }
    }
    return client;
}

void CRuler::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    // Until there is a page and a nonzero origin the ruler stays plain white.
    if (!CurrentPage() || !g_pMainFrame || g_pMainFrame->GetRulerOrigin() == CPoint(0, 0))
        return;
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    CFont font;
    font.CreateFont(-10, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0x22, "Arial");
    // The old pen and font go back in before the function ends, because the local ones are
    // destroyed before the device context.
    CPen* oldPen = dc.SelectObject(&pen);
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    DrawTicks(&dc);
    DrawExtras(&dc);
    // The all -1 rectangle means that there are no marks. Otherwise they are worked out anew, as
    // the origin may have moved since the last paint.
    if (m_rectMarked != CRect(-1, -1, -1, -1)) {
        m_rectMarked = MarksAt(m_rectPage);
        DrawMarks(&dc);
    }
    dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
}

void CRuler::DrawMarks(CDC* pDC) const
{
    if (m_rectMarked == CRect(-1, -1, -1, -1))
        return;
    CRect client;
    GetClientRect(&client);
    // R2_NOT inverts what is already there, so a second pass over the same pixels would wipe the
    // marks out. They must be drawn once on a fresh background.
    const int oldRop = pDC->SetROP2(R2_NOT);
    if (m_bHorizontal) {
        const int top = (client.top + client.bottom) / 2 + 2;
        for (int x : {m_rectMarked.left, m_rectMarked.right}) {
            pDC->MoveTo(x, top);
            pDC->LineTo(x, client.bottom);
        }
    } else {
        const int left = (client.left + client.right) / 2 + 2;
        for (int y : {m_rectMarked.top, m_rectMarked.bottom}) {
            pDC->MoveTo(left, y);
            pDC->LineTo(client.right, y);
        }
    }
    pDC->SetROP2(oldRop);
}

CRect CRuler::MarksAt(const CRect& page) const
{
    CRect client;
    GetClientRect(&client);
    const int origin = Origin();
    return m_bHorizontal ? CRect(page.left + origin, client.top, page.right + origin, client.bottom)
                         : CRect(client.left, page.top + origin, client.right, page.bottom + origin);
}

// The pointer must not be null; a rectangle of all -1 takes the marks away.
void CRuler::TrackRect(const CRect* rect)
{
    m_rectMarked = CRect(-1, -1, -1, -1);
    if (*rect != CRect(-1, -1, -1, -1)) {
        // The callers shift the selection's bounds by minus the scroll
        // position, as the ruler origin is: the marks lie over the ticks of
        // the same page points. The page points are kept, so that a repaint
        // after scrolling puts the marks where the ticks have gone.
        m_rectPage = *rect;
        // With a scroll of 120, page point 300 arrives as 180 and becomes 300 again here. An
        // origin of -80 then puts its mark at 220.
        if (g_pMainView) {
            const CPoint scroll = g_pMainView->GetViewScrollPosition();
            m_rectPage.OffsetRect(scroll.x, scroll.y);
        }
        m_rectMarked = MarksAt(m_rectPage);
    }
    // The ruler is painted again at once: the paint inverts the marks over
    // the ticks it has just drawn.
    Invalidate();
    UpdateWindow();
}

void CRuler::OnLButtonDown(UINT, CPoint point)
{
    CProject* page = CurrentPage();
    if (!page)
        return;
    const CDoubleRect frame = page->GetFrameRect();
    const CDoubleRect insets = page->GetInsets();
    const int origin = Origin();
    const int first = origin + InchesToPixels(m_bHorizontal ? insets.left : insets.top);
    const int second = origin + InchesToPixels(m_bHorizontal ? (frame.right - frame.left) - insets.right
                                                             : (frame.bottom - frame.top) - insets.bottom);
    const int tolerance = g_pMainFrame ? g_pMainFrame->GetRulerThird() : 0;
    const int at = m_bHorizontal ? point.x : point.y;
    // The near inset wins when both lie within the tolerance. The capture keeps the moves coming
    // once the pointer leaves the ruler.
    if (std::abs(at - first) <= tolerance) {
        m_bDragFirst = 1;
        SetCapture();
    } else if (std::abs(at - second) <= tolerance) {
        m_bDragSecond = 1;
        SetCapture();
    }
    if (g_pMainView)
        g_pMainView->BeginGuideDrag(m_bHorizontal);
    // The pressed inset's line is shown at once: each move takes it away
    // where it was and shows it where the inset goes.
    if (m_bDragFirst)
        DrawMarginLine(m_bHorizontal ? insets.left : insets.top, m_bHorizontal);
    else if (m_bDragSecond)
        DrawMarginLine(m_bHorizontal ? (frame.right - frame.left) - insets.right : (frame.bottom - frame.top) - insets.bottom,
                       m_bHorizontal);
}

void CRuler::OnMouseMove(UINT nFlags, CPoint point)
{
    CDialogBar::OnMouseMove(nFlags, point);
    CProject* page = CurrentPage();
    if (!page || !(m_bDragFirst || m_bDragSecond))
        return;
    const CDoubleRect frame = page->GetFrameRect();
    CDoubleRect insets = page->GetInsets();
    const double extent = m_bHorizontal ? frame.right - frame.left : frame.bottom - frame.top;
    const double distance = ConvertUnits(2, 0, (m_bHorizontal ? point.x : point.y) - Origin());
    // These refer into the local copy, so a change reaches the page only through SetInsets.
    double& near = m_bHorizontal ? insets.left : insets.top;
    double& far = m_bHorizontal ? insets.right : insets.bottom;
    if (m_bDragFirst) {
        DrawMarginLine(near, m_bHorizontal);
        near = DragInset(distance, extent, far);
        page->SetInsets(insets);
        DrawMarginLine(near, m_bHorizontal);
    } else {
        DrawMarginLine(extent - far, m_bHorizontal);
        // Measured back from the far edge: on an extent of 5, a pointer at 4.3 gives 0.7, which
        // snaps to 0.6875 and puts the line at 4.3125.
        far = DragInset(extent - distance, extent, near);
        page->SetInsets(insets);
        DrawMarginLine(extent - far, m_bHorizontal);
    }
    page->AdjustToContent(FALSE);
    Invalidate();
    UpdateWindow();
    if (g_pMainView)
        g_pMainView->DeselectAll();
}

void CRuler::OnLButtonUp(UINT nFlags, CPoint point)
{
    CDialogBar::OnLButtonUp(nFlags, point);
    // Only a press that caught an inset marks the document as modified, and the flags must still
    // be set at this point.
    if ((m_bDragFirst || m_bDragSecond) && g_pMainView) {
        g_pMainView->ClearMarginLines();
        g_pMainView->SetModified(TRUE);
        g_pMainView->Redraw(FALSE, nullptr);
    }
    // Reset even without a view, or later moves would go on dragging with the button up.
    m_bDragFirst = 0;
    m_bDragSecond = 0;
    CWnd::ReleaseCapture();
}

void CHorzRuler::DrawZoomLabel(CDC* pDC)
{
    pDC->TextOut(5, 3, ZoomLabel(g_pMainView ? g_pMainView->GetZoomFactor() : 1.0));
}

void CHorzRuler::DrawPanelTitle(CHorzRuler* pRuler, CDC* pDC)
{
    if (!g_pMainFrame)
        return;
    const CString title = PanelTitle(g_pMainFrame->GetSidePanelMode());
    if (title.IsEmpty())
        return;
    CRect frame;
    g_pMainFrame->GetWindowRect(&frame);
    CRect ruler;
    pRuler->GetWindowRect(&ruler);
    pRuler->ScreenToClient(&ruler);
    // Aligns the title to the right edge of the main window with a 10 pixel gap: a frame 1000 wide
    // and a title of 90 give 900 when the ruler's left is 0.
    const int x = frame.Width() - pDC->GetTextExtent(title).cx + ruler.left - 10;
    pDC->TextOut(x, 3, title);
}

void CHorzRuler::DrawExtras(CDC* pDC)
{
    DrawZoomLabel(pDC);
    DrawPanelTitle(this, pDC);
}

// Works as a toggle, so a caller removes a line by repeating the position it was drawn at.
void DrawMarginLine(double position, BOOL vertical)
{
    // The view keeps the line and paints it over its page picture: the page
    // is not rendered again while an inset is dragged.
    if (g_pMainView)
        g_pMainView->ToggleMarginLine(position, vertical);
}
