// The archive records of the collections.

#include "CArchive.h"
#include "CDWordArray.h"
#include "CObArray.h"
#include "CObList.h"
#include "CPtrArray.h"
#include "CPtrList.h"
#include "CStringArray.h"
#include "CStringList.h"

// The classes declared dynamic carry run-time class information only; those declared serial can
// also be created again from an archive.
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)

namespace {
// The smallest record of one element, so that a count the remaining bytes
// cannot hold is refused before anything is allocated for it.
constexpr ULONGLONG kMinObjectRef = 2; // a WORD tag
constexpr ULONGLONG kMinString = 1;    // a BYTE length

// Every loader here gets its count through this check before it sizes or fills anything. The
// product is formed in 64 bits: 0x40000000 elements of 4 bytes would wrap to 0 in a DWORD and
// pass.
DWORD ReadCheckedCount(CArchive& ar, ULONGLONG nMinBytesEach)
{
    const DWORD count = ar.ReadCount();
    ar.CheckRemaining(ULONGLONG(count) * nMinBytesEach);
    return count;
}
}

void CObArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD(GetSize()));
        for (CObject* p : m_data)
            ar << p;
        return;
    }
    Load(ar, RUNTIME_CLASS(CObject));
}

// Null references keep their slot but are not reported: for A, null, B the array has three
// elements and taken is called with A and B. Each object is stored before taken sees it, and
// before the next one is read.
void CObArray::Load(CArchive& ar, const CRuntimeClass* pClass, const std::function<void(CObject*)>& taken)
{
    const DWORD count = ReadCheckedCount(ar, kMinObjectRef);
    // Comes after the count check, so a refused count leaves the earlier elements in place.
    RemoveAll();
    SetSize(int(count));
    for (CObject*& p : m_data) {
        p = ar.ReadOwnedObject(pClass);
        if (taken && p != nullptr)
            taken(p);
    }
}

void CStringArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD(GetSize()));
        for (const CString& s : m_data)
            ar << s;
        return;
    }
    // For strings the check is only a lower bound, so a later read can still run out of data,
    // after the array has been resized.
    const DWORD count = ReadCheckedCount(ar, kMinString);
    SetSize(int(count));
    for (CString& s : m_data)
        ar >> s;
}

void CDWordArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD(GetSize()));
        for (DWORD v : m_data)
            ar << v;
        return;
    }
    // Here the size is exact: three elements need 12 bytes.
    const DWORD count = ReadCheckedCount(ar, 4);
    SetSize(int(count));
    for (DWORD& v : m_data)
        ar >> v;
}

void CWordArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD(GetSize()));
        for (WORD v : m_data)
            ar << v;
        return;
    }
    const DWORD count = ReadCheckedCount(ar, 2);
    SetSize(int(count));
    for (WORD& v : m_data)
        ar >> v;
}

void CByteArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD(GetSize()));
        ar.Write(m_data.data(), UINT(m_data.size()));
        return;
    }
    const DWORD count = ReadCheckedCount(ar, 1);
    SetSize(int(count));
    // The bytes come as one block, so a short read has to be detected here. An empty array skips
    // the read.
    if (count > 0 && ar.Read(m_data.data(), count) != count)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

void CObList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos;)
            ar << GetNext(pos);
        return;
    }
    // The count is read once, in the loop's initialiser. Nothing is removed first, so loading into
    // a list that holds elements adds to them; null references are added too.
    for (DWORD n = ReadCheckedCount(ar, kMinObjectRef); n > 0; --n) {
        CObject* p = nullptr;
        ar >> p;
        AddTail(p);
    }
}

void CStringList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos;)
            ar << GetNext(pos);
        return;
    }
    for (DWORD n = ReadCheckedCount(ar, kMinString); n > 0; --n) {
        CString s;
        ar >> s;
        AddTail(s);
    }
}
