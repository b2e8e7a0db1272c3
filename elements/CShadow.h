#pragma once
// The drop shadow of an element: a ramp of copies of its silhouette, stored in
// place inside the element record.

#include "CDoublePoint.h"
#include "CObject.h"
#include "WinTypes.h"

class CArchive;

class CShadow : public CObject {
    DECLARE_SERIAL(CShadow)
public:
    CShadow() { Init(); }
    CShadow(const CShadow& other) : CObject() { *this = other; }
    CShadow& operator=(const CShadow& other);

    void Init();

    // The stored offset is the one the shadow had; a shadow that is off comes
    // out of storing and loading with the default offset again.
    void Serialize(CArchive& ar) override;

    [[nodiscard]] bool operator==(const CShadow& other) const;
    [[nodiscard]] bool operator!=(const CShadow& other) const { return !(*this == other); }

    BOOL m_bOn = FALSE;
    LONG m_nSteps = 1;
    // Displacement of the farthest copy, relative to the element's size.
    CDoublePoint m_offset{0.1, 0.1};
    COLORREF m_clrStart = 0xC0C0C0;
    COLORREF m_clrEnd = 0xC0C0C0;
    // Device bounds of the last shadow drawing; never stored.
    CRect m_rcCache;
};
