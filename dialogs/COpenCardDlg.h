#pragma once
// Opens a card saved earlier: the type's saved files from its save folder,
// a live preview of the selected one read from the file itself, and a file
// dialog for a card elsewhere. The chosen path goes back to the caller.

#include "CCaptionButton.h"
#include "CControls.h"
#include "CDialog.h"
#include "CElementButton.h"

class CProject;
struct CRuntimeClass;

class COpenCardDlg : public CDialog {
public:
    COpenCardDlg(const CRuntimeClass* pClass, CWnd* pParent);
    ~COpenCardDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The number of files listed.
    int FillList();
    void OnSelChange();
    void OnBrowse();
    void OnNewProject();
    void OnHelpButton();
    // Reads the file's project as the preview; a file that cannot be read
    // leaves the list as it was.
    void LoadPreview(const CString& path);
    void FitPreview();

    CProject* m_pPreview = nullptr; // owned
    const CRuntimeClass* m_pClass;
    CString m_strChosen;
    CButton m_grpPreview;
    CButton m_btnOK;
    CCaptionButton m_btnBack;
    CCaptionButton m_btnNewProject;
    CListBox m_lstFiles;
    CElementButton m_btnPreview;
    CButton m_grpNewProject;

private:
    [[nodiscard]] CString TypeString(int column) const;
};
