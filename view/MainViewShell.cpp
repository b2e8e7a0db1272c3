// The editing view's File > New Card: asks about unsaved changes, then
// makes a new card the current project.

#include "CMainView.h"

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
