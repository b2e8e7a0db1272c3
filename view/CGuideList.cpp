/*
 * Keeps guide positions as fixed-point integers, one array per orientation, and brings the
 * matching count in line with the array after each change.
 */
#include "CGuideList.h"

namespace {
constexpr double kUnitsPerInch = 10000.0;
}

CGuideList::CGuideList()
{
    m_arHorizontal.SetSize(0, 10);
    m_arVertical.SetSize(0, 10);
}

int CGuideList::GetCount(BOOL bHorizontal) const
{
    return bHorizontal ? m_nHorizontal : m_nVertical;
}

double CGuideList::GetGuide(BOOL bHorizontal, int nIndex) const
{
    const CDWordArray& list = bHorizontal ? m_arHorizontal : m_arVertical;
    // The LONG cast restores the sign: -0.5 inch is held as the DWORD of -5000.
    return double(LONG(list[nIndex])) / kUnitsPerInch;
}

void CGuideList::AddGuide(BOOL bHorizontal, double dInches)
{
    CDWordArray& list = bHorizontal ? m_arHorizontal : m_arVertical;
    // The cast truncates toward zero: 1.23456 inches is stored as 12345 and reads back as 1.2345.
    list.Add(DWORD(LONG(dInches * kUnitsPerInch)));
    (bHorizontal ? m_nHorizontal : m_nVertical) = LONG(list.GetSize());
}

void CGuideList::RemoveGuide(BOOL bHorizontal, int nIndex)
{
    CDWordArray& list = bHorizontal ? m_arHorizontal : m_arVertical;
    if (nIndex < 0 || nIndex >= list.GetSize())
        return;
    list.RemoveAt(nIndex);
    (bHorizontal ? m_nHorizontal : m_nVertical) = LONG(list.GetSize());
}

void CGuideList::RemoveAll()
{
    m_arHorizontal.RemoveAll();
    m_arVertical.RemoveAll();
    m_nHorizontal = 0;
    m_nVertical = 0;
}
