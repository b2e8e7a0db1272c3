/*
 * Builds, lays out, paints and updates a frame's tool bars, status bars and dialog bars, and the
 * small floating frame that can hold a bar. The three Create methods go through CreateBar, which
 * makes the window, sets its font and registers the bar with its frame. An update pass goes from
 * OnUpdateCmdUI through a CCmdUI subclass, which writes the handler's answer back into the button,
 * pane or control. A click goes from the mouse handlers through PressButton to WM_COMMAND and on
 * to OnCommand. Painting takes its rectangles from GetItemRect, as tool-bar hit testing does, so
 * what is drawn and what reacts agree.
 */
#include "CControlBar.h"
#include "CControls.h"
#include "CDialog.h"
#include "CWndWidget.h"
#include "CursorResource.h"
#include "ResourceIds.h"
#include "DialogTemplate.h"
#include "StringTable.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QToolTip>
#include <QWidget>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)
IMPLEMENT_DYNAMIC(CMiniFrameWnd, CFrameWnd)

namespace {

// Adding half the divisor rounds to the nearest pixel: 7 units at base 6 and divisor 4 give (42 +
// 2) / 4 = 11, where plain division would give 10.
int DialogUnitsToPixels(int units, int base, int divisor) { return (units * base + divisor / 2) / divisor; }

// The part of a command's string-table text after "\n": its tool tip.
QString ToolTipOf(UINT id)
{
    const char* text = AfxFindStringResource(id);
    if (!text)
        return QString();
    const CString s(text);
    // "Opens a file\nOpen" gives "Open". Text without a line break gives an empty string, hence no
    // tip.
    const int nl = s.Find('\n');
    return nl >= 0 ? s.Mid(nl + 1).ToQString() : QString();
}

// Ends a tool bar's fly-by prompt when the mouse leaves the bar.
class FlybyEnd : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Leave) {
            if (auto* bar = dynamic_cast<CToolBar*>(CWnd::FromHandlePermanent(qobject_cast<QWidget*>(watched))))
                bar->EndFlyby();
        }
        // Returning false lets the bar's widget handle the event as usual; the filter only
        // listens.
        return false;
    }
};

// Turns an update answer into style bits of the button at m_nIndex. Each method reads the current
// style, replaces just its own bits and writes it back, so enabling does not disturb the check
// state, nor the reverse. SetButtonStyle ignores an unchanged style, so repeated updates cause no
// repaint.
class CToolCmdUI : public CCmdUI {
public:
    explicit CToolCmdUI(CToolBar* bar) : m_bar(bar) {}
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        UINT style = m_bar->GetButtonStyle(int(m_nIndex)) & ~TBBS_DISABLED;
        if (!bOn)
            style |= TBBS_DISABLED;
        m_bar->SetButtonStyle(int(m_nIndex), style);
    }
    void SetCheck(int nCheck) override
    {
        CCmdUI::SetCheck(nCheck);
        UINT style = m_bar->GetButtonStyle(int(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            style |= TBBS_CHECKED;
        else if (nCheck == 2)
            style |= TBBS_INDETERMINATE;
        // Once a handler has called SetCheck, even with 0, the button counts as a check box, and
        // OnButtonPressed then toggles it on each press.
        m_bar->SetButtonStyle(int(m_nIndex), style | TBBS_CHECKBOX);
    }

private:
    CToolBar* m_bar;
};

// Works on the pane at m_nIndex. Enable and SetCheck read the whole pane description first,
// because SetPaneInfo replaces id, style and width together; only the one style bit changes.
class CStatusCmdUI : public CCmdUI {
public:
    explicit CStatusCmdUI(CStatusBar* bar) : m_bar(bar) {}
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        UINT id = 0, style = 0;
        int cx = 0;
        m_bar->GetPaneInfo(int(m_nIndex), id, style, cx);
        style = bOn ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED);
        m_bar->SetPaneInfo(int(m_nIndex), id, style, cx);
    }
    void SetCheck(int nCheck) override
    {
        CCmdUI::SetCheck(nCheck);
        UINT id = 0, style = 0;
        int cx = 0;
        m_bar->GetPaneInfo(int(m_nIndex), id, style, cx);
        style = nCheck ? (style | SBPS_POPOUT) : (style & ~SBPS_POPOUT);
        m_bar->SetPaneInfo(int(m_nIndex), id, style, cx);
    }
    void SetText(LPCSTR lpszText) override
    {
        CCmdUI::SetText(lpszText);
        m_bar->SetPaneText(int(m_nIndex), lpszText);
    }

