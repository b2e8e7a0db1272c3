#pragma once
// The thesaurus the text editor asks for synonyms and antonyms, in the form
// the editor calls it: a session, a thesaurus opened in it, and meaning
// categories and words handed over as zero-terminated texts in the caller's
// buffers.
//
// The words come from the English thesaurus of MyThes. Each meaning of a
// word is one category, named "<first term>.<part of speech>.<number>"
// ("glad.adj.3", blanks of the term as '-'), at most 31 bytes; its words are
// the meaning's terms, and its opposite category, named the same way after
// its first antonym, holds the meaning's antonyms. A name stays valid for the
// rest of the run.

#include "WinTypes.h"

#include <QString>

using THESHANDLE = short;

// Answers a new session (never 0).
THESHANDLE ThesDB_OpenSession();
// Opens the thesaurus for a session. The path names the program's thesaurus
// file; the MyThes data beside it, or the system's English thesaurus, is
// read (once per run). A missing thesaurus is reported; the answer is then
// 0 and every look-up finds nothing.
THESHANDLE ThesDB_OpenThesaurus(THESHANDLE session, LPCSTR lpszPath);
// 1 with the word's first category in the buffer, 0 when it has none. The
// word is looked up as typed, then in lower case.
short ThesDB_GetFirstCategory(THESHANDLE session, LPCSTR lpszWord, LPSTR pBuffer, int nSize);
// 1 with the next category of the word last asked for, 0 after the last.
short ThesDB_GetNextCategory(THESHANDLE session, LPSTR pBuffer, int nSize);
// 1 with the category's opposite in the buffer, 0 when it has none.
short ThesDB_GetCategoryAntonym(THESHANDLE session, LPCSTR lpszCategory, LPSTR pBuffer, int nSize);
// 1 with the category's first word, 0 when it has none (or is unknown).
short ThesDB_GetFirstSynonym(THESHANDLE session, LPCSTR lpszCategory, LPSTR pBuffer, int nSize);
// 1 with the next word of the category last asked for, 0 after the last.
short ThesDB_GetNextSynonym(THESHANDLE session, LPSTR pBuffer, int nSize);
void ThesDB_CloseThesaurus(THESHANDLE session, THESHANDLE thesaurus);
void ThesDB_CloseSession(THESHANDLE session);

// The MyThes index and data the thesaurus reads; empty until opened. For
// tests: another pair (a small fixture) is read from the next open on.
[[nodiscard]] QString AfxThesaurusDataPath();
void AfxSetThesaurusData(const QString& idxPath, const QString& datPath);
