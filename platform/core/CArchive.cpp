/*
 * Moves primitive values, strings and whole object graphs between memory and a CFile. Primitive
 * operators go through Write and ReadExact, which check the archive's direction first. Classes and
 * objects share one sequence of indices: the first appearance is stored in full, later ones as a
 * tag holding the index. Reading must hand out indices in exactly the order writing did, or every
 * later reference would resolve to the wrong entry. Failures are reported by throwing
 * CArchiveException.
 */
#include "CArchive.h"

#include "CFile.h"

#include <cstring>
#include <memory>

IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {
// An object or class starts with a 16-bit tag. 0 is a null object, 0xFFFF announces a class
// description, and the top bit marks the index of a known class. 0x7FFF says that a 32-bit tag
// follows, whose own top bit marks a class.
constexpr WORD kNullTag = 0x0000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000;

// Indexed by the exception's cause, so the order of the texts must match the numbering of the
// causes.
const char* const kCauseText[] = {
    "No error.",
    "An unknown error occurred while reading or writing the file.",
    "Tried to write to an archive opened for loading.",
    "The end of the file was reached before the data was complete.",
    "Tried to read from an archive opened for storing.",
    "The file holds a reference that is not valid.",
    "The file holds an object of an unknown or unexpected class.",
    "The file holds an object of an unsupported version.",
};
}

BOOL CArchiveException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    // A cause outside the table is reported with the generic text instead of indexing past the
    // end.
    const int cause = (m_cause >= 0 && m_cause <= badSchema) ? m_cause : generic;
    std::strncpy(lpszError, kCauseText[cause], nMaxError - 1);
    // strncpy writes no terminator when the text fills the buffer, so it is set here.
    lpszError[nMaxError - 1] = '\0';
    return TRUE;
}

void AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName)
{
    // Thrown as a pointer, so handlers must catch a pointer type.
    throw new CArchiveException(cause, lpszArchiveName);
}

CObject* AfxReadObject(CArchive& ar, const CRuntimeClass* pClassRequested)
{
    return ar.ReadObject(pClassRequested);
}

CArchive::CArchive(CFile* pFile, UINT nMode, int, void*) : m_pFile(pFile), m_nMode(nMode)
{
    // Slot 0 stays empty because tag 0 means a null object; an index can then be used directly as
    // a position in the map.
    if (IsLoading())
        m_loadMap.resize(1);
}

// The original flushed on destruction; nothing is buffered here, and a
// destructor must not throw while another exception unwinds.
CArchive::~CArchive() = default;

void CArchive::Throw(int cause) const
{
    AfxThrowArchiveException(cause, m_pFile ? LPCSTR(m_pFile->GetFilePath()) : nullptr);
}

void CArchive::CheckLoading() const
{
    // Close and Abort clear m_pFile, so any transfer after them ends here with an exception
    // instead of using a null pointer.
    if (!m_pFile)
        Throw(CArchiveException::generic);
    if (!IsLoading())
        Throw(CArchiveException::writeOnly);
}

void CArchive::CheckStoring() const
{
    if (!m_pFile)
        Throw(CArchiveException::generic);
    if (!IsStoring())
        Throw(CArchiveException::readOnly);
}

// May return fewer bytes than asked for; callers that need all of them use ReadExact.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    if (nMax == 0)
        return 0;
    return m_pFile->Read(lpBuf, nMax);
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    if (nMax == 0)
        return;
    m_pFile->Write(lpBuf, nMax);
}

void CArchive::ReadExact(void* lpBuf, UINT nCount)
{
    CheckLoading();
    UINT got = 0;
    // A short read is continued: if 8 bytes are wanted and 5 arrive, the next call asks for 3 at
    // offset 5. A read of 0 bytes means the end of the file.
    while (got < nCount) {
        const UINT n = m_pFile->Read(static_cast<BYTE*>(lpBuf) + got, nCount - got);
        if (n == 0)
            Throw(CArchiveException::endOfFile);
        got += n;
    }
}

void CArchive::Flush() {}

void CArchive::Close()
{
    Flush();
    m_pFile = nullptr;
}

void CArchive::Abort() { m_pFile = nullptr; }

