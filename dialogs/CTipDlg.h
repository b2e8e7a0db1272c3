#pragma once
// One picture of the program's bitmaps in a framed window with a single
// button, and a "Display Quick Tips" check box for the pictures that want
// it. The program shows its about box with it. The dialog lays itself out
// from the picture's size, not from its template.

#include "CControls.h"
#include "CDialog.h"

// The layout of the last opened box, in pixels.
struct CTipLayout {
    double dPictureWidth = 0;
    double dPictureHeight = 0;
    double dWidth = 0;  // 1.1 x the picture width
    double dHeight = 0; // 1.1 x the picture height
    [[nodiscard]] int WindowWidth() const { return int(dWidth); }
    [[nodiscard]] int WindowHeight() const { return int(1.24 * dPictureHeight); }
    [[nodiscard]] CPoint PictureOrigin() const { return CPoint(int(0.045 * dWidth), int(0.07 * dHeight)); }
};
[[nodiscard]] const CTipLayout& GetTipLayout();

class CTipDlg : public CDialog {
public:
    CTipDlg(UINT nBitmapID, CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnPaint() override;
    void OnCancel() override;
    // Every control's text stands on the dialog's own background.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

    UINT m_nBitmapID;
    int m_bShowTipsBox;
    CButton m_wndFrame;
    CButton m_btnClose;
    CButton m_chkTips;
    int m_bDisplayTips = 0;
};
