#pragma once
// The main frame of the single-document program: a top-level window with
// the menu bar, the control bars docked on its four sides, the status bar
// and the view in the rest. Commands route to the active view first (view,
// document), then the frame, then the application.

#include "CMenu.h"
#include "CWnd.h"

#include <vector>

class CControlBar;
class CDocument;
class CView;
struct CCreateContext;
class QMenuBar;
class QShortcut;

// Control-bar alignment and behaviour styles.
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_FLOAT_MULTI = 0x0040;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0400;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
constexpr DWORD CBRS_NOALIGN = 0x00000000;

// Frame styles.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the window with the menu, accelerators and title of the
    // resource id; the context's view class becomes the view.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID) override;
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = 0xE900);

    [[nodiscard]] CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    [[nodiscard]] virtual CDocument* GetActiveDocument();
    virtual void ActivateFrame(int nCmdShow = -1);
    // The floating palettes are tool windows of the frame, kept above it:
    // raised whenever the frame comes to the front.
    void RaisePalettes();
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) override;
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);

    // Lays out the menu bar, the docked bars, the status bar and the view.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }
    [[nodiscard]] const CString& GetTitle() const { return m_strTitle; }

    // Control bars.
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    [[nodiscard]] CControlBar* GetControlBar(UINT nID) const;
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    [[nodiscard]] const std::vector<CControlBar*>& ControlBars() const { return m_listControlBars; }
    // The update handlers of every visible bar (the idle-time update).
    void OnIdleUpdateCmdUI();
    // The text of the status bar's message pane.
    void SetMessageText(LPCSTR lpszText);
    void SetMessageText(UINT nID);

    // Runs the update handlers of every menu item (before a menu opens, and
    // for tests that read the menu's states).
    void UpdateMenuItems();
    [[nodiscard]] QMenuBar* GetMenuBarWidget() const { return m_pMenuBar; }
    BOOL LoadAccelTable(UINT nIDResource);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Makes the view (OnCreateClient), as the platform's frame does in its
    // creation, so a derived frame finds its view once the base has run.
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnClose() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    QWidget* CreateWidget(QWidget* parent) override;

    BOOL m_bAutoMenuEnable = TRUE;
    UINT m_nIDHelp = 0;

protected:
    CView* m_pViewActive = nullptr;
    CString m_strTitle;
    DWORD m_dwDockStyle = 0;
    CMenu m_menu;
    QMenuBar* m_pMenuBar = nullptr;
    std::vector<QShortcut*> m_accelerators;
    std::vector<CControlBar*> m_listControlBars;
    bool m_bInRecalcLayout = false;
    CCreateContext* m_pCreateContext = nullptr;
};
