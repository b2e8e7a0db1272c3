/*
 * Builds the main window around the editing view and keeps its bars, rulers, status panes and
 * title in step with the open project. OnCreate makes the status bar and tool bars, giving up if
 * one fails, and then the rulers and pop-outs, whose failure it tolerates. SetBarState switches
 * the navigator and the side panels, and m_nSidePanelMode records the result: 1 for clip art, 2
 * for paper, negative while hidden. ActivateFrame restores the placement that SavePlacement stores
 * before the windows go. Changes of layout end in a new layout pass and, where the view must
 * follow, a refresh of it.
 */
#include "CMainFrame.h"
#include "WinPath.h"

#include "CDialog.h"
#include "MessageBox.h"
#include "CDocument.h"
#include "CMainView.h"
#include "CPaintDC.h"
#include "CPaperStyle1.h"
#include "CProject.h"
#include "CText.h"
#include "CViewDropTarget.h"
#include "CWinApp.h"
#include "Profile.h"
#include "ResourceIds.h"
#include "UnitConversion.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <cmath>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

CMainFrame* g_pMainFrame = nullptr;

namespace {

// The separator is pane 0, which carries the messages. The other panes are found by id in
// SetStatusPane, so their order here affects just the look.
constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_PROJECT, ID_INDICATOR_SIZE, ID_INDICATOR_CARD,
                                ID_INDICATOR_ITEM};

// A 0 is a separator. Positions count from 0 and matter: 11, 13 and 15 hold the ids of the font
// box, size box and colour button, which CreateFormatBar puts over them.
constexpr UINT kFormatButtons[] = {57600, 57601, 57603, 0,     57607, 0,     57635, 57634, 57637,
                                   57643, 0,     101,   0,     102,   0,     103,   0,     32784,
                                   32785, 32786, 32856, 0,     32787, 32788, 32789, 0,     57666};
// FloatPopout looks up 32912, at position 8, and counts on from there, so the last three buttons
// must keep their order.
constexpr UINT kToolsButtons[] = {32799, 32800, 0, 32777, 32860, 32997, 32819, 0, 32912, 32911, 32913};
constexpr UINT kPanelButtons[] = {32822, 32824, 32904, 32823};

// The bitmap and button ids of one pop-out bar, with 0 as a separator.
struct PopoutEntry {
    UINT bitmap;
    std::vector<UINT> buttons;
};
// The index is the pop-out number n used by CreatePopout and FloatPopout, so rows must not be
// reordered alone.
const PopoutEntry kPopouts[5] = {
    {235, {32795, 32791, 0, 32796, 32797}},
    {236, {32880, 32882, 32881, 32883, 0, 32878, 32879, 0, 32877}},
    {237, {32884, 32885}},
    {238, {32799, 32800}},
    {205, {32905, 32900, 32899, 32906, 32909, 32907, 32908}},
};

// The first three ids also stand in kFormatButtons; the last two are the tab commands mapped in
// the constructor.
constexpr UINT kComboFont = 101;
constexpr UINT kComboSize = 102;
constexpr UINT kColorButton = 103;
constexpr UINT kClipartTab = 32778;
constexpr UINT kCardsTab = 32903;

CRect FullScreenArea()
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        // QRect::right() lies one pixel inside the edge while a CRect's right lies on it, so the
        // edges are computed from the width and height.
        return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    }
    return CRect(0, 0, 1024, 768);
}

// Leaves a tenth of the size free on each side, with fractions cut off: a screen of 1024 by 768
// gives 102, 76, 921, 691.
CRect DefaultPlacement(const CRect& screen)
{
    const int w = screen.Width();
    const int h = screen.Height();
    return CRect(int(0.1 * w), int(0.1 * h), int(0.9 * w), int(0.9 * h));
}

// Adds the face of every TrueType family to the font combo box.
int AddTrueTypeFace(const LOGFONT* logFont, const TEXTMETRIC*, DWORD fontType, LPARAM data)
{
    auto* combo = reinterpret_cast<CComboBox*>(data);
    if (fontType & TRUETYPE_FONTTYPE) {
        // A family can be reported more than once, so a face already listed is skipped.
        if (combo->FindStringExact(-1, logFont->lfFaceName) == CB_ERR)
            combo->AddString(logFont->lfFaceName);
    }
    // A nonzero result keeps the enumeration going.
    return 1;
}

} // namespace

// Changes rect only when four whole numbers were read; InitialPlacement relies on that to keep its
// default. Further fields are ignored.
BOOL ParsePlacementRect(const CString& text, CRect& rect)
{
    // Split at the blanks rather than at fixed columns, so a field of five
    // characters (a wide desktop, a negative edge) does not shift the others.
    const QStringList fields = text.ToQString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 4)
        return FALSE;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = fields[i].toInt(&ok);
        if (!ok)
            return FALSE;
    }
    rect = CRect(values[0], values[1], values[2], values[3]);
    return TRUE;
}