ULONGLONG CArchive::GetBytesRemaining() const
{
    if (!m_pFile || !IsLoading())
        return 0;
    const DWORD length = m_pFile->GetLength();
    const DWORD position = m_pFile->GetPosition();
    // Both values are unsigned, so a position past the end must answer 0 rather than wrap to a
    // huge number.
    return position < length ? ULONGLONG(length - position) : 0;
}

// Consumes nothing. It lets a loader test a count or length from the file before allocating memory
// for it.
void CArchive::CheckRemaining(ULONGLONG nBytes) const
{
    CheckLoading();
    if (nBytes > GetBytesRemaining())
        Throw(CArchiveException::endOfFile);
}

// Primitive items, little-endian whatever the host.

CArchive& CArchive::operator<<(BYTE by)
{
    Write(&by, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD w)
{
    const BYTE b[2] = {BYTE(w), BYTE(w >> 8)};
    Write(b, 2);
    return *this;
}

CArchive& CArchive::operator<<(DWORD dw)
{
    const BYTE b[4] = {BYTE(dw), BYTE(dw >> 8), BYTE(dw >> 16), BYTE(dw >> 24)};
    Write(b, 4);
    return *this;
}

CArchive& CArchive::operator<<(float f)
{
    DWORD bits;
    static_assert(sizeof bits == sizeof f);
    std::memcpy(&bits, &f, sizeof bits);
    return *this << bits;
}

CArchive& CArchive::operator<<(double d)
{
    ULONGLONG bits;
    static_assert(sizeof bits == sizeof d);
    std::memcpy(&bits, &d, sizeof bits);
    // The low half goes first, which makes the eight bytes little-endian: 1.0 is stored as 00 00
    // 00 00 00 00 F0 3F.
    return *this << DWORD(bits) << DWORD(bits >> 32);
}

CArchive& CArchive::operator>>(BYTE& by)
{
    ReadExact(&by, 1);
    return *this;
}

CArchive& CArchive::operator>>(WORD& w)
{
    BYTE b[2];
    ReadExact(b, 2);
    w = WORD(b[0] | (b[1] << 8));
    return *this;
}

CArchive& CArchive::operator>>(DWORD& dw)
{
    BYTE b[4];
    ReadExact(b, 4);
    dw = DWORD(b[0]) | (DWORD(b[1]) << 8) | (DWORD(b[2]) << 16) | (DWORD(b[3]) << 24);
    return *this;
}

CArchive& CArchive::operator>>(float& f)
{
    DWORD bits;
    *this >> bits;
    std::memcpy(&f, &bits, sizeof f);
    return *this;
}

CArchive& CArchive::operator>>(double& d)
{
    DWORD lo, hi;
    *this >> lo >> hi;
    const ULONGLONG bits = ULONGLONG(lo) | (ULONGLONG(hi) << 32);
    std::memcpy(&d, &bits, sizeof d);
    return *this;
}

// Strings: a length prefix that widens with the length, then the bytes.

CArchive& operator<<(CArchive& ar, const CString& s)
{
    // Length 10 takes the single byte 0A, 300 takes FF 2C 01, and 70000 takes FF FF FF 70 11 01
    // 00. Length 0xFFFE uses the longest form because the reader rejects that value as a WORD.
    const DWORD n = DWORD(s.GetLength());
    if (n < 255) {
        ar << BYTE(n);
    } else if (n < 0xFFFE) {
        ar << BYTE(0xFF) << WORD(n);
    } else {
        ar << BYTE(0xFF) << WORD(0xFFFF) << n;
    }
    ar.Write(s.GetString(), n);
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& s)
{
    BYTE b;
    ar >> b;
    DWORD n = b;
    if (b == 0xFF) {
        WORD w;
        ar >> w;
        n = w;
        if (w == 0xFFFE) // a wide string of a later library version
            ar.Throw(CArchiveException::generic);
        if (w == 0xFFFF)
            ar >> n;
    }
    ar.CheckRemaining(n);
    // The bytes go into a local string, so s keeps its old text if the read throws.
    CString text;
    if (n > 0) {
        ar.ReadExact(text.GetBufferSetLength(int(n)), n);
    }
    s = std::move(text);
    return ar;
}

DWORD CArchive::ReadCount()
{
    WORD w;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD dw;
    *this >> dw;
    return dw;
}

// 65534 is the largest count stored as a WORD. 65535 itself takes the long form, since 0xFFFF is
// the marker ReadCount looks for.
void CArchive::WriteCount(DWORD dwCount)
{
    if (dwCount < 0xFFFF) {
        *this << WORD(dwCount);
        return;
    }
    *this << WORD(0xFFFF) << dwCount;
}

// Objects and classes.

DWORD CArchive::NextIndex()
{
    // The limit keeps indices clear of the top bit, which marks a class in a 32-bit tag.
    if (m_nMapCount >= 0x7FFFFFFE)
        Throw(CArchiveException::badIndex);
    return m_nMapCount++;
}

void CArchive::WriteTag(DWORD dwTag)
{
    // Index tags below the big-object tag fit in the WORD itself.
    const DWORD index = dwTag & ~kBigClassTag;
    // Index 5 is stored as 0x0005 for an object and 0x8005 for a class. Index 0x7FFF needs the
    // long form: with the class bit added it would read as 0xFFFF, the new-class tag.
    if (index < kBigObjectTag) {
        *this << WORD((dwTag & kBigClassTag) ? (kClassTag | index) : index);
        return;
    }
    *this << WORD(kBigObjectTag) << dwTag;
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    if (!pClassRef || !pClassRef->IsSerializable())
        Throw(CArchiveException::badClass);
    // The map is keyed by address, so a class described once is afterwards written as its index.
    const auto found = m_storeMap.find(pClassRef);
    if (found != m_storeMap.end()) {
        WriteTag(kBigClassTag | found->second);
        return;
    }
    const size_t nameLength = std::strlen(pClassRef->m_lpszClassName);
    if (nameLength > kMaxClassNameLength)
        Throw(CArchiveException::badClass);
    *this << kNewClassTag << WORD(pClassRef->m_wSchema) << WORD(nameLength);
    // The name is stored without a terminator; its length precedes it. The class takes its index
    // after that, matching the order in ReadNewClass.
    Write(pClassRef->m_lpszClassName, UINT(nameLength));
    m_storeMap.emplace(pClassRef, NextIndex());
}

// An object met again is written as a reference to its first record, which keeps shared pointers
// shared and ends cycles. Objects must stay alive while storing goes on, as a new one at a reused
// address would be taken for the old one.
void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (!pOb) {
        *this << kNullTag;
        return;
    }
    const auto found = m_storeMap.find(pOb);
    if (found != m_storeMap.end()) {
        WriteTag(found->second);
        return;
    }
    // For a class seen for the first time, the class takes index k and the object k + 1; ReadClass
    // followed by ReadNewObject assigns them in the same order.
    WriteClass(pOb->GetRuntimeClass());
    // The object takes its index before its record, so that the records of
    // its children can refer back to it.
    m_storeMap.emplace(pOb, NextIndex());
    // Serialize handles both directions and is therefore not const, hence the cast.
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadNewClass(UINT* pSchema)
{
    WORD schema, nameLength;
    *this >> schema >> nameLength;
    if (nameLength > kMaxClassNameLength)
        Throw(CArchiveException::badClass);
    // The extra zeroed byte terminates even a name of the greatest length.
    char name[kMaxClassNameLength + 1] = {};
    ReadExact(name, nameLength);
    // Only persistent classes may be built from a file.
    CRuntimeClass* pClass = CRuntimeClass::FromName(name);
    // The strlen test catches a zero byte inside the stored name, which would otherwise look up a
    // class by the shortened name.
    if (!pClass || !pClass->IsSerializable() || std::strlen(name) != nameLength)
        Throw(CArchiveException::badClass);
    if (pClass->m_wSchema != schema)
        Throw(CArchiveException::badSchema);
    if (pSchema)
        *pSchema = schema;
    const DWORD index = NextIndex();
    m_loadMap.resize(index + 1);
    m_loadMap[index].pClass = pClass;
    return pClass;
}

CRuntimeClass* CArchive::ClassAtIndex(DWORD nIndex) const
{
    // An index that belongs to an object has a slot with no class pointer, and is refused like one
    // out of range.
    if (nIndex == 0 || nIndex >= m_loadMap.size() || !m_loadMap[nIndex].pClass)
        Throw(CArchiveException::badIndex);
    return m_loadMap[nIndex].pClass;
}

// Returns the class when one follows, or null with the object tag in pObTag when the entry is a
// null object or a reference. The tag is widened to the 32-bit form first, so 0x8005 becomes
// 0x80000005 and callers handle a single format.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    CheckLoading();
    WORD tag;
    *this >> tag;
    DWORD obTag;
    if (tag == kBigObjectTag) {
        *this >> obTag;
    } else if (tag == kNewClassTag) {
        obTag = kBigClassTag;
    } else {
        obTag = (tag & kClassTag) ? (kBigClassTag | (tag & ~kClassTag)) : tag;
    }
    if (pObTag)
        *pObTag = obTag;
    if (!(obTag & kBigClassTag)) {
        // An object reference: ReadObject resolves it; a caller who asked
        // for a class alone has met a damaged archive.
        if (!pObTag)
            Throw(CArchiveException::badIndex);
        return nullptr;
    }

    CRuntimeClass* pClass = nullptr;
    // Tests the tag as read, not obTag: a long tag may also hold 0x80000000, and that must fail in
    // ClassAtIndex as index 0 instead of being read as a new class.
    if (tag == kNewClassTag) {
        pClass = ReadNewClass(pSchema);
    } else {
        pClass = ClassAtIndex(obTag & ~kBigClassTag);
        if (pSchema)
            *pSchema = pClass->m_wSchema;
    }
    // Checked before an object is created, so an unwanted class never has its Serialize run from
    // here.
    if (pClassRefRequested && !pClass->IsDerivedFrom(pClassRefRequested))
        Throw(CArchiveException::badClass);
    return pClass;
}

