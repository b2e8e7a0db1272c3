#pragma once
// The file-version word that frames every stored file, and the symbol file:
// the version word and one archived group.

#include "CString.h"
#include "WinTypes.h"

class CArchive;
class CFilename;
class CGroup;

// Reads the 4-byte word raw. When it differs from the expected word the user
// is told both words and the answer is 0; otherwise the word read. A file
// too short for the word raises the archive's end-of-file exception.
DWORD ReadFileVersion(CArchive& ar, DWORD dwExpected);
// Writes the word as 4 raw bytes.
void WriteFileVersion(CArchive& ar, DWORD dwVersion);

// The group stored in a symbol file, owned by the caller; none when the file
// cannot be opened (no message), carries another version word (the version
// message) or holds no readable group ("Could not open symbol file: ...",
// with the path relative to the program folder). The editing view's
// ReadSymbolFile answers with it.
CGroup* ReadSymbolGroup(const CFilename& file);
