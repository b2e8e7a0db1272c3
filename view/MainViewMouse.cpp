// The mouse tools of the editing view: one state machine over the mouse
// state and the hit zone, driven by the left button's messages. Every step
// works in page pixels (client point + scroll position - page origin).

#include "CMainView.h"

#include "CCmdUI.h"
#include "CContainer.h"
#include "CCursorTable.h"
#include "CDC.h"
#include "CGdiObject.h"
#include "CMainFrame.h"
#include "CPolygon.h"
#include "CPaperStyle1.h"
#include "CProject.h"
#include "CText.h"
#include "MessageBox.h"
#include "Profile.h"
#include "ResourceIds.h"
#include "UnitConversion.h"

#include <QCursor>

#include <algorithm>

namespace {

constexpr COLORREF kGuideBlue = 0xFF0000;

// Travels through ForEachElement's untyped pointer to RubberBandCallback. The selection is
// borrowed from the view, and the band must already be normalised.
struct BandRecord {
    CSelection* selection;
    CRect band;
};

// True for elements placed on the page itself. Members of a group have the group as parent and are
// refused, so that a group is selected as a whole.
BOOL IsDirectChildOfPage(CPageElement* el)
{
    CProject* owner = el->GetOwningProject();
    return owner != nullptr && el->GetParent() == static_cast<CContainer*>(owner);
}

// A band selects what lies wholly inside it among the page's own children.
BOOL RubberBandCallback(CPageElement* el, void* data)
{
    if (el->IsProjectRoot() || !el->IsVisible())
        return 1;
    if (!IsDirectChildOfPage(el) || el->IsAnnotation())
        return 0;
    auto* record = static_cast<BandRecord*>(data);
    CRect bounds;
    el->GetBoundingRect(&bounds);
    CRect inside;
    inside.IntersectRect(&bounds, &record->band);
    // The intersection equals the bounds just when the element lies wholly in the band: bounds
    // from 10 to 30 against a band from 0 to 25 leave 10 to 25 and are not selected. Empty bounds
    // would pass this comparison trivially and are excluded.
    if (inside == bounds && !bounds.IsRectEmpty()) {
        record->selection->Add(el);
        return 1;
    }
    return 0;
}

// Carries the view and the choice between all elements and text alone to SelectAllCallback.
struct SelectAllRecord {
    CMainView* view;
    BOOL textOnly;
};

BOOL SelectAllCallback(CPageElement* el, void* data)
{
    auto* record = static_cast<SelectAllRecord*>(data);
    if (el->IsProjectRoot() || !IsDirectChildOfPage(el) || !el->IsVisible() || el->IsAnnotation())
        return 1;
    if (record->textOnly && !el->IsKindOf(RUNTIME_CLASS(CText)))
        return 1;
    // MK_SHIFT makes SelectElement act as for a Shift-click, so the elements add up instead of
    // replacing one another.
    record->view->SelectElement(el, MK_SHIFT);
    return 1;
}

// A band keeps its press point in left and top, so dragging up or left turns it inside out.
// Pressed at x 200 and released at 120, it comes back as 120 to 200.
CRect NormalisedRect(const CRect& r)
{
    CRect n = r;
    if (n.right < n.left)
        std::swap(n.left, n.right);
    if (n.bottom < n.top)
        std::swap(n.top, n.bottom);
    return n;
}

} // namespace

// Adds the scroll position and takes off the page origin: client 300 with a scroll of 50 and an
// origin of 20 is page pixel 330. DrawRubberBand and DrawDraggedGuide do the reverse.
CPoint CMainView::ClientToPage(CPoint point)
{
    const CPoint scroll = GetViewScrollPosition();
    const CPoint origin = GetPageOriginPixels();
    return CPoint(point.x + scroll.x - origin.x, point.y + scroll.y - origin.y);
}

void CMainView::HidePopoutBars()
{
    if (CMainFrame* frame = GetViewFrame())
        frame->HidePopouts();
}

// Also clears the marks: with nothing selected, the rulers get a rectangle of -1 on all sides.
// Otherwise the selection's page bounds are shifted by the scroll position. The mouse handlers
// call it after their step, when the selection is up to date.
void CMainView::ShowSelectionOnRulers()
{
    CMainFrame* frame = GetViewFrame();
    if (frame == nullptr)
        return;
    CRect marks(-1, -1, -1, -1);
    if (m_selection.CountElements() > 0) {
        const CPoint scroll = GetViewScrollPosition();
        marks = m_selection.GetOffsetBounds(-scroll.x, -scroll.y);
    }
    frame->TrackRulers(&marks);
}

