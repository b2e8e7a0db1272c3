#pragma once
// Print alignment: four arrow buttons move every printed page by 1/32 of the
// unit shown (inch or centimetre), a fifth resets it; the offsets show as
// texts and as a small picture of the page on the sheet, and Test Print prints
// with them before they are kept.

#include "CBitmapButton.h"
#include "CCaptionButton.h"
#include "CDialog.h"
#include "CDoublePoint.h"

class CDC;

// One offset as the dialog shows it: unit 0 " 0.25000\"", any other unit
// " 0.635 cm".
CString FormatAlignOffset(int nUnit, double dValue);

class CLayoutButton : public CBitmapButton {
public:
    CLayoutButton() = default;
    void OnPaint() override;
    // As an owner-drawn button of its dialog it paints the same picture.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void OnLButtonDown(UINT, CPoint) override {}
    // The picture of the sheet and the moved page on client rectangle R.
    void Paint(CDC* pDC, CRect client);
    // The sheet picture S and the page moved by the offsets T, as painted.
    void ComputeRects(CRect client, CRect* pSheet, CRect* pMoved) const;

    CDoublePoint m_offset;
    int m_nHorizontal = -1;
    int m_nVertical = -1;
    int m_nPosition = -1;
    int m_bClockwise = 0;
};

class CPrintAlignDlg : public CDialog {
public:
    enum { IDD = 279 };
    explicit CPrintAlignDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnUp();
    void OnDown();
    void OnLeft();
    void OnRight();
    void OnReset();
    void OnTestPrint();

    int m_bInitialised = 0;
    CCaptionButton m_up;
    CCaptionButton m_right;
    CCaptionButton m_reset;
    CCaptionButton m_left;
    CCaptionButton m_down;
    CLayoutButton m_layout;
    CString m_strX;
    CString m_strY;
    int m_nHorizontal = -1;
    int m_nVertical = -1;
    int m_nPosition = -1;
    int m_bClockwise = 0;

private:
    // One step within the limits of -7 and 7; a step past them stops there
    // with a beep.
    void Step(double& value, double delta);
    void ShowValues();
    void OnHiddenControl();
    void OnHelpButton();
};
