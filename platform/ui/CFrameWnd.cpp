/*
 * Runs a top-level frame: its title, menu bar, shortcuts, view and control bars. LoadFrame sets up
 * the window from one resource id and then calls OnCreate, which builds the view through
 * OnCreateClient and CreateView. RecalcLayout shares out the client area, and docking, floating
 * and showing a bar all end in it. Commands go from OnCmdMsg to the active view, then to the
 * frame's own handlers, then to the application. The frame lives as long as its window, and the
 * bars are listed by plain pointer.
 */
#include "CFrameWnd.h"
#include "CControlBar.h"
#include "CDocTemplate.h"
#include "CDocument.h"
#include "CView.h"
#include "CWinApp.h"
#include "CWndWidget.h"
#include "MenuTemplate.h"
#include "ResourceIds.h"
#include "StringTable.h"

#include <QKeySequence>
#include <QMenuBar>
#include <QShortcut>

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

namespace {

// The Qt key of an accelerator's virtual key.
int QtKeyOf(WORD key)
{
    // Qt uses the same codes for capital letters and digits. The function keys run in sequence in
    // both sets, so VK_F5 lies four after VK_F1 and gives Qt::Key_F5.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return key;
    if (key >= VK_F1 && key <= VK_F12)
        return Qt::Key_F1 + (key - VK_F1);
    switch (key) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_TAB: return Qt::Key_Tab;
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    // Zero marks a key without a match; LoadAccelTable leaves such an entry out.
    default: return 0;
    }
}

} // namespace

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // A bar may outlive the frame and must not reach back to it. A bar that goes first has to be
    // taken out with RemoveControlBar, as the list holds plain pointers.
    for (CControlBar* bar : m_listControlBars)
        bar->m_pDockSite = nullptr;
}

QWidget* CFrameWnd::CreateWidget(QWidget* parent)
{
    auto* widget = new CWndWidget(this, parent);
    widget->setWindowFlags(Qt::Window);
    return widget;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(lpszClassName, lpszWindowName, dwStyle & ~WS_CHILD, rect, pParentWnd, nID);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    // The frame's title is the first part of the document string.
    CString docString(AfxFindStringResource(nIDResource));
    // The string "Editor\nText" gives the title "Editor"; without a separator the whole string is
    // the title.
    const int nl = docString.Find('\n');
    m_strTitle = nl >= 0 ? docString.Left(nl) : docString;

    m_dwStyle = dwDefaultStyle & ~WS_CHILD;
    QWidget* widget = CreateWidget(nullptr);
    // The style goes in without WS_VISIBLE; the frame is shown later, by ActivateFrame, once its
    // contents are in place.
    AttachWidget(widget, nIDResource, m_dwStyle & ~WS_VISIBLE);
    widget->setWindowTitle(AfxToQt(m_strTitle));
    widget->resize(800, 600);

    if (m_menu.LoadMenu(nIDResource)) {
        m_pMenuBar = new QMenuBar(widget);
        // The bar has to stay inside the window, as RecalcLayout places it and takes its height
        // off the top.
        m_pMenuBar->setNativeMenuBar(false);
        m_menu.BuildMenuBar(m_pMenuBar, this);
        m_pMenu = &m_menu;
    }
    LoadAccelTable(nIDResource);

    // Zeros mean no limit, so a minimum size is set only when the handler fills one in.
    MINMAXINFO mmi{};
    OnGetMinMaxInfo(&mmi);
    if (mmi.ptMinTrackSize.x > 0 || mmi.ptMinTrackSize.y > 0)
        widget->setMinimumSize(mmi.ptMinTrackSize.x, mmi.ptMinTrackSize.y);

    CREATESTRUCT cs;
    cs.lpszName = m_strTitle;
    cs.style = m_dwStyle;
    // OnCreate has no parameter for the context, so it passes through this member and is cleared
    // once the call is over.
    m_pCreateContext = pContext;
    const int created = OnCreate(&cs);
    m_pCreateContext = nullptr;
    // Destroying the window deletes the frame, so the caller must not use it after this FALSE.
    if (created == -1) {
        DestroyWindow();
        return FALSE;
    }
    if (!m_hWnd)
        return FALSE;
    RecalcLayout();
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(UINT nIDResource)
{
    const CAcceleratorTable* table = AfxFindAcceleratorTable(nIDResource);
    if (!table || !m_hWnd)
        return FALSE;
    for (const CAccelEntry& e : table->entries) {
        // Without FVIRTKEY the entry holds a character code, used as it is. With it, 'S' and
        // FCONTROL give Ctrl+S.
        int key = (e.fVirt & FVIRTKEY) ? QtKeyOf(e.key) : int(e.key);
        if (!key)
            continue;
        if (e.fVirt & FCONTROL) key |= Qt::CTRL;
        if (e.fVirt & FSHIFT) key |= Qt::SHIFT;
        if (e.fVirt & FALT) key |= Qt::ALT;
        auto* shortcut = new QShortcut(QKeySequence(key), m_hWnd);
        shortcut->setContext(Qt::WindowShortcut);
        // The lambda runs long after the loop, so it takes the id by value. The shortcut is a
        // child of the window and goes with it.
        const UINT cmd = e.cmd;
        QObject::connect(shortcut, &QShortcut::activated, m_hWnd, [this, cmd]() {
            // A disabled command does nothing, as the accelerator of a grey item.
            CCmdUI ui;
            ui.m_nID = cmd;
            ui.DoUpdate(this, m_bAutoMenuEnable);
            // The 1 in the high word marks a command from an accelerator, as Windows does.
            if (ui.m_bEnabled)
                SendMessage(WM_COMMAND, MAKELONG(WORD(cmd), 1), 0);
        });
        m_accelerators.push_back(shortcut);
    }
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    return OnCreateClient(lpCreateStruct, m_pCreateContext) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // A frame without a view class is valid and stays without a view. The pane id is the one
    // RecalcLayout looks for when it fills the remaining area.
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CView*>(object);
    if (!view) {
        delete object;
        return nullptr;
    }
    // The link to the document is made before the window, so the view can reach its document while
    // it is being created.
    if (pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(view);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID)) {
        // The window's failed creation already freed a view that owns itself.
        return nullptr;
    }
    if (!m_pViewActive)
        SetActiveView(view, FALSE);
    return view;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* old = m_pViewActive;
    if (old == pViewNew)
        return;
    // Set before the notices, so a handler that asks for the active document gets the new one. The
    // old view hears first, then the new one.
    m_pViewActive = pViewNew;
    if (bNotify && old)
        old->OnActivateView(FALSE, pViewNew, old);
    if (bNotify && pViewNew)
        pViewNew->OnActivateView(TRUE, pViewNew, old);
}

CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1)
        nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOWNORMAL;
    ShowWindow(nCmdShow);
    if (m_hWnd) {
        m_hWnd->raise();
        m_hWnd->activateWindow();
    }
    // Raising the frame can cover the floating bars, so they are raised after it.
    RaisePalettes();
}

void CFrameWnd::RaisePalettes()
{
    for (CControlBar* bar : m_listControlBars) {
        CMiniFrameWnd* mini = bar->m_pMiniFrame;
        if (mini && mini->m_hWnd && mini->m_hWnd->isVisible())
            mini->m_hWnd->raise();
    }
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState != 0)
        RaisePalettes();
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    if (m_pViewActive)
        m_pViewActive->OnInitialUpdate();
    OnUpdateFrameTitle(TRUE);
    if (bMakeVisible) {
        // -1 lets ActivateFrame choose between restoring and plain showing; the main window takes
        // the start mode of the application.
        int nCmdShow = -1;
        if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
            nCmdShow = app->m_nCmdShow;
        ActivateFrame(nCmdShow);
    }
    (void)pDoc;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // The flag stops a nested call made while the pieces are being moved, when the free area is
    // half worked out.
    if (!m_hWnd || m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = true;
    // What is still free. In 800 by 600 with a menu of 20, a top bar of 30, a status bar of 20 and
    // a left bar of 100, the pane gets 700 by 530 at (100, 50).
    CRect rest(0, 0, m_hWnd->width(), m_hWnd->height());
    if (m_pMenuBar) {
        const int h = m_pMenuBar->sizeHint().height();
        m_pMenuBar->setGeometry(0, 0, rest.Width(), h);
        rest.top += h;
    }
    // Top and bottom bars take the full remaining width, in creation order;
    // the status bar is the last at the bottom; then the left and right bars.
    for (CControlBar* bar : m_listControlBars) {
        if (!bar->m_hWnd || bar->IsFloating() || !bar->IsVisible())
            continue;
        const DWORD side = bar->GetDockedSide();
        if (side & CBRS_ALIGN_TOP) {
            const CSize size = bar->CalcFixedLayout(TRUE, TRUE);
            bar->m_hWnd->setGeometry(rest.left, rest.top, rest.Width(), size.cy);
            rest.top += size.cy;
        }
    }
    // Run backwards, so the bar added last lies at the very bottom and earlier ones stack above
    // it.
    for (auto it = m_listControlBars.rbegin(); it != m_listControlBars.rend(); ++it) {
        CControlBar* bar = *it;
        if (!bar->m_hWnd || bar->IsFloating() || !bar->IsVisible())
            continue;
        if (bar->GetDockedSide() & CBRS_ALIGN_BOTTOM) {
            const CSize size = bar->CalcFixedLayout(TRUE, TRUE);
            rest.bottom -= size.cy;
            bar->m_hWnd->setGeometry(rest.left, rest.bottom, rest.Width(), size.cy);
        }
    }
    for (CControlBar* bar : m_listControlBars) {
        if (!bar->m_hWnd || bar->IsFloating() || !bar->IsVisible())
            continue;
        const DWORD side = bar->GetDockedSide();
        if (side & CBRS_ALIGN_LEFT) {
            const CSize size = bar->CalcFixedLayout(TRUE, FALSE);
            bar->m_hWnd->setGeometry(rest.left, rest.top, size.cx, rest.Height());
            rest.left += size.cx;
        } else if (side & CBRS_ALIGN_RIGHT) {
            const CSize size = bar->CalcFixedLayout(TRUE, FALSE);
            rest.right -= size.cx;
            bar->m_hWnd->setGeometry(rest.right, rest.top, size.cx, rest.Height());
        }
    }
    // A window smaller than its bars would give the pane a negative size, so it is held at zero.
    if (CWnd* pane = GetDlgItem(int(AFX_IDW_PANE_FIRST)); pane && pane->m_hWnd)
        pane->m_hWnd->setGeometry(rest.left, rest.top, rest.Width() > 0 ? rest.Width() : 0,
                                  rest.Height() > 0 ? rest.Height() : 0);
    m_bInRecalcLayout = false;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!m_hWnd)
        return;
    CString caption = m_strTitle;
    CDocument* doc = GetActiveDocument();
    // With the program title "Editor", a document "a.txt" shows as "a.txt - Editor"; the style bit
    // must be set for this.
    if (bAddToTitle && (m_dwStyle & FWS_ADDTOTITLE) && doc) {
        CString title = doc->GetTitle();
        if (title.IsEmpty())
            title.LoadString(AFX_IDS_UNTITLED);
        // A document named as the program shows the program's name once;
        // a title that ends in a blank is followed by a single one.
        title.TrimRight();
        if (title != m_strTitle)
            caption = title + " - " + m_strTitle;
    }
    m_hWnd->setWindowTitle(AfxToQt(caption));
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    // A bar listed twice would be laid out twice and take its space twice.
    for (CControlBar* b : m_listControlBars) {
        if (b == pBar)
            return;
    }
    m_listControlBars.push_back(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    for (auto it = m_listControlBars.begin(); it != m_listControlBars.end(); ++it) {
        if (*it == pBar) {
            m_listControlBars.erase(it);
            return;
        }
    }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT)
{
    if (!pBar || !pBar->m_hWnd)
        return;
    // The fallback when neither the id nor the dock styles settle a side: the bar stays where its
    // own style puts it.
    DWORD side = pBar->m_dwBarStyle & CBRS_ALIGN_ANY;
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP: side = CBRS_ALIGN_TOP; break;
    case AFX_IDW_DOCKBAR_LEFT: side = CBRS_ALIGN_LEFT; break;
    case AFX_IDW_DOCKBAR_RIGHT: side = CBRS_ALIGN_RIGHT; break;
    case AFX_IDW_DOCKBAR_BOTTOM: side = CBRS_ALIGN_BOTTOM; break;
    default:
        // The first side both allow.
        for (DWORD s : {CBRS_ALIGN_TOP, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM}) {
            if ((pBar->m_dwDockStyle & s) && (m_dwDockStyle & s)) {
                side = s;
                break;
            }
        }
        break;
    }
    // The bar moves back to the frame before the mini frame is hidden, or it would vanish with it.
    // The mini frame is kept for the next floating.
    if (pBar->m_bFloating) {
        pBar->m_hWnd->setParent(m_hWnd);
        pBar->m_bFloating = false;
        if (pBar->m_pMiniFrame)
            pBar->m_pMiniFrame->ShowWindow(SW_HIDE);
    }
    pBar->m_dwDockedSide = side;
    pBar->m_dwBarStyle = (pBar->m_dwBarStyle & ~CBRS_ALIGN_ANY) | side;
    // Qt hides a widget when its parent changes, so it has to be shown again.
    pBar->m_hWnd->show();
    RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (!pBar || !pBar->m_hWnd)
        return;
    if (!pBar->m_pMiniFrame) {
        // Made once per bar and reused; OnDestroy deletes it.
        pBar->m_pMiniFrame = new CMiniFrameWnd;
        CString title;
        pBar->GetWindowText(title);
        pBar->m_pMiniFrame->CreateMini(this, title, CRect(point.x, point.y, point.x + 10, point.y + 10));
    }
    CMiniFrameWnd* mini = pBar->m_pMiniFrame;
    mini->m_pBar = pBar;
    // From here RecalcLayout passes the bar over, and the last call closes the gap it left.
    pBar->m_bFloating = true;
    pBar->m_dwBarStyle = (pBar->m_dwBarStyle & ~CBRS_ALIGN_ANY) | (dwStyle & CBRS_ALIGN_ANY);
    pBar->m_hWnd->setParent(mini->m_hWnd);
    const bool horz = (dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    const CSize size = pBar->CalcFixedLayout(FALSE, horz);
    pBar->m_hWnd->setGeometry(0, 0, size.cx, size.cy);
    pBar->m_hWnd->show();
    mini->m_hWnd->move(point.x, point.y);
    mini->RecalcLayout();
    mini->ShowWindow(SW_SHOWNA);
    mini->m_hWnd->raise();
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL)
{
    if (!pBar || !pBar->m_hWnd)
        return;
    if (pBar->m_bFloating && pBar->m_pMiniFrame)
        pBar->m_pMiniFrame->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const
{
    for (CControlBar* bar : m_listControlBars) {
        if (bar->m_hWnd && UINT(bar->GetDlgCtrlID()) == nID)
            return bar;
    }
    return nullptr;
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    for (CControlBar* bar : m_listControlBars) {
        if (bar->m_hWnd && bar->IsVisible())
            bar->OnUpdateCmdUI(this, TRUE);
    }
}

void CFrameWnd::SetMessageText(LPCSTR lpszText)
{
    if (auto* status = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR)))
        status->SetPaneText(0, lpszText);
}

