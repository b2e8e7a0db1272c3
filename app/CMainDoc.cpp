/*
 * Settles whether a frame closes by having its view store settings, even if the user then cancels.
 */
#include "CMainDoc.h"

#include "CMainView.h"
#include "CFrameWnd.h"

IMPLEMENT_DYNCREATE(CMainDoc, CDocument)

BOOL CMainDoc::CanCloseFrame(CFrameWnd* pFrame)
{
    auto* view = pFrame ? dynamic_cast<CMainView*>(pFrame->GetActiveView()) : nullptr;
    if (!view)
        return TRUE;
    view->SaveViewSettings();
    return view->QuerySaveProject(TRUE);
}