// --- message handlers -------------------------------------------------------------------

void CMainView::OnLButtonDown(UINT nFlags, CPoint point)
{
    HidePopoutBars();
    // A click gives the view the keyboard.
    if (m_hWnd && GetFocus() != this)
        SetFocus();
    // Without a project the press still hides the pop-outs and takes the focus, but does not reach
    // the state machine.
    if (m_pProject == nullptr)
        return;
    HideInPlaceEditor();
    MousePress(nFlags, ClientToPage(point));
    ShowSelectionOnRulers();
}

void CMainView::OnLButtonUp(UINT nFlags, CPoint point)
{
    HidePopoutBars();
    if (m_pProject == nullptr)
        return;
    MouseRelease(nFlags, ClientToPage(point));
    ShowSelectionOnRulers();
}

void CMainView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_pProject == nullptr)
        return;
    // While elements are moved, a pointer outside the window scrolls the view instead of moving
    // them. m_ptLast is left as it was, and since page pixels include the scroll position, the
    // next move inside the window makes up the whole distance.
    if (m_nZoomMode != kZoomFitTo && m_nMouseState == kMouseMoving) {
        POINT client = point;
        if (AutoScroll(FALSE, &client))
            return;
    }
    const CPoint pt = ClientToPage(point);
    if (m_nMouseState == kMouseMoving) {
        // Taken before MouseDrag, which overwrites m_ptLast with the new point.
        POINT d{pt.x - m_ptLast.x, pt.y - m_ptLast.y};
        if (d.x == 0 && d.y == 0)
            MessageBeep(0);
        POINT back{-d.x, -d.y};
        ApplyMouseFix(&back);
    }
    MouseDrag(nFlags, pt);
    // Idle and selected states just track the hit zone, so the ruler marks change during drags
    // alone.
    if (m_nMouseState != kMouseIdle && m_nMouseState != kMouseSelected)
        ShowSelectionOnRulers();
}

void CMainView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    HidePopoutBars();
    if (m_pProject == nullptr)
        return;
    HideInPlaceEditor();
    // Relies on the order of the state constants: states numbered above kMouseRotating ignore a
    // double click.
    if (m_nMouseState > kMouseRotating)
        return;
    CProject* page = GetCurrentPage();
    if (page == nullptr)
        return;
    // Passing TRUE asks for editing and makes ActivateHit clear the selection first, so a double
    // click on empty paper deselects.
    CPageElement* hit = page->HitTest(ClientToPage(point));
    if (CPageElement* a = ActivateHit(hit, TRUE))
        SelectElement(a, nFlags);
}

BOOL CMainView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Over the scroll bars the base class chooses the cursor.
    if (nHitTest == HTHSCROLL || nHitTest == HTVSCROLL)
        return CScrollView::OnSetCursor(pWnd, nHitTest, message);
    if (m_pProject == nullptr)
        return FALSE;
    UINT cursor = g_curDefault;
    switch (m_nMouseState) {
    case kMouseIdle:
    case kMouseSelected:
        // Opposite handles share a cursor: zones 1 and 5 are the top left and bottom right
        // corners, 2 and 6 the top and bottom edges. The zone is the one MouseDrag found on the
        // last move.
        switch (m_nHitZone) {
        case 1:
        case 5: cursor = g_curSizeNWSE; break;
        case 2:
        case 6: cursor = g_curSizeNS; break;
        case 3:
        case 7: cursor = g_curSizeNESW; break;
        case 4:
        case 8: cursor = g_curSizeWE; break;
        case 9: cursor = g_curRotate; break;
        case kZoneHorzGuide: cursor = g_curGuideHorz; break;
        case kZoneVertGuide: cursor = g_curGuideVert; break;
        default: cursor = (m_nHitZone & kZoneVertex) ? g_curVertex : g_curDefault; break;
        }
        break;
    case kMouseGuide: cursor = m_guides.m_bDragHorizontal ? g_curGuideHorz : g_curGuideVert; break;
    case kMouseInsertWaiting: cursor = g_curPlace; break;
    default: break;
    }
    SetCursorById(cursor);
    return FALSE;
}

