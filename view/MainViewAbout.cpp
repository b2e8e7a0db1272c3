// The about box: the program's picture in a framed box with one button.

#include "CMainView.h"

#include "CTipDlg.h"

namespace {
constexpr UINT kAboutPicture = 203;
}

void CMainView::ShowAboutBox(int nUnused, int nShow)
{
    (void)nUnused;
    if (nShow == 0)
        return;
    CTipDlg dialog(kAboutPicture, nullptr);
    dialog.DoModal();
}