void CFrameWnd::SetMessageText(UINT nID)
{
    CString text;
    text.LoadString(nID);
    // The prompt is the part before "\n"; the part after is the tool tip.
    const int nl = text.Find('\n');
    SetMessageText(nl >= 0 ? text.Left(nl) : text);
}

void CFrameWnd::UpdateMenuItems()
{
    if (!m_pMenuBar)
        return;
    for (QAction* action : m_pMenuBar->actions()) {
        if (QMenu* menu = action->menu())
            AfxUpdateMenu(menu, this, m_bAutoMenuEnable);
    }
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view first (it passes on to its document), then the frame, then
    // the application.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (DispatchOwnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnClose()
{
    // The document decides whether the frame may close (it asks to save).
    if (CDocument* doc = GetActiveDocument(); doc && !doc->CanCloseFrame(this))
        return;
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        if (CDocument* doc = GetActiveDocument()) {
            // This destroys the frames of the document's views, this frame among them, so nothing
            // of the object may be touched afterwards.
            doc->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CFrameWnd::OnDestroy()
{
    for (CControlBar* bar : m_listControlBars) {
        if (bar->m_pMiniFrame) {
            // The mini frame must not reach the bar while it goes, and a floating bar is moved to
            // the frame first, since Qt deletes child widgets with their parent.
            bar->m_pMiniFrame->m_pBar = nullptr;
            if (bar->m_hWnd && bar->m_bFloating)
                bar->m_hWnd->setParent(m_hWnd);
            bar->m_pMiniFrame->DestroyWindow();
            delete bar->m_pMiniFrame;
            bar->m_pMiniFrame = nullptr;
        }
    }
    if (m_pViewActive)
        m_pViewActive = nullptr;
    CWinApp* app = AfxGetApp();
    // The application must not keep a pointer to a frame that is about to be deleted.
    if (app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
}

// The frame is owned by its window: destroying the window deletes it.
void CFrameWnd::PostNcDestroy() { delete this; }
