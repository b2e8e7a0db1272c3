#pragma once
// Helpers of the application tests: a program folder of the caller's with
// the Windows form of its path, and the settings cleared between tests.

#include "CCardApp.h"
#include "CString.h"
#include "CWinApp.h"
#include "CWnd.h"
#include "CUiSeam.h"
#include "Profile.h"
#include "TestSupport.h"
#include "WinPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A fresh folder (its last component spelled as given) in the Windows form.
inline CString MakeProgramFolder(const char* name)
{
    const QString base = QString::fromStdString(MakeTempDir());
    QDir(base).mkpath(QString::fromLatin1(name));
    return AfxLinuxPathToWin(base + "/" + QString::fromLatin1(name));
}

inline void TouchWinPath(const CString& winPath)
{
    const QString path = AfxWinPathToLinux(winPath);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

// Settings the start-up reads, cleared so each test starts from none.
inline void ClearStartupSettings()
{
    for (const char* key : {"CurrentFile", "NavX", "NavY", "RulerOn", "FileVersion"})
        WriteProfileString("Settings", key, nullptr);
    for (const char* key : {"SaveFileName", "Help", "Simulate31", "ShowSplash"})
        WriteProfileString("Debug", key, nullptr);
    WriteProfileString("Install", "Artwork", nullptr);
    for (int i = 1; i <= 4; ++i) {
        CString key;
        key.Format("File%d", i);
        WriteProfileString("Recent File List", key, nullptr);
    }
    for (const char* key : {"Rect", "icon", "max", "status"})
        WriteProfileString("Window Size", key, nullptr);
}

// Starts the program as its start-up does (once a process): settings
// cleared, no splash, a program folder of the test's, the file given (none
// when null) on the command line. The answers for what the start asks are
// queued by queueAnswers, after the seam is reset; the frame is shown and
// the first paint done. FALSE when the start itself failed.
inline bool StartProgram(const char* file, const std::function<void()>& queueAnswers)
{
    ClearStartupSettings();
    WriteProfileInt("Debug", "ShowSplash", 0);
    const CString program = MakeProgramFolder("Vellumore");
    QByteArray arg0 = AfxWinPathToLinux(program + "\\vellumore").toLocal8Bit();
    QByteArray arg1 = file ? QByteArray(file) : QByteArray();
    char* argv[] = {arg0.data(), arg1.data()};
    AfxSetCommandLine(file ? 2 : 1, argv);
    CUiSeam::Reset();
    queueAnswers();
    if (!theApp.InitInstance() || theApp.m_pMainWnd == nullptr)
        return false;
    // The start sets it; the pictures the panels list are not installed here.
    WriteProfileInt("Preference", "WarnMissingClipart", 0);
    QWidget* frame = theApp.m_pMainWnd->m_hWnd;
    frame->show();
    frame->activateWindow();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    return true;
}

// Runs one disabled test of this executable in a child process (offscreen,
// settings of its own) with the variables given; its exit code and output.
struct ChildRun {
    int exitCode = -1;
    std::string output;
    [[nodiscard]] bool Passed() const
    {
        return exitCode == 0 && output.find("[  PASSED  ] 1 test") != std::string::npos;
    }
};

inline ChildRun RunChildTest(const char* test, const std::vector<std::pair<QString, QString>>& variables)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : variables)
        env.insert(name, value);
    env.remove("VELLUMORE_CONFIG_DIR");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + test, "--gtest_also_run_disabled_tests"});
    ChildRun run;
    if (!child.waitForStarted(-1) || !child.waitForFinished(-1))
        return run;
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    run.output = QString::fromLocal8Bit(child.readAll()).toStdString();
    return run;
}