// Writes the form ParsePlacementRect reads: 102, 76, 921, 691 becomes "0102 0076 0921 0691", and a
// left edge of -5 becomes "-005".
CString FormatPlacementRect(const CRect& rect)
{
    CString text;
    text.Format("%04d %04d %04d %04d", int(rect.left), int(rect.top), int(rect.right), int(rect.bottom));
    return text;
}

// Guards against a stored place on a screen that has gone or shrunk. At least 40 by 20 pixels must
// remain visible: on a screen 1024 wide, a window starting at 1000 shows 24 and gets the default
// place instead. A window partly outside is otherwise left alone.
CRect KeepOnScreen(const CRect& rect, const CRect& screen)
{
    CRect visible;
    if (rect.Width() <= 0 || rect.Height() <= 0 || !visible.IntersectRect(&rect, &screen) ||
        visible.Width() < 40 || visible.Height() < 20)
        return DefaultPlacement(screen);
    return rect;
}

// Minimised wins over maximised; with both set, the window opens minimised and the flag makes it
// maximise when restored. The normal rectangle is filled in whatever the state, so leaving the
// maximised state has a place to go to.
WINDOWPLACEMENT InitialPlacement(const CString& rectText, int icon, int max, const CRect& screen)
{
    CRect normal = DefaultPlacement(screen);
    // Unreadable text leaves the default in normal, and KeepOnScreen is then skipped.
    if (!rectText.IsEmpty() && ParsePlacementRect(rectText, normal))
        normal = KeepOnScreen(normal, screen);
    WINDOWPLACEMENT wp;
    if (icon) {
        wp.showCmd = SW_SHOWMINNOACTIVE;
        wp.flags = max ? WPF_RESTORETOMAXIMIZED : 0;
    } else if (max) {
        wp.showCmd = SW_SHOWMAXIMIZED;
        wp.flags = WPF_RESTORETOMAXIMIZED;
    } else {
        wp.showCmd = SW_SHOWNORMAL;
        wp.flags = 0;
    }
    wp.ptMinPosition = POINT{0, 0};
    wp.ptMaxPosition = POINT{-1, -1};
    wp.rcNormalPosition = normal;
    return wp;
}

CMainFrame::CMainFrame()
{
    MapUpdateCommandUIRange(ID_INDICATOR_CARD, ID_INDICATOR_SIZE, &CMainFrame::OnUpdatePane);
    MapControl(CBN_SELCHANGE, 32914, &CMainFrame::OnChangePaperSource);
    // The index, default, plain and context help commands share one handler.
    MapCommand(ID_HELP_INDEX, &CMainFrame::OnHelpIndex);
    MapCommand(ID_DEFAULT_HELP, &CMainFrame::OnHelpIndex);
    MapCommand(ID_HELP_USING, &CMainFrame::OnHelpUsing);
    MapCommand(ID_HELP, &CMainFrame::OnHelpIndex);
    MapCommand(ID_CONTEXT_HELP, &CMainFrame::OnHelpIndex);
    MapCommand(kClipartTab, &CMainFrame::OnClipartTab);
    MapCommand(kCardsTab, &CMainFrame::OnCardsTab);
    MapCommand(32915, &CMainFrame::OnSideBarButton);
}

// State 7 brings the clip-art bar to the front and hides the paper bar.
void CMainFrame::OnClipartTab() { SetBarState(7); }

void CMainFrame::OnCardsTab()
{
    SetBarState(6);
    if (CMainView* view = GetMainView())
        view->RefreshAll();
}

void CMainFrame::OnSideBarButton()
{
    // "Order Cards..." of the paper bar asks for its help topic; the
    // clip-art bar's "Browse..." inserts a picture chosen from a file.
    if (std::abs(m_nSidePanelMode) == 2) {
        // This context has its own row in kHelpMap; without it MapHelpContext would turn it into
        // 0.
        if (CWinApp* app = AfxGetApp())
            app->WinHelp(0x22222, HELP_CONTEXT);
    } else if (CMainView* view = GetMainView(); view != nullptr && std::abs(m_nSidePanelMode) == 1) {
        view->OnInsertClipart();
    }
}

// The globals are cleared only if they still point to this frame and its drop target, so a
// successor set in the meantime is kept.
CMainFrame::~CMainFrame()
{
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
    if (g_pArtDropTarget == &ViewDropTarget())
        g_pArtDropTarget = nullptr;
}

void CMainFrame::OnUpdatePane(CCmdUI* pCmdUI) { pCmdUI->Enable(); }

namespace {
// The Help menu and the "?" button: without a help system the user is told
// there is none, rather than nothing happening.
void AskForHelp(UINT nCmd)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    app->WinHelp(0, nCmd);
    // AfxLastHelpShown tells about the call just made, so nothing may ask for help in between.
    if (!AfxLastHelpShown())
        AfxMessageBox("No help is installed for this program.", MB_OK | MB_ICONINFORMATION);
}
} // namespace