// --- the state machine --------------------------------------------------------------------

void CMainView::MousePress(UINT nFlags, CPoint pt)
{
    // Covers what is selected before the press. A move takes the bounds again further down,
    // because activating the hit element comes in between.
    m_rcDragStart = m_selection.GetCoveredBounds();
    // What a drag moves is drawn again when the button comes up; until then
    // what comes into view shows the page as it was.
    GetWholePagePicture();
    CProject* page = GetCurrentPage();
    // The order sets the precedence: an element wins over a guide beneath the pointer, and just
    // when neither is hit does a selection band begin.
    auto click = [&] {
        CPageElement* hit = page ? page->HitTest(pt) : nullptr;
        if (CPageElement* a = ActivateHit(hit, FALSE)) {
            SelectElement(a, nFlags);
        } else if (PressGuide(pt)) {
            // PressGuide set the guide state.
        } else {
            DeselectAll();
            SetCapture();
            // The band starts with no size. MouseDrag moves right and bottom alone, so left and
            // top keep the press point.
            m_rcRubberBand.SetRect(pt.x, pt.y, pt.x, pt.y);
            m_nMouseState = kMouseBand;
        }
    };
    const char* label = nullptr;
    switch (m_nMouseState) {
    // A press that finds one of the drag states still set does not continue that drag; it is
    // handled as a plain click.
    case kMouseIdle:
    case kMouseClicked:
    case kMouseMoving:
    case kMouseResizing:
    case kMouseRotating:
    case kMouseVertex:
        click();
        return;
    case kMouseSelected:
        // Zones 1 to 8 are the sizing handles and 9 is the rotation handle, as HitTestHandles
        // reported them on the last mouse move.
        if (m_nHitZone >= 1 && m_nHitZone <= 8) {
            label = "Resize";
            m_nMouseState = kMouseResizing;
        } else if (m_nHitZone == 9) {
            label = "Rotate";
            m_nMouseState = kMouseRotating;
        } else if (m_nHitZone == 0 || m_nHitZone == kZoneHorzGuide || m_nHitZone == kZoneVertGuide) {
            CPageElement* hit = page ? page->HitTest(pt) : nullptr;
            CPageElement* a = ActivateHit(hit, FALSE);
            // Pressing an element that is already selected starts a move at once. An unselected
            // element, a guide or empty paper goes through the plain click.
            if (a != nullptr && a->IsMarked()) {
                label = "Move";
                m_nMouseState = kMouseMoving;
                m_rcDragStart = m_selection.GetCoveredBounds();
            } else {
                click();
                return;
            }
        } else if (m_nHitZone & kZoneVertex) {
            label = "PointEdit";
            m_nMouseState = kMouseVertex;
        } else {
            return;
        }
        // Reached by the resize, rotate, move and vertex branches, which have all set a label; the
        // others have returned. The undo entry is made before the drag changes anything.
        RecordUndo(m_selection, label, kUndoGeometry);
        m_ptLast = pt;
        // With the mouse captured, the release reaches this view even outside its window, and the
        // drag can end.
        SetCapture();
        return;
    case kMouseGuide:
        m_nMouseState = m_selection.CountElements() > 0 ? kMouseSelected : kMouseIdle;
        return;
    case kMouseInsertWaiting:
        // The press that begins the rectangle for a waiting element. It shares the band with the
        // selection tool, and the state tells the two apart on release.
        SetCapture();
        m_rcRubberBand.SetRect(pt.x, pt.y, pt.x, pt.y);
        m_nMouseState = kMouseInsertBand;
        return;
    default:
        return;
    }
}