private:
    CStatusBar* m_bar;
};

// Applies the answer straight to a child control. A check state reaches only a CButton; for other
// controls it is merely recorded in the base class.
class CControlCmdUI : public CCmdUI {
public:
    explicit CControlCmdUI(CWnd* control) : m_control(control) {}
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        m_control->EnableWindow(bOn);
    }
    void SetCheck(int nCheck) override
    {
        CCmdUI::SetCheck(nCheck);
        if (auto* button = dynamic_cast<CButton*>(m_control))
            button->SetCheck(nCheck);
    }
    void SetText(LPCSTR lpszText) override
    {
        CCmdUI::SetText(lpszText);
        m_control->SetWindowText(lpszText);
    }

private:
    CWnd* m_control;
};

} // namespace

void AfxUpdateDialogControls(CWnd* pDialog, CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (!pDialog || !pDialog->m_hWnd)
        return;
    // Only direct children are visited, so controls nested inside another control are not updated
    // from here.
    const auto children = pDialog->m_hWnd->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        CWnd* control = CWnd::FromHandle(child);
        const int id = control ? control->GetDlgCtrlID() : 0;
        // Controls without an id of their own, and static texts, have no command to ask about.
        if (id <= 0 || UINT(id) == IDC_STATIC)
            continue;
        // Only push buttons go grey for want of a handler; lists, edit boxes,
        // combo boxes and the automatic check and radio buttons stay as they are.
        bool disable = bDisableIfNoHndler != 0;
        const DWORD type = control->GetStyle() & BS_TYPEMASK;
        if (!qobject_cast<QAbstractButton*>(child) || type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE ||
            type == BS_AUTORADIOBUTTON || type == BS_GROUPBOX)
            disable = false;
        // A new object for each control, so no recorded state carries over from the one before.
        CControlCmdUI ui(control);
        ui.m_nID = UINT(id);
        ui.DoUpdate(pTarget, disable);
    }
}

// CControlBar

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    // The frame must forget the bar before its memory goes. OnDestroy does the same when the
    // window is destroyed first, and clears m_pDockSite so that it is not done twice.
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    if (m_pMiniFrame) {
        // Qt deletes child widgets with their parent, so the bar's widget is moved back to the
        // frame before the floating window around it is destroyed.
        if (m_hWnd && m_pDockSite && m_pDockSite->m_hWnd)
            m_hWnd->setParent(m_pDockSite->m_hWnd);
        // Cut before DestroyWindow, so that the mini frame no longer reaches a bar that is being
        // destroyed.
        m_pMiniFrame->m_pBar = nullptr;
        m_pMiniFrame->DestroyWindow();
        delete m_pMiniFrame;
    }
}

