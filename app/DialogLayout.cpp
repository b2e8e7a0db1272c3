/*
 * Closes the gap a hidden Apply button would leave in a property sheet, or changes nothing when
 * one of the three buttons is not found.
 */
#include "DialogLayout.h"

#include "CPropertySheet.h"

namespace {
// The class library's Apply button; our sheets name it ID_APPLY_NOW.
constexpr int kApplyId = 0xEA00;
}

void LayoutDialogButtons(CWnd* pSheet)
{
    if (!pSheet)
        return;
    CWnd* apply = pSheet->GetDlgItem(kApplyId);
    if (!apply)
        apply = pSheet->GetDlgItem(int(ID_APPLY_NOW));
    CWnd* cancel = pSheet->GetDlgItem(IDCANCEL);
    CWnd* ok = pSheet->GetDlgItem(IDOK);
    if (!apply || !cancel || !ok)
        return;
    // Both places are read before a button moves; read later, Cancel's would already be Apply's
    // and OK would land on top of it.
    CRect applyRect;
    apply->GetWindowRect(&applyRect);
    pSheet->ScreenToClient(&applyRect);
    CRect cancelRect;
    cancel->GetWindowRect(&cancelRect);
    pSheet->ScreenToClient(&cancelRect);
    apply->ShowWindow(SW_HIDE);
    cancel->MoveWindow(&applyRect, TRUE);
    ok->MoveWindow(&cancelRect, TRUE);
}