void CMainFrame::OnHelpIndex() { AskForHelp(HELP_INDEX); }

void CMainFrame::OnHelpUsing() { AskForHelp(HELP_HELPONHELP); }

// Null while no view is active or the active one is of another class, as during creation, so
// callers must test the result.
CMainView* CMainFrame::GetMainView() const { return dynamic_cast<CMainView*>(m_pViewActive); }

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Set before the base class call, which creates the view, so that the view can already find
    // the frame and the drop target.
    g_pMainFrame = this;
    g_pArtDropTarget = &ViewDropTarget();
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 5))
        return -1;
    // CreateFormatBar must come first, because it enables docking on the frame and CreateToolsBar
    // docks its bar. A result of -1 makes the creation of the window fail.
    if (!CreateFormatBar() || !CreateToolsBar() || !CreatePanelBar() || !CreateClipartBar() || !CreatePaperBar())
        return -1;
    CreateRulers();
    CreatePopouts();
    return 0;
}

BOOL CMainFrame::CreateFormatBar()
{
    CFormatBar& bar = m_wndFormatBar;
    if (!bar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_BORDER_BOTTOM, AFX_IDW_TOOLBAR) ||
        !bar.LoadBitmap(199) || !bar.SetButtons(kFormatButtons, 27))
        return FALSE;
    // Turns the placeholders into gaps of 95, 45 and 45 pixels for the controls, with gaps of 8
    // between them. This has to precede GetItemRect, which reports the places these widths
    // produce.
    bar.SetButtonInfo(11, kComboFont, TBBS_SEPARATOR, 95);
    bar.SetButtonInfo(12, 0, TBBS_SEPARATOR, 8);
    bar.SetButtonInfo(13, kComboSize, TBBS_SEPARATOR, 45);
    bar.SetButtonInfo(14, 0, TBBS_SEPARATOR, 8);
    bar.SetButtonInfo(15, kColorButton, TBBS_SEPARATOR, 45);
    bar.SetButtonInfo(16, 0, TBBS_SEPARATOR, 8);

    CRect rect;
    bar.GetItemRect(11, &rect);
    rect.top = 5;
    // For a drop-down box the height includes the opened list, so 5 to 105 gives the list its room
    // and not the closed box.
    rect.bottom = 105;
    if (!bar.m_cboFont.Create(CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE | WS_CHILD, rect,
                              &bar, kComboFont))
        return FALSE;
    {
        CClientDC screen(this);
        // The address of the font box travels through the enumeration to AddTrueTypeFace; the box
        // must exist by now. The block releases the device context straight afterwards.
        EnumFontFamilies(screen.GetSafeHdc(), nullptr, &AddTrueTypeFace, reinterpret_cast<LPARAM>(&bar.m_cboFont));
    }
    bar.GetItemRect(13, &rect);
    rect.top = 5;
    rect.bottom = 105;
    if (!bar.m_cboSize.Create(CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE | WS_CHILD, rect, &bar,
                              kComboSize))
        return FALSE;
    bar.m_fontCombo.CreateFont(-8, 0, 0, 0, 300, 0, 0, 0, 0, 0, 0, 0, 0x22, "MS Sans Serif");
    bar.m_cboFont.SetFont(&bar.m_fontCombo);
    bar.m_cboSize.SetFont(&bar.m_fontCombo);
    // On this screen an 8-pixel face is too small to read: the boxes write
    // in the dialog font at its real size.
    for (CComboBox* box : {&bar.m_cboFont, &bar.m_cboSize})
        box->m_hWnd->setFont(AfxDialogFont("MS Sans Serif", 8));
    // The list has no sort style, since sorting as text would put "10" before "4". In rising order
    // a search by leading characters also meets "5" before "50".
    for (int size = 4; size <= 119; ++size) {
        CString text;
        text.Format("%d", size);
        bar.m_cboSize.AddString(text);
    }
    bar.GetItemRect(15, &rect);
    rect.top = 5;
    if (!bar.m_btnColor.Create("Color", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect, &bar, kColorButton))
        return FALSE;
    bar.m_btnColor.SetColor(RGB(0, 0, 0), nullptr);
    bar.m_cboFont.SelectString(-1, "Arial");
    bar.m_cboSize.SelectString(-1, "20");
    // These are the sides of the frame itself; each bar names its own sides separately.
    EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP | CBRS_ALIGN_RIGHT);
    bar.SetBarStyle(bar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    return TRUE;
}

BOOL CMainFrame::CreateToolsBar()
{
    CPopoutToolBar& bar = m_wndToolsBar;
    if (!bar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_LEFT, AFX_IDW_TOOLBAR + 1) || !bar.LoadBitmap(131) ||
        !bar.SetButtons(kToolsButtons, 11))
        return FALSE;
    bar.SetBarStyle(bar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    bar.EnableDocking(CBRS_ALIGN_LEFT);
    DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    // A button is 37 pixels and its picture 30; the class library needs at least 7 more in width
    // and 6 in height for the border.
    bar.SetSizes(CSize(37, 37), CSize(30, 30));
    return TRUE;
}

