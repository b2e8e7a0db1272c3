/*
 * Implements disk files on Qt devices and memory files on a byte vector, behind one set of virtual
 * operations. Open converts the Windows path and picks the device: a QSaveFile when the file is to
 * be replaced, a QFile otherwise, with m_atomic remembering which. Reads, writes and seeks act on
 * that device until Close, Abort or the destructor hands it to CloseDevice, which commits or
 * discards a replacement. The memory file overrides these operations and leaves m_device null, so
 * the base destructor has nothing to close for it.
 */
#include "CFile.h"

#include "WinPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <sys/stat.h>

IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CMemFile, CFile)

namespace {
AfxAtomicCommitHook g_pfnCommitHook = nullptr;

// Indexed by m_cause, so the order and number of entries must follow the CFileException enum from
// none (0) to endOfFile (14).
const char* const kFileCauseText[] = {
    "No error.",
    "An unknown error occurred while accessing the file.",
    "The file could not be found.",
    "The path is not valid.",
    "Too many files are open.",
    "Access to the file was denied.",
    "The file handle is not valid.",
    "The current directory cannot be removed.",
    "The directory is full.",
    "The file pointer could not be moved.",
    "A hardware error occurred while accessing the file.",
    "The file is in use by another program.",
    "A locked part of the file was accessed.",
    "The disk is full.",
    "The end of the file was reached.",
};

// Why an open failed, asked of the disk afterwards since Qt gives no errno.
int OpenFailureCause(const QString& linuxPath, bool create)
{
    if (linuxPath.isEmpty())
        return CFileException::badPath;
    const QFileInfo info(linuxPath);
    if (info.exists())
        return CFileException::accessDenied;
    if (!QFileInfo(info.absolutePath()).isDir())
        return CFileException::badPath;
    // The folder exists but the file does not: when creating, the folder must have refused the new
    // file; otherwise the file is simply missing.
    return create ? CFileException::accessDenied : CFileException::fileNotFound;
}

bool CommitSaveFile(QSaveFile& file)
{
    // Runs while the old target is still in place; commit() then does the rename and also reports
    // earlier write errors.
    if (g_pfnCommitHook)
        g_pfnCommitHook(file.fileName().toLocal8Bit().constData());
    return file.commit();
}
}

BOOL CFileException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    const int cause = (m_cause >= 0 && m_cause <= endOfFile) ? m_cause : generic;
    std::strncpy(lpszError, kFileCauseText[cause], nMaxError - 1);
    lpszError[nMaxError - 1] = '\0';
    return TRUE;
}

int CFileException::ErrnoToException(int nErrno)
{
    switch (nErrno) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST: return accessDenied;
    case EBADF: return invalidFile;
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    case ENOSPC:
    case EDQUOT: return diskFull;
    default: return generic;
    }
}

void CFileException::ThrowErrno(int nErrno, LPCSTR lpszFileName)
{
    AfxThrowFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

void AfxThrowFileException(int cause, LONG lOsError, LPCSTR lpszFileName)
{
    auto* e = new CFileException(cause, lOsError);
    e->m_strFileName = lpszFileName;
    throw e;
}

void AfxSetAtomicCommitHook(AfxAtomicCommitHook pfnHook) { g_pfnCommitHook = pfnHook; }

BOOL AfxWriteLinuxFileAtomic(const QString& linuxPath, const QByteArray& data)
{
    QSaveFile file(linuxPath);
    // If no temporary file can be made beside the target, the open must fail; writing in place
    // could lose the old contents halfway.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return FALSE;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return FALSE;
    }
    return CommitSaveFile(file) ? TRUE : FALSE;
}

BOOL AfxWriteFileAtomic(LPCSTR lpszFileName, const void* lpData, size_t nCount)
{
    const QString path = AfxResolveWinPath(lpszFileName);
    if (path.isEmpty())
        return FALSE;
    return AfxWriteLinuxFileAtomic(path, QByteArray(static_cast<const char*>(lpData), qsizetype(nCount)));
}

