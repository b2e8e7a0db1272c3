// The editing view's page commands: first, last, next and previous page with
// wrap-around, Go to Page, Add and Remove Page, and the four card panels.

#include "CMainView.h"

#include "CCmdUI.h"
#include "CGoToPageDlg.h"
#include "CGreetingCardProject.h"
#include "CProject.h"
#include "MessageBox.h"
#include "Profile.h"
#include "ViewStrings.h"

void CMainView::OnFirstPage() { SwitchToPage(0, TRUE); }

void CMainView::OnLastPage()
{
    if (m_pProject != nullptr)
        SwitchToPage(m_pProject->GetPageCount() - 1, TRUE);
}

void CMainView::OnNextPage()
{
    if (m_pProject == nullptr)
        return;
    // What is being typed reaches its element before the page changes.
    ApplyInPlaceEditor();
    const int count = m_pProject->GetPageCount();
    if (count <= 0)
        return;
    SwitchToPage((m_pProject->GetCurrentPageIndex() + 1) % count, TRUE);
}

void CMainView::OnPrevPage()
{
    if (m_pProject == nullptr)
        return;
    ApplyInPlaceEditor();
    const int count = m_pProject->GetPageCount();
    if (count <= 0)
        return;
    const int current = m_pProject->GetCurrentPageIndex();
    SwitchToPage(current <= 0 ? count - 1 : current - 1, TRUE);
}

void CMainView::OnGoToPage()
{
    if (m_pProject == nullptr)
        return;
    CGoToPageDlg dialog(this);
    dialog.m_nMaxPage = m_pProject->GetPageCount() - 1;
    if (dialog.DoModal() != IDOK)
        return;
    if (m_pProject != nullptr && m_pProject->IsValidPageIndex(dialog.m_nPage))
        SwitchToPage(dialog.m_nPage, TRUE);
}

// What a new page should hold is not settled: the command is offered to
// multi-page projects and does nothing.
void CMainView::OnAddPage() {}

void CMainView::OnRemovePage()
{
    if (m_pProject == nullptr || m_pProject->IsPageRemovalBlocked())
        return;
    // A project keeps at least one page, and a card's print projects take
    // its panels by their place, so neither loses a page.
    if (m_pProject->GetPageCount() < 2 || m_pProject->IsKindOf(RUNTIME_CLASS(CGreetingCardProject)))
        return;
    if (AfxMessageBox(ViewString(IDS_VIEW_DELETE_PAGE), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // Nothing may go on naming the page's elements once it is gone.
    HideInPlaceEditor();
    DeselectAll();
    DiscardUndo();
    m_pProject->DeletePage(GetCurrentPage());
    SetModified();
    OnZoomFitTo();
}

void CMainView::ShowCardPanel(int nPage)
{
    SwitchToPage(nPage, TRUE);
    WriteProfileInt("Preference", "ShowNavigatorBar", 1);
}

void CMainView::OnCardFront() { ShowCardPanel(0); }
void CMainView::OnCardInside() { ShowCardPanel(1); }
void CMainView::OnCardBack() { ShowCardPanel(2); }
void CMainView::OnCardEnvelope() { ShowCardPanel(3); }

void CMainView::OnUpdateFirstPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pProject != nullptr && m_pProject->CanGoFirstPage());
}

void CMainView::OnUpdateStepPages(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pProject != nullptr && m_pProject->CanStepPages());
}

void CMainView::OnUpdateAddPage(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pProject != nullptr && m_pProject->CanAddPage()); }

void CMainView::OnUpdateRemovePage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pProject != nullptr && m_pProject->CanRemovePage() && m_pProject->GetPageCount() > 1 &&
                   !m_pProject->IsKindOf(RUNTIME_CLASS(CGreetingCardProject)));
}

void CMainView::UpdateCardPanel(CCmdUI* pCmdUI, int nPage)
{
    if (m_pProject == nullptr || m_pProject->GetPageCount() <= nPage) {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(0);
        return;
    }
    const BOOL shown = m_pProject->IsMultiPage() && m_pProject->IsCurrentPage(nPage);
    pCmdUI->Enable(!shown);
    pCmdUI->SetCheck(shown ? 1 : 0);
}

void CMainView::OnUpdateCardFront(CCmdUI* pCmdUI) { UpdateCardPanel(pCmdUI, 0); }
void CMainView::OnUpdateCardInside(CCmdUI* pCmdUI) { UpdateCardPanel(pCmdUI, 1); }
void CMainView::OnUpdateCardBack(CCmdUI* pCmdUI) { UpdateCardPanel(pCmdUI, 2); }
void CMainView::OnUpdateCardEnvelope(CCmdUI* pCmdUI) { UpdateCardPanel(pCmdUI, 3); }
