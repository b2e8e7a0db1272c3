/*
 * Brings the program from its command line to an open main window, then answers commands and help
 * requests. InitInstance fixes where the settings live before it reads any, tidies the stored
 * recent files before loading them, and lets InitEnvironment settle the document and folders; a
 * FALSE there ends the start before a window exists. The profile settings carry state between
 * these steps: the document named on the command line travels on as Settings/CurrentFile. Later
 * commands work through g_pMainView and do nothing to the view when there is none.
 */
#include "CCardApp.h"

#include "CCursorTable.h"
#include "CDocTemplate.h"
#include "CFile.h"
#include "CFilename.h"
#include "CFrameWnd.h"
#include "CMainDoc.h"
#include "CMainFrame.h"
#include "CMainView.h"
#include "CSplashDlg.h"
#include "DrawUtil.h"
#include "FileDialogRequest.h"
#include "HeadlinePresets.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "ProgramFolder.h"
#include "Profile.h"
#include "ProjectTypeTable.h"
#include "ResourceIds.h"
#include "WinFile.h"
#include "WinPath.h"
#include "WinSys.h"

#include <QApplication>

// Built before the program's entry point runs, so its constructor only maps commands and whatever
// needs settings waits for InitInstance.
CCardApp theApp;

namespace {

// The name goes through CFilename first, so the test sees the same form of the path as the code
// that opens the file.
BOOL PathExists(const CString& path)
{
    CFileStatus status;
    return CFile::GetStatus(CFilename(path).GetPath(), status);
}

// One row of the help table: the context a caller asks for and the topic handed to the help system
// in its place.
struct HelpMapping {
    DWORD requested;
    DWORD passed;
};

// Several contexts may share one topic: 0x200BC, 0x200BE and 0x200C2 all lead to 0x200C0. A new
// context needs a row here, or MapHelpContext turns it into 0.
constexpr HelpMapping kHelpMap[] = {
    {0x200BC, 0x200C0}, {0x200BE, 0x200C0}, {0x200C0, 0x200C0}, {0x200C2, 0x200C0},
    {0x2014F, 0x2014F}, {0x20150, 0x2014F}, {0x20117, 0x20117}, {0x2013A, 0x2013A},
    {0x2013B, 0x2013B}, {0x2013D, 0x2013D}, {0x20142, 0x20142}, {0x20157, 0x20157},
    {0x22222, 0x22222},
};

// The artwork must be reachable under its folder.
BOOL ArtworkReachable() { return PathExists(g_strArtworkDir + "\\backgrnd\\an2.jpg"); }

} // namespace

// Expects the quotes to be gone already. Given "C:\Cards\Card.exe My.crd" it returns "my.crd" and
// leaves "C:\Cards\Card.exe" in commandLine. Without ".exe" the result is empty and commandLine
// loses just its leading blanks.
CString ParseCommandLine(CString& commandLine)
{
    while (!commandLine.IsEmpty() && commandLine[0] == ' ')
        commandLine = commandLine.Mid(1);
    CString lower = commandLine;
    lower.MakeLower();
    const int found = lower.Find(".exe");
    if (found < 0)
        return CString();
    // The four characters of ".exe" stay with the program path; Mid(p + 1) then skips the one
    // separator behind them.
    const int p = found + 4;
    CString argument;
    if (lower.GetLength() > p)
        argument = lower.Mid(p + 1);
    commandLine = commandLine.Left(p);
    return argument;
}

void CompactRecentFileList()
{
    // The write position w never passes the read position i, so no entry is overwritten before it
    // is read. With File1 missing, File3 empty and the others present, File2 moves to File1 and
    // File4 to File2.
    int w = 1;
    for (int i = 1; i <= 4; ++i) {
        CString key;
        key.Format("File%d", i);
        const CString text = GetProfileString("Recent File List", key, "");
        // Cleared before the test, so a dropped entry leaves no stale copy; a kept one is written
        // back, perhaps to this same key.
        WriteProfileString("Recent File List", key, "");
        if (text.IsEmpty() || !PathExists(text))
            continue;
        key.Format("File%d", w++);
        WriteProfileString("Recent File List", key, text);
    }
}