// CFile

CFile::CFile() = default;

CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, lpszFileName);
}

CFile::~CFile()
{
    // More exceptions in flight than at Open means this object is being unwound, so a half-written
    // replacement is dropped. Comparing with the stored count, not with zero, lets a file opened
    // and closed by cleanup code during another exception still commit (1 <= 1).
    if (m_device)
        CloseDevice(std::uncaught_exceptions() <= m_nUncaught);
}

BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Opening again drops the current file first, with any uncommitted replacement, even if the
    // new open then fails.
    if (m_device)
        Abort();
    const QString path = AfxResolveWinPath(lpszFileName);
    // The full path in the form given, as the original kept it.
    const QString full = AfxWinPathToLinux(lpszFileName);
    m_strFileName = full.isEmpty() ? CString(lpszFileName) : AfxLinuxPathToWin(full);
    const bool create = (nOpenFlags & modeCreate) != 0;
    const bool truncate = create && !(nOpenFlags & modeNoTruncate);
    const UINT access = nOpenFlags & 3;
    auto fail = [&](int cause) {
        m_device.reset();
        if (pError) {
            pError->m_cause = cause;
            pError->m_lOsError = -1;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    };
    if (path.isEmpty() || QFileInfo(path).isDir())
        return fail(path.isEmpty() ? CFileException::badPath : CFileException::accessDenied);

    if (truncate && access != modeRead) {
        // A new file replaces the old only once it is complete.
        auto save = std::make_unique<QSaveFile>(path);
        save->setDirectWriteFallback(false);
        if (!save->open(QIODevice::WriteOnly))
            return fail(OpenFailureCause(path, true));
        m_device = std::move(save);
        m_atomic = true;
    } else {
        // Qt truncates a file opened write-only; writing without truncation
        // opens it for reading too.
        QIODevice::OpenMode mode = access == modeRead ? QIODevice::ReadOnly : QIODevice::ReadWrite;
        if (!create) {
            if (!QFileInfo::exists(path))
                return fail(OpenFailureCause(path, false));
            // Covers the file vanishing between the check above and the open, when ReadWrite would
            // otherwise create it.
            mode |= QIODevice::ExistingOnly;
        }
        auto file = std::make_unique<QFile>(path);
        if (!file->open(mode))
            return fail(OpenFailureCause(path, create));
        m_device = std::move(file);
        m_atomic = false;
    }
    m_nUncaught = std::uncaught_exceptions();
    const int fd = m_device->handle();
    // IsOpen looks only at m_hFile, so a device without a descriptor gets 0, which still counts as
    // open.
    m_hFile = fd >= 0 ? UINT(fd) : 0;
    return TRUE;
}

void CFile::ThrowNotOpen() const
{
    AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
}