// Created without WS_VISIBLE and then hidden through the frame; SetBarState(4) is what brings it
// up.
BOOL CMainFrame::CreatePanelBar()
{
    CPanelBar& bar = m_wndPanelBar;
    if (!bar.Create(this, WS_CHILD | CBRS_BOTTOM, AFX_IDW_TOOLBAR + 2) || !bar.LoadBitmap(204) ||
        !bar.SetButtons(kPanelButtons, 4))
        return FALSE;
    bar.SetBarStyle(bar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    bar.EnableDocking(CBRS_ALIGN_BOTTOM);
    bar.SetSizes(CSize(40, 40), CSize(32, 32));
    ShowControlBar(&bar, FALSE, FALSE);
    return TRUE;
}

// Takes its place from two controls of the dialog template: the left, right and top edges from
// topControl, the bottom edge from control 1004. If the template lacks either, creation fails and
// with it the whole frame.
BOOL CMainFrame::CreateSideList(CDialogBar& bar, CArtListBox& list, UINT topControl, BOOL bPaper)
{
    CWnd* top = bar.GetDlgItem(int(topControl));
    CWnd* bottom = bar.GetDlgItem(1004);
    if (!top || !bottom)
        return FALSE;
    CRect topRect;
    top->GetWindowRect(&topRect);
    // GetWindowRect answers in screen coordinates, while a child is placed in those of the bar.
    bar.ScreenToClient(&topRect);
    CRect bottomRect;
    bottom->GetWindowRect(&bottomRect);
    bar.ScreenToClient(&bottomRect);
    const CRect rect(topRect.left, topRect.top + 4, topRect.right, bottomRect.bottom - 2);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY;
    // The paper list has a border and may shrink to whole rows; the clip-art list fills its
    // rectangle exactly.
    style |= bPaper ? WS_BORDER : LBS_NOINTEGRALHEIGHT;
    return list.Create(style, rect, &bar, 104);
}

// Both side bars carry both tabs, and the one belonging to the bar itself is drawn held down. The
// commands of the tabs reach OnClipartTab and OnCardsTab, which swap the bars.
BOOL CMainFrame::CreateTabs(CDialogBar& bar, CCaptionButton& clipart, CCaptionButton& cards, BOOL bPaper)
{
    const int w = bar.m_sizeDefault.cx;
    // The shared edge is rounded once, so an odd width leaves no gap: 201 gives tabs from 0 to 101
    // and from 101 to 201.
    const int half = int(std::lround(w / 2.0));
    if (!clipart.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, half, 25), &bar, kClipartTab) ||
        !cards.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(half, 0, w, 25), &bar, kCardsTab))
        return FALSE;
    clipart.LoadBitmaps(bPaper ? "CLIPARTUP" : "CLIPARTDOWN", "CLIPARTDOWN");
    clipart.SetSize(22, 20);
    clipart.m_bHeldDown = !bPaper;
    cards.LoadBitmaps(bPaper ? "PAPERDOWN" : "PAPERUP", "PAPERDOWN");
    cards.SetSize(26, 19);
    cards.m_bHeldDown = bPaper;
    // The template's own tab buttons lie under ours; they keep their ids for
    // nothing, so they go.
    for (CWnd* old : {bar.GetDlgItem(int(kClipartTab)), bar.GetDlgItem(int(kCardsTab))}) {
        // The new tabs have the same ids as the old ones, so the lookup may return them; the
        // comparison keeps them from being hidden.
        if (old && old != &clipart && old != &cards)
            old->ShowWindow(SW_HIDE);
    }
    clipart.m_hWnd->raise();
    cards.m_hWnd->raise();
    return TRUE;
}

// Starts hidden with mode 1, a positive value, until SetBarState or ToggleSidePanel brings mode
// and visibility together.
BOOL CMainFrame::CreateClipartBar()
{
    CClipartBar& bar = m_wndClipartBar;
    if (!bar.Create(this, 130, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT | CBRS_TOOLTIPS | CBRS_FLYBY, 1003))
        return FALSE;
    if (!CreateSideList(bar, bar.m_list, 1003, FALSE) || !CreateTabs(bar, bar.m_btnClipart, bar.m_btnCards, FALSE))
        return FALSE;
    m_nSidePanelMode = 1;
    ShowControlBar(&bar, FALSE, FALSE);
    return TRUE;
}

BOOL CMainFrame::CreatePaperBar()
{
    CPaperBar& bar = m_wndPaperBar;
    if (!bar.Create(this, 195, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT | CBRS_TOOLTIPS | CBRS_FLYBY, 1003))
        return FALSE;
    // The list is placed by control 32914, whose selection changes arrive in OnChangePaperSource.
    if (!CreateSideList(bar, bar.m_list, 32914, TRUE) || !CreateTabs(bar, bar.m_btnClipart, bar.m_btnCards, TRUE))
        return FALSE;
    ShowControlBar(&bar, FALSE, FALSE);
    return TRUE;
}