void CMainView::MouseDrag(UINT nFlags, CPoint pt)
{
    (void)nFlags;
    // Translates HitTestGuide's result into a hit zone: 1 becomes the horizontal guide zone, 2 the
    // vertical one, and 0 stays none.
    auto guideZone = [&] {
        int index = 0;
        const int kind = HitTestGuide(&pt, &index, FALSE);
        return kind == 1 ? int(kZoneHorzGuide) : kind == 2 ? int(kZoneVertGuide) : 0;
    };
    const BOOL single = m_selection.CountElements() == 1;
    switch (m_nMouseState) {
    case kMouseIdle:
        m_nHitZone = guideZone();
        break;
    // The first movement after a click turns it into a move. This step sets the reference point,
    // the undo entry and the start bounds; the elements themselves shift from the next movement
    // on.
    case kMouseClicked:
        m_nMouseState = kMouseMoving;
        RecordUndo(m_selection, "Move", kUndoGeometry);
        m_ptLast = pt;
        SetCursorById(g_curMove);
        SetCapture();
        m_rcDragStart = m_selection.GetCoveredBounds();
        break;
    case kMouseMoving: {
        // Moves go by the difference to the last point: from x 100 to 105 shifts the selection by
        // 5. Resizing works with the pointer's absolute position instead.
        const POINT d{pt.x - m_ptLast.x, pt.y - m_ptLast.y};
        m_ptLast = pt;
        SetCursorById(g_curMove);
        NudgeSelection(d, FALSE);
        break;
    }
    case kMouseSelected:
        m_nHitZone = m_selection.HitTestHandles(pt);
        // A raster picture shows no rotation handle and so offers none.
        if (m_nHitZone == 9 && (m_selection.GetFirst()->GetFlags() & ELEMENT_FLAG_RASTER))
            m_nHitZone = 0;
        // Guides are tried after the handles, so a handle lying on a guide still resizes.
        if (m_nHitZone == 0)
            m_nHitZone = guideZone();
        break;
    case kMouseResizing:
        // Resizing, rotating and dragging a vertex act on one element; with several selected, the
        // drag changes nothing.
        if (!single)
            break;
        // The zones run clockwise from the top left corner. Odd numbers are corners and drag two
        // edges, even numbers are sides and drag one.
        switch (m_nHitZone) {
        case 1: m_selection.DragLeftEdge(pt.x); m_selection.DragTopEdge(pt.y); break;
        case 2: m_selection.DragTopEdge(pt.y); break;
        case 3: m_selection.DragRightEdge(pt.x); m_selection.DragTopEdge(pt.y); break;
        case 4: m_selection.DragRightEdge(pt.x); break;
        case 5: m_selection.DragRightEdge(pt.x); m_selection.DragBottomEdge(pt.y); break;
        case 6: m_selection.DragBottomEdge(pt.y); break;
        case 7: m_selection.DragLeftEdge(pt.x); m_selection.DragBottomEdge(pt.y); break;
        case 8: m_selection.DragLeftEdge(pt.x); break;
        default: break;
        }
        m_ptLast = pt;
        break;
    case kMouseRotating:
        if (!single)
            break;
        // The handles are taken away before the element turns and shown afterwards, so none remain
        // at their old places.
        ShowSelectionHandles(FALSE);
        m_selection.RotateTo(pt);
        ShowSelectionHandles(TRUE);
        break;
    case kMouseBand:
    case kMouseInsertBand: {
        if (!m_hWnd)
            break;
        CDC* dc = GetDC();
        // R2_NOT inverts the pixels beneath, so drawing the same band twice restores them. The
        // first call removes the old band, the second shows it with its new corner.
        const int old = dc->SetROP2(R2_NOT);
        DrawRubberBand(dc, &m_rcRubberBand);
        m_rcRubberBand.right = pt.x;
        m_rcRubberBand.bottom = pt.y;
        DrawRubberBand(dc, &m_rcRubberBand);
        dc->SetROP2(old == R2_NOT ? R2_COPYPEN : R2_COPYPEN);
        ReleaseDC(dc);
        Invalidate(FALSE);
        break;
    }
    case kMouseGuide: {
        CDC* dc = m_hWnd ? GetDC() : nullptr;
        if (dc != nullptr) {
            // Works like the band: the line is inverted once to remove it and once more at its new
            // position. The position itself is kept up to date even without a window.
            dc->SetROP2(R2_NOT);
            DrawDraggedGuide(dc);
        }
        m_guides.m_nDragPos = m_guides.m_bDragHorizontal ? pt.y : pt.x;
        if (dc != nullptr) {
            DrawDraggedGuide(dc);
            dc->SetROP2(R2_COPYPEN);
            ReleaseDC(dc);
            Invalidate(FALSE);
        }
        break;
    }
    case kMouseVertex:
        if (!single)
            break;
        ShowSelectionHandles(FALSE);
        // The vertex index is packed into the zone: kZoneVertex + 3 stands for vertex 3.
        // OnInsertPoint unpacks it in the same way.
        m_selection.DragVertex(m_nHitZone - kZoneVertex, pt);
        ShowSelectionHandles(TRUE);
        break;
    default:
        break;
    }
}

