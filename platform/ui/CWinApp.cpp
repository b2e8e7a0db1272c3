/*
 * Runs the life of a Qt program behind a Windows-style application object. WinMain prepares the
 * command line, name and settings location, lets InitInstance build the main window, then runs the
 * Qt loop until that window is destroyed and ends in ExitInstance. Message boxes and help requests
 * go first to CUiSeam, which may answer them; an unanswered message box becomes a real Qt dialog,
 * an unanswered help request shows nothing. The free functions reach the application through one
 * global pointer, which the constructor sets, so they also cope with there being no application
 * yet.
 */
#include "CWinApp.h"
#include "CCmdUI.h"
#include "CCommonDialogs.h"
#include "CPrintDialog.h"
#include "CCursorTable.h"
#include "CDocTemplate.h"
#include "CMenu.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CUiSeam.h"
#include "CWnd.h"
#include "MessageBox.h"
#include "ModalOwner.h"
#include "Profile.h"
#include "ResourceIds.h"
#include "StringTable.h"
#include "WinPath.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QThread>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {

// Set by the constructor and cleared by the destructor, so it is null during early start-up and
// late shut-down. Callers of AfxGetApp have to allow for that.
CWinApp* g_pApp = nullptr;
// A static inside the function exists from its first use, whatever order the globals are built in.
// GetCommandLine hands out a pointer into this string, which holds only until AfxSetCommandLine
// replaces it.
std::string& CommandLine()
{
    static std::string line;
    return line;
}

QString Quoted(const QString& s) { return s.contains(QLatin1Char(' ')) ? QLatin1Char('"') + s + QLatin1Char('"') : s; }

// A path among the arguments: a Linux absolute path, or a relative one with
// a slash, becomes the Windows form; other arguments stay as given.
QString ArgumentInWindowsForm(const QString& arg)
{
    // A leading slash alone decides this branch. Other arguments only have their slashes turned,
    // so docs/a.crd becomes docs\a.crd.
    if (arg.startsWith(QLatin1Char('/')))
        return AfxLinuxPathToWin(arg).ToQString();
    QString s = arg;
    s.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return s;
}

QMessageBox::Icon IconOf(UINT nType)
{
    switch (nType & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

struct ButtonSpec {
    int id;
    const char* text;
};

// The order matters: RealMessageBox counts the default button by its position in this list. A type
// not named here gets a single OK.
std::vector<ButtonSpec> ButtonsOf(UINT nType)
{
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
    }
}

int RealMessageBox(LPCSTR lpszText, UINT nType, LPCSTR lpszCaption = nullptr)
{
    // Qt cannot make a widget before the application object exists, so the answer is worked out
    // from the type alone.
    if (!qApp)
        return AfxDefaultMessageBoxAnswer(nType);
    QWidget* owner = AfxSafeOwnerWidget(nullptr);
    const CString caption = lpszCaption ? lpszCaption : AfxGetAppName();
    QMessageBox box(IconOf(nType), caption.ToQString(), CString(lpszText).ToQString(),
                    QMessageBox::NoButton, owner);
    const CModalScope modal(&box, owner);
    const auto buttons = ButtonsOf(nType);
    std::vector<QPushButton*> made;
    for (const ButtonSpec& b : buttons)
        made.push_back(box.addButton(QString::fromLatin1(b.text), QMessageBox::AcceptRole));
    // The default button is a number in bits 8 and up: MB_DEFBUTTON2 is 0x100, which gives index
    // 1, the second button. An index past the last button is ignored and the choice is left to Qt.
    const size_t def = size_t((nType & MB_DEFMASK) >> 8);
    if (def < made.size())
        box.setDefaultButton(made[def]);
    // Escape answers Cancel where the box has one, as the platform's does.
    for (size_t i = 0; i < buttons.size(); ++i) {
        // A box with only OK also closes on Escape and answers IDOK. Yes/No and Abort/Retry/Ignore
        // get no escape button here.
        if (buttons[i].id == IDCANCEL || (buttons.size() == 1))
            box.setEscapeButton(made[i]);
    }
    box.exec();
    // All buttons share one role, so the clicked one is found by its pointer, and its place in the
    // list gives the id. If none was clicked, the default answer for the type is returned.
    for (size_t i = 0; i < made.size(); ++i) {
        if (box.clickedButton() == made[i])
            return buttons[i].id;
    }
    return AfxDefaultMessageBoxAnswer(nType);
}

// The value is never the point: its initialiser installs the handlers before main runs, so a
// message box raised before any CWinApp is built already has somewhere to go.
const bool g_handlersInstalled = (AfxInstallUiHandlers(), true);

} // namespace

int AfxUiMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp)
{
    CSeamRequest request;
    request.kind = SeamKind::MessageBox;
    request.text = lpszText;
    request.caption = AfxGetAppName();
    request.type = nType;
    request.helpContext = nIDHelp;
    int answer = 0;
    if (CUiSeam::Answer(request, answer))
        return answer;
    return RealMessageBox(lpszText, nType);
}

// Unlike the installed handler, this does not pass through CWinApp::DoMessageBox, so an override
// there does not see these boxes.
int AfxCaptionedMessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType)
{
    CSeamRequest request;
    request.kind = SeamKind::MessageBox;
    request.text = lpszText;
    request.caption = lpszCaption ? lpszCaption : AfxGetAppName();
    request.type = nType;
    int answer = 0;
    if (CUiSeam::Answer(request, answer))
        return answer;
    return RealMessageBox(lpszText, nType, request.caption);
}

void AfxInstallUiHandlers()
{
    // The application is looked up at each call, not when the handler is installed, so one
    // installation serves before, during and after its life. DoMessageBox is virtual and its base
    // form calls AfxUiMessageBox directly, which keeps the route from looping back here.
    AfxSetMessageBoxHandler([](const CString& text, UINT nType, UINT nIDHelp) {
        if (CWinApp* app = AfxGetApp())
            return app->DoMessageBox(text, nType, nIDHelp);
        return AfxUiMessageBox(text, nType, nIDHelp);
    });
    AfxSetMessageBeepHandler([](UINT) {
        if (qApp)
            QApplication::beep();
    });
}

HINSTANCE AfxGetInstanceHandle()
{
    // Only the address is used, as a handle that is not null and stays the same for the whole run.
    static int module = 0;
    return &module;
}

HINSTANCE AfxGetResourceHandle() { return AfxGetInstanceHandle(); }
HINSTANCE AfxFindResourceHandle(LPCSTR, LPCSTR) { return AfxGetInstanceHandle(); }

UINT CWinApp::LoadCursor(UINT nIDResource) const { return AfxLoadCursorHandle(nIDResource); }
UINT CWinApp::LoadStandardCursor(UINT nIDCursor) const { return AfxIsSystemCursorId(nIDCursor) ? nIDCursor : 0; }

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }

// Never returns null: the application's own name comes first, then the title string, then an empty
// text.
LPCSTR AfxGetAppName()
{
    if (g_pApp && g_pApp->m_pszAppName)
        return g_pApp->m_pszAppName;
    const char* title = AfxFindStringResource(AFX_IDS_APP_TITLE);
    return title ? title : "";
}

// The program path is made absolute before conversion and gets .exe if it lacks it in any case.
// Quoting comes last, so an argument docs/a b.crd ends as "docs\a b.crd" with its quotes.
CString AfxBuildCommandLine(const QString& programPath, const QStringList& arguments)
{
    QString program = AfxLinuxPathToWin(QFileInfo(programPath).absoluteFilePath()).ToQString();
    if (!program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        program += QLatin1String(".exe");
    QString line = Quoted(program);
    for (const QString& arg : arguments)
        line += QLatin1Char(' ') + Quoted(ArgumentInWindowsForm(arg));
    return CString::FromQString(line);
}

void AfxSetCommandLine(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Qt knows the full path of the running program, while argv[0] may be just a bare name; it is
    // used only when Qt has no answer.
    QString program = qApp ? QCoreApplication::applicationFilePath() : QString();
    if (program.isEmpty() && argc > 0)
        program = QString::fromLocal8Bit(argv[0]);
    CommandLine() = AfxBuildCommandLine(program, args).str();
}

LPCSTR GetCommandLine() { return CommandLine().c_str(); }

// CRecentFileList

CRecentFileList::CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat),
      m_arrNames(size_t(nSize > 0 ? nSize : 0))
{
}

