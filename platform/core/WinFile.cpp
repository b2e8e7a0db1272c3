/*
 * Answers Windows-style file calls from the Linux disk. Paths go through AfxResolveWinPath first,
 * which gives an empty string for a null or empty path or a drive other than c:, so the calls test
 * for that and fail. Qt's file classes then do the work, and failure shows only in the return
 * value. A search keeps state between calls: FindFirstFile reads and filters the whole folder into
 * a heap object whose address serves as the handle, FindNextFile steps through it and FindClose
 * frees it.
 */
#include "WinFile.h"

#include "CFile.h"
#include "WinPath.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <memory>
#include <vector>

namespace {
// The names are a snapshot taken by FindFirstFile, so later changes to the folder do not alter the
// list; Fill reads the details of a name only when its turn comes.
struct FindState {
    QString folder;
    std::vector<QString> names;
    size_t next = 0;
};

// Matches p from i against n from j. A star tries each possible end of the text it covers and
// recurses on the rest: "a*c" on "abcc" fails with the star covering "b", since a "c" is left
// over, and succeeds with "bc".
bool MatchFrom(const QString& p, int i, const QString& n, int j)
{
    while (i < p.size()) {
        const QChar c = p[i];
        if (c == QLatin1Char('*')) {
            while (i < p.size() && p[i] == QLatin1Char('*'))
                ++i;
            if (i == p.size())
                return true;
            for (int k = j; k <= n.size(); ++k) {
                if (MatchFrom(p, i, n, k))
                    return true;
            }
            return false;
        }
        if (j >= n.size())
            return false;
        if (c != QLatin1Char('?') && c.toCaseFolded() != n[j].toCaseFolded())
            return false;
        ++i;
        ++j;
    }
    // The pattern is used up, so the name must be too; otherwise "a" would match "ab".
    return j == n.size();
}

bool MatchNoCase(QString pattern, const QString& name)
{
    // Taken literally, "*.*" would demand a dot and miss a name such as "README".
    if (pattern == QLatin1String("*.*"))
        pattern = QStringLiteral("*");
    // A pattern ending in a dot asks for names without an extension ("*."
    // lists the folders and the files that have no dot); "." and ".." are
    // listed by it as by the system.
    if (pattern.size() > 1 && pattern.endsWith(QLatin1Char('.')) && !pattern.endsWith(QLatin1String(".."))) {
        // These two names consist of dots, so the test below would reject them.
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            return pattern == QLatin1String("*.");
        if (name.contains(QLatin1Char('.')))
            return false;
        // With dotted names ruled out, the final dot has done its work: "*." goes on as "*" and
        // "read*." as "read*".
        pattern.chop(1);
    }
    return MatchFrom(pattern, 0, name, 0);
}

FILETIME ToFileTime(const QDateTime& t)
{
    // 100-nanosecond intervals since 1601, as the system's file times.
    const ULONGLONG ticks = t.isValid() ? ULONGLONG(t.toMSecsSinceEpoch() + 11644473600000LL) * 10000ULL : 0;
    FILETIME ft;
    ft.dwLowDateTime = DWORD(ticks);
    ft.dwHighDateTime = DWORD(ticks >> 32);
    return ft;
}

DWORD AttributesOf(const QFileInfo& info)
{
    // The read-only flag reflects whether the current user may write. Hidden and system are not
    // reported, even for dot files.
    DWORD a = info.isDir() ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (!info.isWritable())
        a |= FILE_ATTRIBUTE_READONLY;
    return a;
}

void Fill(const QString& folder, const QString& name, LPWIN32_FIND_DATA data)
{
    const QFileInfo info(folder + QLatin1Char('/') + name);
    *data = WIN32_FIND_DATA();
    data->dwFileAttributes = AttributesOf(info);
    // Not every file system records a creation time; the last change stands in for it.
    data->ftCreationTime = ToFileTime(info.birthTime().isValid() ? info.birthTime() : info.lastModified());
    data->ftLastAccessTime = ToFileTime(info.lastRead());
    data->ftLastWriteTime = ToFileTime(info.lastModified());
    const ULONGLONG size = info.isDir() ? 0 : ULONGLONG(info.size());
    // A file of 5368709120 bytes (5 GB) gives high 1 and low 1073741824.
    data->nFileSizeHigh = DWORD(size >> 32);
    data->nFileSizeLow = DWORD(size);
    const CString n = CString::FromQString(name);
    // The structure was just cleared, so the last byte stays zero and a longer name is cut but
    // still terminated.
    std::strncpy(data->cFileName, n, MAX_PATH - 1);
}

// The folder part and the last component of a Windows-form path.
void SplitLast(LPCSTR lpszPath, CString& folder, CString& last)
{
    const CString path(lpszPath);
    const int i = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    if (i < 0) {
        const int colon = path.Find(':');
        folder = colon >= 0 ? path.Left(colon + 1) : CString(".");
        last = colon >= 0 ? path.Mid(colon + 1) : path;
        return;
    }
    // The separator stays with the folder, so "c:\*.crd" gives "c:\", the root, and not a bare
    // "c:".
    folder = path.Left(i + 1);
    last = path.Mid(i + 1);
}

// Without the added backslash, AfxWinPathToLinux would take a bare "c:" as the current directory.
QString ResolveFolder(const CString& folder)
{
    // "c:" alone is the current folder of the drive, taken as the root here.
    if (folder.GetLength() == 2 && folder[1] == ':')
        return AfxResolveWinPath(folder + "\\");
    return AfxResolveWinPath(folder);
}
}

