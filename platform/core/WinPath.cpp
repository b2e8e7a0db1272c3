#include "WinPath.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

#include <dirent.h>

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

namespace {

// A folder's names by their case-folded form (the first in name order), with
// the folder's modification time when it was read. Finding a name without
// regard to case reads the whole folder; a drawing looks up the same few
// folders for every picture, so the last folders read are kept. Names are
// kept as the system gives them (bytes in the local encoding) and folded
// byte by byte while they are ASCII, as most are; others are folded as text.
struct Listing {
    QString folder;
    QDateTime modified;
    std::unordered_map<std::string, std::string> names;
};

std::string FoldedName(const char* name, size_t length)
{
    std::string folded(name, length);
    for (char& c : folded) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return QFile::decodeName(QByteArray(name, qsizetype(length))).toCaseFolded().toStdString();
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return folded;
}

constexpr size_t kMostListings = 32;

std::mutex& ListingsLock()
{
    static std::mutex lock;
    return lock;
}

std::list<Listing>& Listings() // most recently used first
{
    static std::list<Listing> listings;
    return listings;
}

// The folder's entries are read as the system lists them, without Qt's
// sorting and file information: of names equal without regard to case, the
// first in name order is kept.
Listing ReadListing(const QString& folder, const QDateTime& modified)
{
    Listing listing{folder, modified, {}};
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return listing;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        const size_t length = std::strlen(entry->d_name);
        const auto [kept, added] =
            listing.names.try_emplace(FoldedName(entry->d_name, length), entry->d_name, length);
        if (!added && QFile::decodeName(entry->d_name) < QFile::decodeName(kept->second.c_str()))
            kept->second.assign(entry->d_name, length);
    }
    ::closedir(dir);
    return listing;
}

} // namespace

QString AfxFindNameNoCase(const QString& linuxFolder, const QString& name)
{
    const QFileInfo folderInfo(linuxFolder);
    if (!folderInfo.isDir())
        return QString();
    const QString folder = folderInfo.absoluteFilePath();
    const QDateTime modified = folderInfo.lastModified();
    const QByteArray encoded = QFile::encodeName(name);
    const std::string key = FoldedName(encoded.constData(), size_t(encoded.size()));
    std::lock_guard<std::mutex> hold(ListingsLock());
    auto& listings = Listings();
    auto it = std::find_if(listings.begin(), listings.end(), [&](const Listing& l) { return l.folder == folder; });
    if (it != listings.end()) {
        // A name kept is used while the folder is unchanged and the entry is
        // still there; a name not found is looked for afresh.
        const auto found = it->modified == modified ? it->names.find(key) : it->names.end();
        if (found != it->names.end()) {
            const QString kept = QFile::decodeName(found->second.c_str());
            if (QFileInfo::exists(folder + QLatin1Char('/') + kept)) {
                listings.splice(listings.begin(), listings, it);
                return kept;
            }
        }
        listings.erase(it);
    }
    listings.push_front(ReadListing(folder, modified));
    if (listings.size() > kMostListings)
        listings.pop_back();
    const auto& names = listings.front().names;
    const auto found = names.find(key);
    return found == names.end() ? QString() : QFile::decodeName(found->second.c_str());
}

void AfxForgetFolderListings()
{
    std::lock_guard<std::mutex> hold(ListingsLock());
    Listings().clear();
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
