#pragma once
// A window object over a Qt widget. The program's window classes derive from
// CWnd and override the message handlers they need (OnPaint, OnLButtonDown,
// OnSize, ...): the widget's events reach those virtual functions first, and
// a handler that calls the base version lets the widget do its own default
// processing (Default). Commands and control notifications go through
// OnCommand to the command tables of CCmdTarget.

#include "CCmdTarget.h"
#include "CString.h"
#include "GdiTypes.h"
#include "WinTypes.h"
#include "WinUser.h"

#include <map>
#include <memory>

#include <QRegion>

class QWidget;
class QEvent;
class QPainter;
class QImage;
class CDC;
class CFont;
class CMenu;
class CScrollBar;

using HWND = QWidget*;

// The kinds of control that OnCtlColor is asked for.
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;

struct CREATESTRUCT {
    LPCSTR lpszName = "";
    DWORD style = 0;
    DWORD dwExStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    HWND hwndParent = nullptr;
};
using LPCREATESTRUCT = CREATESTRUCT*;

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = SW_SHOWNORMAL;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};
constexpr UINT WPF_SETMINPOSITION = 0x1;
constexpr UINT WPF_RESTORETOMAXIMIZED = 0x2;

// The record an owner-drawn control hands to its drawing code. hDC names a
// device context of the drawing layer when one is connected; painter is the
// Qt painter underneath, which that device context draws with.
struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    QPainter* painter = nullptr;
    CDC* pDC = nullptr;
    RECT rcItem;
    DWORD itemData = 0;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

struct MEASUREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    DWORD itemData = 0;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

// Hook by which the drawing layer gives a painter a device context; the
// user-interface layer stays usable before it is connected.
using AfxPainterDCFactory = CDC* (*)(QPainter* painter);
using AfxPainterDCRelease = void (*)(CDC* pDC);
void AfxSetPainterDC(AfxPainterDCFactory create, AfxPainterDCRelease release);
CDC* AfxCreatePainterDC(QPainter* painter);
void AfxReleasePainterDC(CDC* pDC);

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;

    // The window behind the object.
    HWND m_hWnd = nullptr;
    [[nodiscard]] HWND GetSafeHwnd() const { return m_hWnd; }
    // The object of a widget; a widget made outside the layer gets a
    // wrapper object that lives as long as the widget.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);

    // Creates a plain child or top-level window.
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Binds this object to an existing widget (the window keeps its id).
    BOOL Attach(HWND hWnd);
    HWND Detach();
    BOOL SubclassWindow(HWND hWnd) { return Attach(hWnd); }
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    virtual BOOL DestroyWindow();

    // Window state.
    [[nodiscard]] int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    [[nodiscard]] CWnd* GetDlgItem(int nID) const;
    [[nodiscard]] CWnd* GetParent() const;
    [[nodiscard]] CWnd* GetOwner() const { return m_pOwner ? m_pOwner : GetParent(); }
    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
    [[nodiscard]] CWnd* GetTopLevelParent() const;
    [[nodiscard]] DWORD GetStyle() const { return m_dwStyle; }
    [[nodiscard]] DWORD GetExStyle() const { return m_dwExStyle; }
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    void SetWindowText(LPCSTR lpszString);
    // A message box over this window; a null caption is the application's title.
    int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = nullptr, UINT nType = 0);
    void GetWindowText(CString& rString) const;
    [[nodiscard]] int GetWindowTextLength() const;
    void SetDlgItemText(int nID, LPCSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    [[nodiscard]] UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);

    // Places and sizes, in pixels; window rectangles in screen coordinates.
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    // SWP_ flags below; the z-order argument is honoured for the top only.
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    [[nodiscard]] BOOL IsChild(const CWnd* pWnd) const;
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);

    // Showing, enabling, focus and painting.
    BOOL ShowWindow(int nCmdShow);
    [[nodiscard]] BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    [[nodiscard]] BOOL IsWindowEnabled() const;
    [[nodiscard]] BOOL IsIconic() const;
    [[nodiscard]] BOOL IsZoomed() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void UpdateWindow();
    // Whether any window's paint is under way: a modal loop (a message
    // box, a dialog) must not be run from within one.
    [[nodiscard]] static bool IsPaintUnderWay();
    void RedrawWindow() { Invalidate(); UpdateWindow(); }

    // Mouse capture: while captured, every mouse message goes to this window.
    CWnd* SetCapture();
    static CWnd* GetCapture();
    static BOOL ReleaseCapture();

    // Timers: OnTimer is called with the id.
    UINT SetTimer(UINT nIDEvent, UINT nElapse, void* lpfnTimer = nullptr);
    BOOL KillTimer(UINT nIDEvent);

    // The window's own scroll bars (WS_HSCROLL, WS_VSCROLL): nBar SB_HORZ or
    // SB_VERT. A bar shows while its range is not empty; the client area
    // leaves room for it. Their actions call OnHScroll and OnVScroll with no
    // scroll-bar object.
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    [[nodiscard]] int GetScrollPos(int nBar) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    // The page size of a bar (SCROLLINFO's nPage).
    void SetScrollPage(int nBar, int nPage);

    // Messages by number for the few that the program sends itself.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // A control tells its parent of a notification (WM_COMMAND).
    void NotifyParent(int nCode);

    // A device context on the client area (CClientDC) until ReleaseDC.
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);

    // Fonts: the widget shows its text in the logical font (pixels at 96 dpi).
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    // The font given by SetFont, else one that describes the widget's own.
    [[nodiscard]] CFont* GetFont() const;

    // The menu of a top-level window.
    [[nodiscard]] CMenu* GetMenu() const { return m_pMenu; }
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar() {}

    // Help: asks the application for the context of this window.
    virtual void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT);

    virtual BOOL PreTranslateMessage(void* /*pMsg*/) { return FALSE; }

    // Message handlers. The base versions do the default processing.
    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual void OnDestroy();
    virtual void OnClose();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnShowWindow(BOOL bShow, UINT nStatus);
    virtual void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    virtual void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnKillFocus(CWnd* pNewWnd);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonUp(UINT nFlags, CPoint point);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnTimer(UINT nIDEvent);
    virtual void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    // Before a child control paints: the text colour and background colour
    // set in pDC and the brush answered (none: the control's own) colour it.
    virtual HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    virtual void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    // WM_COMMAND: wParam holds the id in its low word and the notification
    // code in its high word.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Any message by number that has no handler of its own (WM_USER ...).
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void PostNcDestroy() {}

    // Creation of the widget itself; derived control classes make their own.
    virtual QWidget* CreateWidget(QWidget* parent);

    // The widget's own processing of the event being handled is wanted.
    void Default() { m_bDefault = true; }

    // Event plumbing: called by the layer's event filter. Answers true when
    // the event was consumed.
    bool DispatchEvent(QEvent* event);
    // The painter of the paint event being handled (CPaintDC uses it).
    [[nodiscard]] QPainter* CurrentPainter() const { return m_pPainter; }
    // Our own widgets paint through OnPaint; called from their paintEvent
    // with the area it paints.
    void PaintFromWidget(const QRegion& area);
    // The picture of the client area that drawing outside a paint (CClientDC)
    // goes to; the window shows it until the next invalidation, as drawing
    // on the platform's screen stays until the window repaints.
    QImage* AcquireClientSurface();
    void DropClientSurface();
    // How many times the window has shown such a picture in a paint.
    [[nodiscard]] int SurfacePaints() const { return m_nSurfacePaints; }