BOOL InitEnvironment(CString commandLine)
{
    if (!commandLine.IsEmpty() && commandLine[0] == '"')
        commandLine = commandLine.Mid(1);
    // ParseCommandLine counts one character between ".exe" and the argument, so a closing quote
    // left there would shift the result.
    while (commandLine.Find('"') >= 0)
        ReplaceFirst(commandLine, "\"", "");

    const CString remembered = GetProfileString("Settings", "CurrentFile", "");
    if (!remembered.IsEmpty() && !PathExists(remembered)) {
        CString message;
        message.Format(IDS_LAST_FILE_MISSING, LPCSTR(AfxDisplayPath(CFilename(remembered).GetPath())), "");
        AfxMessageBox(message, MB_OK);
        WriteProfileString("Settings", "CurrentFile", "");
    }
    // Unless the debug setting asks to keep it, the remembered name is forgotten at each start.
    // This must come before the command line's document is stored under the same key.
    if (GetProfileInt("Debug", "SaveFileName", 0) == 0)
        WriteProfileString("Settings", "CurrentFile", "");

    CString document = ParseCommandLine(commandLine);
    // A name given relative to the folder the program was started from
    // means a file there: it is made absolute before the program folder
    // becomes the current directory.
    if (!document.IsEmpty() && document.Find(':') < 0 && document[0] != '\\') {
        // With "C:\Work" as current directory, "my.crd" becomes "c:\work\my.crd". A drive root
        // already ends in a backslash and gets no second one.
        CString absolute = GetCurrentDirectoryPath();
        if (absolute.IsEmpty() || absolute[absolute.GetLength() - 1] != '\\')
            absolute += '\\';
        absolute += document;
        absolute.MakeLower();
        document = absolute;
    }
    if (!document.IsEmpty()) {
        if (!IsProjectFileName(CFilename(document).GetPath())) {
            CString message;
            message.Format(IDS_NOT_A_DATA_FILE, LPCSTR(AfxDisplayPath(document)), "");
            AfxMessageBox(message, MB_ICONEXCLAMATION);
            return FALSE;
        }
        WriteProfileString("Settings", "CurrentFile", document);
    }

    // commandLine now holds just the program path, so cutting at the last backslash turns
    // "C:\Cards\Card.exe" into "C:\Cards".
    const int slash = commandLine.ReverseFind('\\');
    if (slash >= 0)
        commandLine = commandLine.Left(slash);
    SetProgramDir(commandLine);
    SetCurrentDirectory(g_strProgramDir);

    CString artwork = GetProfileString("Install", "Artwork", g_strProgramDir);
    // ArtworkReachable adds its own leading backslash, so a trailing one is taken off here.
    if (!artwork.IsEmpty() && artwork[artwork.GetLength() - 1] == '\\')
        artwork = artwork.Left(artwork.GetLength() - 1);
    // A path without a drive is reported but still used.
    if (artwork.Find(':') < 0)
        AfxMessageBox("Warning: Registry entry Install:Artwork must contian a drive specifier.", MB_OK);
    SetArtworkDir(artwork);

    // Folders compare without regard to case, as the file system the program
    // was written for does: a program folder with capitals is the same folder
    // as its lower-case artwork default, and must not ask for the CD.
    if (g_strArtworkDir.CompareNoCase(g_strProgramDir) != 0) {
        while (!ArtworkReachable()) {
            CString title;
            title.LoadString(AFX_IDS_APP_TITLE);
            CString message;
            message.Format("Please insert the %s CD into your CD-ROM drive.\nPress OK to continue, CANCEL to quit the "
                           "program.",
                           LPCSTR(title));
            if (AfxMessageBox(message, MB_OKCANCEL) == IDCANCEL)
                return FALSE;
        }
    }
    return TRUE;
}

