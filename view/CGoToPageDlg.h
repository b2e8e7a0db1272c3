#pragma once
// The Go to page dialog: one zero-based page number between 0 and the
// largest number the caller allows.

#include "CDialog.h"

class CGoToPageDlg : public CDialog {
public:
    explicit CGoToPageDlg(CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nMaxPage = 0;
    int m_nPage = 0;
};
