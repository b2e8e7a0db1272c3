#pragma once
// An element's content string and its binding to a personal-information field.

#include "CObject.h"
#include "CString.h"
#include "WinTypes.h"

class CArchive;

class CFieldInfo : public CObject {
    DECLARE_SERIAL(CFieldInfo)
public:
    CFieldInfo() { Reset(); }
    CFieldInfo(const CFieldInfo& other) : CObject() { *this = other; }
    CFieldInfo& operator=(const CFieldInfo& other);

    void Reset();

    void Serialize(CArchive& ar) override;

    [[nodiscard]] bool operator==(const CFieldInfo& other) const;
    [[nodiscard]] bool operator!=(const CFieldInfo& other) const { return !(*this == other); }

    // The text of a text element or the file name of a picture.
    CString m_strText;
    // Empty for an element bound to no field.
    CString m_strKey;
    CString m_strDefault;
    // The longest text the editors accept; -1 for no limit.
    LONG m_nMaxLength = -1;
};