void CFile::ThrowDeviceError(int cause) const
{
    AfxThrowFileException(cause, -1, m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (!m_device)
        ThrowNotOpen();
    if (nCount == 0)
        return 0;
    // A file opened for replacement is write-only whatever access was asked for, so reading it
    // ends here.
    if (!m_device->isReadable())
        ThrowDeviceError(CFileException::accessDenied);
    const qint64 n = m_device->read(static_cast<char*>(lpBuf), nCount);
    // A short count, down to 0 at the end of the file, is a normal result; only a negative one is
    // an error.
    if (n < 0)
        ThrowDeviceError(CFileException::hardIO);
    return UINT(n);
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (!m_device)
        ThrowNotOpen();
    if (nCount == 0)
        return;
    if (!m_device->isWritable())
        ThrowDeviceError(CFileException::accessDenied);
    if (m_device->write(static_cast<const char*>(lpBuf), nCount) != qint64(nCount))
        ThrowDeviceError(CFileException::diskFull);
}

LONG CFile::Seek(LONG lOff, UINT nFrom)
{
    if (!m_device)
        ThrowNotOpen();
    qint64 base = 0;
    if (nFrom == current)
        base = m_device->pos();
    else if (nFrom == end)
        base = m_device->size();
    // Summed in 64 bits so it cannot wrap: offset -150 from position 100 gives -50, which is
    // refused as badSeek.
    const qint64 target = base + lOff;
    if (target < 0 || !m_device->seek(target))
        ThrowDeviceError(CFileException::badSeek);
    return LONG(target);
}

DWORD CFile::GetLength() const
{
    if (!m_device)
        ThrowNotOpen();
    return DWORD(m_device->size());
}

void CFile::SetLength(DWORD dwNewLen)
{
    if (!m_device)
        ThrowNotOpen();
    if (!m_device->resize(dwNewLen))
        ThrowDeviceError(CFileException::accessDenied);
}

DWORD CFile::GetPosition() const
{
    if (!m_device)
        ThrowNotOpen();
    return DWORD(m_device->pos());
}

void CFile::Flush()
{
    if (!m_device)
        ThrowNotOpen();
    // Skipped for a replacement, whose data reaches the target only at the commit.
    if (!m_atomic && !m_device->flush())
        ThrowDeviceError(CFileException::hardIO);
}

void CFile::CloseDevice(bool commit)
{
    // The device leaves m_device before anything can throw, so after a failed commit the object
    // already counts as closed and the destructor does not try again. The local pointer frees the
    // device on every way out.
    std::unique_ptr<QFileDevice> device = std::move(m_device);
    m_hFile = hFileNull;
    if (!m_atomic) {
        device->close();
        return;
    }
    m_atomic = false;
    // The cast relies on Open setting m_atomic only together with a QSaveFile.
    auto* save = static_cast<QSaveFile*>(device.get());
    if (!commit) {
        save->cancelWriting();
        return;
    }
    if (!CommitSaveFile(*save))
        ThrowDeviceError(CFileException::diskFull);
}

void CFile::Close()
{
    if (m_device)
        CloseDevice(true);
}

void CFile::Abort()
{
    if (m_device)
        CloseDevice(false);
}

CString CFile::GetFileName() const
{
    // In C:\data\a.txt the last separator is at 7, so Mid(8) gives a.txt; with no separator, -1 +
    // 1 keeps the whole name.
    const int i = std::max(m_strFileName.ReverseFind('\\'), m_strFileName.ReverseFind('/'));
    return m_strFileName.Mid(i + 1);
}

CString CFile::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    // Only the last extension goes: a.tar.gz gives a.tar.
    return dot < 0 ? name : name.Left(dot);
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const { return GetStatus(m_strFileName, rStatus); }

BOOL CFile::GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus)
{
    const QString path = AfxResolveWinPath(lpszFileName);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return FALSE;
    // Some file systems record no creation time; the last metadata change then stands in for it.
    rStatus.m_ctime = CTime(info.birthTime().isValid() ? info.birthTime().toSecsSinceEpoch()
                                                       : info.metadataChangeTime().toSecsSinceEpoch());
    rStatus.m_mtime = CTime(info.lastModified().toSecsSinceEpoch());
    rStatus.m_atime = CTime(info.lastRead().toSecsSinceEpoch());
    rStatus.m_size = info.isDir() ? 0 : LONG(info.size());
    rStatus.m_attribute = info.isDir() ? directory : archive;
    if (!info.isWritable())
        rStatus.m_attribute |= readOnly;
    const CString full = AfxLinuxPathToWin(path);
    std::strncpy(rStatus.m_szFullName, full, sizeof rStatus.m_szFullName - 1);
    rStatus.m_szFullName[sizeof rStatus.m_szFullName - 1] = '\0';
    return TRUE;
}

