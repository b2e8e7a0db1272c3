#pragma once
// The class library's binary archive: primitive items, strings, and objects
// with class and object references, byte for byte as the stored files hold
// them (little-endian; one counter numbers classes and objects from 1).
//
// Every fault in the data throws CArchiveException* with its cause; an object
// under construction when loading fails is deleted before the exception
// reaches the caller who asked for it.

#include "CException.h"
#include "CString.h"

#include <unordered_map>
#include <vector>

class CFile;
class CDocument;

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none = 0,
        generic = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
    };

    explicit CArchiveException(int cause = none, LPCSTR lpszArchiveName = nullptr)
        : m_cause(cause), m_strFileName(lpszArchiveName)
    {
    }
    BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName = nullptr);

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };
    // The longest class name a class tag may carry.
    static constexpr UINT kMaxClassNameLength = 63;

    // The buffer arguments are accepted for the original's signature; reads
    // and writes go straight to the file, which buffers itself.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    [[nodiscard]] BOOL IsLoading() const { return (m_nMode & load) != 0; }
    [[nodiscard]] BOOL IsStoring() const { return (m_nMode & load) == 0; }
    [[nodiscard]] BOOL IsByteSwapping() const { return FALSE; }
    [[nodiscard]] CFile* GetFile() const { return m_pFile; }

    // Raw bytes. Read answers how many it got (fewer at the end, no exception).
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    void Flush();
    // Ends the archive; the file stays open. GetFile() is null afterwards.
    void Close();
    void Abort();

    // While loading: the bytes between the current place and the end of the
    // file. Counts and lengths are checked against it before anything is
    // allocated for them.
    [[nodiscard]] ULONGLONG GetBytesRemaining() const;
    // Throws endOfFile unless at least nBytes remain (loading only).
    void CheckRemaining(ULONGLONG nBytes) const;

    CObject* ReadObject(const CRuntimeClass* pClassRequested);
    // As ReadObject, for a slot that owns what it holds: only a whole object
    // (or null) is taken, a reference to an object read before (which
    // belongs elsewhere) throws badIndex.
    CObject* ReadOwnedObject(const CRuntimeClass* pClassRequested);
    void WriteObject(const CObject* pOb);
    // A class tag; with pObTag, an object reference answers null and its tag.
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    void WriteClass(const CRuntimeClass* pClassRef);

    // Collection counts: a WORD, or WORD 0xFFFF and a DWORD from 0xFFFF up.
    DWORD ReadCount();
    void WriteCount(DWORD dwCount);

    CArchive& operator<<(BYTE by);
    CArchive& operator<<(char ch) { return *this << BYTE(ch); }
    CArchive& operator<<(signed char ch) { return *this << BYTE(ch); }
    CArchive& operator<<(WORD w);
    CArchive& operator<<(SHORT n) { return *this << WORD(n); }
    CArchive& operator<<(LONG l) { return *this << DWORD(l); } // int, BOOL
    CArchive& operator<<(DWORD dw); // UINT
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);
    CArchive& operator<<(POINT pt) { return *this << pt.x << pt.y; }
    CArchive& operator<<(SIZE sz) { return *this << sz.cx << sz.cy; }
    CArchive& operator<<(const RECT& rc) { return *this << rc.left << rc.top << rc.right << rc.bottom; }

    CArchive& operator>>(BYTE& by);
    CArchive& operator>>(char& ch) { return *this >> reinterpret_cast<BYTE&>(ch); }
    CArchive& operator>>(signed char& ch) { return *this >> reinterpret_cast<BYTE&>(ch); }
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(SHORT& n) { return *this >> reinterpret_cast<WORD&>(n); }
    CArchive& operator>>(LONG& l) { return *this >> reinterpret_cast<DWORD&>(l); }
    CArchive& operator>>(DWORD& dw);
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);
    CArchive& operator>>(POINT& pt) { return *this >> pt.x >> pt.y; }
    CArchive& operator>>(SIZE& sz) { return *this >> sz.cx >> sz.cy; }
    CArchive& operator>>(RECT& rc) { return *this >> rc.left >> rc.top >> rc.right >> rc.bottom; }

    friend CArchive& operator<<(CArchive& ar, const CString& s);
    friend CArchive& operator>>(CArchive& ar, CString& s);
    friend CArchive& operator<<(CArchive& ar, const CObject* pOb)
    {
        ar.WriteObject(pOb);
        return ar;
    }
    friend CArchive& operator>>(CArchive& ar, CObject*& pOb)
    {
        pOb = ar.ReadObject(nullptr);
        return ar;
    }
    friend CArchive& operator>>(CArchive& ar, const CObject*& pOb)
    {
        pOb = ar.ReadObject(nullptr);
        return ar;
    }

    // The document being loaded or stored, for the records that need it.
    CDocument* m_pDocument = nullptr;

private:
    // What one index of the load map stands for.
    struct LoadEntry {
        CRuntimeClass* pClass = nullptr; // set for a class
        CObject* pObject = nullptr;      // set for an object
    };

    void CheckLoading() const;
    void CheckStoring() const;
    void ReadExact(void* lpBuf, UINT nCount);
    [[noreturn]] void Throw(int cause) const;
    DWORD NextIndex();
    CRuntimeClass* ReadNewClass(UINT* pSchema);
    CRuntimeClass* ClassAtIndex(DWORD nIndex) const;
    CObject* ReadNewObject(CRuntimeClass* pClass);
    void WriteTag(DWORD dwTag);

    CFile* m_pFile;
    UINT m_nMode;
    DWORD m_nMapCount = 1;
    std::vector<LoadEntry> m_loadMap;                             // by index; 0 unused
    std::unordered_map<const void*, DWORD> m_storeMap;           // classes and objects
};
