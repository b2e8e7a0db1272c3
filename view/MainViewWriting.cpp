// The editing view's writing tools: a card's text in the Edit Text dialog.
#include "CEditTextDlg.h"
#include "CMainView.h"
#include "CPageElement.h"
#include "RectFunctions.h"

void CMainView::EditCardText(CPageElement* pElement)
{
    CEditTextDlg dlg(this);
    const CString old = pElement->GetText();
    dlg.m_strText = old;
    if (dlg.DoModal() != IDOK)
        return;
    pElement->SetText(dlg.m_strText);
    CRect rect;
    pElement->GetBoundingRect(&rect);
    if (dlg.m_strText != old) {
        // The frame follows the new text.
        pElement->AdjustToContent(FALSE);
        CRect after;
        pElement->GetBoundingRect(&after);
        UnionRect(&rect, &rect, &after);
    }
    if (m_hWnd) {
        CRect window;
        GetWindowRect(&window);
        UnionRect(&rect, &rect, &window);
    }
    if (g_pMainView)
        g_pMainView->Redraw(TRUE, &rect);
}