// Moves a known name to the front or pushes the oldest one out. With A, B, C, D, adding C finds
// index 2 and gives C, A, B, D; adding E finds nothing, keeps the last index 3 and gives E, A, B,
// C. Names compare without regard to case.
void CRecentFileList::Add(LPCSTR lpszPathName)
{
    if (m_arrNames.empty())
        return;
    // The copy is needed because the caller's pointer may lead into one of the entries that the
    // shift below overwrites.
    const CString name(lpszPathName);
    size_t found = m_arrNames.size() - 1;
    for (size_t i = 0; i < m_arrNames.size(); ++i) {
        if (m_arrNames[i].CompareNoCase(name) == 0) {
            found = i;
            break;
        }
    }
    for (size_t i = found; i > 0; --i)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = name;
}

// Closes the gap so that no empty slot stands before a used one, which UpdateMenu relies on. The
// number of slots, and so GetSize, stays the same.
void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetSize())
        return;
    for (size_t i = size_t(nIndex); i + 1 < m_arrNames.size(); ++i)
        m_arrNames[i] = m_arrNames[i + 1];
    m_arrNames.back().Empty();
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    auto* item = dynamic_cast<CMenuItemCmdUI*>(pCmdUI);
    std::vector<CString> texts;
    for (size_t i = 0; i < m_arrNames.size(); ++i) {
        if (m_arrNames[i].IsEmpty())
            break;
        CString text;
        text.Format("&%d %s", int(i + 1), LPCSTR(AfxDisplayPath(m_arrNames[i])));
        texts.push_back(text);
    }
    if (item) {
        // The range of sixteen ids must match the one the constructor maps to OnFileMru, or some
        // items would have no handler.
        item->ReplaceRun(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 15, texts);
        return;
    }
    pCmdUI->Enable(!texts.empty());
}

void CRecentFileList::ReadList()
{
    for (size_t i = 0; i < m_arrNames.size(); ++i) {
        CString entry;
        entry.Format(m_strEntryFormat, int(i + 1));
        m_arrNames[i] = ::GetProfileString(m_strSectionName, entry, "");
    }
}

// Add and Remove change only the list in memory; this call carries it to the settings. Every slot
// is written, so entries that have become empty are passed on too, as null.
void CRecentFileList::WriteList()
{
    for (size_t i = 0; i < m_arrNames.size(); ++i) {
        CString entry;
        entry.Format(m_strEntryFormat, int(i + 1));
        ::WriteProfileString(m_strSectionName, entry, m_arrNames[i].IsEmpty() ? nullptr : m_arrNames[i].GetString());
    }
}

// CWinApp

CWinApp::CWinApp(LPCSTR lpszAppName)
{
    g_pApp = this;
    AfxInitResources();
    AfxInstallUiHandlers();
    if (lpszAppName) {
        m_strAppName = lpszAppName;
        // The public pointer leads into the private string's buffer. Whoever changes the string
        // must set the pointer again; the other name pointers of this class work the same way.
        m_pszAppName = m_strAppName;
    }
    MapCommand(ID_FILE_NEW, &CWinApp::OnFileNew);
    MapCommand(ID_FILE_OPEN, &CWinApp::OnFileOpen);
    MapCommand(ID_APP_EXIT, &CWinApp::OnAppExit);
    MapCommand(ID_HELP_INDEX, &CWinApp::OnHelpIndex);
    MapCommand(ID_HELP_USING, &CWinApp::OnHelpUsing);
    MapCommand(ID_HELP, &CWinApp::OnHelp);
    MapCommand(ID_CONTEXT_HELP, &CWinApp::OnContextHelp);
    MapCommand(ID_DEFAULT_HELP, &CWinApp::OnHelpIndex);
    MapCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 15, &CWinApp::OnFileMru);
    MapUpdateCommandUI(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(pCmdUI);
    else
        pCmdUI->Enable(FALSE);
}

