/*
 * Asks for the names a greeting-card design is stored under and builds the path of its database
 * file. The lists depend on each other from left to right: the Type folder decides the Sub Type
 * folders, and both decide which name.txt supplies the tones. So FillLists has to run before
 * FillTones, at the start and after each change of selection. OnOK checks the chosen folders again
 * before it sets the path. The second dialog exchanges only a name.
 */
#include "CTemplateNameDlg.h"

#include "CDataExchange.h"
#include "CFile.h"
#include "DrawUtil.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "WinFile.h"
#include "WinUser.h"

#include <cstdlib>

namespace {

// A name that stays one folder below its parent.
BOOL IsPlainFolderName(const CString& name)
{
    // Each test stops a way out of the parent: "..\\x" fails on the backslash, "C:" on the colon,
    // and an empty name would leave the parent itself.
    return !name.IsEmpty() && name != "." && name != ".." && name.Find('\\') < 0 && name.Find('/') < 0 &&
           name.Find(':') < 0;
}

BOOL IsFolder(const CString& path)
{
    CFileStatus status;
    // A missing path fails GetStatus; a plain file passes it but lacks the directory bit.
    return CFile::GetStatus(path, status) && (status.m_attribute & CFile::directory) != 0;
}

} // namespace

CTemplateNameDlg::CTemplateNameDlg(CWnd* pParent) : CDialog(kTemplateNameDialog, pParent)
{
    // CBN_SELCHANGE comes from a choice by the user, not from SetCurSel, so the handlers can
    // refill the lists without calling themselves.
    MapControl(CBN_SELCHANGE, 1128, &CTemplateNameDlg::OnTypeChange);
    MapControl(CBN_SELCHANGE, 1021, &CTemplateNameDlg::OnSubTypeChange);
}

CString CTemplateNameDlg::LibraryFolder() { return g_strProgramDir + "\\Template\\Greets"; }

void CTemplateNameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1128, m_cboType);
    DDX_Control(pDX, 1022, m_cboTone);
    DDX_Control(pDX, 1021, m_cboSubType);
    DDX_Text(pDX, 1160, m_strName);
    DDX_Text(pDX, 1216, m_strVolume);
}

CString CTemplateNameDlg::SelectedText(const CComboBox& list)
{
    CString text;
    // No selection means the text was typed, and it is then read from the edit part.
    const int selected = list.GetCurSel();
    if (selected >= 0)
        list.GetLBText(selected, text);
    else
        list.GetWindowText(text);
    return text;
}

void CTemplateNameDlg::FillFromFolders(CComboBox& list, const CString& pattern)
{
    list.ResetContent();
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(pattern, &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        const CString name = data.cFileName;
        if (name != "." && name != "..")
            list.AddString(name);
    } while (FindNextFile(find, &data));
    FindClose(find);
}

void CTemplateNameDlg::FillLists(int nType, int nSubType)
{
    // "*." matches names without an extension.
    FillFromFolders(m_cboType, LibraryFolder() + "\\*.");
    m_cboType.SetCurSel(nType);
    // Read only after SetCurSel, because the sub types belong to the type now selected.
    const CString type = SelectedText(m_cboType);
    m_cboSubType.ResetContent();
    if (IsPlainFolderName(type))
        FillFromFolders(m_cboSubType, LibraryFolder() + "\\" + type + "\\*.");
    m_cboSubType.SetCurSel(nSubType);
    // Writes the name and volume members to their fields too, so the change handlers fetch typed
    // text with UpdateData(TRUE) before they come here.
    UpdateData(FALSE);
    WriteProfileInt("Debug", "LastTmplType", nType);
    WriteProfileInt("Debug", "LastTmplSubType", nSubType);
}

void CTemplateNameDlg::FillTones()
{
    m_cboTone.ResetContent();
    const CString type = SelectedText(m_cboType);
    const CString subType = SelectedText(m_cboSubType);
    if (!IsPlainFolderName(type) || !IsPlainFolderName(subType))
        return;
    CFile file;
    if (!file.Open(LibraryFolder() + "\\" + type + "\\" + subType + "\\name.txt", CFile::modeRead))
        return;
    ReadLine(&file);
    const int count = atoi(ReadLine(&file));
    for (int i = 0; i < count && file.GetPosition() < file.GetLength(); ++i)
        m_cboTone.AddString(ReadLine(&file));
    m_cboTone.SetCurSel(0);
    file.Close();
}

BOOL CTemplateNameDlg::OnInitDialog()
{
    // The base class runs the exchange that attaches the combo boxes, which FillLists needs.
    CDialog::OnInitDialog();
    const int type = GetProfileInt("Debug", "LastTmplType", 0);
    const int subType = GetProfileInt("Debug", "LastTmplSubType", 0);
    m_strVolume = GetProfileString("Debug", "Volume", "Holiday");
    FillLists(type, subType);
    UpdateData(FALSE);
    FillTones();
    return TRUE;
}

void CTemplateNameDlg::OnTypeChange()
{
    UpdateData(TRUE);
    // Position 0, since the old sub type position belonged to another type's folders.
    FillLists(m_cboType.GetCurSel(), 0);
    FillTones();
    Invalidate();
}

void CTemplateNameDlg::OnSubTypeChange()
{
    UpdateData(TRUE);
    // Both positions are read as arguments before FillLists empties the lists, so the same entries
    // are selected again.
    FillLists(m_cboType.GetCurSel(), m_cboSubType.GetCurSel());
    FillTones();
    Invalidate();
}

void CTemplateNameDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const CString type = SelectedText(m_cboType);
    const CString subType = SelectedText(m_cboSubType);
    // The combo boxes take typed text: only an occasion folder that is
    // there may receive the design.
    if (!IsPlainFolderName(type) || !IsPlainFolderName(subType) ||
        !IsFolder(LibraryFolder() + "\\" + type + "\\" + subType)) {
        AfxMessageBox("Choose a Type and a Sub Type folder of the template library.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_strPath = LibraryFolder() + "\\" + type + "\\" + subType;
    // A typed tone that is not selected in the list is dropped and leaves m_strTone empty.
    m_strTone = m_cboTone.GetCurSel() >= 0 ? SelectedText(m_cboTone) : CString();
    WriteProfileString("Debug", "Volume", m_strVolume);
    m_strPath += "\\Greets.tpl";
    EndDialog(IDOK);
}

CDevTemplateNameDlg::CDevTemplateNameDlg(CWnd* pParent) : CDialog(kDevTemplateNameDialog, pParent) {}

void CDevTemplateNameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1024, m_strName);
}
