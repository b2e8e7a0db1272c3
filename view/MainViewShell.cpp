// The editing view's about box.

#include "CMainView.h"

#include "MessageBox.h"
#include "ResourceIds.h"

// Builds a modal message box from the title resource and the version string; MapShellCommands has
// an empty body and maps nothing.
void CMainView::MapShellCommands() {}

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
