/*
 * Edits a set of personal texts kept in one profile section. The kFields table drives loading,
 * exchange and saving, and FieldValue supplies the member for the same index. Values are read
 * before the first exchange and written only after a successful one.
 */
#include "CPersonalInfoDlg.h"

#include "CDataExchange.h"
#include "Profile.h"

namespace {

constexpr UINT kTemplate = 146;
constexpr UINT kHelpButton = 1155;

// One row ties a profile key to its edit control, its longest length in characters and the string
// resource used when the profile has no value.
struct Field {
    const char* key;
    int edit;
    int limit;
    UINT defaultText;
};

// In the order of reading and writing.
constexpr Field kFields[CPersonalInfoDlg::kFieldCount] = {
    {"YourName", 1036, 30, 5020}, {"Title", 1028, 30, 5021},  {"Phone2", 1032, 30, 5024},
    {"Phone1", 1031, 30, 5023},   {"Message", 1035, 80, 5025}, {"Fax", 1033, 30, 5026},
    {"EMail", 1034, 80, 5027},    {"CompanyName", 1029, 30, 5022}, {"Address", 1030, 120, 5028},
};

} // namespace

CPersonalInfoDlg::CPersonalInfoDlg(const CString& strSection, CWnd* pParent)
    : CDialog(kTemplate, pParent), m_strSection(strSection)
{
    MapCommand(kHelpButton, &CPersonalInfoDlg::OnHelp);
}

const char* CPersonalInfoDlg::FieldKey(int n) { return n >= 0 && n < kFieldCount ? kFields[n].key : ""; }

CString* CPersonalInfoDlg::FieldValue(int n)
{
    // The order must match kFields, or texts are stored under the wrong keys: index 4 is Message
    // in both. The index must lie in 0 to kFieldCount - 1.
    CString* values[kFieldCount] = {&m_strYourName, &m_strTitle, &m_strPhone2,      &m_strPhone1, &m_strMessage,
                                    &m_strFax,      &m_strEMail, &m_strCompanyName, &m_strAddress};
    return values[n];
}

void CPersonalInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDOK, m_btnOK);
    for (int n = 0; n < kFieldCount; ++n) {
        DDX_Text(pDX, kFields[n].edit, *FieldValue(n));
        // The check directly follows its own DDX call because a DDV failure refers to the control
        // exchanged last.
        DDV_MaxChars(pDX, *FieldValue(n), kFields[n].limit);
    }
}

BOOL CPersonalInfoDlg::OnInitDialog()
{
    for (int n = 0; n < kFieldCount; ++n) {
        CString fallback;
        fallback.LoadString(kFields[n].defaultText);
        *FieldValue(n) = GetProfileText(m_strSection, kFields[n].key, fallback);
    }
    // Comes after the loop because its exchange copies the members into the controls.
    CDialog::OnInitDialog();
    return TRUE;
}

void CPersonalInfoDlg::OnOK()
{
    // A failed check keeps the dialog open with nothing written.
    if (!UpdateData(TRUE))
        return;
    WriteProfileInt("Settings", "FirstTime", 0);
    for (int n = 0; n < kFieldCount; ++n)
        WriteProfileText(m_strSection, kFields[n].key, *FieldValue(n));
    EndDialog(IDOK);
}
