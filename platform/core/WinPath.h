#pragma once
// Inside the program every path has the Windows form it was written for: the
// drive "c:" is the root of the Linux file system and '\' separates folders
// (c:\home\ann\cards\birthday.crd). These functions convert at the edge,
// where a path meets the disk, a Qt dialog or the command line.

#include "CString.h"

#include <QString>

// The Linux form of a Windows-form path, without looking at the disk.
// '/' is accepted as a separator too; a path without a drive or leading '\'
// is relative to the current directory; "." and ".." are resolved. Another
// drive than c: has no Linux counterpart and gives an empty string.
QString AfxWinPathToLinux(LPCSTR lpszWinPath);

// The Linux file a Windows-form path reaches: as AfxWinPathToLinux, and then
// each component that does not exist exactly is matched on disk without
// regard to case (the first match in name order). From the first component
// that matches nothing, the rest is kept as given (a file to be created).
QString AfxResolveWinPath(LPCSTR lpszWinPath);

// The Windows form of a Linux path (made absolute against the current
// directory): "c:" and backslashes; characters code page 1252 lacks become '?'.
CString AfxLinuxPathToWin(const QString& linuxPath);

// Case-insensitive lookup of one name in a Linux folder (the first match in
// name order); empty when absent. The names of the folders last read are
// kept while a folder's modification time stays and the name found is still
// there; a name not found reads the folder again.
QString AfxFindNameNoCase(const QString& linuxFolder, const QString& name);
// Drops the folder names kept by AfxFindNameNoCase.
void AfxForgetFolderListings();

// The form a path is shown to the user in (messages, titles, dialogs): the
// Linux file it reaches, each name as found on disk without regard to case,
// with the home folder written "~". A relative path is taken against the
// current directory, which is the program folder once the program runs.
// The stored form (in files and settings) is never this one.
CString AfxDisplayPath(LPCSTR lpszWinPath);