BOOL CControlBar::CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // Only the bar bits are kept here; visible and disabled go to the window style below. The
    // window starts with an empty rectangle, and its size is set later.
    m_dwBarStyle = dwStyle & (CBRS_ALIGN_ANY | 0x0F00 | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_dwDockedSide = dwStyle & CBRS_ALIGN_ANY;
    const DWORD wndStyle = (dwStyle & (WS_VISIBLE | WS_DISABLED)) | WS_CHILD;
    if (!CWnd::Create(nullptr, nullptr, wndStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // Bars show their texts in the dialog font, as the platform's do.
    m_hWnd->setFont(AfxDialogFont("MS Sans Serif", 8));
    // A parent that is not a frame leaves this null: the bar still works, but is not registered,
    // gets no owner here and shows no prompts.
    m_pDockSite = dynamic_cast<CFrameWnd*>(pParentWnd);
    if (m_pDockSite) {
        m_pDockSite->AddControlBar(this);
        SetOwner(m_pDockSite);
    }
    return TRUE;
}

CSize CControlBar::CalcFixedLayout(BOOL, BOOL) { return CSize(0, 0); }

BOOL CControlBar::IsVisible() const
{
    if (!m_hWnd)
        return FALSE;
    // isHidden tells whether the bar itself was hidden, so a shown bar inside a frame that is not
    // on screen yet still counts as visible.
    if (m_bFloating)
        return !m_hWnd->isHidden();
    return !m_hWnd->isHidden();
}

BOOL CControlBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A bar's own handlers come first; its other buttons and controls speak
    // to the frame that owns it.
    if (DispatchOwnCmdMsg(LOWORD(DWORD(wParam)), HIWORD(DWORD(wParam)), nullptr, nullptr))
        return TRUE;
    // The test against this prevents endless recursion when a bar is its own owner.
    if (CWnd* owner = GetOwner(); owner && owner != this)
        return owner->OnCommand(wParam, lParam);
    return CWnd::OnCommand(wParam, lParam);
}

void CControlBar::OnDestroy()
{
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    m_pDockSite = nullptr;
}

// CToolBar

CToolBar::CToolBar() = default;

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!CreateBar(pParentWnd, dwStyle, nID))
        return FALSE;
    // Without tracking, Qt reports moves only while a button is held, and OnMouseMove could show
    // no tips or prompts. The filter is a child of the widget and is deleted with it.
    m_hWnd->setMouseTracking(true);
    m_hWnd->installEventFilter(new FlybyEnd(m_hWnd));
    return TRUE;
}

void CToolBar::EndFlyby()
{
    // Does nothing when no prompt is showing, so a message set by other code is not overwritten
    // each time the mouse crosses the bar.
    if (m_nFlyby < 0)
        return;
    m_nFlyby = -1;
    if (m_pDockSite)
        m_pDockSite->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

BOOL CToolBar::LoadBitmap(UINT nIDResource)
{
    // Loaded into a local first: when the image cannot be read, the old strip stays in use.
    QImage strip(QString::fromStdString(AfxBitmapResourcePath(nIDResource)));
    if (strip.isNull())
        return FALSE;
    m_strip = strip;
    Invalidate();
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    m_buttons.clear();
    // Images are numbered over the real buttons alone, because separators have no picture in the
    // strip: ids 10, 0, 11 get images 0 and 1, and the separator between them holds its width in
    // the image field. A null array makes every entry a separator.
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        Button b;
        b.id = lpIDArray ? lpIDArray[i] : 0;
        if (b.id == 0) {
            b.style = TBBS_SEPARATOR;
            b.image = 8;  // separator width
        } else {
            b.image = image++;
        }
        m_buttons.push_back(b);
    }
    Invalidate();
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    Invalidate();
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].id == nIDFind)
            return int(i);
    }
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[size_t(nIndex)].id : 0;
}

