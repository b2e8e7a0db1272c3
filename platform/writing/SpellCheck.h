#pragma once
// The spelling engine of the text editor, in the form the editor calls it:
// configure the lexicons, take a session, then check the whole text of an
// edit box or a block of text with the engine's own dialog. The words are
// checked with hunspell against the American English dictionary, which the
// main lexicon "ssceam" stands for.

#include "CString.h"
#include "WinTypes.h"

#include <QString>
#include <vector>

class CWnd;

// Options: words holding a digit, and words in capitals only, pass unchecked.
constexpr unsigned long SSCE_IGNORE_DIGITS_OPT = 0x4000;
constexpr unsigned long SSCE_IGNORE_CAPS_OPT = 0x8000;

void SSCE_SetMainLexPath(LPCSTR lpszFolder);
void SSCE_SetMainLexFiles(LPCSTR lpszFiles);
void SSCE_SetAlwaysSuggest(int bSuggest);
// The one session of the program.
short SSCE_GetSid();
void SSCE_SetOption(short sid, unsigned long nOption, unsigned long nValue);

// Checks every word of the edit box, showing the checking dialog over the
// dialog window for each unknown one; corrections go into the box at once.
void SSCE_CheckCtrlDlg(CWnd* pDialog, CWnd* pEdit, int nReserved);

// Checks the first nLength characters of the buffer the same way. With 0 or
// more (the number of corrections) the buffer holds the corrected text;
// below 0 the user cancelled, or the engine could not check, and the buffer
// is as it was. A correction that would not fit the buffer's nSize bytes is
// not taken.
int SSCE_CheckBlockDlg(CWnd* pDialog, LPSTR pBuffer, int nLength, int nSize);

// The engine itself, for the dialogs and tests: whether a word is known,
// and the suggestions for one that is not. False and nothing suggested when
// the dictionary cannot be read (reported once).
bool AfxSpellWord(const CString& word, bool& bKnown);
std::vector<CString> AfxSpellSuggest(const CString& word);

// The hunspell dictionary (without its .aff/.dic ending) the engine reads;
// empty until it has read one.
[[nodiscard]] QString AfxSpellDictionaryPath();
// Forgets the dictionary read and the run's Ignore All and Change All
// words, so that the next check reads the dictionary again.
void AfxResetSpellEngine();