// A ruler that cannot be created is left out and the frame still opens; the repaint methods test
// for its window.
void CMainFrame::CreateRulers()
{
    if (m_wndHorzRuler.Create(this, 142, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, 1001)) {
        m_wndHorzRuler.EnableDocking(CBRS_ALIGN_TOP);
        DockControlBar(&m_wndHorzRuler, AFX_IDW_DOCKBAR_TOP);
        // Without tracking, Qt reports mouse moves only while a button is pressed.
        m_wndHorzRuler.m_hWnd->setMouseTracking(true);
    }
    if (m_wndVertRuler.Create(this, 182, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT, 1002)) {
        m_wndVertRuler.EnableDocking(CBRS_ALIGN_LEFT);
        DockControlBar(&m_wndVertRuler, AFX_IDW_DOCKBAR_LEFT);
        m_wndVertRuler.m_hWnd->setMouseTracking(true);
    }
    // Both rulers are created whatever the setting says, so ToggleRulers has just to show or hide
    // them.
    m_bRulerOn = int(GetProfileInt("Settings", "RulerOn", 1));
    if (!m_bRulerOn) {
        ShowControlBar(&m_wndHorzRuler, FALSE, FALSE);
        ShowControlBar(&m_wndVertRuler, FALSE, FALSE);
    }
}

CToolBar* CMainFrame::CreatePopout(int n)
{
    CBlowoutBar& bar = m_wndPopouts[n];
    const PopoutEntry& entry = kPopouts[n];
    // The ids start 10 above the first tool bar, clear of the three fixed bars at offsets 0 to 2.
    if (!bar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR + 10 + UINT(n)) ||
        !bar.LoadBitmap(entry.bitmap) || !bar.SetButtons(entry.buttons.data(), int(entry.buttons.size())))
        return nullptr;
    return &bar;
}

