#pragma once
// Helpers of the project files: opening a file object, and copying a
// project's personal-information field texts into a settings section.
// ReadFileVersion and WriteFileVersion, which frame every stored file, live
// with the symbol files (SymbolFile.h).

#include "CString.h"
#include "SymbolFile.h"
#include "WinTypes.h"

class CFile;
class CFileException;
class CProject;

// A new file object opened with the flags, or none (the object deleted
// again) when the open fails. Opening with modeCreate replaces the file only
// when the object is closed, so a failed write leaves the old file.
CFile* OpenFile(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError);

// The nine keys CopyFieldsToSection resets, in their order.
extern const char* const kPersonalFieldKeys[9];

// Each personal key of the section ends with the text of the first element,
// in page and walk order, bound to it with a non-empty text; the project is
// left on the page it was on.
void CopyFieldsToSection(CProject* pProject, const CString& strSection);

// The section comes to hold the project's own field texts and nothing else:
// it is emptied, then every page stores its bound texts, the current page
// last (so where two pages bind one key the page shown wins). No page
// changes, so no text of the project changes.
void HoldOwnFieldTexts(CProject* pProject, const CString& strSection);
