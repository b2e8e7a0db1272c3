/*
 * Sets up, copies, compares and archives the settings of a drop shadow, treating the cached
 * drawing bounds as passing state outside its identity.
 */
#include "CShadow.h"

#include "CArchive.h"

IMPLEMENT_SERIAL(CShadow, CObject, 0)

CShadow& CShadow::operator=(const CShadow& other)
{
    m_bOn = other.m_bOn;
    m_nSteps = other.m_nSteps;
    m_offset.x = other.m_offset.x;
    m_offset.y = other.m_offset.y;
    m_clrStart = other.m_clrStart;
    m_clrEnd = other.m_clrEnd;
    m_rcCache = other.m_rcCache;
    return *this;
}

void CShadow::Init()
{
    m_bOn = FALSE;
    m_nSteps = 1;
    m_offset.x = 0.1;
    m_offset.y = 0.1;
    m_clrStart = 0xC0C0C0;
    m_clrEnd = 0xC0C0C0;
    m_rcCache.SetRectEmpty();
}

bool CShadow::operator==(const CShadow& other) const
{
    // m_rcCache is left out although assignment copies it, so two equal shadows may have been
    // drawn in different places.
    return m_bOn == other.m_bOn && m_nSteps == other.m_nSteps && m_offset.x == other.m_offset.x
        && m_offset.y == other.m_offset.y && m_clrStart == other.m_clrStart && m_clrEnd == other.m_clrEnd;
}

void CShadow::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        m_offset.Serialize(ar);
        ar << LONG(m_bOn) << LONG(m_nSteps) << DWORD(m_clrStart) << DWORD(m_clrEnd);
    } else {
        m_offset.Serialize(ar);
        LONG on = 0;
        ar >> on >> m_nSteps >> m_clrStart >> m_clrEnd;
        m_bOn = on;
    }
    // Runs after storing too, so saving changes the object: a shadow that is off with offset 0.3
    // writes 0.3 and then holds 0.1.
    if (!m_bOn) {
        m_offset.x = 0.1;
        m_offset.y = 0.1;
    }
}
