/*
 * Arranges the buttons of a property sheet and creates its pages early, and supplies the base
 * those pages share. The base binds the preview control, through which a page reaches its element,
 * and offers immediate repainting. Derived pages must call the base DoDataExchange, or the preview
 * never gets a window.
 */
#include "CObjectSheet.h"

#include "CDataExchange.h"
#include "CPageElement.h"

IMPLEMENT_DYNAMIC(CObjectSheet, CPropertySheet)
IMPLEMENT_DYNCREATE(CEditPage, CPropertyPage)

namespace {
constexpr UINT kPreviewId = 1027;
constexpr UINT kPreviewFrameId = 1018;

// GetWindowRect answers in screen coordinates, while MoveWindow on a child expects the parent's
// client coordinates.
CRect ChildRect(CWnd* parent, CWnd* child)
{
    CRect rect;
    child->GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    return rect;
}
} // namespace

CObjectSheet::CObjectSheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
}

BOOL CObjectSheet::OnInitDialog()
{
    const BOOL result = CPropertySheet::OnInitDialog();
    CWnd* apply = GetDlgItem(int(ID_APPLY_NOW));
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CWnd* ok = GetDlgItem(IDOK);
    if (apply && cancel && ok) {
        // Both rectangles are read before anything moves, because OK takes the place Cancel is
        // about to leave.
        const CRect applyRect = ChildRect(this, apply);
        const CRect cancelRect = ChildRect(this, cancel);
        apply->ShowWindow(SW_HIDE);
        cancel->MoveWindow(&applyRect, TRUE);
        ok->MoveWindow(&cancelRect, TRUE);
    }
    // Every page reads the clone once, before the user sees any of them;
    // the first page stays in front.
    const int first = GetActiveIndex();
    for (int i = 0; i < GetPageCount(); ++i) {
        if (i == first)
            continue;
        CPropertyPage* page = GetPage(i);
        // A page that already has a window is left alone, so it is not created twice.
        if (page->m_hWnd == nullptr && page->CreatePage(this))
            page->ShowWindow(SW_HIDE);
    }
    return result;
}

CEditPage::CEditPage() : CEditPage(0, 0) {}

CEditPage::CEditPage(UINT nIDTemplate, UINT nIDCaption) : CPropertyPage(nIDTemplate, nIDCaption) {}

void CEditPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, int(kPreviewId), m_preview);
    DDX_Control(pDX, int(kPreviewFrameId), m_previewFrame);
}

BOOL CEditPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    return TRUE;
}

void CEditPage::RepaintPreview(BOOL bErase)
{
    // Before the page's first exchange the preview has no window, and there is nothing to repaint.
    if (m_preview.m_hWnd == nullptr)
        return;
    m_preview.Invalidate(bErase);
    m_preview.UpdateWindow();
}

void CEditPage::RepaintPage(BOOL bErase)
{
    if (m_hWnd == nullptr)
        return;
    Invalidate(bErase);
    UpdateWindow();
}