// A context missing from the table gives 0, which WinHelp passes on like a mapped one.
DWORD MapHelpContext(DWORD dwContext)
{
    for (const HelpMapping& m : kHelpMap) {
        if (m.requested == dwContext)
            return m.passed;
    }
    return 0;
}

void QuitApplication()
{
    // The message reaches the frame's OnClose, where the user may still cancel, so a caller cannot
    // count on the program ending.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_CLOSE);
}

CBrush* GetLightYellowBrush()
{
    // Made by the start-up; a view that paints before it (or without it)
    // gets the same colour.
    if (theApp.m_brLightYellow.GetSafeHandle() == nullptr)
        theApp.m_brLightYellow.CreateSolidBrush(RGB(255, 255, 192));
    // The brush stays a member of theApp; callers borrow it and must not delete it.
    return &theApp.m_brLightYellow;
}

CCardApp::CCardApp()
{
    // New and Open use the class library's handlers; the rest are answered by this class. The four
    // recent-file commands end in OpenRecentFile with the indexes 0 to 3.
    MapCommand(ID_FILE_NEW, &CWinApp::OnFileNew);
    MapCommand(ID_FILE_OPEN, &CWinApp::OnFileOpen);
    MapCommand(ID_FILE_PRINT_SETUP, &CCardApp::OnFilePrintSetup);
    MapCommand(ID_FILE_MRU_FILE1, &CCardApp::OnFileMru1);
    MapCommand(ID_FILE_MRU_FILE2, &CCardApp::OnFileMru2);
    MapCommand(ID_FILE_MRU_FILE3, &CCardApp::OnFileMru3);
    MapCommand(ID_FILE_MRU_FILE4, &CCardApp::OnFileMru4);
    MapCommand(ID_APP_ABOUT, &CCardApp::OnAppAbout);
}

CCardApp::~CCardApp() = default;

BOOL CCardApp::InitInstance()
{
    Enable3dControls();
    InstallFileDialogRunner();
    // GetLightYellowBrush may have made the brush already, so that one is released before a new
    // one is attached.
    m_brLightYellow.DeleteObject();
    m_brLightYellow.CreateSolidBrush(RGB(255, 255, 192));
    // The low byte of GetVersion is the major Windows version: 3 means the old shell, 4 and above
    // the new one.
    m_bNewShell = (GetVersion() & 0xFF) > 3 ? 1 : 0;
    if (m_bNewShell)
        SetRegistryKey("Ostrel Software");
    // SetBarState reads a NavX of 0 as no stored place, so each run starts with the navigator at
    // its computed position.
    WriteProfileInt("Settings", "NavY", 0);
    WriteProfileInt("Settings", "NavX", 0);
    WriteProfileInt("Preference", "WarnMissingClipart", 1);
    ReadExpectedFileVersion();
    // Simulating the old shell comes after SetRegistryKey, so it changes the shell flag without
    // moving the settings elsewhere.
    if (GetProfileInt("Debug", "Simulate31", 0) != 0)
        m_bNewShell = 0;
    SetNewShell(m_bNewShell);
    BuildCursorTable();
    // Has to run before LoadStdProfileSettings, which reads these entries into the recent file
    // list.
    CompactRecentFileList();
    WriteDefaultHeadlinePresets();
    LoadStdProfileSettings(4);
    if (!InitEnvironment(PrepareProgramFolder(GetCommandLine(), InstalledDataFolder())))
        return FALSE;
    g_clrBtnFace = GetSysColor(COLOR_BTNFACE);
    g_clrBtnShadow = GetSysColor(COLOR_BTNSHADOW);
    g_clrBtnHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);

    m_pDocTemplate = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CMainDoc), RUNTIME_CLASS(CMainFrame),
                                            RUNTIME_CLASS(CMainView));
    AddDocTemplate(m_pDocTemplate);

    if (GetProfileInt("Debug", "ShowSplash", 1) != 0) {
        CSplashDlg splash;
        if (splash.Create(nullptr)) {
            splash.ShowWindow(SW_SHOW);
            // The wait below handles no messages, so the splash must be painted at once or it
            // would stay blank.
            splash.UpdateWindow();
            const DWORD start = GetTickCount();
            // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to
            // 0x00000100 it gives 0x200, or 512 milliseconds.
            while (DWORD(GetTickCount() - start) < m_dwSplashMilliseconds)
                Sleep(10);
            splash.DestroyWindow();
        }
    }
    OnFileNew();
    return m_pMainWnd != nullptr;
}

