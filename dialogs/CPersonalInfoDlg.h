#pragma once
// The Personal Information dialog: the nine personal-information values of
// one settings section (the lasting "Personal" or the working "Temp").

#include "CControls.h"
#include "CDialog.h"

class CPersonalInfoDlg : public CDialog {
public:
    CPersonalInfoDlg(const CString& strSection, CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // The keys in the order they are read and written.
    static constexpr int kFieldCount = 9;
    [[nodiscard]] static const char* FieldKey(int n);

    CString m_strSection;
    CButton m_btnCancel;
    CButton m_btnOK;
    CString m_strYourName;
    CString m_strTitle;
    CString m_strPhone2;
    CString m_strPhone1;
    CString m_strMessage;
    CString m_strFax;
    CString m_strEMail;
    CString m_strCompanyName;
    CString m_strAddress;

private:
    [[nodiscard]] CString* FieldValue(int n);
};