bool CToolBar::IsVertical() const
{
    // The docked side decides; before docking it is 0, and the alignment asked for at creation is
    // used.
    const DWORD side = GetDockedSide() ? GetDockedSide() : (m_dwBarStyle & CBRS_ALIGN_ANY);
    return (side & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    // Buttons follow each other from a border of 6 pixels before the first
    // (2 across), each separator taking its width.
    const bool vertical = IsVertical();
    // With buttons 24 wide and a separator of 8 between them, the second button starts at 6 + 24 +
    // 8 = 38. An index outside the list gives an empty rectangle.
    int pos = 6;
    for (int i = 0; i < GetCount(); ++i) {
        const Button& b = m_buttons[size_t(i)];
        const int extent = (b.style & TBBS_SEPARATOR) ? b.image : (vertical ? m_sizeButton.cy : m_sizeButton.cx);
        if (i == nIndex) {
            if (vertical)
                *lpRect = CRect(2, pos, 2 + m_sizeButton.cx, pos + extent);
            else
                *lpRect = CRect(pos, 2, pos + extent, 2 + m_sizeButton.cy);
            return;
        }
        pos += extent;
    }
    *lpRect = CRect();
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    if (nIndex < 0 || nIndex >= GetCount()) {
        nID = nStyle = 0;
        iImage = 0;
        return;
    }
    const Button& b = m_buttons[size_t(nIndex)];
    nID = b.id;
    nStyle = b.style;
    iImage = b.image;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    // For a separator, iImage is its width in pixels, not a picture number.
    m_buttons[size_t(nIndex)] = Button{nID, nStyle, iImage};
    Invalidate();
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[size_t(nIndex)].style : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    // The early return for an equal style matters: update passes call this again and again, and
    // each real change repaints the whole bar.
    if (nIndex < 0 || nIndex >= GetCount() || m_buttons[size_t(nIndex)].style == nStyle)
        return;
    m_buttons[size_t(nIndex)].style = nStyle;
    Invalidate();
}

CSize CToolBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    // Must stay in step with GetItemRect: a border of 6 at both ends and the same extents between.
    // Two 24-pixel buttons and an 8-pixel separator give 6 + 56 + 6 = 68. A height set in
    // m_cyHeight replaces the computed one on a horizontal bar only.
    int length = 6;
    for (const Button& b : m_buttons)
        length += (b.style & TBBS_SEPARATOR) ? b.image : (bHorz ? m_sizeButton.cx : m_sizeButton.cy);
    length += 6;
    if (bHorz)
        return CSize(length, m_cyHeight > 0 ? m_cyHeight : m_sizeButton.cy + 6);
    return CSize(m_sizeButton.cx + 6, length);
}

// Disabled buttons are still hit, so they show their tip and prompt; the click handlers refuse
// them on their own.
int CToolBar::HitTest(CPoint point) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_buttons[size_t(i)].style & TBBS_SEPARATOR)
            continue;
        CRect r;
        GetItemRect(i, &r);
        if (r.PtInRect(point))
            return i;
    }
    return -1;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // One object serves all the buttons; id and index must both be set before DoUpdate, since the
    // id finds the handler and the index says where its answer goes.
    CToolCmdUI ui(this);
    for (int i = 0; i < GetCount(); ++i) {
        if (m_buttons[size_t(i)].style & TBBS_SEPARATOR)
            continue;
        ui.m_nID = m_buttons[size_t(i)].id;
        ui.m_nIndex = UINT(i);
        ui.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    // Controls that cover separators (combo boxes) are updated too.
    AfxUpdateDialogControls(this, pTarget, FALSE);
}

