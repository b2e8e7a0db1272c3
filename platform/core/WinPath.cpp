#include "WinPath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {
bool IsDriveLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}

QString AfxWinPathToLinux(LPCSTR lpszWinPath)
{
    if (!lpszWinPath || !*lpszWinPath)
        return QString();
    QString path = CString(lpszWinPath).ToQString();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.size() >= 2 && path[1] == QLatin1Char(':') && IsDriveLetter(lpszWinPath[0])) {
        if (path[0].toLower() != QLatin1Char('c'))
            return QString();
        path = path.mid(2);
        if (!path.startsWith(QLatin1Char('/')))
            path = QDir::currentPath() + QLatin1Char('/') + path;
    } else if (!path.startsWith(QLatin1Char('/'))) {
        path = QDir::currentPath() + QLatin1Char('/') + path;
    }
    return QDir::cleanPath(path);
}

QString AfxFindNameNoCase(const QString& linuxFolder, const QString& name)
{
    const QDir dir(linuxFolder);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return QString();
}

QString AfxResolveWinPath(LPCSTR lpszWinPath)
{
    const QString exact = AfxWinPathToLinux(lpszWinPath);
    if (exact.isEmpty() || QFileInfo::exists(exact))
        return exact;
    const QStringList parts = exact.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current;
    int i = 0;
    for (; i < parts.size(); ++i) {
        const QString candidate = current + QLatin1Char('/') + parts[i];
        if (QFileInfo::exists(candidate)) {
            current = candidate;
            continue;
        }
        const QString match = AfxFindNameNoCase(current.isEmpty() ? QStringLiteral("/") : current, parts[i]);
        if (match.isEmpty())
            break;
        current += QLatin1Char('/') + match;
    }
    for (; i < parts.size(); ++i)
        current += QLatin1Char('/') + parts[i];
    return current.isEmpty() ? QStringLiteral("/") : current;
}

CString AfxLinuxPathToWin(const QString& linuxPath)
{
    if (linuxPath.isEmpty())
        return CString();
    QString path = QDir::cleanPath(QDir::current().absoluteFilePath(linuxPath));
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return CString::FromQString(QStringLiteral("c:") + path);
}

CString AfxDisplayPath(LPCSTR lpszWinPath)
{
    const QString path = AfxResolveWinPath(lpszWinPath);
    if (path.isEmpty())
        return CString(lpszWinPath);
    const QString home = QDir::cleanPath(QDir::homePath());
    if (home.length() > 1) {
        if (path == home)
            return CString("~");
        if (path.startsWith(home + QLatin1Char('/')))
            return CString::FromQString(QLatin1Char('~') + path.mid(home.length()));
    }
    return CString::FromQString(path);
}
