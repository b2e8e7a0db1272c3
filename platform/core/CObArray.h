#pragma once
// An array of object pointers. It does not own what it holds: when loading
// fails part-way, the objects read so far stay in it for its owner to delete.

#include "CArray.h"

#include <functional>

class CObArray : public CArray<CObject*, CObject*> {
    DECLARE_SERIAL(CObArray)
public:
    CObArray() = default;
    // Its size (empty slots included), then each slot as an object reference.
    // Loading takes objects of any class, as Load below.
    void Serialize(CArchive& ar) override;
    // Loads the stored form, each slot null or a whole object of the class
    // (or one derived from it): a slot of another class, or one that refers
    // to an object read before, is a bad format. The objects read up to a
    // failure stay in their slots, the rest are null. taken, when given, sees
    // each slot's object as soon as it is read, before the next slot is.
    void Load(CArchive& ar, const CRuntimeClass* pClass, const std::function<void(CObject*)>& taken = {});
};
