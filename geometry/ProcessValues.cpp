/*
 * Stores the program-wide values and wraps access to the default printer's device mode. The
 * printer functions fetch the mode on each call instead of caching it, so a getter sees what an
 * earlier setter stored. The shell flag is passed through to the library that holds it.
 */
#include "ProcessValues.h"

#include "DefaultPrinter.h"
#include "Profile.h"

CString g_strProgramDir;
CString g_strArtworkDir;
DWORD g_dwFileVersion = kDefaultFileVersion;
COLORREF g_clrBtnFace = 0xC0C0C0;
COLORREF g_clrBtnShadow = 0x808080;
COLORREF g_clrBtnHighlight = 0xFFFFFF;

namespace {
constexpr short kPaperA4 = 9;

CString WithoutTrailingBackslash(CString folder)
{
    const int n = folder.GetLength();
    // The length test comes first so that an empty folder is not indexed at -1.
    if (n > 0 && folder[n - 1] == '\\')
        return folder.Left(n - 1);
    return folder;
}

// Changes one field by reading the whole device mode, letting the callback edit the copy and
// storing it back, so the other fields keep their values.
template <class Change>
void ChangeDevMode(Change change)
{
    DEVMODE devMode;
    if (!GetDefaultPrinterDevMode(&devMode))
        return;
    change(devMode);
    SetDefaultPrinterDevMode(devMode);
}
}

void SetProgramDir(const CString& strFolder)
{
    g_strProgramDir = WithoutTrailingBackslash(strFolder);
}

void SetArtworkDir(const CString& strFolder)
{
    g_strArtworkDir = WithoutTrailingBackslash(strFolder);
    g_strArtworkDir.MakeLower();
}

// The default word has its top bit set and is negative as an int; the cast back to DWORD restores
// the same bits before the comparison.
DWORD ReadExpectedFileVersion()
{
    // Files of one version only can be read: a setting naming another
    // (a hand-edited or damaged settings file) would have every file saved
    // afterwards carry a word no run reads back, and is ignored.
    const DWORD setting = DWORD(GetProfileInt("Settings", "FileVersion", int(kDefaultFileVersion)));
    g_dwFileVersion = setting == kDefaultFileVersion ? setting : kDefaultFileVersion;
    return g_dwFileVersion;
}

BOOL IsNewShell()
{
    return AfxIsNewShell();
}

BOOL IsOldShell()
{
    return !AfxIsNewShell();
}

void SetNewShell(int nNewShell)
{
    AfxSetNewShell(nNewShell);
}

int DetermineNewShell(DWORD dwVersion)
{
    // A version word of 0x0A03 has low byte 3 and gives 0 whatever the setting; 0x0004 has low
    // byte 4, so Simulate31 decides.
    const BYTE major = BYTE(dwVersion & 0xFF);
    if (major <= 3)
        return 0;
    return GetProfileInt("Debug", "Simulate31", 0) != 0 ? 0 : 1;
}

short GetPrinterPaperSize()
{
    DEVMODE devMode;
    if (!GetDefaultPrinterDevMode(&devMode))
        return 0;
    return devMode.dmPaperSize;
}

short GetPrinterTrueTypeOption()
{
    DEVMODE devMode;
    if (!GetDefaultPrinterDevMode(&devMode))
        return 0;
    return devMode.dmTTOption;
}

void SetPrinterPaperSize(short nPaperSize)
{
    ChangeDevMode([nPaperSize](DEVMODE& dm) { dm.dmPaperSize = nPaperSize; });
}

void SetPrinterOrientation(short nOrientation)
{
    ChangeDevMode([nOrientation](DEVMODE& dm) { dm.dmOrientation = nOrientation; });
}

void SetPrinterTrueTypeOption(short nOption)
{
    ChangeDevMode([nOption](DEVMODE& dm) { dm.dmTTOption = nOption; });
}

CDoublePoint GetDefaultPageSize()
{
    // Without a printer the paper size is 0, which is not A4 and so falls through to 8.5 by 11.
    // The A4 figures are 210 / 25.4 and 297 / 25.4.
    if (GetPrinterPaperSize() == kPaperA4)
        return CDoublePoint(8.267716535433072, 11.692913385826772);
    return CDoublePoint(8.5, 11.0);
}
