#pragma once
// One run of a file dialog as the browse helpers ask for it, in a form that
// needs neither the file-name header nor the common dialogs' header.

#include "CString.h"

class CObject;

struct CFileDialogArgs {
    BOOL bOpen = TRUE;
    CString strDefExt;
    CString strFileText;
    DWORD dwFlags = 0;
    CString strFilter;
    CString strTitle;
    BOOL bPreview = FALSE;
    CString strPreviewName;
    BOOL bClipart = FALSE;
};

BOOL RunProgramFileDialog(const CFileDialogArgs& args, CString& chosenPath);

// A filter with an entry in front that takes every picture pattern it names
// (all but "every file"); the filter itself when it names none.
[[nodiscard]] CString PicturesFirst(const CString& filter);

// Connects the browse helpers of the elements to these dialogs.
void InstallFileDialogRunner();

// The file-name services the dialogs use (beside CFilename, whose header
// cannot share a source file with the common dialogs' flags).
[[nodiscard]] CString AbsoluteFilePath(const CString& path);
[[nodiscard]] BOOL IsFolderPath(const CString& path);
// The clip-art file dialog shown now, or none (g_pActiveBrowseDialog of the elements).
[[nodiscard]] CObject* ActiveBrowseDialog();
void SetActiveBrowseDialog(CObject* pDialog);

// The file a preview dialog shows now (empty when none), and a selection made
// in it as the user's click would make it.
[[nodiscard]] CString PreviewedFile(CObject* pDialog);
void SelectInFileDialog(CObject* pDialog, const CString& path);
