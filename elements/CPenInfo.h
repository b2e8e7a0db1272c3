#pragma once
// The pen attribute every element carries, copies and stores.

#include "CObject.h"
#include "WinTypes.h"

class CArchive;

class CPenInfo : public CObject {
    DECLARE_SERIAL(CPenInfo)
public:
    CPenInfo() { Init(); }
    CPenInfo(const CPenInfo& other) : CObject() { *this = other; }
    CPenInfo& operator=(const CPenInfo& other);

    void Init();

    // The record holds the width before the colour.
    void Serialize(CArchive& ar) override;

    [[nodiscard]] bool operator==(const CPenInfo& other) const;
    [[nodiscard]] bool operator!=(const CPenInfo& other) const { return !(*this == other); }

    LONG m_nStyle = 0;
    COLORREF m_clrColor = 0;
    LONG m_nWidth = 1;
};
