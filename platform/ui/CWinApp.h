#pragma once
// The application object: start-up (InitInstance), the message loop (Run),
// shut-down (ExitInstance), the profile functions over the settings store of
// the core layer, the command line, the document template, the recent-file
// list, message boxes (DoMessageBox) and help requests (WinHelp).

#include "CCmdTarget.h"
#include "CString.h"
#include "CStringArray.h"
#include "WinUser.h"

#include <QStringList>
#include <vector>

class CDocTemplate;
class CDocument;
class CWnd;

// The recent-file list: up to n names, newest first, kept in the section
// "Recent File List" under "File1" to "File<n>".
class CRecentFileList {
public:
    CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize);
    [[nodiscard]] int GetSize() const { return int(m_arrNames.size()); }
    [[nodiscard]] const CString& operator[](int nIndex) const { return m_arrNames[size_t(nIndex)]; }
    void Add(LPCSTR lpszPathName);
    void Remove(int nIndex);
    void ReadList();
    void WriteList();
    // The File menu's recent-file items: "&1 c:\cards\my.crd" and so on in
    // place of the first item; the item stays disabled while the list is empty.
    void UpdateMenu(class CCmdUI* pCmdUI);

    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;

private:
    std::vector<CString> m_arrNames;
};

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // Start-up of the process: the command line in the Windows form, the
    // application name (string 57344 when none was given), the settings
    // location (the initialisation file until SetRegistryKey).
    BOOL AfxWinInit(int argc, char** argv);
    // The whole life of the program: init, InitInstance, Run, ExitInstance.
    int WinMain(int argc, char** argv);

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL SaveAllModified();
    virtual int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    virtual void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT);
    virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
    virtual void AddToRecentFileList(LPCSTR lpszPathName);

    // Settings go to the registry under the company key (our store's
    // <application>.ini under the company folder).
    void SetRegistryKey(LPCSTR lpszRegistryKey);
    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
    void LoadStdProfileSettings(UINT nMaxMRU = 4);

    // Cursors by id (system cursors and the program's own; see CCursorTable.h).
    [[nodiscard]] UINT LoadCursor(UINT nIDResource) const;
    [[nodiscard]] UINT LoadStandardCursor(UINT nIDCursor) const;

    void AddDocTemplate(CDocTemplate* pTemplate);
    [[nodiscard]] CDocTemplate* GetFirstDocTemplate() const { return m_templates.empty() ? nullptr : m_templates.front(); }
    void Enable3dControls() {}

    // Commands of the class library that the program maps.
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    BOOL OnOpenRecentFile(UINT nID);
    void OnFileMru(UINT nID) { OnOpenRecentFile(nID); }
    void OnUpdateRecentFileMenu(class CCmdUI* pCmdUI);
    void OnHelpIndex() { WinHelp(0, HELP_INDEX); }
    void OnHelpUsing() { WinHelp(0, HELP_HELPONHELP); }
    void OnHelp() { WinHelp(0, HELP_CONTEXT); }
    void OnContextHelp() { WinHelp(0, HELP_CONTEXT); }

    LPCSTR m_pszAppName = nullptr;
    LPCSTR m_pszExeName = nullptr;
    LPCSTR m_pszProfileName = nullptr;
    LPCSTR m_pszRegistryKey = nullptr;
    LPCSTR m_pszHelpFilePath = nullptr;
    // The arguments after the program path.
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;
    CRecentFileList* m_pRecentFileList = nullptr;

protected:
    void AfxSetExitCode(int n) { m_nExitCode = n; }

private:
    CString m_strAppName;
    CString m_strExeName;
    CString m_strProfileName;
    CString m_strRegistryKey;
    CString m_strHelpPath;
    std::string m_cmdLine;
    std::vector<CDocTemplate*> m_templates;
    int m_nExitCode = 0;
};

// Module handles: one module holds every resource here.
using HINSTANCE = void*;
[[nodiscard]] HINSTANCE AfxGetInstanceHandle();
[[nodiscard]] HINSTANCE AfxGetResourceHandle();
[[nodiscard]] HINSTANCE AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType);

[[nodiscard]] CWinApp* AfxGetApp();
[[nodiscard]] CWnd* AfxGetMainWnd();
[[nodiscard]] LPCSTR AfxGetAppName();

// The process's command line as the program expects it: its own path in the
// Windows form, ending in ".exe", then the arguments separated by blanks
// (paths among them in the Windows form; a text with a blank is quoted).
[[nodiscard]] LPCSTR GetCommandLine();
void AfxSetCommandLine(int argc, char** argv);
// The same from a program path and arguments, for tests and start-up.
[[nodiscard]] CString AfxBuildCommandLine(const QString& programPath, const QStringList& arguments);

// The message box and beep of every floor, connected to real Qt dialogs
// through the seam. Installed by the application object and at start.
void AfxInstallUiHandlers();
int AfxUiMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp);
// A message box with a caption of its own (null: the application's title),
// as a window's MessageBox shows it.
int AfxCaptionedMessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType);
// A help request: there is no help system here, so it goes to the seam;
// true when a test answered it there.
bool AfxUiHelpRequest(DWORD dwData, UINT nCmd);
// Whether the last help request was shown by a help system (a test's answer).
bool AfxLastHelpShown();
