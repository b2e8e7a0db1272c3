#pragma once
// The tool bars of the main frame: the tools bar and the format bar swallow
// presses between their buttons, the card-panel bar can float as the
// navigator, and the pop-out palettes float in captionless mini frames.

#include "CColorPicker.h"
#include "CControlBar.h"
#include "CFont.h"

class CPopoutToolBar : public CToolBar {
public:
    // A press on a separator or on the bar's empty area does nothing.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
};

class CFormatBar : public CPopoutToolBar {
public:
    CComboBox m_cboFont;
    CComboBox m_cboSize;
    CColorButton m_btnColor;
    CFont m_fontCombo;
};

class CPanelBar : public CToolBar {
public:
    // Closing the navigator switches it off for good.
    void OnClose() override;
};

// A mini frame without caption or system menu, for the pop-outs.
class CMyMiniFrame : public CMiniFrameWnd {
    DECLARE_DYNCREATE(CMyMiniFrame)
public:
    CMyMiniFrame();
    QWidget* CreateWidget(QWidget* parent) override;
};

// The navigator's mini frame, which remembers where the user left it.
class CNavMiniFrame : public CMiniFrameWnd {
    DECLARE_DYNCREATE(CNavMiniFrame)
public:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnMove(int x, int y) override;
    void OnShowWindow(BOOL bShow, UINT nStatus) override;

private:
    void SavePosition();
};

// The mini frame created last; cleared by the constructor of CMyMiniFrame.
extern CMyMiniFrame* g_pLastPopoutFrame;

class CBlowoutBar : public CToolBar {
    DECLARE_DYNCREATE(CBlowoutBar)
public:
    // The mini frame that hosts the bar while it floats.
    CMiniFrameWnd* m_pHostFrame = nullptr;
};
