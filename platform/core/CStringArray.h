#pragma once
// An array of strings.

#include "CArray.h"
#include "CString.h"

class CStringArray : public CArray<CString, const CString&> {
    DECLARE_SERIAL(CStringArray)
public:
    CStringArray() = default;
    // Count, then each string.
    void Serialize(CArchive& ar) override;
};
