// The keys that reach the editing view itself (arrow nudging, Tab walking,
// Enter, Delete, Escape, the keypad's zoom keys, Page Up and Page Down) and
// what scrolling does to the selection and the guides.

#include "CMainView.h"

#include "CDC.h"
#include "CMainFrame.h"
#include "CPaperStyle1.h"
#include "CProject.h"
#include "MessageBox.h"

#include <algorithm>
#include <vector>

namespace {

BOOL IsArrowKey(UINT nChar)
{
    return nChar == VK_LEFT || nChar == VK_UP || nChar == VK_RIGHT || nChar == VK_DOWN;
}

// The move of one arrow key-down: the step at least one pixel, times the
// message's repeat count.
POINT ArrowKeyStep(UINT nChar, UINT nRepCnt, const POINT& step)
{
    // With a grid of 12 and a repeat count of 2, the left key gives {-24, 0}. A step of 0 is
    // raised to 1, so the key still moves the selection.
    const int sx = std::max<int>(1, step.x) * int(nRepCnt);
    const int sy = std::max<int>(1, step.y) * int(nRepCnt);
    switch (nChar) {
    case VK_LEFT: return POINT{-sx, 0};
    case VK_UP: return POINT{0, -sy};
    case VK_RIGHT: return POINT{sx, 0};
    default: return POINT{0, sy};
    }
}

} // namespace

// The first selected element decides for the whole selection: its parent must be the page itself,
// so a member of a group cannot be nudged. OnKeyDown and OnKeyUp both ask here, which keeps the
// start and the end of a move in agreement.
BOOL CMainView::CanMoveSelectionByKey(UINT nChar)
{
    (void)nChar;
    CPageElement* first = m_selection.GetFirst();
    if (first == nullptr)
        return FALSE;
    CProject* owner = first->GetOwningProject();
    return owner != nullptr && first->GetParent() == static_cast<CContainer*>(owner);
}

void CMainView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // A non-empty m_rcDragStart means a run of arrow keys is under way. Another key ends the run,
    // so the next arrow records a new start.
    if (!IsArrowKey(nChar))
        m_rcDragStart.SetRectEmpty();
    const BOOL selected = m_selection.CountElements() > 0;
    switch (nChar) {
    case VK_ADD:
        // At the end of the zoom range the next mode equals the current one, and nothing is done.
        if (GetZoomModeUp() != m_nZoomMode)
            OnZoomUp();
        break;
    case VK_SUBTRACT:
        if (GetZoomModeDown() != m_nZoomMode)
            OnZoomDown();
        break;
    case VK_RETURN:
        if (selected) {
            // Sent as a command, so it takes the usual command route. Returning skips the base
            // class, which sees Enter when nothing is selected.
            if (m_hWnd)
                SendMessage(WM_COMMAND, ID_TEXT_EFFECTS, 0);
            return;
        }
        break;
    case VK_DELETE:
        if (selected) {
            OnEditDelete();
            return;
        }
        break;
    case VK_ESCAPE:
        DeselectAll();
        ShowSelectionOnRulers();
        break;
    case VK_SHIFT:
        m_bShiftHeld = TRUE;
        break;
    case VK_TAB: {
        CProject* page = GetCurrentPage();
        if (page == nullptr || !page->GetEffectivePaperStyle().m_bEditable)
            return;
        const BOOL forward = !m_bShiftHeld;
        SelectNextElement(forward);
        if (forward || m_selection.CountElements() > 0)
            ShowSelectionOnRulers();
        // The widget's own Tab handling would move the focus out of the
        // view, which the key's default processing never does here.
        return;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (!CanMoveSelectionByKey(nChar))
            break;
        // Auto-repeat sends many key-downs for one press. The bounds are stored on the first and
        // kept through the rest, so that FinishMove can redraw from the original place to the
        // final one.
        if (m_rcDragStart.IsRectEmpty()) {
            m_rcDragStart = m_selection.GetCoveredBounds();
            // The page is drawn again once the key comes up; until then what
            // comes into view shows it as it was.
            GetWholePagePicture();
        }
        POINT grid{1, 1};
        if (m_bSnapTo)
            grid = POINT{GridStep(FALSE), GridStep(TRUE)};
        const POINT step = ArrowKeyStep(nChar, nRepCnt, grid);
        // Recorded ahead of the nudge, so the undo entry holds the geometry from before it.
        RecordUndo(m_selection, "Move", kUndoGeometry);
        NudgeSelection(step, TRUE);
        ShowSelectionOnRulers();
        // Keep the selection's centre in sight.
        const CRect now = m_selection.GetOffsetBounds(0, 0);
        const CPoint origin = GetPageOriginPixels();
        const CPoint scroll = GetViewScrollPosition();
        // Page pixels back to client pixels: bounds from 100 to 140 have their centre at 120, and
        // with an origin of 20 and a scroll of 50 that is client 90. AutoScroll does nothing while
        // the point lies inside the client area.
        POINT centre{(now.left + now.right) / 2 + origin.x - scroll.x, (now.top + now.bottom) / 2 + origin.y - scroll.y};
        AutoScroll(TRUE, &centre);
        break;
    }
    default:
        break;
    }
    CScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CMainView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The page keys turn pages when they come up, not when they go down. The arrow keys close the
    // move that OnKeyDown began.
    if (m_pProject != nullptr) {
        switch (nChar) {
        case VK_SHIFT:
            m_bShiftHeld = FALSE;
            break;
        case VK_PRIOR:
            OnPrevPage();
            break;
        case VK_NEXT:
            OnNextPage();
            break;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if (CanMoveSelectionByKey(nChar))
                FinishMove();
            break;
        default:
            break;
        }
    } else if (nChar == VK_SHIFT) {
        // Shift is tracked without a project as well, so the flag cannot stay set after the
        // project has gone.
        m_bShiftHeld = FALSE;
    }
    // Must follow FinishMove, which reads this rectangle.
    m_rcDragStart.SetRectEmpty();
    CScrollView::OnKeyUp(nChar, nRepCnt, nFlags);
}