HANDLE FindFirstFile(LPCSTR lpFileName, LPWIN32_FIND_DATA lpFindFileData)
{
    if (!lpFileName || !lpFindFileData)
        return INVALID_HANDLE_VALUE;
    CString folderPart, patternPart;
    SplitLast(lpFileName, folderPart, patternPart);
    const QString folder = ResolveFolder(folderPart);
    const QString pattern = patternPart.ToQString();
    if (folder.isEmpty() || pattern.isEmpty() || !QFileInfo(folder).isDir())
        return INVALID_HANDLE_VALUE;

    auto state = std::make_unique<FindState>();
    state->folder = folder;
    QDir::Filters filters = QDir::AllEntries | QDir::Hidden | QDir::System;
    if (QDir(folder).isRoot())
        filters |= QDir::NoDotAndDotDot;
    const QStringList entries = QDir(folder).entryList(filters, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : entries) {
        if (MatchNoCase(pattern, name))
            state->names.push_back(name);
    }
    if (state->names.empty())
        return INVALID_HANDLE_VALUE;
    Fill(folder, state->names[0], lpFindFileData);
    state->next = 1;
    // Ownership passes to the caller here, who must give the handle to FindClose; the earlier
    // returns free the state themselves.
    return state.release();
}

BOOL FindNextFile(HANDLE hFindFile, LPWIN32_FIND_DATA lpFindFileData)
{
    if (!hFindFile || hFindFile == INVALID_HANDLE_VALUE || !lpFindFileData)
        return FALSE;
    auto* state = static_cast<FindState*>(hFindFile);
    if (state->next >= state->names.size())
        return FALSE;
    Fill(state->folder, state->names[state->next++], lpFindFileData);
    return TRUE;
}

BOOL FindClose(HANDLE hFindFile)
{
    if (!hFindFile || hFindFile == INVALID_HANDLE_VALUE)
        return FALSE;
    // The handle dangles from here on and must not be passed to any of these calls again.
    delete static_cast<FindState*>(hFindFile);
    return TRUE;
}

