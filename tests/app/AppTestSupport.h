#pragma once
// Helpers of the application tests: a program folder of the caller's with
// the Windows form of its path, and the settings cleared between tests.

#include "CString.h"
#include "CUiSeam.h"
#include "Profile.h"
#include "TestSupport.h"
#include "WinPath.h"

#include <QDir>
#include <QFile>
#include <QString>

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
