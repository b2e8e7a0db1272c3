/*
 * Implements run-time class records: kind tests follow the base-class pointers from an object's
 * record, while lookup by name searches a registry filled through Register. The registry stores
 * pointers only, so a registered record must outlive its use there.
 */
#include "CObject.h"

#include <cstring>
#include <vector>

// The null base pointer ends the walk in IsDerivedFrom.
CRuntimeClass CObject::classCObject = {"CObject", int(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

namespace {
// Function-local so that registration from any static initialiser finds it built.
std::vector<CRuntimeClass*>& ClassRegistry()
{
    static std::vector<CRuntimeClass*> classes;
    return classes;
}
}

CObject* CRuntimeClass::CreateObject() const
{
    if (!m_pfnCreateObject)
        return nullptr;
    return m_pfnCreateObject();
}

// Records are compared by address, and a class counts as derived from itself.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass) {
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (!lpszClassName)
        return nullptr;
    for (CRuntimeClass* p : ClassRegistry()) {
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    }
    return nullptr;
}

void CRuntimeClass::Register(CRuntimeClass* pClass)
{
    if (!pClass || FromName(pClass->m_lpszClassName))
        return;
    ClassRegistry().push_back(pClass);
}

CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    // GetRuntimeClass is virtual, so the walk starts at the object's most derived declared class.
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

void CObject::Serialize(CArchive&) {}
