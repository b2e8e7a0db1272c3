/*
 * Asks what to do with one unknown word and reports the choice through the dialog's result and
 * m_strChangeTo. The caller fills m_strWord and m_suggestions before the dialog opens, since
 * OnInitDialog copies them into the controls. Selecting a suggestion copies it to the edit box,
 * and the action buttons end in Finish, which reads that box back.
 */
#include "CSpellCheckDlg.h"

#include "CControls.h"
#include "DialogTemplate.h"

namespace {

// Each label stands directly before its control, because a label's mnemonic moves the focus to the
// control that follows it.
const CDialogTemplate kSpellTemplate{
    CSpellCheckDlg::IDD, "Check Spelling", 0, 0, 236, 122,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, "MS Sans Serif", 8,
    {
        {IDC_STATIC, CtlKind::LText, "Not in dictionary:", 7, 8, 70, 9},
        {CSpellCheckDlg::IDC_WORD, CtlKind::EditText, "", 80, 6, 90, 12, ES_READONLY | ES_AUTOHSCROLL, WS_TABSTOP},
        {IDC_STATIC, CtlKind::LText, "Change &to:", 7, 25, 70, 9},
        {CSpellCheckDlg::IDC_CHANGE_TO, CtlKind::EditText, "", 80, 23, 90, 12, ES_AUTOHSCROLL},
        {IDC_STATIC, CtlKind::LText, "&Suggestions:", 7, 42, 70, 9},
        {CSpellCheckDlg::IDC_SUGGESTIONS, CtlKind::ListBox, "", 80, 40, 90, 74, WS_VSCROLL},
        {CSpellCheckDlg::IDC_CHANGE, CtlKind::DefPushButton, "&Change", 178, 6, 50, 14},
        {CSpellCheckDlg::IDC_CHANGE_ALL, CtlKind::PushButton, "Change A&ll", 178, 23, 50, 14},
        {CSpellCheckDlg::IDC_IGNORE, CtlKind::PushButton, "&Ignore", 178, 44, 50, 14},
        {CSpellCheckDlg::IDC_IGNORE_ALL, CtlKind::PushButton, "I&gnore All", 178, 61, 50, 14},
        {IDCANCEL, CtlKind::PushButton, "Cancel", 178, 100, 50, 14},
    }};

// The comma expression registers the template during static initialisation and then yields true.
const bool g_registered = (AfxRegisterDialogTemplate(&kSpellTemplate), true);

} // namespace

CSpellCheckDlg::CSpellCheckDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    MapCommand(IDC_CHANGE, &CSpellCheckDlg::OnChange);
    MapCommand(IDC_CHANGE_ALL, &CSpellCheckDlg::OnChangeAll);
    MapCommand(IDC_IGNORE, &CSpellCheckDlg::OnIgnore);
    MapCommand(IDC_IGNORE_ALL, &CSpellCheckDlg::OnIgnoreAll);
    MapControl(LBN_SELCHANGE, IDC_SUGGESTIONS, &CSpellCheckDlg::OnSuggestion);
    // A double click runs the Change button's handler, which takes the edit box's text, not the
    // list's selection.
    MapControl(LBN_DBLCLK, IDC_SUGGESTIONS, &CSpellCheckDlg::OnChange);
}

BOOL CSpellCheckDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    (void)g_registered;
    SetDlgItemText(IDC_WORD, m_strWord);
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_SUGGESTIONS));
    for (const CString& s : m_suggestions) {
        if (list)
            list->AddString(s);
    }
    if (list && !m_suggestions.empty())
        list->SetCurSel(0);
    m_strChangeTo = m_suggestions.empty() ? m_strWord : m_suggestions.front();
    SetDlgItemText(IDC_CHANGE_TO, m_strChangeTo);
    // The word to put in its place is what the user may want to type.
    if (CWnd* change = GetDlgItem(IDC_CHANGE_TO))
        GotoDlgCtrl(change);
    // FALSE says the focus has been placed here; by the platform's convention TRUE would give it
    // to the default control.
    return FALSE;
}

void CSpellCheckDlg::OnSuggestion()
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_SUGGESTIONS));
    // With nothing selected the edit box keeps its text.
    if (!list || list->GetCurSel() < 0)
        return;
    CString text;
    list->GetText(list->GetCurSel(), text);
    SetDlgItemText(IDC_CHANGE_TO, text);
}

void CSpellCheckDlg::Finish(int nAction)
{
    // Read for the ignore actions too. IDCANCEL is not mapped here and does not come through
    // Finish.
    GetDlgItemText(IDC_CHANGE_TO, m_strChangeTo);
    EndDialog(nAction);
}

void CSpellCheckDlg::OnChange() { Finish(kChange); }
void CSpellCheckDlg::OnChangeAll() { Finish(kChangeAll); }
void CSpellCheckDlg::OnIgnore() { Finish(kIgnore); }
void CSpellCheckDlg::OnIgnoreAll() { Finish(kIgnoreAll); }
