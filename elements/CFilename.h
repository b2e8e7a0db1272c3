#pragma once
// A file path held absolute, with its parts taken apart on demand, and the
// helpers that let the user choose one file in the file dialog.

#include "CObject.h"
#include "CString.h"
#include "CommDlgFlags.h"
#include "WinTypes.h"

class CArchive;

class CFilename : public CObject {
    DECLARE_SERIAL(CFilename)
public:
    CFilename() = default;
    CFilename(const CFilename& other);
    CFilename(const CString& text);
    CFilename& operator=(const CFilename& other);
    CFilename& operator=(const CString& text);

    [[nodiscard]] CString GetPath() const { return m_strPath; }
    [[nodiscard]] CString GetFileName() const;
    [[nodiscard]] CString GetTitle() const;
    [[nodiscard]] CString GetExtension() const;
    [[nodiscard]] CString GetDirectory() const;
    [[nodiscard]] CString GetRelativePath(const CString& baseFolder) const;
    [[nodiscard]] BOOL IsDirectory() const;
    void MakeAbsolute();

    void Serialize(CArchive& ar) override;

    CString m_strPath;
};

// What a browse helper asks of the file dialog. Filled by the caller on its
// stack, one field at a time.
struct CFileBrowseInfo {
    BOOL bOpen = TRUE;
    CString strDefExt;
    CString strFilter;
    CString strTitle;
    CString strInitialDir;
};

// One run of the file dialog as the browse helpers build it. The dialog
// itself belongs to the user interface, which sits above the elements, so it
// is reached through a runner that the shell installs.
struct CFileDialogRequest {
    BOOL bOpen = TRUE;
    CString strDefExt;
    CString strFileText;  // the initial file text
    DWORD dwFlags = 0;
    CString strFilter;
    CString strTitle;
    // Set for the clip-art browse in new-shell mode: the dialog shows a
    // preview of strPreviewName and of every file selected in it.
    BOOL bPreview = FALSE;
    CString strPreviewName;
    // Set for the clip-art browse: while the dialog is up the runner
    // publishes it in g_pActiveBrowseDialog, where the preview hook finds it.
    BOOL bClipart = FALSE;
};

// Runs the dialog modally in the current directory; answers TRUE on OK with
// the chosen path (Windows form) in chosenPath, FALSE on Cancel.
using FileDialogRunner = BOOL (*)(const CFileDialogRequest& request, CString& chosenPath);

// Installs the runner (NULL removes it); answers the previous one. Without a
// runner every browse answers as cancelled.
FileDialogRunner SetFileDialogRunner(FileDialogRunner runner);

// The file dialog that BrowseForClipart is showing, NULL otherwise.
extern CObject* g_pActiveBrowseDialog;

// The process's current directory in the Windows form, and setting it (FALSE
// when the folder cannot be made current). The browse helpers change it for
// the time of their dialog.
CString GetCurrentDirectoryPath();
BOOL SetCurrentDirectoryPath(const CString& folder);

BOOL BrowseForFile(CFileBrowseInfo& info, CFilename& name);
BOOL BrowseForClipart(CFileBrowseInfo& info, CFilename& name);