// An empty start rectangle means no arrow key moved anything, and then the document is not marked
// as modified. Otherwise the redraw covers old and new places together: 10 to 50 moved to 30 to 70
// repaints 10 to 70.
void CMainView::FinishMove()
{
    if (m_rcDragStart.IsRectEmpty())
        return;
    const CRect now = m_selection.GetCoveredBounds();
    CRect dirty;
    dirty.UnionRect(&m_rcDragStart, &now);
    Redraw(TRUE, &dirty);
    SetModified();
}

void CMainView::SelectNextElement(BOOL bForward)
{
    CProject* page = GetCurrentPage();
    if (page == nullptr)
        return;
    // The walk holds the page's direct children in list order. Hidden elements, annotations and
    // members of groups are not stops for Tab.
    std::vector<CPageElement*> walk;
    const CElementList& children = page->GetElements();
    for (POSITION pos = children.GetHeadPosition(); pos != nullptr;) {
        auto* el = static_cast<CPageElement*>(children.GetNext(pos));
        if (el->GetParent() == static_cast<CContainer*>(page) && el->IsVisible() && !el->IsAnnotation())
            walk.push_back(el);
    }
    if (walk.empty())
        return;
    if (!bForward)
        std::reverse(walk.begin(), walk.end());
    // The front element is the answer when nothing is selected, when the selected element is not
    // in the walk, or when it is the last, which makes the walk wrap round. With A, B, C, Tab goes
    // from B to C and from C to A; with the list reversed, A leads to C.
    CPageElement* next = walk.front();
    if (CPageElement* first = m_selection.GetFirst()) {
        for (size_t i = 0; i + 1 < walk.size(); ++i) {
            if (walk[i] == first) {
                next = walk[i + 1];
                break;
            }
        }
    }
    DeselectAll();
    SelectElement(next, 0);
    m_nMouseState = kMouseSelected;
}

// --- scrolling ---------------------------------------------------------------------------------

void CMainView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The selection is dropped before the base class scrolls, and this happens even if the
    // position then does not change.
    DeselectAll();
    const int before = GetScrollPosition().x;
    CScrollView::OnHScroll(nSBCode, nPos, pScrollBar);
    // At the end of the range nothing moved, so the guides and the ruler are still right.
    if (GetScrollPosition().x == before)
        return;
    if (m_hWnd) {
        CDC* dc = GetDC();
        DrawGuides(dc);
        ReleaseDC(dc);
    }
    if (CMainFrame* frame = GetViewFrame())
        if (frame->IsRulerOn())
            frame->RepaintHorzRuler();
}

// The vertical counterpart of OnHScroll: it compares y and repaints the vertical ruler.
void CMainView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    DeselectAll();
    const int before = GetScrollPosition().y;
    CScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
    if (GetScrollPosition().y == before)
        return;
    if (m_hWnd) {
        CDC* dc = GetDC();
        DrawGuides(dc);
        ReleaseDC(dc);
    }
    if (CMainFrame* frame = GetViewFrame())
        if (frame->IsRulerOn())
            frame->RepaintVertRuler();
}