// The second argument is not used: requests go on as HELP_CONTEXT. Debug/Help set to a nonzero
// value shows the requested context in a message first, and the value 2 shows it without opening
// help.
void CCardApp::WinHelp(DWORD dwData, UINT)
{
    const int debugHelp = int(GetProfileInt("Debug", "Help", 0));
    CString text;
    if (debugHelp)
        text.Format("help context: 0x%08x(%d)", unsigned(dwData), int(dwData));
    const DWORD mapped = MapHelpContext(dwData);
    if (debugHelp && mapped == 0)
        text += " Converted to 0x0";
    if (debugHelp)
        AfxMessageBox(text, MB_OK);
    if (debugHelp != 2)
        CWinApp::WinHelp(mapped, HELP_CONTEXT);
}

void CCardApp::OnFilePrintSetup()
{
    // The printer's device context goes while its settings change; the
    // view opens the printer again afterwards.
    if (g_pMainView && g_pMainView->GetDrawDC()) {
        CDC* printer = g_pMainView->GetDrawDC();
        // The view lets go of the device context before it is deleted, so it never holds a
        // dangling pointer.
        g_pMainView->SetDrawDC(nullptr, -1, -1);
        delete printer;
    }
    if (g_pMainView)
        g_pMainView->ClosePrintDialog();
    CWinApp::OnFilePrintSetup();
    if (g_pMainView)
        g_pMainView->ReopenPrinter();
}

void CCardApp::OnAppAbout()
{
    // Without a view nothing happens.
    if (g_pMainView)
        g_pMainView->ShowAboutBox(0, 1);
}

// nIndex counts from 0, and one outside the list is ignored. The page is zoomed to fit only when
// the view reports that the file was opened.
void CCardApp::OpenRecentFile(int nIndex)
{
    if (!m_pRecentFileList || nIndex < 0 || nIndex >= m_pRecentFileList->GetSize())
        return;
    const CFilename file((*m_pRecentFileList)[nIndex]);
    if (PathExists(file.GetPath())) {
        if (g_pMainView && g_pMainView->OpenProjectFile(file))
            g_pMainView->OnZoomFitTo();
        return;
    }
    ReportMissingRecentFile(file.GetPath(), nIndex);
}

void CCardApp::ReportMissingRecentFile(const CString& path, int)
{
    CString message;
    message.Format(IDS_RECENT_FILE_MISSING, LPCSTR(AfxDisplayPath(path)));
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    // The entry goes because its path no longer exists, not because of its index. The stored list
    // must be compacted before ReadList, which reloads the menu's copy from it.
    CompactRecentFileList();
    // The File menu drops the missing file at once.
    if (m_pRecentFileList)
        m_pRecentFileList->ReadList();
}

// The leading :: in these forwarders picks the global function; without it each member would call
// itself without end.
short CCardApp::GetPrinterPaperSize() const { return ::GetPrinterPaperSize(); }
short CCardApp::GetPrinterTrueTypeOption() const { return ::GetPrinterTrueTypeOption(); }
void CCardApp::SetPrinterPaperSize(short nSize) { ::SetPrinterPaperSize(nSize); }
void CCardApp::SetPrinterOrientation(short nOrientation) { ::SetPrinterOrientation(nOrientation); }
void CCardApp::SetPrinterTrueTypeOption(short nOption) { ::SetPrinterTrueTypeOption(nOption); }
CDoublePoint CCardApp::GetDefaultPageSize() const { return ::GetDefaultPageSize(); }
