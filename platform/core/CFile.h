#pragma once
// Files on disk (paths in the program's Windows form, converted at this edge)
// and in memory.
//
// Opening with modeCreate and without modeNoTruncate replaces the file
// atomically: the data goes to a temporary file beside the target, which is
// renamed over it only by Close(). Abort(), a failure, or destruction while an
// exception unwinds leave the old file untouched. Plain destruction closes
// (and so commits) as the original's destructor closed the file.

#include "CException.h"
#include "CString.h"
#include "CTime.h"

#include <memory>
#include <vector>

class QFileDevice;
class QString;
class QByteArray;

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none = 0,
        generic = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    explicit CFileException(int cause = none, LONG lOsError = -1) : m_cause(cause), m_lOsError(lOsError) {}
    BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

    // The cause that fits a C library errno value.
    static int ErrnoToException(int nErrno);
    [[noreturn]] static void ThrowErrno(int nErrno, LPCSTR lpszFileName = nullptr);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCSTR lpszFileName = nullptr);

struct CFileStatus {
    CTime m_ctime;
    CTime m_mtime;
    CTime m_atime;
    LONG m_size = 0;
    BYTE m_attribute = 0;
    char m_szFullName[260] = {};
};

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum Attribute : BYTE {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
    static constexpr UINT hFileNull = UINT(-1);

    CFile();
    // Opens at once; a failure throws CFileException.
    CFile(LPCSTR lpszFileName, UINT nOpenFlags);
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE on failure, with the cause in *pError when given.
    virtual BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    [[nodiscard]] BOOL IsOpen() const { return m_hFile != hFileNull; }

    // The operations below throw CFileException on failure, including use of
    // a file that is not open.
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual LONG Seek(LONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    DWORD SeekToEnd() { return DWORD(Seek(0, end)); }
    [[nodiscard]] virtual DWORD GetLength() const;
    virtual void SetLength(DWORD dwNewLen);
    [[nodiscard]] virtual DWORD GetPosition() const;
    virtual void Flush();
    // Closes; for an atomic write this is when the target is replaced.
    virtual void Close();
    // Closes without reporting failures; an atomic write is discarded.
    virtual void Abort();

    [[nodiscard]] virtual CString GetFileName() const;
    [[nodiscard]] virtual CString GetFileTitle() const;
    [[nodiscard]] virtual CString GetFilePath() const { return m_strFileName; }
    virtual void SetFilePath(LPCSTR lpszNewName) { m_strFileName = lpszNewName; }

    BOOL GetStatus(CFileStatus& rStatus) const;
    static BOOL GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus);
    static void Rename(LPCSTR lpszOldName, LPCSTR lpszNewName);
    static void Remove(LPCSTR lpszFileName);

    UINT m_hFile = hFileNull;

protected:
    [[noreturn]] void ThrowNotOpen() const;
    [[noreturn]] void ThrowDeviceError(int cause) const;

    CString m_strFileName;

private:
    void CloseDevice(bool commit);

    std::unique_ptr<QFileDevice> m_device;
    bool m_atomic = false;
    int m_nUncaught = 0;
};

// A file in memory; it grows as it is written. Tests and database streams
// use it in place of a disk file.
class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    // Starts with a copy of the bytes, positioned at the beginning.
    CMemFile(const BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    LONG Seek(LONG lOff, UINT nFrom) override;
    [[nodiscard]] DWORD GetLength() const override;
    void SetLength(DWORD dwNewLen) override;
    [[nodiscard]] DWORD GetPosition() const override;
    void Flush() override {}
    void Close() override;
    void Abort() override;

    // Replaces the contents with a copy of the bytes, positioned at 0.
    void Attach(const BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    [[nodiscard]] const std::vector<BYTE>& GetData() const { return m_data; }

private:
    std::vector<BYTE> m_data;
    size_t m_nPosition = 0;
};

// Writes the whole file atomically (temporary file beside the target,
// renamed over it when complete). FALSE on failure, the old file untouched.
BOOL AfxWriteFileAtomic(LPCSTR lpszFileName, const void* lpData, size_t nCount);

// The same for a Linux path, for the layer's own files (the settings).
BOOL AfxWriteLinuxFileAtomic(const QString& linuxPath, const QByteArray& data);

// A regular file's size and modification time (nanoseconds since the
// epoch) at a Linux path, read in one look without any time-zone work;
// FALSE when nothing is there or it is no regular file.
BOOL AfxLinuxFileStamp(const QString& linuxPath, long long& size, long long& modifiedNs);

// Called between the complete write of an atomic file and its rename; tests
// use it to stand for a crash at that moment. Null for none.
using AfxAtomicCommitHook = void (*)(const char* linuxPath);
void AfxSetAtomicCommitHook(AfxAtomicCommitHook pfnHook);
