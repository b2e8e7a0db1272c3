#pragma once
// The developer's dialog for one paper style record, edited in place: the
// page, margins, print grid, picture and flags. Category and page index are
// shown and never changed. In edit mode the short name is fixed, in add mode
// the part number.

#include "CControls.h"
#include "CDialog.h"
#include "CString.h"

class CPaperStyle1;
struct CRuntimeClass;

enum : UINT { kAddPaperStyleDialog = 149 };

class CAddPaperStyleDlg : public CDialog {
public:
    CAddPaperStyleDlg(const CRuntimeClass* pClass, CPaperStyle1* pStyle, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBrowse();
    void OnReset();
    void OnSetCols();

    const CRuntimeClass* m_pClass;
    CPaperStyle1* m_pStyle; // not owned
    BOOL m_bEditMode = FALSE;
    BOOL m_bControlsReady = FALSE;

    int m_nColumns = 0;
    int m_nRows = 0;
    double m_dSpaceX = 0;
    double m_dSpaceY = 0;
    double m_dMarginLeft = 0;
    double m_dMarginTop = 0;
    double m_dMarginRight = 0;
    double m_dMarginBottom = 0;
    double m_dPageLeft = 0;
    double m_dPageTop = 0;
    double m_dPageRight = 0;
    double m_dPageBottom = 0;
    CString m_strPartNumber;

    CComboBox m_cboProjectPage;
    CEdit m_edtPartNumber;
    CEdit m_edtSource;
    CEdit m_edtShortName;
    CEdit m_edtPath;
    CButton m_chkLandscape;
    CButton m_btnBrowse;
    CComboBox m_cboProjectType;
};
