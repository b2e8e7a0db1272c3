#pragma once
// The root of the class library: run-time class records, kind tests, the
// registry of persistent classes by name, and the declaration macros.

#include "WinTypes.h"

class CArchive;
class CObject;

// One record per class: what the archive needs to write a class tag and to
// rebuild an object from one.
struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema; // 0xFFFF for classes that are not persistent
    CObject* (*m_pfnCreateObject)(); // null without dynamic creation
    CRuntimeClass* m_pBaseClass;

    // A new object of the class, or null when the class has no factory.
    CObject* CreateObject() const;
    [[nodiscard]] BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    [[nodiscard]] BOOL IsSerializable() const { return m_wSchema != 0xFFFF; }

    // The registered class of that exact (case-sensitive) name, or null.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);
    // Adds a class to the registry; a second class of the same name is ignored.
    static void Register(CRuntimeClass* pClass);
};

// Registers a class from a static initialiser (IMPLEMENT_* macros).
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass) { CRuntimeClass::Register(pNewClass); }
};

class CObject {
public:
    virtual ~CObject() = default;

    virtual CRuntimeClass* GetRuntimeClass() const;
    [[nodiscard]] BOOL IsKindOf(const CRuntimeClass* pClass) const;
    [[nodiscard]] BOOL IsSerializable() const;

    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}

    static CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Reads an object of the class or one derived from it (the >> of the
// DECLARE_SERIAL classes goes through it so this header needs no CArchive).
CObject* AfxReadObject(CArchive& ar, const CRuntimeClass* pClassRequested);

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                          \
public:                                                                                      \
    static CRuntimeClass class##class_name;                                                  \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name)                                                        \
    DECLARE_DYNAMIC(class_name)                                                              \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)                                                           \
    DECLARE_DYNCREATE(class_name)                                                            \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)             \
    CRuntimeClass class_name::class##class_name = {#class_name, int(sizeof(class_name)),      \
                                                   UINT(wSchema), pfnNew,                    \
                                                   RUNTIME_CLASS(base_class_name)};          \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); } \
    static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                       \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                     \
    CObject* class_name::CreateObject() { return new class_name; }                           \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                               \
    CObject* class_name::CreateObject() { return new class_name; }                           \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
    CArchive& operator>>(CArchive& ar, class_name*& pOb)                                     \
    {                                                                                        \
        pOb = static_cast<class_name*>(AfxReadObject(ar, RUNTIME_CLASS(class_name)));        \
        return ar;                                                                           \
    }