protected:
    // Installs the event filter and the object pointer on the widget.
    void AttachWidget(QWidget* widget, UINT nID, DWORD dwStyle);
    virtual void OnAttached() {}

    // Cleared when the object is destroyed, so code that may run after a
    // handler deleted the object can tell.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    DWORD m_dwStyle = 0;
    DWORD m_dwExStyle = 0;
    CWnd* m_pOwner = nullptr;
    CFont* m_pFont = nullptr;
    CMenu* m_pMenu = nullptr;

private:
    friend class CWndEventFilter;
    void ReleaseWidget();
    class QScrollBar* WindowScrollBar(int nBar, bool create) const;
    void LayoutScrollBars() const;
    // The client area in widget coordinates (without the scroll bars).
    QRect ClientArea() const;
    // Asks for a paint of the part of area inside the client area.
    void MarkForPaint(const QRect& area);

    bool m_bDefault = false;
    bool m_bTemporary = false;
    int m_nEventDepth = 0;
    bool m_bInDestroy = false;
    bool m_bErasePending = true;
    QPainter* m_pPainter = nullptr;
    std::map<int, UINT> m_timers;  // Qt timer id -> our id
    mutable std::unique_ptr<CFont> m_pOwnFont;
    std::unique_ptr<QImage> m_pClientSurface;
    // The picture was taken while the window was hidden.
    bool m_bSurfaceWhileHidden = false;
    // What the program invalidated that no paint has covered yet.
    QRegion m_pendingPaint;
    int m_nSurfacePaints = 0;
};

// Metrics of the screen the program asks about.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_DBCSENABLED = 42;
// SM_CXFULLSCREEN and SM_CYFULLSCREEN: the primary screen's available area
// less a caption; 0 for an index not listed.
[[nodiscard]] int GetSystemMetrics(int nIndex);

// Makes a widget inside a control (the page of an edit box) ask the
// control's parent for its colours before it paints.
void AfxWatchControlPaint(QWidget* inner);

// The point of a mouse event's position, in client pixels.
[[nodiscard]] CPoint AfxPointFromQt(int x, int y);
