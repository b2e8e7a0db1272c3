#pragma once
// The program's one top-level window: the status bar with four information
// panes, the format bar, the tools bar, the card-panel bar, the rulers, the
// clip-art and paper side bars and five pop-out palettes around the editing
// view. It restores its placement once and saves it when it goes.

#include "CControlBar.h"
#include "CFrameWnd.h"
#include "CMainFrameBars.h"
#include "CRulers.h"
#include "CSideBars.h"

class CMainView;
class CPageElement;

// Status-bar panes.
constexpr UINT ID_INDICATOR_CARD = 3331;
constexpr UINT ID_INDICATOR_PROJECT = 3332;
constexpr UINT ID_INDICATOR_ITEM = 3333;
constexpr UINT ID_INDICATOR_SIZE = 3335;

// The normal rectangle of a "Rect" setting: four integers separated by
// blanks. Fewer than four fields gives FALSE.
BOOL ParsePlacementRect(const CString& text, CRect& rect);
// "%04d %04d %04d %04d".
CString FormatPlacementRect(const CRect& rect);
// A rectangle that lies on no screen is replaced by the default placement
// (10 % to 90 % of the full-screen area), so the window stays reachable.
CRect KeepOnScreen(const CRect& rect, const CRect& screen);
// The placement of the first activation from the "Window Size" settings.
WINDOWPLACEMENT InitialPlacement(const CString& rectText, int icon, int max, const CRect& screen);

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    void ActivateFrame(int nCmdShow = -1) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) override;
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
    void OnClose() override;

    void UpdateStatusBar();
    void SetStatusPane(UINT nID, const CString& text);
    void SetFormatBarFont(CPageElement* pText);
    [[nodiscard]] int GetSidePanelMode() const { return m_nSidePanelMode; }
    void OnChangePaperSource();
    void ToggleSidePanel();
    [[nodiscard]] int IsRulerOn() const { return m_bRulerOn; }
    void ToggleRulers();
    void RepaintHorzRuler();
    void RepaintVertRuler();
    void RepaintRulers();
    void TrackRulers(const CRect* rect);
    [[nodiscard]] CPoint GetRulerOrigin() const;
    [[nodiscard]] int GetRulerThird() const;
    // The client widths of the bars docked left of the view.
    [[nodiscard]] int GetLeftBarsWidth() const;
    void SetPanelBarLandscape(BOOL bLandscape);
    // The picture the panel bar shows: 344 landscape, 204 portrait.
    [[nodiscard]] UINT GetPanelBarPicture() const { return m_nPanelBarPicture; }

    CToolBar* CreatePopout(int n);
    void FloatPopout(int n);
    void HidePopouts();
    void SetBarState(int nState);
    void SavePlacement();

    // For the start-up and the tests.
    [[nodiscard]] CStatusBar& GetStatusBar() { return m_wndStatusBar; }
    [[nodiscard]] CFormatBar& GetFormatBar() { return m_wndFormatBar; }
    [[nodiscard]] CPopoutToolBar& GetToolsBar() { return m_wndToolsBar; }
    [[nodiscard]] CPanelBar& GetPanelBar() { return m_wndPanelBar; }
    [[nodiscard]] CHorzRuler& GetHorzRuler() { return m_wndHorzRuler; }
    [[nodiscard]] CVertRuler& GetVertRuler() { return m_wndVertRuler; }
    [[nodiscard]] CClipartBar& GetClipartBar() { return m_wndClipartBar; }
    [[nodiscard]] CPaperBar& GetPaperBar() { return m_wndPaperBar; }
    [[nodiscard]] CBlowoutBar& GetPopout(int n) { return m_wndPopouts[n]; }
    [[nodiscard]] CMainView* GetMainView() const;

protected:
    void OnUpdatePane(CCmdUI* pCmdUI);
    void OnHelpIndex();
    void OnHelpUsing();
    void OnClipartTab();
    void OnCardsTab();
    void OnSideBarButton();
    BOOL CreateFormatBar();
    BOOL CreateToolsBar();
    BOOL CreatePanelBar();
    BOOL CreateClipartBar();
    BOOL CreatePaperBar();
    void CreateRulers();
    void CreatePopouts();
    BOOL CreateSideList(CDialogBar& bar, CArtListBox& list, UINT topControl, BOOL bPaper);
    BOOL CreateTabs(CDialogBar& bar, CCaptionButton& clipart, CCaptionButton& cards, BOOL bPaper);
    // Floats a bar in a mini frame of our own kind.
    void FloatInOwnFrame(CControlBar& bar, CMiniFrameWnd* frame, CPoint point);

    CBlowoutBar m_wndPopouts[5];
    CString m_strSection = "Window Size";
    CString m_strRect = "Rect";
    CString m_strIcon = "icon";
    CString m_strMax = "max";
    CString m_strStatus = "status";
    int m_bFirstActivate = 1;
    int m_bRulerOn = 1;
    int m_nSidePanelMode = 0;
    CStatusBar m_wndStatusBar;
    CFormatBar m_wndFormatBar;
    CPopoutToolBar m_wndToolsBar;
    CPanelBar m_wndPanelBar;
    UINT m_nPanelBarPicture = 204;
    CHorzRuler m_wndHorzRuler;
    CVertRuler m_wndVertRuler;
    CClipartBar m_wndClipartBar;
    CPaperBar m_wndPaperBar;
    CNavMiniFrame* m_pNavFrame = nullptr;
};

// The main frame, set when its window is created.
extern CMainFrame* g_pMainFrame;