void CMainFrame::CreatePopouts()
{
    for (int n = 0; n < 5; ++n) {
        CToolBar* bar = CreatePopout(n);
        // The first failure ends the loop. FloatPopout tests for a window, so a bar not yet
        // created is passed over.
        if (!bar)
            break;
        bar->EnableDocking(CBRS_ALIGN_BOTTOM);
        bar->SetBarStyle(bar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
        bar->SetSizes(CSize(37, 37), CSize(30, 30));
        // Docked nowhere until floated: a pop-out is seen only in its frame.
        ShowControlBar(bar, FALSE, FALSE);
    }
}

// Takes over frame: it becomes the bar's mini frame or is deleted if the bar already has another.
// Callers must therefore use bar.m_pMiniFrame afterwards and not the pointer they passed in.
void CMainFrame::FloatInOwnFrame(CControlBar& bar, CMiniFrameWnd* frame, CPoint point)
{
    if (!bar.m_pMiniFrame) {
        CString title;
        bar.GetWindowText(title);
        frame->CreateMini(this, title, CRect(point.x, point.y, point.x + 10, point.y + 10));
        // No caption and no system menu on our mini frames.
        frame->m_hWnd->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        bar.m_pMiniFrame = frame;
    } else if (frame != bar.m_pMiniFrame) {
        // The bar floats again in the frame it had (the navigator's own,
        // kept hidden while the bar was docked): only a new one goes.
        delete frame;
    }
    FloatControlBar(&bar, point, CBRS_ALIGN_TOP);
}

// Shows pop-out n, from 0 to 4, beside its button on the tools bar. Others are hidden first, so
// two are not open together.
void CMainFrame::FloatPopout(int n)
{
    if (n < 0 || n > 4 || !m_wndPopouts[n].m_hWnd)
        return;
    HidePopouts();
    // The pages pop-out has no button of its own; it floats beside the last
    // item of the tools bar.
    int index = n == 3 ? 0 : m_wndToolsBar.CommandToIndex(32912) + n;
    if (index >= m_wndToolsBar.GetCount())
        index = m_wndToolsBar.GetCount() - 1;
    CRect button;
    m_wndToolsBar.GetItemRect(index, &button);
    m_wndToolsBar.ClientToScreen(&button);
    CBlowoutBar& bar = m_wndPopouts[n];
    // Cleared first, so a value found after the call was set during it. Without one, the bar keeps
    // its earlier host frame or falls back on its mini frame.
    g_pLastPopoutFrame = nullptr;
    auto* frame = new CMyMiniFrame;
    FloatInOwnFrame(bar, frame, CPoint(button.right - 1, button.top));
    if (g_pLastPopoutFrame)
        bar.m_pHostFrame = g_pLastPopoutFrame;
    if (!bar.m_pHostFrame)
        bar.m_pHostFrame = bar.m_pMiniFrame;
    CWnd* host = bar.m_pHostFrame;
    // The frame may be one kept from an earlier use, hidden and at an old place. A new one needs
    // showing too, since Qt hides a window whose flags are changed.
    host->m_hWnd->move(button.right - 1, button.top);
    host->ShowWindow(SW_SHOW);
}

// Hides the frames and not the bars inside them, so the next FloatPopout can reuse both.
void CMainFrame::HidePopouts()
{
    for (CBlowoutBar& bar : m_wndPopouts) {
        if (bar.m_pHostFrame)
            bar.m_pHostFrame->ShowWindow(SW_HIDE);
    }
    CMainView* view = GetMainView();
    CProject* project = view ? view->GetProject() : nullptr;
    // The navigator goes as well when the project has a single page; without a project it is left
    // as it is.
    if (project && !project->IsMultiPage())
        ShowControlBar(&m_wndPanelBar, FALSE, FALSE);
}

// State 4 floats the navigator, 5 docks and hides it, 6 shows the paper bar and 7 the clip-art
// bar. Another value changes no bar but still renews the layout.
void CMainFrame::SetBarState(int nState)
{
    switch (nState) {
    case 4: {
        CPoint at(int(GetProfileInt("Settings", "NavX", 0)), int(GetProfileInt("Settings", "NavY", 0)));
        // No place is stored, so one above the status bar is computed: with the status bar at 100,
        // 700 and a panel 40 high, the navigator goes to 130, 600.
        if (at.x == 0) {
            CRect status;
            m_wndStatusBar.GetWindowRect(&status);
            CRect panel;
            m_wndPanelBar.GetWindowRect(&panel);
            at = CPoint(status.left + 30, status.top - panel.Height() - 60);
        }
        ShowControlBar(&m_wndPanelBar, TRUE, FALSE);
        if (!m_pNavFrame)
            m_pNavFrame = new CNavMiniFrame;
        FloatInOwnFrame(m_wndPanelBar, m_pNavFrame, at);
        // FloatInOwnFrame may have deleted the frame passed in and kept the bar's earlier one, so
        // the pointer is read back.
        m_pNavFrame = static_cast<CNavMiniFrame*>(m_wndPanelBar.m_pMiniFrame);
        break;
    }
    case 5:
        DockControlBar(&m_wndPanelBar);
        ShowControlBar(&m_wndPanelBar, FALSE, FALSE);
        break;
    case 6: {
        ShowControlBar(&m_wndClipartBar, FALSE, FALSE);
        ShowControlBar(&m_wndPaperBar, TRUE, FALSE);
        CMainView* view = GetMainView();
        CProject* page = view ? view->GetCurrentPage() : nullptr;
        // Without a page or paper style the name stays empty, the search fails and the supplier
        // box is filled with the flag FALSE.
        CString database = page && page->GetPaperStyle() ? page->GetPaperStyle()->m_strDatabaseFile : CString();
        database.MakeLower();
        m_wndPaperBar.FillSupplierCombo(database.Find("kestova") >= 0);
        m_nSidePanelMode = 2;
        break;
    }
    case 7:
        ShowControlBar(&m_wndClipartBar, TRUE, FALSE);
        ShowControlBar(&m_wndPaperBar, FALSE, FALSE);
        m_nSidePanelMode = 1;
        break;
    default:
        break;
    }
    if (m_bRulerOn)
        RepaintHorzRuler();
    RecalcLayout();
}

// The first call replaces the requested show state with the stored one; later calls pass theirs
// through. With nothing stored, the window opens maximised with the status bar shown.
void CMainFrame::ActivateFrame(int nCmdShow)
{
    if (m_bFirstActivate) {
        m_bFirstActivate = 0;
        const WINDOWPLACEMENT wp =
            InitialPlacement(GetProfileString(m_strSection, m_strRect, ""), int(GetProfileInt(m_strSection, m_strIcon, 0)),
                             int(GetProfileInt(m_strSection, m_strMax, 1)), FullScreenArea());
        m_wndStatusBar.ShowWindow(int(GetProfileInt(m_strSection, m_strStatus, 1)));
        SetWindowPlacement(&wp);
        nCmdShow = int(wp.showCmd);
    }
    CFrameWnd::ActivateFrame(nCmdShow);
}

// The placement gives the normal rectangle even while the window is maximised, so both can be
// stored independently.
void CMainFrame::SavePlacement()
{
    WriteProfileInt("Settings", "RulerOn", m_bRulerOn);
    WINDOWPLACEMENT wp;
    GetWindowPlacement(&wp);
    const int max = wp.showCmd == SW_SHOWMAXIMIZED ? 1 : 0;
    WriteProfileString(m_strSection, m_strRect, FormatPlacementRect(wp.rcNormalPosition));
    // Written as 0 even for a minimised window, so the next start does not open as an icon.
    WriteProfileInt(m_strSection, m_strIcon, 0);
    WriteProfileInt(m_strSection, m_strMax, max);
    if (m_wndStatusBar.m_hWnd)
        WriteProfileInt(m_strSection, m_strStatus, m_wndStatusBar.IsWindowVisible() ? 1 : 0);
}

void CMainFrame::OnDestroy()
{
    // Must come before the base class call, while the frame and status bar can still be asked for
    // their state.
    SavePlacement();
    CFrameWnd::OnDestroy();
}

void CMainFrame::OnClose()
{
    // The document asks the view first; Cancel keeps everything open.
    if (CDocument* doc = GetActiveDocument()) {
        if (!doc->CanCloseFrame(this))
            return;
    }
    CFrameWnd::OnClose();
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    // The base class arranges the bars first, so the view refreshes at its final size. Sizes also
    // arrive before a view exists, hence the test.
    CFrameWnd::OnSize(nType, cx, cy);
    if (CMainView* view = GetMainView())
        view->RefreshAll();
}

void CMainFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    // The value 1 is an activation without a mouse click; a click gives 2 and leaves the pop-outs
    // open.
    if (nState == 1)
        HidePopouts();
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // The smallest size, in pixels, to which the user can drag the window.
    lpMMI->ptMinTrackSize = POINT{400, 300};
    CFrameWnd::OnGetMinMaxInfo(lpMMI);
}