// The application owns its templates and the recent-file list. The list is not written out here,
// so that must happen earlier.
CWinApp::~CWinApp()
{
    for (CDocTemplate* t : m_templates)
        delete t;
    delete m_pRecentFileList;
    // A later application object may have taken the global pointer over; it must then stay.
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::AfxWinInit(int argc, char** argv)
{
    AfxSetCommandLine(argc, argv);
    m_cmdLine = GetCommandLine();
    // The arguments begin after the program path (quoted or not).
    size_t start = 0;
    // Finds where the arguments start. In c:\x.exe a.crd the first blank is at 8, so the arguments
    // begin at 9; a quoted path ends at its closing quote instead. Without arguments the start is
    // the string's end, so m_lpCmdLine is an empty text, not null.
    if (!m_cmdLine.empty() && m_cmdLine[0] == '"') {
        start = m_cmdLine.find('"', 1);
        start = start == std::string::npos ? m_cmdLine.size() : start + 1;
    } else {
        start = m_cmdLine.find(' ');
        if (start == std::string::npos)
            start = m_cmdLine.size();
    }
    while (start < m_cmdLine.size() && m_cmdLine[start] == ' ')
        ++start;
    // Points into m_cmdLine, which therefore must not change afterwards.
    m_lpCmdLine = m_cmdLine.data() + start;
    if (!m_pszAppName) {
        m_strAppName.LoadString(AFX_IDS_APP_TITLE);
        m_pszAppName = m_strAppName;
    }
    m_strExeName = "vellumore";
    m_pszExeName = m_strExeName;
    // Without SetRegistryKey the settings go to the initialisation file.
    AfxSetProfileAppName(m_pszAppName);
    // This runs before InitInstance, so a SetRegistryKey call there takes over from the
    // initialisation file.
    AfxSetProfileIniFile();
    m_strProfileName = "vellumore.ini";
    m_pszProfileName = m_strProfileName;
    return TRUE;
}

int CWinApp::WinMain(int argc, char** argv)
{
    if (!AfxWinInit(argc, argv))
        return 1;
    if (!InitInstance()) {
        if (m_pMainWnd)
            m_pMainWnd->DestroyWindow();
        return ExitInstance() ? ExitInstance() : 1;
    }
    return Run();
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance()
{
    AfxFlushProfile();
    return m_nExitCode;
}

int CWinApp::Run()
{
    // Without a main window nothing would ever end the loop.
    if (!qApp || !m_pMainWnd || !m_pMainWnd->m_hWnd)
        return ExitInstance();
    // Idle time is the application's own loop's: a modal window's loop
    // (a dialog, the card rack) waits without it, as on the platform.
    QMetaObject::Connection idle;
    // Outside any loop the level is 0, so the loop started below runs at 1 and a dialog's loop
    // inside it at 2. The comparison lets only the first one do idle work.
    const int level = QThread::currentThread()->loopLevel() + 1;
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        idle = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this, level]() {
            if (QThread::currentThread()->loopLevel() == level)
                OnIdle(0);
        });
    // Closing the last visible window must not end the program by itself; only the destruction of
    // the main window does.
    QApplication::setQuitOnLastWindowClosed(false);
    // The loop ends when the main window goes, as the platform's does.
    if (m_pMainWnd && m_pMainWnd->m_hWnd) {
        QObject::connect(m_pMainWnd->m_hWnd, &QObject::destroyed, qApp, []() { QCoreApplication::quit(); });
    }
    const int rc = QApplication::exec();
    // The connection captures this, so it must not outlive the run.
    QObject::disconnect(idle);
    m_nExitCode = rc;
    return ExitInstance();
}

