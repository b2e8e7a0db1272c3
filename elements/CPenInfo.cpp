/*
 * Resets, copies, compares and archives a pen's three values, naming them one by one in each
 * method, so a new field has to be added to all of them.
 */
#include "CPenInfo.h"

#include "CArchive.h"

IMPLEMENT_SERIAL(CPenInfo, CObject, 0)

CPenInfo& CPenInfo::operator=(const CPenInfo& other)
{
    m_nStyle = other.m_nStyle;
    m_clrColor = other.m_clrColor;
    m_nWidth = other.m_nWidth;
    return *this;
}

void CPenInfo::Init()
{
    m_nStyle = 0;
    m_clrColor = 0;
    m_nWidth = 1;
}

bool CPenInfo::operator==(const CPenInfo& other) const
{
    return m_nStyle == other.m_nStyle && m_clrColor == other.m_clrColor && m_nWidth == other.m_nWidth;
}

void CPenInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Both branches must keep the same order.
        ar << LONG(m_nStyle) << LONG(m_nWidth) << DWORD(m_clrColor);
        return;
    }
    ar >> m_nStyle >> m_nWidth >> m_clrColor;
}
