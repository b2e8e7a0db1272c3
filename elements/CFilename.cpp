#include "CFilename.h"

#include "CArchive.h"
#include "CFile.h"
#include "Profile.h"
#include "WinPath.h"

#include <QDir>

IMPLEMENT_SERIAL(CFilename, CObject, 0)

namespace {

constexpr int kMaxPath = 260;
constexpr DWORD kAttributeDirectory = 0x10;

FileDialogRunner g_fileDialogRunner = nullptr;

bool IsSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

// Index of the first character of the file-name part: just after the last
// separator, or 0 when the path has none.
int FileNameStart(const CString& path)
{
    for (int i = path.GetLength() - 1; i >= 0; --i) {
        if (IsSeparator(path[i]))
            return i + 1;
    }
    return 0;
}

CString WithoutTrailingSeparator(const CString& folder)
{
    int n = folder.GetLength();
    while (n > 0 && (folder[n - 1] == '\\' || folder[n - 1] == '/'))
        --n;
    return folder.Left(n);
}

// The platform's full path of a name, made absolute against the current
// directory; false when it cannot be expanded within maxChars characters
// (the terminating zero included).
bool FullPathName(const CString& path, int maxChars, CString& full)
{
    QString linuxPath = AfxWinPathToLinux(path);
    if (linuxPath.isEmpty())
        return false;
    full = AfxLinuxPathToWin(linuxPath);
    return full.GetLength() < maxChars;
}

// Runs the dialog with the given folder current, and puts the previous
// current directory back afterwards.
BOOL RunInFolder(const CString& folder, const CFileDialogRequest& request, CString& chosen)
{
    if (!g_fileDialogRunner)
        return FALSE;
    CString previous = GetCurrentDirectoryPath();
    if (!folder.IsEmpty())
        SetCurrentDirectoryPath(folder);
    BOOL ok = g_fileDialogRunner(request, chosen);
    SetCurrentDirectoryPath(previous);
    return ok;
}

} // namespace

CObject* g_pActiveBrowseDialog = nullptr;

CFilename::CFilename(const CFilename& other) : CObject(), m_strPath(other.m_strPath) {}

CFilename::CFilename(const CString& text) : m_strPath(text) { MakeAbsolute(); }

CFilename& CFilename::operator=(const CFilename& other)
{
    m_strPath = other.m_strPath;
    MakeAbsolute();
    return *this;
}

CFilename& CFilename::operator=(const CString& text)
{
    m_strPath = text;
    MakeAbsolute();
    return *this;
}

CString CFilename::GetFileName() const
{
    CString name = m_strPath.Mid(FileNameStart(m_strPath));
    // The platform's file-name call fills a buffer of MAX_PATH characters.
    if (name.GetLength() >= kMaxPath)
        name = name.Left(kMaxPath - 1);
    return name;
}

CString CFilename::GetTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFilename::GetExtension() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

// The folder ends at the last separator, so a folder whose name equals the
// file's ("c:\my\my") is kept whole.
CString CFilename::GetDirectory() const { return m_strPath.Left(FileNameStart(m_strPath)); }

// The base folder is replaced only where it leads the path and ends on a
// folder boundary, compared without regard to case like the file system
// itself; "c:\art" therefore leaves "c:\artwork\x" and "d:\c:\art" alone.
CString CFilename::GetRelativePath(const CString& baseFolder) const
{
    CString base = WithoutTrailingSeparator(baseFolder);
    if (base.IsEmpty())
        return m_strPath;
    int n = base.GetLength();
    if (m_strPath.GetLength() < n || m_strPath.Left(n).CompareNoCase(base) != 0)
        return m_strPath;
    if (m_strPath.GetLength() > n && m_strPath[n] != '\\' && m_strPath[n] != '/')
        return m_strPath;
    return CString(".") + m_strPath.Mid(n);
}

BOOL CFilename::IsDirectory() const
{
    CFileStatus status;
    if (!CFile::GetStatus(m_strPath, status))
        return FALSE;
    return (status.m_attribute & kAttributeDirectory) != 0;
}

void CFilename::MakeAbsolute()
{
    if (m_strPath.IsEmpty())
        return;
    CString full;
    if (!FullPathName(m_strPath, kMaxPath, full))
        return;
    m_strPath = full;
}

void CFilename::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_strPath;
    else
        ar >> m_strPath;
}

CString GetCurrentDirectoryPath() { return AfxLinuxPathToWin(QDir::currentPath()); }

BOOL SetCurrentDirectoryPath(const CString& folder)
{
    QString linuxPath = AfxResolveWinPath(folder);
    return !linuxPath.isEmpty() && QDir::setCurrent(linuxPath);
}

FileDialogRunner SetFileDialogRunner(FileDialogRunner runner)
{
    FileDialogRunner previous = g_fileDialogRunner;
    g_fileDialogRunner = runner;
    return previous;
}

BOOL BrowseForFile(CFileBrowseInfo& info, CFilename& name)
{
    CFileDialogRequest request;
    request.bOpen = info.bOpen;
    request.strDefExt = info.strDefExt;
    request.strFileText = name.GetTitle().IsEmpty() ? CString("*.") + info.strDefExt : name.GetPath();
    request.dwFlags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT;
    if (info.bOpen)
        request.dwFlags |= OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    request.strFilter = info.strFilter;
    request.strTitle = info.strTitle;

    CString chosen;
    if (!RunInFolder(info.strInitialDir, request, chosen))
        return FALSE;
    name = chosen;
    return TRUE;
}

BOOL BrowseForClipart(CFileBrowseInfo& info, CFilename& name)
{
    if (name.GetPath().IsEmpty())
        info.strInitialDir = GetProfileString("Settings", "ClipartDir", info.strInitialDir);

    CFileDialogRequest request;
    request.bOpen = info.bOpen;
    request.strDefExt = info.strDefExt;
    request.strFileText = name.GetPath();
    request.dwFlags = OFN_HIDEREADONLY;
    request.strFilter = info.strFilter;
    request.strTitle = info.strTitle;
    request.bPreview = AfxIsNewShell();
    request.strPreviewName = name.GetPath();
    request.bClipart = TRUE;

    CString chosen;
    BOOL ok = RunInFolder(info.strInitialDir, request, chosen);
    g_pActiveBrowseDialog = nullptr;
    if (!ok)
        return FALSE;
    name = chosen;
    WriteProfileString("Settings", "ClipartDir", name.GetDirectory());
    return TRUE;
}
