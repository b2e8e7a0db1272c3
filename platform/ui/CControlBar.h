#pragma once
// Control bars of the frame: the tool bar (buttons from one bitmap strip,
// separators of given widths that controls may cover), the status bar
// (panes by indicator id), the dialog bar (controls from a dialog template)
// and the mini frame a floating bar lives in. The frame lays docked bars out
// along its sides in the order they were created; each bar sends its
// commands to its owner frame and asks the frame's update handlers when the
// program is idle.

#include "CCmdUI.h"
#include "CFrameWnd.h"
#include "CWnd.h"

#include <QImage>
#include <vector>

// Tool-bar button styles.
constexpr UINT TBBS_BUTTON = 0x0000;
constexpr UINT TBBS_SEPARATOR = 0x0001;
constexpr UINT TBBS_CHECKBOX = 0x0002;
constexpr UINT TBBS_GROUP = 0x0004;
constexpr UINT TBBS_CHECKGROUP = TBBS_GROUP | TBBS_CHECKBOX;
constexpr UINT TBBS_PRESSED = 0x0100;
constexpr UINT TBBS_CHECKED = 0x0800;
constexpr UINT TBBS_INDETERMINATE = 0x1000;
constexpr UINT TBBS_DISABLED = 0x0400;

// Status-bar pane styles.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    // The bar's size when docked along a side (bHorz: top or bottom).
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
    [[nodiscard]] DWORD GetBarStyle() const { return m_dwBarStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwBarStyle = dwStyle; }
    [[nodiscard]] BOOL IsFloating() const { return m_pDockSite && m_bFloating; }
    [[nodiscard]] BOOL IsVisible() const;
    // The side the bar is docked on (CBRS_ALIGN_*), 0 while floating.
    [[nodiscard]] DWORD GetDockedSide() const { return m_bFloating ? 0 : (m_dwDockedSide ? m_dwDockedSide : (m_dwBarStyle & CBRS_ALIGN_ANY)); }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override {}
    void OnDestroy() override;

    CFrameWnd* m_pDockSite = nullptr;
    DWORD m_dwDockStyle = 0;
    DWORD m_dwBarStyle = 0;
    DWORD m_dwDockedSide = 0;
    bool m_bFloating = false;
    class CMiniFrameWnd* m_pMiniFrame = nullptr;

protected:
    BOOL CreateBar(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
};

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = 59392);
    // The images: one strip of equal images, bitmap resource nIDResource.
    BOOL LoadBitmap(UINT nIDResource);
    void SetBitmapImage(const QImage& strip) { m_strip = strip; Invalidate(); }
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    void SetHeight(int cyHeight) { m_cyHeight = cyHeight; }
    [[nodiscard]] int CommandToIndex(UINT nIDFind) const;
    [[nodiscard]] UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    // A separator's image number is its width in pixels.
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    [[nodiscard]] UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    [[nodiscard]] int GetCount() const { return int(m_buttons.size()); }
    // A press on the button at that index, as the mouse makes it.
    void PressButton(int nIndex);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;

    // The mouse has left the buttons: a fly-by prompt gives way to the
    // frame's idle message.
    void EndFlyby();

    // A hook for derived bars (pop-out tool bars): a press on a button.
    virtual void OnButtonPressed(int nIndex);

    struct Button {
        UINT id = 0;
        UINT style = TBBS_BUTTON;
        int image = 0;  // image index, or the width of a separator
    };

protected:
    [[nodiscard]] bool IsVertical() const;
    [[nodiscard]] int HitTest(CPoint point) const;

    std::vector<Button> m_buttons;
    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};
    int m_cyHeight = 0;
    QImage m_strip;
    int m_nPressed = -1;
    int m_nFlyby = -1; // the button whose prompt the frame shows
};

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = 59393);
    // One pane per id; ID_SEPARATOR (0) for the message pane. Each pane
    // starts with its string-table text (the message pane stretches).
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    [[nodiscard]] int CommandToIndex(UINT nIDFind) const;
    [[nodiscard]] UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
    [[nodiscard]] CString GetPaneText(int nIndex) const;
    [[nodiscard]] int GetCount() const { return int(m_panes.size()); }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void OnPaint() override;

    struct Pane {
        UINT id = 0;
        UINT style = SBPS_NORMAL;
        int cx = 0;
        CString text;
    };

private:
    std::vector<Pane> m_panes;
};

class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    [[nodiscard]] CSize GetBaseUnits() const { return m_baseUnits; }

    CSize m_sizeDefault;

private:
    CSize m_baseUnits;
};

// A small frame with a thin caption that holds one floating control bar.
class CMiniFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMiniFrameWnd)
public:
    BOOL CreateMini(CWnd* pOwner, LPCSTR lpszTitle, const RECT& rect);
    QWidget* CreateWidget(QWidget* parent) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    void OnClose() override;
    void PostNcDestroy() override {}
    CControlBar* m_pBar = nullptr;
};

// The update request for a dialog bar's control or any child control.
void AfxUpdateDialogControls(CWnd* pDialog, CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

// Builds the controls of a dialog template inside a window; answers the
// base units used. Shared by dialogs, dialog bars and property pages.
struct CDialogTemplate;
CSize AfxBuildDialogControls(QWidget* widget, const CDialogTemplate& tmpl);