namespace {
// The message pane of a frame without a card says what can be done next.
constexpr const char* kNoCardPrompt =
    "No card is open: File > New Card (Ctrl+N) makes one, File > Open Card (Ctrl+O) opens a saved one.";
} // namespace

// Refreshes every pane and the title from the view's project. It reads the current state afresh,
// so it can be called after a change of whatever kind.
void CMainFrame::UpdateStatusBar()
{
    CMainView* view = GetMainView();
    CProject* project = view ? view->GetProject() : nullptr;
    if (!project) {
        SetMessageText(kNoCardPrompt);
        return;
    }
    // The idle text replaces the prompt alone, so another message in the pane is not wiped out.
    if (m_wndStatusBar.m_hWnd && m_wndStatusBar.GetPaneText(0) == kNoCardPrompt)
        SetMessageText(AFX_IDS_IDLEMESSAGE);
    CProject* page = project->GetCurrentPage();
    // A project without a current page describes itself.
    if (!page)
        page = project;
    SetStatusPane(ID_INDICATOR_PROJECT, "Project: " + project->GetTypeName());
    CPaperStyle1* style = page->GetPaperStyle();
    SetStatusPane(ID_INDICATOR_CARD, "Card: " + (style ? style->GetSupplierName() : CString()));
    const CString part = style ? style->GetPartNumber() : CString();
    SetStatusPane(ID_INDICATOR_ITEM, part.IsEmpty() ? CString() : "Item: " + part);
    const CDoubleRect r = page->GetPageRect();
    // The size is shown in the unit the user chose (the measurement is
    // labelled "cm" in centimetre mode, so its value is in centimetres).
    const BOOL metric = view->GetUnits() == 1;
    // Page sizes are in inches: 8.5 by 11 is shown from 21.59 and 27.94 in metric mode.
    const double scale = metric ? 2.54 : 1.0;
    SetStatusPane(ID_INDICATOR_SIZE, FormatMeasurement(metric, (r.right - r.left) * scale, 16) + " x " +
                                         FormatMeasurement(metric, (r.bottom - r.top) * scale, 16));
    const CFilename& file = view->GetCurrentFile();
    CString title = file.GetTitle() + "." + file.GetExtension();
    // The stored name is lower case; the title shows the name on disk.
    const QFileInfo onDisk(AfxResolveWinPath(file.GetPath()));
    // A card not yet saved, or whose file is gone, keeps the title built from the stored name.
    if (!file.GetPath().IsEmpty() && onDisk.isFile())
        title = CString::FromQString(onDisk.fileName());
    if (view->IsModified())
        title += " * ";
    if (CDocument* doc = GetActiveDocument())
        doc->SetTitle(title);
    // The document's title is set first because the caption is built from it.
    OnUpdateFrameTitle(TRUE);
}

// Widens or narrows the pane to fit its text, with a blank at each end. An id not on the status
// bar is ignored.
void CMainFrame::SetStatusPane(UINT nID, const CString& text)
{
    const CString pane = " " + text + " ";
    const int index = m_wndStatusBar.CommandToIndex(nID);
    if (index < 0)
        return;
    CClientDC dc(&m_wndStatusBar);
    CFont* old = nullptr;
    // The text is measured in the status bar's own font, otherwise the width would not match what
    // is drawn. The old font goes back before the device context is released.
    if (CFont* font = m_wndStatusBar.GetFont())
        old = dc.SelectObject(font);
    const CSize size = dc.GetTextExtent(pane);
    if (old)
        dc.SelectObject(old);
    m_wndStatusBar.SetPaneInfo(index, nID, SBPS_NORMAL, size.cx);
    m_wndStatusBar.SetPaneText(index, pane);
    m_wndStatusBar.Invalidate();
    m_wndStatusBar.UpdateWindow();
}