// Refreshes the state of the frame's commands each time the main loop is about to wait. FALSE
// means no more idle work is wanted; Run does not look at the result.
BOOL CWinApp::OnIdle(LONG)
{
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
        frame->OnIdleUpdateCmdUI();
    return FALSE;
}

// Stops at the first template that refuses, so later ones are not asked. With no templates the
// answer is TRUE.
BOOL CWinApp::SaveAllModified()
{
    for (CDocTemplate* t : m_templates) {
        if (!t->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    return AfxUiMessageBox(lpszPrompt, nType, nIDPrompt);
}

void CWinApp::WinHelp(DWORD dwData, UINT nCmd) { AfxUiHelpRequest(dwData, nCmd); }

namespace {
bool g_bLastHelpShown = false;
}

bool AfxUiHelpRequest(DWORD dwData, UINT nCmd)
{
    CSeamRequest request;
    request.kind = SeamKind::Help;
    request.helpContext = dwData;
    request.helpCommand = nCmd;
    int answer = 0;
    g_bLastHelpShown = CUiSeam::Answer(request, answer);
    return g_bLastHelpShown;
}

bool AfxLastHelpShown() { return g_bLastHelpShown; }

CDocument* CWinApp::OpenDocumentFile(LPCSTR lpszFileName)
{
    CDocTemplate* t = GetFirstDocTemplate();
    return t ? t->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::AddToRecentFileList(LPCSTR lpszPathName)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

// The profile name is taken from the application name as it stands now, so the name must be set
// before this call.
void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey;
    m_pszRegistryKey = m_strRegistryKey;
    m_strProfileName = m_pszAppName ? m_pszAppName : "";
    m_pszProfileName = m_strProfileName;
    AfxSetProfileAppName(m_pszProfileName);
    AfxSetRegistryKey(lpszRegistryKey);
}

// The leading :: picks the global functions; without it each of these methods would call itself.
UINT CWinApp::GetProfileInt(LPCSTR s, LPCSTR e, int d) { return ::GetProfileInt(s, e, d); }
CString CWinApp::GetProfileString(LPCSTR s, LPCSTR e, LPCSTR d) { return ::GetProfileString(s, e, d); }
BOOL CWinApp::WriteProfileInt(LPCSTR s, LPCSTR e, int v) { return ::WriteProfileInt(s, e, v); }
BOOL CWinApp::WriteProfileString(LPCSTR s, LPCSTR e, LPCSTR v) { return ::WriteProfileString(s, e, v); }

// Call it after SetRegistryKey, since the names are read at once from the current settings
// location. Any earlier list is dropped, and 0 leaves the program without one. More than sixteen
// names would go beyond the mapped command ids.
void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (nMaxMRU == 0)
        return;
    m_pRecentFileList = new CRecentFileList(0, "Recent File List", "File%d", int(nMaxMRU));
    m_pRecentFileList->ReadList();
}

// Takes ownership: the destructor deletes each entry, so a template must come from new and be
// added only once. The first one added serves New and OpenDocumentFile.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate)
        m_templates.push_back(pTemplate);
}

void CWinApp::OnFileNew()
{
    if (CDocTemplate* t = GetFirstDocTemplate())
        t->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    // The program's view handles Open itself; without one there is nothing
    // to open into.
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog dialog(TRUE);
    dialog.DoModal();
}

void CWinApp::OnAppExit()
{
    // The command comes from inside the frame's own menu or key handling:
    // the close runs from the event loop once that handling is over, so the
    // frame and its menu never go while one of their handlers is running.
    if (m_pMainWnd)
        m_pMainWnd->PostMessage(WM_CLOSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList)
        return FALSE;
    // The id's distance from the first one is the list index: the first id plus 2 opens the third
    // name. An id below the range turns negative and is refused.
    const int index = int(nID - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= m_pRecentFileList->GetSize())
        return FALSE;
    return OpenDocumentFile((*m_pRecentFileList)[index]) != nullptr;
}
