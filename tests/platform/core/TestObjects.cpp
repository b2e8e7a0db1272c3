/*
 * Archives each record's fields in one fixed order for storing and loading, and keeps counts of
 * live children and containers that constructors raise and destructors lower.
 */
#include "TestObjects.h"

IMPLEMENT_SERIAL(CTestPoint, CObject, 0)
IMPLEMENT_SERIAL(CTestPointV1, CObject, 1)
IMPLEMENT_SERIAL(CTestChild, CObject, 0)
IMPLEMENT_SERIAL(CTestContainer, CObject, 0)
IMPLEMENT_SERIAL(CTestEmpty, CObject, 0)
IMPLEMENT_DYNAMIC(CTestDynamic, CObject)
IMPLEMENT_DYNCREATE(CTestCreatable, CTestPoint)

int CTestChild::s_nLive = 0;
int CTestContainer::s_nLive = 0;

void CTestPoint::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_x << m_y;
    else
        ar >> m_x >> m_y;
}

void CTestPointV1::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_n;
    else
        ar >> m_n;
}

void CTestChild::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The parent is archived as an object pointer, so a container already being stored becomes
        // a back reference instead of a second copy.
        ar << m_pParent << m_value;
        return;
    }
    ar >> m_pParent >> m_value;
}

CTestContainer::~CTestContainer()
{
    // GetNext moves pos on before the child is deleted. The list holds plain pointers and frees
    // none of them.
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        delete m_children.GetNext(pos);
    --s_nLive;
}

CTestChild* CTestContainer::AddChild(LONG value)
{
    auto* child = new CTestChild;
    child->m_pParent = this;
    child->m_value = value;
    m_children.AddTail(child);
    return child;
}

void CTestContainer::Serialize(CArchive& ar) { m_children.Serialize(ar); }
