// The editing view's scrolling: the scroll bars and the wheel move the page
// under the window, and the rulers follow.

#include "CMainView.h"

#include "CMainFrame.h"

void CMainView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    const int before = GetScrollPosition().x;
    CScrollView::OnHScroll(nSBCode, nPos, pScrollBar);
    if (GetScrollPosition().x == before)
        return;
    CMainFrame* frame = GetViewFrame();
    if (frame != nullptr && frame->IsRulerOn())
        frame->RepaintHorzRuler();
}

void CMainView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    const int before = GetScrollPosition().y;
    CScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
    if (GetScrollPosition().y == before)
        return;
    CMainFrame* frame = GetViewFrame();
    if (frame != nullptr && frame->IsRulerOn())
        frame->RepaintVertRuler();
}
