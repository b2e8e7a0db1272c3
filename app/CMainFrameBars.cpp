/*
 * Press handling for the tool bars and the captionless mini frames that host them while they
 * float. Both frame classes let the base class build the widget and then strip its title bar. A
 * CMyMiniFrame publishes itself in g_pLastPopoutFrame while its widget is created, and the
 * navigator's frame stores its position whenever it moves, shows or hides.
 */
#include "CMainFrameBars.h"

#include "Profile.h"

#include <QWidget>

IMPLEMENT_DYNCREATE(CMyMiniFrame, CMiniFrameWnd)
IMPLEMENT_DYNCREATE(CNavMiniFrame, CMiniFrameWnd)
IMPLEMENT_DYNCREATE(CBlowoutBar, CToolBar)

CMyMiniFrame* g_pLastPopoutFrame = nullptr;

namespace {

QWidget* CaptionlessWidget(QWidget* widget)
{
    // No title bar and no close box: the style bits 0x00C80000 removed.
    widget->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    return widget;
}

} // namespace

void CPopoutToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (GetItemID(i) == 0)
            continue;
        CRect rect;
        GetItemRect(i, &rect);
        if (rect.PtInRect(point)) {
            CToolBar::OnLButtonDown(nFlags, point);
            return;
        }
    }
}

void CPanelBar::OnClose()
{
    WriteProfileInt("Preference", "ShowNavigatorBar", 0);
    CToolBar::OnClose();
}

// Cleared first, so that until CreateWidget runs nobody can take an earlier frame for the new one.
CMyMiniFrame::CMyMiniFrame() { g_pLastPopoutFrame = nullptr; }

QWidget* CMyMiniFrame::CreateWidget(QWidget* parent)
{
    g_pLastPopoutFrame = this;
    return CaptionlessWidget(CMiniFrameWnd::CreateWidget(parent));
}

QWidget* CNavMiniFrame::CreateWidget(QWidget* parent) { return CaptionlessWidget(CMiniFrameWnd::CreateWidget(parent)); }

void CNavMiniFrame::SavePosition()
{
    // Without a window there is no rectangle to read, and the stored position stays.
    if (!m_hWnd)
        return;
    CRect rect;
    GetWindowRect(&rect);
    WriteProfileInt("Settings", "NavX", rect.left);
    WriteProfileInt("Settings", "NavY", rect.top);
}

void CNavMiniFrame::OnMove(int x, int y)
{
    CMiniFrameWnd::OnMove(x, y);
    SavePosition();
}

void CNavMiniFrame::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CMiniFrameWnd::OnShowWindow(bShow, nStatus);
    SavePosition();
}