void CToolBar::OnPaint()
{
    QPainter* p = CurrentPainter();
    if (!p)
        return;
    const QColor face(0xC0, 0xC0, 0xC0);
    p->fillRect(m_hWnd->rect(), face);
    for (int i = 0; i < GetCount(); ++i) {
        const Button& b = m_buttons[size_t(i)];
        if (b.style & TBBS_SEPARATOR)
            continue;
        CRect r;
        GetItemRect(i, &r);
        const QRect qr(r.left, r.top, r.Width(), r.Height());
        // A raised button has light top and left edges and dark bottom and right ones; a down
        // button swaps them and moves its picture by one pixel. The button held by the mouse is
        // drawn down even when the pointer has left it.
        const bool down = (b.style & (TBBS_PRESSED | TBBS_CHECKED)) || i == m_nPressed;
        p->setPen(down ? QColor(0x80, 0x80, 0x80) : Qt::white);
        p->drawLine(qr.topLeft(), qr.topRight());
        p->drawLine(qr.topLeft(), qr.bottomLeft());
        p->setPen(down ? Qt::white : QColor(0x80, 0x80, 0x80));
        p->drawLine(qr.bottomLeft(), qr.bottomRight());
        p->drawLine(qr.topRight(), qr.bottomRight());
        if (m_strip.isNull())
            continue;
        // Pictures lie side by side in the strip: image 3 with pictures 16 wide starts at x = 48.
        const QRect src(b.image * m_sizeImage.cx, 0, m_sizeImage.cx, m_sizeImage.cy);
        QPoint at(qr.left() + (qr.width() - m_sizeImage.cx) / 2, qr.top() + (qr.height() - m_sizeImage.cy) / 2);
        if (down)
            at += QPoint(1, 1);
        if (b.style & TBBS_DISABLED)
            p->setOpacity(0.4);
        p->drawImage(at, m_strip, src);
        // Put back to full, or the edges of the next button would be drawn faint as well.
        p->setOpacity(1.0);
    }
}

void CToolBar::OnButtonPressed(int nIndex)
{
    const Button& b = m_buttons[size_t(nIndex)];
    // Toggled before the command is sent, so the handler already finds the new state; the next
    // update pass may still correct it.
    if (b.style & TBBS_CHECKBOX)
        SetButtonStyle(nIndex, b.style ^ TBBS_CHECKED);
    // Id in the low word and notification in the high word, the split that OnCommand undoes. Ids
    // are therefore cut to 16 bits.
    SendMessage(WM_COMMAND, MAKELONG(WORD(b.id), WORD(BN_CLICKED)), 0);
}

void CToolBar::PressButton(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    const Button& b = m_buttons[size_t(nIndex)];
    if (b.style & (TBBS_SEPARATOR | TBBS_DISABLED))
        return;
    OnButtonPressed(nIndex);
}

void CToolBar::OnLButtonDown(UINT, CPoint point)
{
    const int hit = HitTest(point);
    if (hit < 0 || (m_buttons[size_t(hit)].style & TBBS_DISABLED))
        return;
    // The press is only noted here; the command waits for the release. Capture makes sure that
    // release arrives even when the mouse has left the bar.
    m_nPressed = hit;
    SetCapture();
    Invalidate();
}

void CToolBar::OnLButtonUp(UINT, CPoint point)
{
    // Pressed state and capture are cleared before the command runs, because its handler may open
    // a dialog or change the bar. Releasing anywhere but on the same button cancels the click, and
    // PressButton checks again whether the button was disabled meanwhile.
    const int pressed = m_nPressed;
    m_nPressed = -1;
    if (GetCapture() == this)
        ReleaseCapture();
    Invalidate();
    if (pressed >= 0 && HitTest(point) == pressed)
        PressButton(pressed);
}

void CToolBar::OnMouseMove(UINT, CPoint point)
{
    const int hit = HitTest(point);
    // The prompt of the button under the mouse; off the buttons the idle
    // message again.
    if (hit < 0)
        EndFlyby();
    else if ((m_dwBarStyle & CBRS_FLYBY) && m_pDockSite && hit != m_nFlyby) {
        // Remembered so that the message is set once on entering a button, not on every move
        // within it.
        m_nFlyby = hit;
        m_pDockSite->SetMessageText(m_buttons[size_t(hit)].id);
    }
    if (hit < 0 || !(m_dwBarStyle & CBRS_TOOLTIPS)) {
        m_hWnd->setToolTip(QString());
        return;
    }
    m_hWnd->setToolTip(ToolTipOf(m_buttons[size_t(hit)].id));
}

