#pragma once
// A list of strings.

#include "CList.h"
#include "CString.h"

class CStringList : public CList<CString, const CString&> {
    DECLARE_SERIAL(CStringList)
public:
    explicit CStringList(int nBlockSize = 10) : CList(nBlockSize) {}
    // Count, then each string from head to tail; loading appends at the tail.
    void Serialize(CArchive& ar) override;
};