CObject* CArchive::ReadNewObject(CRuntimeClass* pClass)
{
    // Held by a smart pointer so that an exception from Serialize or the map deletes the object.
    std::unique_ptr<CObject> pOb(pClass->CreateObject());
    if (!pOb)
        Throw(CArchiveException::badClass);
    // Registered before its record is read, so that back-references inside
    // the record resolve to it.
    const DWORD index = NextIndex();
    m_loadMap.resize(index + 1);
    m_loadMap[index].pObject = pOb.get();
    try {
        // Nested objects enlarge m_loadMap during this call, so the slot is addressed by index; a
        // reference to it could be left dangling.
        pOb->Serialize(*this);
    } catch (...) {
        // Nothing may refer to the object once it is gone.
        m_loadMap[index].pObject = nullptr;
        throw;
    }
    return pOb.release();
}

// For callers that will delete the result: it is a newly built object or null. A back-reference is
// refused, because it would give one object two owners.
CObject* CArchive::ReadOwnedObject(const CRuntimeClass* pClassRequested)
{
    DWORD obTag = 0;
    CRuntimeClass* pClass = ReadClass(pClassRequested, nullptr, &obTag);
    if (pClass)
        return ReadNewObject(pClass);
    if (obTag != kNullTag)
        Throw(CArchiveException::badIndex);
    return nullptr;
}

// Unlike ReadOwnedObject, this may return an object already handed out earlier, so the caller
// cannot assume sole ownership.
CObject* CArchive::ReadObject(const CRuntimeClass* pClassRequested)
{
    DWORD obTag = 0;
    CRuntimeClass* pClass = ReadClass(pClassRequested, nullptr, &obTag);
    if (pClass)
        return ReadNewObject(pClass);

    if (obTag == kNullTag)
        return nullptr;
    // The slot is also empty when the index names a class or an object whose loading failed.
    if (obTag >= m_loadMap.size() || !m_loadMap[obTag].pObject)
        Throw(CArchiveException::badIndex);
    CObject* pOb = m_loadMap[obTag].pObject;
    // ReadClass compares types just for entries that carry a class, so a referenced object is
    // checked here.
    if (pClassRequested && !pOb->IsKindOf(pClassRequested))
        Throw(CArchiveException::badClass);
    return pOb;
}