void CMainView::MouseRelease(UINT nFlags, CPoint pt)
{
    (void)nFlags;
    (void)pt;
    switch (m_nMouseState) {
    // The button came up without any movement, so it was a plain click and the element stays
    // selected.
    case kMouseClicked:
        m_nMouseState = kMouseSelected;
        break;
    case kMouseMoving:
    case kMouseResizing:
    case kMouseRotating:
    case kMouseVertex:
        // FinishDrag reads both the drag state and m_rcDragStart, so it has to run before the
        // rectangle is emptied at the end of this function.
        FinishDrag();
        ReleaseCapture();
        break;
    case kMouseBand:
    case kMouseInsertBand: {
        ReleaseCapture();
        if (m_hWnd) {
            CDC* dc = GetDC();
            dc->SetROP2(R2_NOT);
            // Inverts the last band once more, which removes it from the window.
            DrawRubberBand(dc, &m_rcRubberBand);
            dc->SetROP2(R2_COPYPEN);
            ReleaseDC(dc);
            Invalidate(FALSE);
        }
        const CRect band = NormalisedRect(m_rcRubberBand);
        if (m_nMouseState == kMouseBand) {
            if (CProject* page = GetCurrentPage()) {
                BandRecord record{&m_selection, band};
                page->ForEachElement(&RubberBandCallback, &record);
            }
            // The callback adds elements straight to the selection, so their handles are shown in
            // one go after the walk.
            ShowSelectionHandles(TRUE);
            m_nMouseState = m_selection.CountElements() > 0 ? kMouseSelected : kMouseIdle;
        } else {
            PlacePendingInsert(&band);
        }
        break;
    }
    case kMouseGuide: {
        if (GetCapture() == this)
            ReleaseCapture();
        const int p = m_guides.m_nDragPos;
        BOOL inside = FALSE;
        if (CProject* page = GetCurrentPage()) {
            // A horizontal guide is limited by the page height and a vertical one by its width,
            // both converted to pixels. Positions 0 and the limit itself still count as on the
            // page.
            const CDoubleRect rect = page->GetPageRect();
            const int limit = int(ConvertUnits(kUnitViewInches, kUnitViewPixels,
                                               m_guides.m_bDragHorizontal ? rect.bottom - rect.top : rect.right - rect.left));
            inside = p >= 0 && p <= limit;
        }
        // PressGuide took the guide out of the list when the drag began. It is put back here just
        // when it is released on the page, so dragging a guide off the page deletes it.
        if (inside)
            m_guides.AddGuideAtPixel(p);
        m_nMouseState = kMouseIdle;
        m_nHitZone = 0;
        // -1 stands for no dragged guide, and DrawDraggedGuide draws nothing then.
        m_guides.m_nDragPos = -1;
        Redraw(FALSE, nullptr);
        break;
    }
    default:
        break;
    }
    m_rcDragStart.SetRectEmpty();
}

void CMainView::FinishDrag()
{
    // Has to be noted now, because the state is overwritten a few lines below and the font step
    // depends on it.
    const BOOL wasResize = m_nMouseState == kMouseResizing;
    CPageElement* first = m_selection.GetFirst();
    if (first != nullptr)
        SetModified();
    ShowSelectionHandles(FALSE);
    m_nMouseState = kMouseSelected;
    CRect now = m_selection.GetCoveredBounds();
    CRect dirty;
    // During the drag the page was not fully drawn again, so the redraw covers where the selection
    // started as well as where it ended.
    dirty.UnionRect(&m_rcDragStart, &now);
    Redraw(TRUE, &dirty);
    if (first != nullptr && first->IsKindOf(RUNTIME_CLASS(CText))) {
        auto* text = static_cast<CText*>(first);
        // Applies after a resize alone: a height of 36 at zoom 1.5 becomes 24, and the cast drops
        // any fraction. The test on the zoom keeps a zero from being divided by.
        if (wasResize && m_dZoom > 0)
            text->SetFontHeight(int(text->GetFontHeight() / m_dZoom));
        if (CMainFrame* frame = GetViewFrame())
            frame->SetFormatBarFont(first);
    }
    ShowSelectionHandles(TRUE);
    // Clears what snapping left over, so that it does not carry into the next drag.
    m_ptSnapRemainder = POINT{0, 0};
}

