/*
 * Copies, clears, compares and archives an element's text with its field binding. The header's
 * constructors run through assignment and Reset, so a field added to the class needs handling in
 * all four functions here.
 */
#include "CFieldInfo.h"

#include "CArchive.h"

IMPLEMENT_SERIAL(CFieldInfo, CObject, 0)

CFieldInfo& CFieldInfo::operator=(const CFieldInfo& other)
{
    m_strText = other.m_strText;
    m_strKey = other.m_strKey;
    m_strDefault = other.m_strDefault;
    m_nMaxLength = other.m_nMaxLength;
    return *this;
}

void CFieldInfo::Reset()
{
    m_strText.Empty();
    m_strKey.Empty();
    m_strDefault.Empty();
    m_nMaxLength = -1;
}

bool CFieldInfo::operator==(const CFieldInfo& other) const
{
    return m_strText == other.m_strText && m_strKey == other.m_strKey && m_strDefault == other.m_strDefault
        && m_nMaxLength == other.m_nMaxLength;
}

void CFieldInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strText << m_strKey << m_strDefault << LONG(m_nMaxLength);
        return;
    }
    // Values come back in exactly the order they were stored.
    ar >> m_strText >> m_strKey >> m_strDefault >> m_nMaxLength;
}
