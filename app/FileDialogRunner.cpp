// The bridge from the elements' browse helpers to the program's file
// dialogs (CFileDialogs.cpp).
#include "CFilename.h"
#include "FileDialogRequest.h"

// Translates a browse helper's request into the program's own dialog arguments, and wraps the
// file-name services and the active dialog's pointer in plain functions.
class CObject;

namespace {

BOOL RunFromRequest(const CFileDialogRequest& request, CString& chosenPath)
{
    // A field added to both structures needs its line here too, or the dialog runs with the
    // default.
    CFileDialogArgs args;
    args.bOpen = request.bOpen;
    args.strDefExt = request.strDefExt;
    args.strFileText = request.strFileText;
    args.dwFlags = request.dwFlags;
    args.strFilter = request.strFilter;
    args.strTitle = request.strTitle;
    args.bPreview = request.bPreview;
    args.strPreviewName = request.strPreviewName;
    args.bClipart = request.bClipart;
    return RunProgramFileDialog(args, chosenPath);
}

} // namespace

// Has to run before a browse helper first asks for a dialog.
void InstallFileDialogRunner() { SetFileDialogRunner(&RunFromRequest); }

CString AbsoluteFilePath(const CString& path) { return CFilename(path).GetPath(); }

BOOL IsFolderPath(const CString& path) { return CFilename(path).IsDirectory(); }

CObject* ActiveBrowseDialog() { return g_pActiveBrowseDialog; }

// Pass null when the dialog closes, or ActiveBrowseDialog keeps answering the old pointer.
void SetActiveBrowseDialog(CObject* pDialog) { g_pActiveBrowseDialog = pDialog; }
