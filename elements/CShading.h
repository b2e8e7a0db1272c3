#pragma once
// One fill of an element: the background fill of its frame or the fill of its
// content. Stored in place inside the element record.

#include "CObject.h"
#include "WinTypes.h"

class CArchive;

// Fill kinds. A background shading uses SHADING_NONE, SHADING_OUTLINE or any
// other kind as a solid fill of the frame; a content fill uses none, solid or
// one of the three graded kinds.
constexpr int SHADING_NONE = 0;
constexpr int SHADING_SOLID = 1;
constexpr int SHADING_BANDS = 2;
constexpr int SHADING_RINGS = 3;
constexpr int SHADING_WEDGES = 4;
constexpr int SHADING_OUTLINE = 5;

class CShading : public CObject {
    DECLARE_SERIAL(CShading)
public:
    CShading() { Init(TRUE); }
    explicit CShading(BOOL fill) { Init(fill); }
    CShading(const CShading& other) : CObject() { *this = other; }
    CShading& operator=(const CShading& other);

    // A background shading (fill FALSE) starts grey and ends black; a content
    // fill runs the other way.
    void Init(BOOL fill);

    void Serialize(CArchive& ar) override;

    [[nodiscard]] bool operator==(const CShading& other) const;
    [[nodiscard]] bool operator!=(const CShading& other) const { return !(*this == other); }

    LONG m_nKind = SHADING_NONE;
    COLORREF m_clrStart = 0;
    COLORREF m_clrEnd = 0;
    LONG m_nBands = 20;
    // Kept and written back exactly as they were read.
    BYTE m_reserved[8] = {};
};