void CFile::Rename(LPCSTR lpszOldName, LPCSTR lpszNewName)
{
    const QString from = AfxResolveWinPath(lpszOldName);
    const QString to = AfxResolveWinPath(lpszNewName);
    if (from.isEmpty() || !QFileInfo::exists(from))
        AfxThrowFileException(CFileException::fileNotFound, ENOENT, lpszOldName);
    // Qt does not rename over an existing file, so a taken target name also ends as accessDenied.
    if (to.isEmpty() || !QDir().rename(from, to))
        AfxThrowFileException(CFileException::accessDenied, EACCES, lpszOldName);
}

void CFile::Remove(LPCSTR lpszFileName)
{
    const QString path = AfxResolveWinPath(lpszFileName);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        AfxThrowFileException(CFileException::fileNotFound, ENOENT, lpszFileName);
    if (info.isDir() || !QFile::remove(path))
        AfxThrowFileException(CFileException::accessDenied, EACCES, lpszFileName);
}

// CMemFile

CMemFile::CMemFile(UINT) { m_hFile = 0; }

CMemFile::CMemFile(const BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() = default;

void CMemFile::Attach(const BYTE* lpBuffer, UINT nBufferSize, UINT)
{
    // A null buffer gives an empty file whatever size is passed. The bytes are copied, so the
    // caller keeps its buffer.
    m_data.assign(lpBuffer, lpBuffer + (lpBuffer ? nBufferSize : 0));
    m_nPosition = 0;
    // Any value but hFileNull makes IsOpen true, so a memory file counts as open without a call to
    // Open.
    m_hFile = 0;
}

BOOL CMemFile::Open(LPCSTR, UINT, CFileException* pError)
{
    if (pError)
        pError->m_cause = CFileException::generic;
    return FALSE;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    if (m_nPosition >= m_data.size() || nCount == 0)
        return 0;
    // With 10 bytes, position 8 and a request for 5, n is 2 and the position ends at 10.
    const size_t n = std::min<size_t>(nCount, m_data.size() - m_nPosition);
    std::memcpy(lpBuf, m_data.data() + m_nPosition, n);
    m_nPosition += n;
    return UINT(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    // Writing 5 bytes at position 8 of 10 grows the file to 13. After a seek to 15, writing 2
    // grows it to 17 and the skipped bytes 10 to 14 read as zero.
    if (m_nPosition + nCount > m_data.size())
        m_data.resize(m_nPosition + nCount);
    std::memcpy(m_data.data() + m_nPosition, lpBuf, nCount);
    m_nPosition += nCount;
}

LONG CMemFile::Seek(LONG lOff, UINT nFrom)
{
    long long base = 0;
    if (nFrom == current)
        base = (long long)m_nPosition;
    else if (nFrom == end)
        base = (long long)m_data.size();
    const long long target = base + lOff;
    if (target < 0)
        ThrowDeviceError(CFileException::badSeek);
    // A position past the end is accepted and does not change the size; reads there return 0 until
    // a write extends the data.
    m_nPosition = size_t(target);
    return LONG(target);
}

DWORD CMemFile::GetLength() const { return DWORD(m_data.size()); }

void CMemFile::SetLength(DWORD dwNewLen)
{
    m_data.resize(dwNewLen);
    // Shrinking pulls the position back to the new end, so the next write appends instead of
    // leaving a gap.
    m_nPosition = std::min(m_nPosition, m_data.size());
}

DWORD CMemFile::GetPosition() const { return DWORD(m_nPosition); }

void CMemFile::Close()
{
    // The contents go with the close, so GetData must be used before it.
    m_data.clear();
    m_nPosition = 0;
    m_hFile = hFileNull;
}

void CMemFile::Abort() { Close(); }

BOOL AfxLinuxFileStamp(const QString& linuxPath, long long& size, long long& modifiedNs)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file passes. On failure size and
    // modifiedNs keep their old values.
    if (::stat(QFile::encodeName(linuxPath).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return FALSE;
    size = static_cast<long long>(info.st_size);
    // 2 s and 5 ns give 2000000005; the seconds are widened first so the product is computed in 64
    // bits.
    modifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return TRUE;
}
