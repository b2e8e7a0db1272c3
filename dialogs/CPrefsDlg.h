#pragma once
// The Preferences dialog: units, the snap grid and the desktop colour, plus
// three values it carries without showing them (sound, the missing clip-art
// warning, the guide snap distance). It reads and writes the section
// "Preference" itself; the editing view reads the values again after OK.

#include "CColorPicker.h"
#include "CControls.h"
#include "CDialog.h"

constexpr COLORREF kDefaultDesktopColour = 0xFF7F00;

class CPrefsDlg : public CDialog {
public:
    explicit CPrefsDlg(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // Both snap lists hold the sixteen steps 1/16 to 1 inch, written in the
    // current units; the position + 1 is the stored number of sixteenths.
    void FillSnapLists();
    void OnUnitsChange();
    void OnColorButton();
    void OnDefaultColor();
    // The colour popup's close function.
    static void OnColorPopupClosed(COLORREF* pColor);
    // The dialog whose colour popup is open; none while closed.
    [[nodiscard]] static CPrefsDlg* GetPopupOwner();

    CColorButton m_btnColor;
    CComboBox m_cboSnapWidth;
    CComboBox m_cboSnapHeight;
    CButton m_chkSound;
    int m_bAllowSound = 0;
    int m_bSnapTo = 0;
    int m_nUnits = -1;
    double m_dGuideSnap = 0.0;
    int m_bWarnMissingClipart = 0;
    int m_bShowPrintableArea = 0;
    // The stored steps as read, kept when a list has no selection.
    int m_nSnapWidth = 4;
    int m_nSnapHeight = 4;
    // The units list, filled with its two items when the dialog opens.
    CComboBox m_cboUnits;

private:
    void SelectStep(CComboBox& list, int nSixteenths);
};
