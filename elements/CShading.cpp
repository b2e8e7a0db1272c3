/*
 * Sets up, copies, compares and archives the values of a fill, with the reserved bytes carried
 * through each of these steps like any other field.
 */
#include "CShading.h"

#include "CArchive.h"

#include <cstring>

IMPLEMENT_SERIAL(CShading, CObject, 0)

CShading& CShading::operator=(const CShading& other)
{
    m_nKind = other.m_nKind;
    m_clrStart = other.m_clrStart;
    m_clrEnd = other.m_clrEnd;
    m_nBands = other.m_nBands;
    std::memcpy(m_reserved, other.m_reserved, sizeof(m_reserved));
    return *this;
}

void CShading::Init(BOOL fill)
{
    m_nKind = SHADING_NONE;
    // The two colours swap places with the flag, so a background and a content fill start as
    // mirror images.
    m_clrStart = fill ? 0x000000 : 0xC0C0C0;
    m_clrEnd = fill ? 0xC0C0C0 : 0x000000;
    m_nBands = 20;
    std::memset(m_reserved, 0, sizeof(m_reserved));
}

bool CShading::operator==(const CShading& other) const
{
    return m_nKind == other.m_nKind && m_clrStart == other.m_clrStart && m_clrEnd == other.m_clrEnd
        && m_nBands == other.m_nBands && std::memcmp(m_reserved, other.m_reserved, sizeof(m_reserved)) == 0;
}

void CShading::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << LONG(m_nKind) << DWORD(m_clrStart) << DWORD(m_clrEnd) << LONG(m_nBands);
        ar.Write(m_reserved, sizeof(m_reserved));
        return;
    }
    // Values are read in the order they were written. The reserved bytes come last, and a short
    // read there throws after the four values have already been replaced.
    ar >> m_nKind >> m_clrStart >> m_clrEnd >> m_nBands;
    if (ar.Read(m_reserved, sizeof(m_reserved)) != sizeof(m_reserved))
        AfxThrowArchiveException(CArchiveException::endOfFile);
}