BOOL CopyFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists)
{
    const QString from = AfxResolveWinPath(lpExistingFileName);
    const QString to = AfxResolveWinPath(lpNewFileName);
    if (from.isEmpty() || to.isEmpty() || !QFileInfo(from).isFile())
        return FALSE;
    // The target was resolved without regard to case, so an existing "photo.bmp" counts as the
    // target "PHOTO.BMP".
    if (bFailIfExists && QFileInfo::exists(to))
        return FALSE;
    if (QFileInfo(to).isDir())
        return FALSE;
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return FALSE;
    return AfxWriteLinuxFileAtomic(to, source.readAll());
}

BOOL DeleteFile(LPCSTR lpFileName)
{
    const QString path = AfxResolveWinPath(lpFileName);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return FALSE;
    return QFile::remove(path) ? TRUE : FALSE;
}

BOOL MoveFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName)
{
    const QString from = AfxResolveWinPath(lpExistingFileName);
    const QString to = AfxResolveWinPath(lpNewFileName);
    // Files and folders both qualify as the source, but an existing target is refused, not
    // replaced.
    if (from.isEmpty() || to.isEmpty() || !QFileInfo::exists(from) || QFileInfo::exists(to))
        return FALSE;
    return QDir().rename(from, to) ? TRUE : FALSE;
}

BOOL CreateDirectory(LPCSTR lpPathName, void*)
{
    const QString path = AfxResolveWinPath(lpPathName);
    if (path.isEmpty() || QFileInfo::exists(path))
        return FALSE;
    const QFileInfo info(path);
    // Makes one level only: the parent folder must already exist.
    return QDir(info.absolutePath()).mkdir(info.fileName()) ? TRUE : FALSE;
}

BOOL RemoveDirectory(LPCSTR lpPathName)
{
    const QString path = AfxResolveWinPath(lpPathName);
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return FALSE;
    const QFileInfo info(path);
    // rmdir removes only an empty folder, so contents are not lost.
    return QDir(info.absolutePath()).rmdir(info.fileName()) ? TRUE : FALSE;
}

DWORD GetFileAttributes(LPCSTR lpFileName)
{
    const QString path = AfxResolveWinPath(lpFileName);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return INVALID_FILE_ATTRIBUTES;
    return AttributesOf(info);
}

DWORD GetCurrentDirectory(DWORD nBufferLength, LPSTR lpBuffer)
{
    const CString dir = AfxLinuxPathToWin(QDir::currentPath());
    const DWORD n = DWORD(dir.GetLength());
    // The two results count differently. For "c:\home", 7 characters, a buffer of 7 gets nothing
    // and the answer is 8, the size needed with the terminator; a buffer of 8 is filled and the
    // answer is 7.
    if (!lpBuffer || nBufferLength <= n)
        return n + 1;
    std::memcpy(lpBuffer, dir.GetString(), n + 1);
    return n;
}

BOOL SetCurrentDirectory(LPCSTR lpPathName)
{
    const QString path = AfxResolveWinPath(lpPathName);
    if (path.isEmpty())
        return FALSE;
    // This changes the directory of the whole process, and with it what each relative path passed
    // to these calls means.
    return QDir::setCurrent(path) ? TRUE : FALSE;
}

BOOL AfxPathExists(LPCSTR lpszPath)
{
    const QString path = AfxResolveWinPath(lpszPath);
    return !path.isEmpty() && QFileInfo::exists(path);
}

int AfxFindFiles(LPCSTR lpszFolder, LPCSTR lpszPattern, CStringArray& names)
{
    // Cleared before any check, so a missing folder leaves an empty array and not the names of an
    // earlier call.
    names.RemoveAll();
    const QString folder = AfxResolveWinPath(lpszFolder);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return 0;
    const QString pattern = CString(lpszPattern).ToQString();
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : entries) {
        if (MatchNoCase(pattern, name))
            names.Add(CString::FromQString(name));
    }
    return names.GetSize();
}

BOOL AfxMatchWildcard(LPCSTR lpszPattern, LPCSTR lpszName)
{
    return MatchNoCase(CString(lpszPattern).ToQString(), CString(lpszName).ToQString()) ? TRUE : FALSE;
}
