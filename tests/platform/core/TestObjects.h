#pragma once
// Small persistent classes for the archive tests.

#include "AfxCore.h"

// A point record: two doubles.
class CTestPoint : public CObject {
    DECLARE_SERIAL(CTestPoint)
public:
    CTestPoint() = default;
    CTestPoint(double x, double y) : m_x(x), m_y(y) {}
    void Serialize(CArchive& ar) override;
    double m_x = 0;
    double m_y = 0;
};

// A point of a later record version: the same name is not available, so it
// carries schema 1 under its own name.
class CTestPointV1 : public CObject {
    DECLARE_SERIAL(CTestPointV1)
public:
    void Serialize(CArchive& ar) override;
    LONG m_n = 0;
};

class CTestContainer;

// A child that refers back to its container through the archive.
class CTestChild : public CObject {
    DECLARE_SERIAL(CTestChild)
public:
    CTestChild() { ++s_nLive; }
    ~CTestChild() override { --s_nLive; }
    void Serialize(CArchive& ar) override;
    CTestContainer* m_pParent = nullptr;
    LONG m_value = 0;
    static int s_nLive;
};

// Owns its children, which it keeps in an object list.
class CTestContainer : public CObject {
    DECLARE_SERIAL(CTestContainer)
public:
    CTestContainer() { ++s_nLive; }
    ~CTestContainer() override;
    void Serialize(CArchive& ar) override;
    CTestChild* AddChild(LONG value);
    CObList m_children;
    static int s_nLive;
};

// A record of nothing, for archives with very many objects.
class CTestEmpty : public CObject {
    DECLARE_SERIAL(CTestEmpty)
public:
    void Serialize(CArchive&) override {}
};

// Dynamic only: it has a run-time class but cannot be stored.
class CTestDynamic : public CObject {
    DECLARE_DYNAMIC(CTestDynamic)
};

class CTestCreatable : public CTestPoint {
    DECLARE_DYNCREATE(CTestCreatable)
};