// Returns the element that took the activation, and callers go on with that result, not with the
// element they hit. With bEdit the selection is cleared first, even if nothing was hit. A missing
// or non-editable page gives null.
CPageElement* CMainView::ActivateHit(CPageElement* pElement, BOOL bEdit)
{
    if (bEdit)
        DeselectAll();
    if (pElement == nullptr)
        return nullptr;
    CProject* page = GetCurrentPage();
    if (page == nullptr || !page->GetEffectivePaperStyle().m_bEditable)
        return nullptr;
    return pElement->Activate(this, bEdit);
}

// Picks up the guide under the point and starts dragging it. The guide leaves the list at once,
// and the page is painted without it, so that just the dragged line is seen; MouseRelease decides
// whether it returns.
BOOL CMainView::PressGuide(CPoint pt)
{
    int index = 0;
    const int kind = HitTestGuide(&pt, &index, FALSE);
    if (kind == 0)
        return FALSE;
    m_guides.RemoveGuide(kind == 1, index);
    BeginGuideDrag(kind == 1);
    m_guides.m_nDragPos = kind == 1 ? pt.y : pt.x;
    if (m_hWnd) {
        CDC* dc = GetDC();
        OnPrepareDC(dc);
        PaintPage(dc);
        ReleaseDC(dc);
        Invalidate(FALSE);
    }
    return TRUE;
}

void CMainView::NudgeSelection(POINT delta, BOOL bFromKeyboard)
{
    if (m_selection.CountElements() == 0) {
        DeselectAll();
        return;
    }
    // Key steps are already sized to the grid by OnKeyDown, so SnapMoveBy gets FALSE for them and
    // TRUE for mouse moves.
    m_selection.SnapMoveBy(delta, !bFromKeyboard);
}

// Scrolls when the point lies outside the client area. In a window 400 wide, x 430 scrolls by 30
// with bExact and by a fixed 15 without; x -8 gives -8 or -15. TRUE means a scroll was requested,
// not that the position changed.
BOOL CMainView::AutoScroll(BOOL bExact, POINT* pClientPoint)
{
    if (pClientPoint == nullptr || !m_hWnd)
        return FALSE;
    CRect client;
    GetClientRect(&client);
    const POINT p = *pClientPoint;
    if (client.PtInRect(p))
        return FALSE;
    int dx = 0;
    int dy = 0;
    if (p.x < client.left)
        dx = bExact ? p.x - client.left : -15;
    else if (p.x >= client.right)
        dx = bExact ? p.x - client.right : 15;
    if (p.y < client.top)
        dy = bExact ? p.y - client.top : -15;
    else if (p.y >= client.bottom)
        dy = bExact ? p.y - client.bottom : 15;
    if (dx == 0 && dy == 0)
        return FALSE;
    const CPoint before = GetScrollPosition();
    // Hidden before the contents shift, so that the handles are not carried along with the
    // scrolled picture.
    ShowSelectionHandles(FALSE);
    ScrollToPosition(CPoint(before.x + dx, before.y + dy));
    return TRUE;
}

// Does nothing unless the profile value is set. It shifts the system pointer by the given delta;
// OnMouseMove passes the movement negated, which sends the pointer back to where it came from.
void CMainView::ApplyMouseFix(POINT* pDelta)
{
    if (pDelta == nullptr || GetProfileInt("Debug", "MouseFix", 0) == 0)
        return;
    const QPoint at = QCursor::pos();
    QCursor::setPos(at.x() + pDelta->x, at.y() + pDelta->y);
}

void CMainView::DrawRubberBand(CDC* pDC, const RECT* pBand)
{
    const CPoint origin = GetPageOriginPixels();
    const CPoint scroll = GetViewScrollPosition();
    const int dx = origin.x - scroll.x;
    const int dy = origin.y - scroll.y;
    // The fifth point repeats the first to close the outline. A band turned inside out needs no
    // correction here, because the same four corners are drawn.
    POINT pts[5] = {{pBand->left + dx, pBand->top + dy},
                    {pBand->right + dx, pBand->top + dy},
                    {pBand->right + dx, pBand->bottom + dy},
                    {pBand->left + dx, pBand->bottom + dy},
                    {pBand->left + dx, pBand->top + dy}};
    pDC->Polyline(pts, 5);
}