// CStatusBar

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) { return CreateBar(pParentWnd, dwStyle, nID); }

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    m_panes.clear();
    // The widths come from the bar's font, which CreateBar sets, so create the bar first; without
    // a window the default font is measured.
    const QFontMetrics fm(m_hWnd ? m_hWnd->font() : QFont());
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane;
        pane.id = lpIDArray[i];
        if (pane.id == 0) {
            pane.style = SBPS_NOBORDERS | SBPS_STRETCH;
            pane.text = AfxFindStringResource(57345) ? AfxFindStringResource(57345) : "";
        } else {
            const char* text = AfxFindStringResource(pane.id);
            // An id without text stops the setup: FALSE is returned, the panes before it are in
            // the list already, and those after it are missing.
            if (!text)
                return FALSE;
            pane.text = text;
            pane.cx = fm.horizontalAdvance(pane.text.ToQString());
        }
        m_panes.push_back(pane);
    }
    Invalidate();
    return TRUE;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_panes.size(); ++i) {
        if (m_panes[i].id == nIDFind)
            return int(i);
    }
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[size_t(nIndex)].id : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    // Fixed panes sit at the right, 2 pixels apart; the stretching pane
    // takes what is left at the left.
    const int width = m_hWnd ? m_hWnd->width() : 0;
    const int height = m_hWnd ? m_hWnd->height() : 0;
    // Each fixed pane takes its text width plus 4, and a gap of 2. In a bar 400 wide with fixed
    // panes of 30 and 40, fixed is 36 + 46 = 82 and the stretching pane gets 400 - 82 - 4 = 314.
    // The next panes then start at 318 and 354, and the last ends at 398. When the bar is too
    // narrow, the stretching pane keeps its own width and pushes the others right.
    int fixed = 0;
    for (const Pane& p : m_panes) {
        if (!(p.style & SBPS_STRETCH))
            fixed += p.cx + 6;
    }
    int x = 2;
    for (int i = 0; i < GetCount(); ++i) {
        const Pane& p = m_panes[size_t(i)];
        int cx = p.cx + 4;
        if (p.style & SBPS_STRETCH)
            cx = width - fixed - 4 > p.cx ? width - fixed - 4 : p.cx;
        if (i == nIndex) {
            *lpRect = CRect(x, 2, x + cx, height - 1);
            return;
        }
        x += cx + 2;
    }
    *lpRect = CRect();
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    if (nIndex < 0 || nIndex >= GetCount()) {
        nID = nStyle = 0;
        cxWidth = 0;
        return;
    }
    const Pane& p = m_panes[size_t(nIndex)];
    nID = p.id;
    nStyle = p.style;
    cxWidth = p.cx;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Pane& p = m_panes[size_t(nIndex)];
    // Skips the repaint when an update repeats the values already there.
    if (p.id == nID && p.style == nStyle && p.cx == cxWidth)
        return;
    p.id = nID;
    p.style = nStyle;
    p.cx = cxWidth;
    Invalidate();
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    Pane& p = m_panes[size_t(nIndex)];
    if (p.text == lpszNewText)
        return TRUE;
    p.text = lpszNewText;
    // With bUpdate off the new text is stored, but shows only at the next repaint.
    if (bUpdate)
        Invalidate();
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[size_t(nIndex)].text : CString();
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL)
{
    const QFontMetrics fm(m_hWnd ? m_hWnd->font() : QFont());
    // The width asks for the whole side; only the height is measured, as one line of text plus 8
    // pixels.
    return CSize(32767, fm.height() + 8);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CStatusCmdUI ui(this);
    for (int i = 0; i < GetCount(); ++i) {
        // Id 0 marks the message pane, which has no command behind it.
        if (m_panes[size_t(i)].id == 0)
            continue;
        ui.m_nID = m_panes[size_t(i)].id;
        ui.m_nIndex = UINT(i);
        // A pane without a handler stays as it is.
        ui.DoUpdate(pTarget, FALSE);
    }
    (void)bDisableIfNoHndler;
}

