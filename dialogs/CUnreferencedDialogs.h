#pragma once
// Dialogs the program carries and never opens: three developer dialogs, a
// start dialog with four large picture buttons, and a property sheet whose
// Apply Now button is a "Defaults" button.

#include "CControls.h"
#include "CDialog.h"
#include "CPropertySheet.h"

struct CRuntimeClass;

class CAutoTestDlg : public CDialog {
public:
    explicit CAutoTestDlg(CWnd* pParent = nullptr);
    void OnEdit();

    int m_nResult = 0;
};

class CFirstTemplateDlg : public CDialog {
public:
    explicit CFirstTemplateDlg(CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPageChange();

    CComboBox m_cboPage;
    int m_nPage = 0;
};

class CDevOkCancelDlg : public CDialog {
public:
    explicit CDevOkCancelDlg(CWnd* pParent = nullptr);
    void OnCanc() { EndDialog(IDCANCEL); }
};

class CStartDlg : public CDialog {
public:
    explicit CStartDlg(CWnd* pParent = nullptr);
    void OnStationery();
    void OnSign();
    void OnCertificate();
    void OnSymbol();
    void OnHelpButton();
    void OnPaint() override;

    const CRuntimeClass* m_pChoice = nullptr;
};

class CTemplateSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CTemplateSheet)
public:
    explicit CTemplateSheet(LPCSTR pszCaption = "", CWnd* pParent = nullptr);
    // The sheet 200 pixels taller, centred on its parent, and "Defaults"
    // (301) where Apply Now stood.
    BOOL OnInitDialog() override;

    CButton m_btnDefaults;
};
