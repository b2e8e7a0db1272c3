/*
 * Moves a page number between m_nPage and its edit box, range-checked against m_nMaxPage.
 */
#include "CGoToPageDlg.h"

#include "CDataExchange.h"

namespace {
constexpr UINT kTemplate = 196;
constexpr int kPageEdit = 1047;
} // namespace

CGoToPageDlg::CGoToPageDlg(CWnd* pParent) : CDialog(kTemplate, pParent) {}

void CGoToPageDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // DDX_Text works on this long, while m_nPage is an int.
    long page = m_nPage;
    DDX_Text(pDX, kPageEdit, page);
    DDV_MinMaxLong(pDX, page, 0, m_nMaxPage);
    m_nPage = int(page);
}
