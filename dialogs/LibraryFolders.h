#pragma once
// The template library's folders as the card rack and the sentiment dialog
// walk them: one folder per library, in it one per occasion, each named by
// the first line of its name.txt.

#include "CString.h"

#include <vector>

// The folders of a folder whose names have no extension, but "." and "..",
// in the order the file system lists them.
[[nodiscard]] std::vector<CString> LibrarySubFolders(const CString& folder);

// Line 1 of the folder's name.txt; FALSE when it cannot be opened.
BOOL ReadDisplayName(const CString& folder, CString& name);