// Follows a selected text element; other elements and null leave the boxes unchanged.
void CMainFrame::SetFormatBarFont(CPageElement* pElement)
{
    auto* text = dynamic_cast<CText*>(pElement);
    if (!text)
        return;
    m_wndFormatBar.m_cboFont.SelectString(-1, text->GetFaceName());
    CString size;
    // The point size may be negative, while the box lists positive numbers.
    size.Format("%d", std::abs(text->GetPointSize()));
    m_wndFormatBar.m_cboSize.SelectString(-1, size);
}

void CMainFrame::OnChangePaperSource()
{
    // A hidden paper bar has mode -2 and so does not react.
    if (m_nSidePanelMode == 2)
        m_wndPaperBar.OnSupplierChange();
}

void CMainFrame::ToggleSidePanel()
{
    // Flipping the sign keeps which bar is meant: 1 becomes -1 and hides the clip-art bar, -2
    // becomes 2 and shows the paper bar.
    m_nSidePanelMode = -m_nSidePanelMode;
    CControlBar* bar = std::abs(m_nSidePanelMode) == 1 ? static_cast<CControlBar*>(&m_wndClipartBar)
                                                       : static_cast<CControlBar*>(&m_wndPaperBar);
    ShowControlBar(bar, m_nSidePanelMode >= 0, FALSE);
    RecalcLayout();
    if (CMainView* view = GetMainView())
        view->RefreshAll();
}

void CMainFrame::ToggleRulers()
{
    // The new value reaches the settings when SavePlacement runs.
    m_bRulerOn = !m_bRulerOn;
    ShowControlBar(&m_wndHorzRuler, m_bRulerOn, FALSE);
    ShowControlBar(&m_wndVertRuler, m_bRulerOn, FALSE);
    // The bars are laid out before the view refreshes, so it draws for the space it really has.
    RecalcLayout();
    if (CMainView* view = GetMainView())
        view->RefreshAll();
}

// Paints at once instead of waiting for the next paint message, and does nothing while rulers are
// off or this one was not created.
void CMainFrame::RepaintHorzRuler()
{
    if (m_bRulerOn && m_wndHorzRuler.m_hWnd) {
        m_wndHorzRuler.Invalidate();
        m_wndHorzRuler.UpdateWindow();
    }
}

void CMainFrame::RepaintVertRuler()
{
    if (m_bRulerOn && m_wndVertRuler.m_hWnd) {
        m_wndVertRuler.Invalidate();
        m_wndVertRuler.UpdateWindow();
    }
}

void CMainFrame::RepaintRulers()
{
    RepaintHorzRuler();
    RepaintVertRuler();
}

// The pointer goes to both rulers as it is, null included.
void CMainFrame::TrackRulers(const CRect* rect)
{
    if (!m_bRulerOn)
        return;
    m_wndHorzRuler.TrackRect(rect);
    m_wndVertRuler.TrackRect(rect);
}

// Counts just the bars on show: a tools bar of 40 and a ruler of 30 give 70, or 40 with the rulers
// off.
int CMainFrame::GetLeftBarsWidth() const
{
    int width = 0;
    for (const CWnd* bar : {static_cast<const CWnd*>(&m_wndToolsBar), static_cast<const CWnd*>(&m_wndVertRuler)}) {
        if (!bar->m_hWnd || !bar->IsWindowVisible())
            continue;
        CRect client;
        bar->GetClientRect(&client);
        width += client.Width();
    }
    return width;
}

// Finds where the page's corner lies for the rulers after scrolling. With the page at 50, a scroll
// of 20 and bars 70 wide, x is 100; y needs no such addition. Without a view the result is 0, 0.
CPoint CMainFrame::GetRulerOrigin() const
{
    CMainView* view = GetMainView();
    if (!view)
        return CPoint(0, 0);
    const CPoint origin = view->GetPageOriginPixels();
    const CPoint scroll = view->GetScrollPosition();
    return CPoint(origin.x - scroll.x + GetLeftBarsWidth(), origin.y - scroll.y);
}

int CMainFrame::GetRulerThird() const
{
    CRect client;
    m_wndHorzRuler.GetClientRect(&client);
    // Whole-number division drops the rest, so a height of 25 gives 8.
    return client.Height() / 3;
}

// Swaps the navigator's button picture for the page direction. 204 is also the bitmap
// CreatePanelBar loads, so the bar starts in the upright form.
void CMainFrame::SetPanelBarLandscape(BOOL bLandscape)
{
    m_nPanelBarPicture = bLandscape ? 344 : 204;
    m_wndPanelBar.LoadBitmap(m_nPanelBarPicture);
    m_wndPanelBar.Invalidate();
    m_wndPanelBar.UpdateWindow();
}