void CMainView::DrawDraggedGuide(CDC* pDC)
{
    if (m_guides.m_nDragPos == -1 || !m_hWnd)
        return;
    const CPoint origin = GetPageOriginPixels();
    const CPoint scroll = GetViewScrollPosition();
    CRect client;
    GetClientRect(&client);
    // The line runs across the whole client area, not just the page, and its page position is
    // converted back to client pixels.
    if (m_guides.m_bDragHorizontal) {
        const int y = m_guides.m_nDragPos + origin.y - scroll.y;
        pDC->MoveTo(client.left, y);
        pDC->LineTo(client.right, y);
    } else {
        const int x = m_guides.m_nDragPos + origin.x - scroll.x;
        pDC->MoveTo(x, client.top);
        pDC->LineTo(x, client.bottom);
    }
}

void CMainView::PlacePendingInsert(const RECT* pRect)
{
    CProject* page = GetCurrentPage();
    CPageElement* el = m_pPendingInsert;
    if (el == nullptr || page == nullptr || pRect == nullptr) {
        // Nothing waits: the rectangle tool ends without placing anything.
        m_nMouseState = m_selection.CountElements() > 0 ? kMouseSelected : kMouseIdle;
        return;
    }
    // The page takes over the element, so the view must forget it here. Otherwise a later
    // DropPendingInsert would delete an element that is on the page.
    m_pPendingInsert = nullptr;
    // The band is in page pixels and frames are in inches. MouseRelease has normalised it, so left
    // and top are the smaller values.
    el->SetFrameRect(CDoubleRect(ConvertUnits(kUnitViewPixels, kUnitViewInches, pRect->left),
                                 ConvertUnits(kUnitViewPixels, kUnitViewInches, pRect->top),
                                 ConvertUnits(kUnitViewPixels, kUnitViewInches, pRect->right),
                                 ConvertUnits(kUnitViewPixels, kUnitViewInches, pRect->bottom)));
    page->AddElement(el);
    UpdateDeviceFrames();
    CRect bounds;
    el->GetBoundingRect(&bounds);
    Redraw(TRUE, &bounds);
    SelectElement(el, 0);
    m_nMouseState = kMouseSelected;
    SetModified();
}

// --- commands of the mouse tools -------------------------------------------------------------

void CMainView::OnSelectAllObjects()
{
    DeselectAll();
    if (CProject* page = GetCurrentPage()) {
        SelectAllRecord record{this, FALSE};
        page->ForEachElement(&SelectAllCallback, &record);
    }
    // Set after the walk, replacing whatever state the SelectElement calls left behind.
    m_nMouseState = kMouseSelected;
    HidePopoutBars();
    ShowSelectionOnRulers();
}

// Works as OnSelectAllObjects does, with the flag that makes the callback pass over elements that
// are not CText.
void CMainView::OnSelectAllText()
{
    DeselectAll();
    if (CProject* page = GetCurrentPage()) {
        SelectAllRecord record{this, TRUE};
        page->ForEachElement(&SelectAllCallback, &record);
    }
    m_nMouseState = kMouseSelected;
    HidePopoutBars();
    ShowSelectionOnRulers();
}

void CMainView::OnUpdateSelectAll(CCmdUI* pCmdUI)
{
    CProject* page = GetCurrentPage();
    pCmdUI->Enable(page != nullptr && page->CountElements() > 1 && page->GetEffectivePaperStyle().m_bEditable);
}

void CMainView::OnInsertPoint()
{
    // The point goes in at the vertex the mouse last pointed to, so without a vertex zone there is
    // nothing to do.
    if ((m_nHitZone & kZoneVertex) == 0)
        return;
    // The cast gives null for another class of element and for an empty selection alike.
    if (auto* polygon = dynamic_cast<CPolygon*>(m_selection.GetFirst()))
        polygon->InsertMidpoint(m_nHitZone - kZoneVertex);
}

void CMainView::OnUpdateInsertPoint(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_selection.CountElements() == 1 && dynamic_cast<CPolygon*>(m_selection.GetFirst()) != nullptr);
}

// Gives up the waiting element. Unlike DropPendingInsert, it picks the next state from the
// selection, so selected elements keep their handles working.
void CMainView::OnHighlight()
{
    if (m_pPendingInsert == nullptr)
        return;
    delete m_pPendingInsert;
    m_pPendingInsert = nullptr;
    m_nMouseState = m_selection.CountElements() > 0 ? kMouseSelected : kMouseIdle;
}
