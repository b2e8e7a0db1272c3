#pragma once
// What the three writing tools share: finding their data files, telling the
// user which one is missing, and moving text between the code page the
// program keeps and the UTF-8 the engines' data is written in.

#include "CString.h"

#include <QString>
#include <string>

// The first of the candidate Linux paths that names a readable file, or an
// empty string.
QString AfxFirstReadableFile(std::initializer_list<QString> candidates);

// Tells the user, in a box captioned "Error", that a writing tool cannot
// work without that file (missing, unreadable or not of its kind). Shown once per file and run: a tool used again
// stays quiet rather than repeating the box on every click.
void AfxReportMissingWritingData(const QString& linuxPath);

// UTF-8 to code page 1252. False when a character has no place in the code
// page (the text is then not usable by the program).
bool AfxUtf8ToCp1252(const std::string& utf8, CString& out);
std::string AfxCp1252ToUtf8(const CString& text);

// Copies text into a caller's buffer of nSize bytes with its terminating
// zero. False, and nothing written but an empty text, when it does not fit.
bool AfxCopyToBuffer(const CString& text, char* pBuffer, int nSize);
