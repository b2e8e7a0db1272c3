#pragma once
// An array of object pointers. It does not own what it holds: when loading
// fails part-way, the objects read so far stay in it for its owner to delete.

#include "CArray.h"

class CObArray : public CArray<CObject*, CObject*> {
    DECLARE_SERIAL(CObArray)
public:
    CObArray() = default;
    // Its size (empty slots included), then each slot as an object reference.
    void Serialize(CArchive& ar) override;
};
