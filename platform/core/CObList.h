#pragma once
// A list of object pointers. It does not own what it holds: when loading
// fails part-way, the objects read so far stay in it for its owner to delete.

#include "CList.h"

class CObList : public CList<CObject*, CObject*> {
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(int nBlockSize = 10) : CList(nBlockSize) {}
    // Count, then each element from head to tail as an object reference;
    // loading appends at the tail.
    void Serialize(CArchive& ar) override;
};
