// The editing view's File > New Card (asks about unsaved changes, then
// makes a new card the current project) and the about box.

#include "CMainView.h"

#include "MessageBox.h"
#include "ResourceIds.h"

void CMainView::MapShellCommands()
{
    // The view answers New Card ahead of the application object.
    MapCommand(ID_FILE_NEW, &CMainView::OnFileNewCard);
}

void CMainView::OnFileNewCard()
{
    if (!QuerySaveChanges(FALSE))
        return;
    // Until the new-card wizard exists its road always yields a new
    // quarter-fold card (with bars, fields and Fit To).
    NewCardLoop(0);
}

void CMainView::ShowAboutBox(int, BOOL bShow)
{
    if (!bShow)
        return;
    CString title;
    title.LoadString(AFX_IDS_APP_TITLE);
    CString text;
    text.Format("%s\nVersion %s", LPCSTR(title), VM_VERSION);
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}
