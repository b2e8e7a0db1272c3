/*
 * Small dialogs that leave their outcome in a member and then close, so the caller reads it after
 * the window is gone. The start dialog returns a project's runtime class this way, and the
 * property sheet changes its own buttons and height while it opens.
 */
#include "CUnreferencedDialogs.h"

#include "CCertificateProject.h"
#include "CDataExchange.h"
#include "CPaintDC.h"
#include "CSignProject.h"
#include "CStationeryProject.h"
#include "CSymbolProject.h"
#include "DrawUtil.h"
#include "ProcessValues.h"
#include "WinUser.h"

IMPLEMENT_DYNAMIC(CTemplateSheet, CPropertySheet)

CAutoTestDlg::CAutoTestDlg(CWnd* pParent) : CDialog(296, pParent) { MapCommand(1158, &CAutoTestDlg::OnEdit); }

void CAutoTestDlg::OnEdit()
{
    // Stays 0 when the dialog closes without this button.
    m_nResult = 1;
    EndDialog(IDOK);
}

CFirstTemplateDlg::CFirstTemplateDlg(CWnd* pParent) : CDialog(297, pParent)
{
    MapControl(CBN_SELCHANGE, 1047, &CFirstTemplateDlg::OnPageChange);
}

void CFirstTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1047, m_cboPage);
}

// Kept up to date on each change, since the combo box can't be asked once the dialog has closed.
void CFirstTemplateDlg::OnPageChange() { m_nPage = m_cboPage.GetCurSel(); }

CDevOkCancelDlg::CDevOkCancelDlg(CWnd* pParent) : CDialog(298, pParent)
{
    MapCommand(1161, &CDevOkCancelDlg::OnCanc);
}

CStartDlg::CStartDlg(CWnd* pParent) : CDialog(139, pParent)
{
    MapCommand(1007, &CStartDlg::OnStationery);
    MapCommand(1009, &CStartDlg::OnSign);
    MapCommand(1010, &CStartDlg::OnCertificate);
    MapCommand(1011, &CStartDlg::OnSymbol);
    MapCommand(1005, &CStartDlg::OnHelpButton);
}

void CStartDlg::OnStationery()
{
    // m_pChoice stays null unless one of the four project buttons is pressed, which tells a choice
    // from a plain close.
    m_pChoice = RUNTIME_CLASS(CStationeryProject);
    EndDialog(IDOK);
}

void CStartDlg::OnSign()
{
    m_pChoice = RUNTIME_CLASS(CSignProject);
    EndDialog(IDOK);
}

void CStartDlg::OnCertificate()
{
    m_pChoice = RUNTIME_CLASS(CCertificateProject);
    EndDialog(IDOK);
}

void CStartDlg::OnSymbol()
{
    m_pChoice = RUNTIME_CLASS(CSymbolProject);
    EndDialog(IDOK);
}

// 0x20000 is the MFC base for the help contexts of dialogs and 139 is this dialog's template,
// together 131211.
void CStartDlg::OnHelpButton() { WinHelp(0x20000 + 139, HELP_CONTEXT); }

void CStartDlg::OnPaint()
{
    CPaintDC dc(this);
    DrawImageFile(&dc, CRect(0, 0, 520, 370), g_strProgramDir + "\\main.bmp", 0.0, 0);
}

CTemplateSheet::CTemplateSheet(LPCSTR pszCaption, CWnd* pParent) : CPropertySheet(pszCaption, pParent) {}

BOOL CTemplateSheet::OnInitDialog()
{
    if (!CPropertySheet::OnInitDialog())
        return FALSE;
    CRect window;
    GetWindowRect(&window);
    // Grows downward only, so the sheet is centred again afterwards.
    MoveWindow(window.left, window.top, window.Width(), window.Height() + 200);
    CenterWindow(m_pParentWnd);
    CWnd* apply = GetDlgItem(int(ID_APPLY_NOW));
    if (apply == nullptr)
        return TRUE;
    CRect place;
    // Measured while the button still exists, then converted, because Create expects the client
    // coordinates of the sheet.
    apply->GetWindowRect(&place);
    ScreenToClient(&place);
    // The button is one of the sheet's own, reached through a stand-in
    // window object that goes with it: the button itself is deleted.
    delete apply->m_hWnd;
    m_btnDefaults.Create("Defaults", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, place, this, 301);
    m_btnDefaults.ShowWindow(SW_SHOW);
    return TRUE;
}
