/*
 * Loads the settings of the "Preference" section into a dialog and writes them back when OK passes
 * validation. OnInitDialog attaches the controls, reads the values and fills the snap lists before
 * the base class moves the other values into the controls. The snap steps stay outside
 * DoDataExchange and travel as list positions, so a change of units can rewrite the texts and keep
 * the choice. The colour lives in its button, and the popup reports back through a static function
 * that finds the dialog by a file-level pointer.
 */
#include "CPrefsDlg.h"

#include "CDataExchange.h"
#include "Profile.h"
#include "UnitConversion.h"

#include <cmath>

namespace {

constexpr UINT kTemplate = 168;
constexpr int kColorButton = 1148;
constexpr int kDefaultButton = 1151;
constexpr int kUnitsList = 1022;
constexpr int kSnapCheck = 1077;
constexpr int kSnapWidthList = 1019;
constexpr int kSnapHeightList = 1082;
constexpr int kSoundCheck = 1079;
constexpr int kPrintableCheck = 1125;
constexpr int kWarnCheck = 1124;
constexpr int kGuideSnapEdit = 1101;

constexpr int kSteps = 16;
constexpr double kSnapUnit = 0.0625;
// The guide snap distance is stored as a whole number of these: 12500 stands for 0.125.
constexpr double kGuideSnapUnit = 0.00001;
constexpr double kCentimetresPerInch = 2.54;

// The popup's close function is static and receives just a colour, so this pointer tells it which
// dialog to update. OnColorButton sets it and OnColorPopupClosed clears it.
CPrefsDlg* s_pPopupOwner = nullptr;
// The popup is handed the address of this colour, which therefore has to outlive OnColorButton; a
// local there would be gone while the popup is still open.
COLORREF s_crPopup = 0;

} // namespace

CPrefsDlg::CPrefsDlg(CWnd* pParent) : CDialog(kTemplate, pParent)
{
    MapControl(CBN_SELCHANGE, kUnitsList, &CPrefsDlg::OnUnitsChange);
    MapCommand(kColorButton, &CPrefsDlg::OnColorButton);
    MapCommand(kDefaultButton, &CPrefsDlg::OnDefaultColor);
}

void CPrefsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kColorButton, m_btnColor);
    DDX_Control(pDX, kSnapWidthList, m_cboSnapWidth);
    DDX_Control(pDX, kSnapHeightList, m_cboSnapHeight);
    DDX_Control(pDX, kSoundCheck, m_chkSound);
    DDX_Check(pDX, kSoundCheck, m_bAllowSound);
    DDX_Check(pDX, kSnapCheck, m_bSnapTo);
    DDX_CBIndex(pDX, kUnitsList, m_nUnits);
    DDX_Text(pDX, kGuideSnapEdit, m_dGuideSnap);
    DDX_Check(pDX, kWarnCheck, m_bWarnMissingClipart);
    DDX_Check(pDX, kPrintableCheck, m_bShowPrintableArea);
}

void CPrefsDlg::FillSnapLists()
{
    m_cboSnapWidth.ResetContent();
    m_cboSnapHeight.ResetContent();
    // Folds other values, such as the initial -1, into centimetres, so the units list gets a
    // position of 0 or 1.
    if (m_nUnits != 0)
        m_nUnits = 1;
    for (int i = 1; i <= kSteps; ++i) {
        const double inches = i * kSnapUnit;
        const CString text = m_nUnits == 0 ? FormatMeasurement(FALSE, inches, 16)
                                           : FormatMeasurement(TRUE, inches * kCentimetresPerInch, 16);
        m_cboSnapWidth.AddString(text);
        m_cboSnapHeight.AddString(text);
    }
}

void CPrefsDlg::SelectStep(CComboBox& list, int nSixteenths)
{
    // A stored step outside the list's range leaves it without a selection;
    // OK then keeps the stored value.
    list.SetCurSel(nSixteenths >= 1 && nSixteenths <= kSteps ? nSixteenths - 1 : -1);
}

