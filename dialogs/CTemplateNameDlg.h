#pragma once
// The names a developer gives a design stored as a template: for a greeting
// card its name, its library and occasion among the folders of the template
// library, a tone of the occasion and a volume name, from which the path of
// the occasion's database is built; for any other project only its name.

#include "CControls.h"
#include "CDialog.h"
#include "CString.h"

enum : UINT {
    kTemplateNameDialog = 325,
    kDevTemplateNameDialog = 145,
};

class CTemplateNameDlg : public CDialog {
public:
    explicit CTemplateNameDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnTypeChange();
    void OnSubTypeChange();

    // Empties the list and adds every folder entry matching the pattern but
    // "." and "..".
    static void FillFromFolders(CComboBox& list, const CString& pattern);
    // Fills Type and Sub Type and selects those positions; the positions
    // are remembered in the settings.
    void FillLists(int nType, int nSubType);
    void FillTones();
    // The folder of the template library ("...\Template\Greets").
    [[nodiscard]] static CString LibraryFolder();

    CString m_strPath;
    CString m_strTone;
    CComboBox m_cboType;
    CComboBox m_cboTone;
    CComboBox m_cboSubType;
    CString m_strName;
    CString m_strVolume;

private:
    [[nodiscard]] static CString SelectedText(const CComboBox& list);
};

class CDevTemplateNameDlg : public CDialog {
public:
    explicit CDevTemplateNameDlg(CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strName;
};
