/*
 * Gives each user a writable copy of the installed data and rewrites the command line to point
 * into it. InstalledDataFolder decides whether the editor is installed at all; its result goes to
 * PrepareProgramFolder, which finds the user's folder, fills it, sets the artwork path and puts
 * the new program name before the old arguments. Failures are reported on the error output and the
 * start goes on.
 */
#include "ProgramFolder.h"

#include "Profile.h"
#include "WinPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

constexpr const char* kArtworkFolder = "artwork";

// The part of a command line after the program's name (".exe" and a closing
// quote), arguments with their leading blank.
CString ArgumentsOf(const CString& commandLine)
{
    // The lower-case copy serves the search only, so arguments keep their case: "C:\ed\ed.exe" /p
    // Card gives " /p Card" with its blank. Without ".exe" there are no arguments.
    CString lower = commandLine;
    lower.MakeLower();
    const int found = lower.Find(".exe");
    if (found < 0)
        return CString();
    int end = found + 4;
    if (end < commandLine.GetLength() && commandLine[end] == '"')
        ++end;
    return commandLine.Mid(end);
}

bool CopyMissing(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).path());
    // The temporary file sits in the target's own folder, so the rename stays within one file
    // system.
    const QString temporary = QFileInfo(to).path() + "/." + QFileInfo(to).fileName() + ".copying";
    // QFile::copy refuses an existing target, so a leftover would block this file at each start.
    QFile::remove(temporary); // left by a start that was interrupted
    if (!QFile::copy(from, temporary))
        return false;
    // The copy takes over the source's permissions, which may be read-only.
    QFile::setPermissions(temporary, QFile::permissions(temporary) | QFile::ReadOwner | QFile::WriteOwner);
    // A rename never replaces a file here: one that appeared meanwhile is kept.
    if (QFileInfo::exists(to) || !QFile::rename(temporary, to)) {
        QFile::remove(temporary);
        // A file that appeared meanwhile counts as success, since the folder no longer lacks it.
        return QFileInfo::exists(to);
    }
    return true;
}

} // namespace

QString UserProgramFolder()
{
    const QString named = qEnvironmentVariable("VELLUMORE_PROGRAM_DIR");
    if (!named.isEmpty())
        return QDir::cleanPath(QDir::current().absoluteFilePath(named));
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, whereas a relative folder named by the program's own
    // variable is resolved against the current directory.
    if (data.isEmpty() || !QDir::isAbsolutePath(data))
        data = QDir::homePath() + "/.local/share";
    return QDir::cleanPath(data + "/vellumore");
}

QString InstalledDataFolder()
{
    const QString data = QCoreApplication::applicationDirPath() + "/../share/vellumore";
    // The artwork folder is the sign of an installed layout.
    if (!QFileInfo(data + "/" + kArtworkFolder).isDir())
        return QString();
    return QDir::cleanPath(data);
}

int FillProgramFolder(const QString& installedData, const QString& programFolder)
{
    int failed = 0;
    const QDir source(installedData);
    QDirIterator it(installedData, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString relative = source.relativeFilePath(from);
        // The slash limits the match to the folder: "artwork/a.wmf" is skipped, "artwork.txt" is
        // copied.
        if (relative.startsWith(QLatin1String(kArtworkFolder) + "/"))
            continue;
        const QString to = programFolder + "/" + relative;
        if (QFileInfo::exists(to))
            continue;
        if (!CopyMissing(from, to)) {
            std::fprintf(stderr, "vellumore: cannot copy %s into %s\n", qPrintable(from), qPrintable(to));
            ++failed;
        }
    }
    return failed;
}

CString PrepareProgramFolder(const CString& commandLine, const QString& installedData)
{
    if (installedData.isEmpty())
        return commandLine;
    const QString program = UserProgramFolder();
    if (!QDir().mkpath(program))
        std::fprintf(stderr, "vellumore: cannot make the program folder %s\n", qPrintable(program));
    FillProgramFolder(installedData, program);
    // Written only while empty, so a folder chosen earlier survives later starts.
    if (GetProfileString("Install", "Artwork", "").IsEmpty())
        WriteProfileString("Install", "Artwork", AfxLinuxPathToWin(installedData + "/" + kArtworkFolder));
    CString executable = AfxLinuxPathToWin(program + "/vellumore.exe");
    // Quoted so that a blank in the path does not end the program's name early.
    if (executable.Find(' ') >= 0)
        executable = "\"" + executable + "\"";
    return executable + ArgumentsOf(commandLine);
}