BOOL CPrefsDlg::OnInitDialog()
{
    // The controls exist once the base has run; the data is moved below.
    m_btnColor.SubclassDlgItem(kColorButton, this);
    // Attached before the base call because FillSnapLists and SelectStep below already work on the
    // list windows.
    m_cboSnapWidth.SubclassDlgItem(kSnapWidthList, this);
    m_cboSnapHeight.SubclassDlgItem(kSnapHeightList, this);
    m_chkSound.SubclassDlgItem(kSoundCheck, this);
    m_cboUnits.SubclassDlgItem(kUnitsList, this);
    // The items are added only if the list came up empty; their order must match m_nUnits, 0 for
    // inches and 1 for centimetres.
    if (m_cboUnits.m_hWnd && m_cboUnits.GetCount() == 0) {
        m_cboUnits.AddString("Inches");
        m_cboUnits.AddString("Centimeters");
    }
    m_bAllowSound = int(GetProfileInt("Preference", "AllowSound", 1));
    m_bSnapTo = int(GetProfileInt("Preference", "SnapTo", 0));
    m_nUnits = int(GetProfileInt("Preference", "Units", 0));
    m_dGuideSnap = int(GetProfileInt("Preference", "GuideSnap", 12500)) * kGuideSnapUnit;
    m_nSnapWidth = int(GetProfileInt("Preference", "SnapWidth", 4));
    m_nSnapHeight = int(GetProfileInt("Preference", "SnapHeight", 4));
    m_bWarnMissingClipart = int(GetProfileInt("Preference", "WarnMissingClipart", 1));
    m_btnColor.SetColor(COLORREF(GetProfileInt("Preference", "DesktopColor", int(kDefaultDesktopColour))), nullptr);
    FillSnapLists();
    SelectStep(m_cboSnapWidth, m_nSnapWidth);
    SelectStep(m_cboSnapHeight, m_nSnapHeight);
    // Hidden but still part of the data exchange, so the stored sound setting passes through the
    // control and is written back on OK.
    m_chkSound.ShowWindow(SW_HIDE);
    CDialog::OnInitDialog();
    return TRUE;
}

void CPrefsDlg::OnUnitsChange()
{
    // Refilling clears both lists, so the positions are kept first. They stay right in either
    // unit: position 3 is 4/16 inch, formatted from 0.25 or 0.635. A missing selection, -1, stays
    // missing.
    const int width = m_cboSnapWidth.GetCurSel();
    const int height = m_cboSnapHeight.GetCurSel();
    UpdateData(TRUE);
    FillSnapLists();
    m_cboSnapWidth.SetCurSel(width);
    m_cboSnapHeight.SetCurSel(height);
}

void CPrefsDlg::OnColorButton()
{
    if (m_btnColor.GetPopup() != nullptr)
        return;
    s_pPopupOwner = this;
    s_crPopup = m_btnColor.GetColor();
    m_btnColor.ShowPopup(this, &CPrefsDlg::OnColorPopupClosed, &s_crPopup, FALSE);
    // The popup takes every mouse click until it closes, now that it shows.
    if (CColorPopup* popup = m_btnColor.GetPopup())
        popup->SetCapture();
}

void CPrefsDlg::OnColorPopupClosed(COLORREF* pColor)
{
    CPrefsDlg* dialog = s_pPopupOwner;
    if (dialog == nullptr)
        return;
    // ClosePopup stands first in the condition so that it is called even when no colour pointer
    // came in.
    if (dialog->m_btnColor.ClosePopup() && pColor != nullptr) {
        dialog->m_btnColor.SetColor(*pColor, nullptr);
        dialog->m_btnColor.Invalidate();
    }
    s_pPopupOwner = nullptr;
}

CPrefsDlg* CPrefsDlg::GetPopupOwner() { return s_pPopupOwner; }

void CPrefsDlg::OnDefaultColor()
{
    m_btnColor.SetColor(kDefaultDesktopColour, nullptr);
    Invalidate();
    UpdateWindow();
}

void CPrefsDlg::OnOK()
{
    // Failed validation leaves the dialog open and the settings untouched.
    if (!UpdateData(TRUE))
        return;
    WriteProfileInt("Preference", "AllowSound", m_bAllowSound);
    WriteProfileInt("Preference", "SnapTo", m_bSnapTo);
    WriteProfileInt("Preference", "Units", m_nUnits);
    // Rounded: the distance was read from whole units, and truncation would
    // lose one of them on an unchanged OK.
    WriteProfileInt("Preference", "GuideSnap", int(std::lround(m_dGuideSnap / kGuideSnapUnit)));
    WriteProfileInt("Preference", "WarnMissingClipart", m_bWarnMissingClipart);
    WriteProfileInt("Preference", "DesktopColor", int(m_btnColor.GetColor()));
    const int width = m_cboSnapWidth.GetCurSel();
    const int height = m_cboSnapHeight.GetCurSel();
    WriteProfileInt("Preference", "SnapWidth", width >= 0 ? width + 1 : m_nSnapWidth);
    WriteProfileInt("Preference", "SnapHeight", height >= 0 ? height + 1 : m_nSnapHeight);
    EndDialog(IDOK);
}
