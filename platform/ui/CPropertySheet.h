#pragma once
// Property sheets: a dialog of tabbed pages, each page a child dialog from
// its own template, with the buttons OK, Cancel, Apply Now and Help below.
// A page is made when it first becomes active; leaving a page validates it
// (OnKillActive), and OK validates the active page before every page's OnOK.

#include "CDialog.h"

#include <vector>

class QTabBar;

constexpr UINT ID_APPLY_NOW = 0x3021;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    void OnOK() override;
    void OnCancel() override;
    virtual BOOL OnApply();
    virtual void OnReset() {}
    void SetModified(BOOL bChanged = TRUE);
    [[nodiscard]] BOOL IsModified() const { return m_bChanged; }
    void CancelToClose();
    [[nodiscard]] const CString& GetCaption() const { return m_strCaption; }

    // Made inside the sheet's page area when first shown.
    BOOL CreatePage(CWnd* pSheet);
    [[nodiscard]] class CPropertySheet* GetSheet() const { return m_pSheet; }

    CString m_strCaption;

protected:
    friend class CPropertySheet;
    QWidget* CreateWidget(QWidget* parent) override;
    CPropertySheet* m_pSheet = nullptr;
    BOOL m_bChanged = FALSE;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    [[nodiscard]] int GetPageCount() const { return int(m_pages.size()); }
    [[nodiscard]] CPropertyPage* GetPage(int nPage) const;
    [[nodiscard]] CPropertyPage* GetActivePage() const { return GetPage(m_nActive); }
    [[nodiscard]] int GetActiveIndex() const { return m_nActive; }
    [[nodiscard]] int GetPageIndex(CPropertyPage* pPage) const;
    // FALSE when the active page refused to be left.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
    void SetTitle(LPCSTR lpszText, UINT nStyle = 0);

    virtual int DoModal();
    BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
    void EndDialog(int nEndID);
    [[nodiscard]] QTabBar* GetTabControl() const { return m_pTabs; }
    // The rectangle the pages take, in the sheet's client pixels.
    [[nodiscard]] CRect GetPageRect() const { return m_rectPage; }
    // Moves the page area: the active page goes there at once, and every
    // page activated later is placed there.
    void SetPageRect(const CRect& rect);

    virtual BOOL OnInitDialog();
    void OnClose() override;
    void OnOK();
    void OnCancel();
    void OnApplyNow();
    void OnHelp();
    void PostNcDestroy() override {}

    CString m_strCaption;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    BOOL BuildSheet(QWidget* parent);
    void LayoutSheet();

    std::vector<CPropertyPage*> m_pages;
    CWnd* m_pParentWnd = nullptr;
    QTabBar* m_pTabs = nullptr;
    CRect m_rectPage;
    int m_nActive = -1;
    UINT m_nSelectPage = 0;
    bool m_bModal = false;
    bool m_bEnded = false;
    bool m_bInExec = false;
    int m_nResult = IDCANCEL;
};
