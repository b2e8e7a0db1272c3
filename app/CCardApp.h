#pragma once
// The application object: start-up decides where the settings live, tidies
// a few of them, examines the command line, fixes the program and artwork
// folders, registers the one document template and creates the frame, the
// document and the view. Afterwards it serves About, the recent files and
// Print Setup, and maps help requests to the topics that exist.

#include "CGdiObject.h"
#include "CDoublePoint.h"
#include "CWinApp.h"

class CDocTemplate;

// The document argument of a command line; the command line itself is cut
// back to the program path (up to ".exe").
CString ParseCommandLine(CString& commandLine);
// Moves the stored recent files up over the missing and empty ones.
void CompactRecentFileList();
// The command line, the remembered file, the program and artwork folders;
// FALSE ends the program.
BOOL InitEnvironment(CString commandLine);
// The help context passed on for a requested one (0 for the contents).
[[nodiscard]] DWORD MapHelpContext(DWORD dwContext);
// Posts the close message to the main window without waiting.
void QuitApplication();

class CCardApp : public CWinApp {
public:
    CCardApp();
    ~CCardApp() override;

    BOOL InitInstance() override;
    BOOL SaveAllModified() override { return CWinApp::SaveAllModified(); }
    int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt) override
    {
        return CWinApp::DoMessageBox(lpszPrompt, nType, nIDPrompt);
    }
    void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT) override;

    void OnFilePrintSetup();
    void OnAppAbout();
    void OnFileMru1() { OpenRecentFile(0); }
    void OnFileMru2() { OpenRecentFile(1); }
    void OnFileMru3() { OpenRecentFile(2); }
    void OnFileMru4() { OpenRecentFile(3); }
    void OpenRecentFile(int nIndex);
    void ReportMissingRecentFile(const CString& path, int nIndex);

    [[nodiscard]] short GetPrinterPaperSize() const;
    [[nodiscard]] short GetPrinterTrueTypeOption() const;
    void SetPrinterPaperSize(short nSize);
    void SetPrinterOrientation(short nOrientation);
    void SetPrinterTrueTypeOption(short nOption);
    [[nodiscard]] CDoublePoint GetDefaultPageSize() const;

    // The splash wait; tests shorten it.
    DWORD m_dwSplashMilliseconds = 2500;

    int m_bNewShell = -1;
    CBrush m_brLightYellow;
    CDocTemplate* m_pDocTemplate = nullptr;
};

extern CCardApp theApp;

// The light-yellow brush of the in-place text editor.
[[nodiscard]] CBrush* GetLightYellowBrush();
