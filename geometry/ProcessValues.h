#pragma once
// Values held for the whole program, set once at start-up and afterwards only
// read: the program and artwork folders, the expected file-version word, the
// button colours, the shell flag, and the default printer's device mode with
// the page size that follows from it. They live on this floor so that
// elements and projects can read them; the application object sets them at
// start and answers its own members (CCardApp::GetDefaultPageSize and the
// printer getters and setters) through the functions below.

#include "CDoublePoint.h"
#include "CString.h"

// The file-version word every versioned file carries when nothing else is set.
constexpr DWORD kDefaultFileVersion = 0x80001001;

// The program folder without a trailing backslash (also the current
// directory, so relative paths such as ".\splash.bmp" depend on it).
extern CString g_strProgramDir;
// The artwork folder, lower case, without a trailing backslash.
extern CString g_strArtworkDir;
// The expected file-version word ("FileVersion" of "Settings").
extern DWORD g_dwFileVersion;
// COLOR_BTNFACE, COLOR_BTNSHADOW and COLOR_BTNHIGHLIGHT, read once at start
// and never refreshed; they start with the platform's answers.
extern COLORREF g_clrBtnFace;
extern COLORREF g_clrBtnShadow;
extern COLORREF g_clrBtnHighlight;

// Each stores the folder in the form above: the artwork folder lower-cased,
// one trailing backslash dropped from either.
void SetProgramDir(const CString& strFolder);
void SetArtworkDir(const CString& strFolder);

// g_dwFileVersion := "FileVersion" of "Settings" when it names the word of
// the files this program reads (0x80001001), which it answers; any other
// setting is ignored for that word.
DWORD ReadExpectedFileVersion();

// The new-shell flag: 1 selects the newer shell's behaviour (warped
// headlines, the Shape Text page, kept line breaks in text settings...), 0
// the older one's. The flag itself lives with the settings text helpers of
// the class library, which follow it too.
[[nodiscard]] BOOL IsNewShell();
[[nodiscard]] BOOL IsOldShell();
void SetNewShell(int nNewShell);
// What start-up sets once the settings location is chosen: 1 when the major
// version (the low byte of the platform's version word) is above 3, unless
// "Simulate31" of "Debug" (default 0) asks for the older shell.
[[nodiscard]] int DetermineNewShell(DWORD dwVersion);

// The default printer's device mode, the process-wide copy the next printer
// device context uses. Each getter answers 0 and each setter changes nothing
// when there is no default printer.
short GetPrinterPaperSize();
short GetPrinterTrueTypeOption();
void SetPrinterPaperSize(short nPaperSize);
void SetPrinterOrientation(short nOrientation);
void SetPrinterTrueTypeOption(short nOption);

// 210 by 297 mm in inches when the default printer holds A4 paper (code 9);
// 8.5 by 11 otherwise, also without a printer.
CDoublePoint GetDefaultPageSize();