void CStatusBar::OnPaint()
{
    QPainter* p = CurrentPainter();
    if (!p)
        return;
    p->fillRect(m_hWnd->rect(), QColor(0xC0, 0xC0, 0xC0));
    for (int i = 0; i < GetCount(); ++i) {
        const Pane& pane = m_panes[size_t(i)];
        CRect r;
        GetItemRect(i, &r);
        const QRect qr(r.left, r.top, r.Width(), r.Height());
        if (!(pane.style & SBPS_NOBORDERS)) {
            p->setPen(QColor(0x80, 0x80, 0x80));
            p->drawLine(qr.topLeft(), qr.topRight());
            p->drawLine(qr.topLeft(), qr.bottomLeft());
            p->setPen(Qt::white);
            p->drawLine(qr.bottomLeft(), qr.bottomRight());
            p->drawLine(qr.topRight(), qr.bottomRight());
        }
        // A disabled pane keeps its frame and its place but shows no text, so an indicator can go
        // blank without moving its neighbours.
        if (pane.style & SBPS_DISABLED)
            continue;
        p->setPen(Qt::black);
        p->drawText(qr.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, pane.text.ToQString());
    }
}

// CDialogBar

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    // Looked up before the window is made, so an unknown template fails without leaving an empty
    // bar behind.
    const CDialogTemplate* t = AfxFindDialogTemplate(nIDTemplate);
    if (!t)
        return FALSE;
    if (!CreateBar(pParentWnd, nStyle | WS_VISIBLE, nID))
        return FALSE;
    // The controls must be built first, as that call yields the base units. Horizontal units are
    // quarters and vertical ones eighths of the base: 200 by 20 units at a base of 6 by 13 give
    // 300 by 33 pixels. The result is kept as the bar's natural size for CalcFixedLayout.
    m_baseUnits = AfxBuildDialogControls(m_hWnd, *t);
    CRect size(0, 0, DialogUnitsToPixels(t->cx, m_baseUnits.cx, 4), DialogUnitsToPixels(t->cy, m_baseUnits.cy, 8));
    m_sizeDefault = CSize(size.right, size.bottom);
    m_hWnd->resize(m_sizeDefault.cx, m_sizeDefault.cy);
    SetWindowText(t->caption);
    // A dialog bar shows once made, whatever the style says, as on the
    // platform; the frame hides the ones it wants hidden.
    m_hWnd->show();
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Stretched along the side it is docked on, as the platform's bar.
    if (bStretch)
        return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
    return m_sizeDefault;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    AfxUpdateDialogControls(this, pTarget, bDisableIfNoHndler);
}

// CMiniFrameWnd

QWidget* CMiniFrameWnd::CreateWidget(QWidget* parent)
{
    auto* widget = new CWndWidget(this, parent);
    widget->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    return widget;
}

BOOL CMiniFrameWnd::CreateMini(CWnd* pOwner, LPCSTR lpszTitle, const RECT& rect)
{
    m_dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // The owner's top-level window becomes the parent, so the tool window stays above it. Nothing
    // here shows the new window; that is left to the caller.
    QWidget* parent = pOwner && pOwner->m_hWnd ? pOwner->m_hWnd->window() : nullptr;
    QWidget* widget = CreateWidget(parent);
    widget->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    AttachWidget(widget, 0, m_dwStyle);
    SetOwner(pOwner);
    widget->setWindowTitle(AfxToQt(lpszTitle));
    const CRect r(rect);
    widget->setGeometry(r.left, r.top, r.Width(), r.Height());
    return TRUE;
}

void CMiniFrameWnd::RecalcLayout(BOOL)
{
    if (!m_pBar || !m_pBar->m_hWnd || !m_hWnd)
        return;
    // Here the frame follows its content: the bar keeps its size and the window is fitted around
    // it.
    const QSize size = m_pBar->m_hWnd->size();
    m_hWnd->resize(size);
}

void CMiniFrameWnd::OnClose()
{
    // Closing the mini frame hides its bar; the bar stays for the next use.
    ShowWindow(SW_HIDE);
    if (m_pBar)
        m_pBar->ShowWindow(SW_HIDE);
}
