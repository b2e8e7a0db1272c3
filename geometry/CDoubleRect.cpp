/*
 * Stores a rectangle's four sides in a fixed order and checks each one after loading.
 */
#include "CDoubleRect.h"

#include "CArchive.h"
#include "LoadedValues.h"

IMPLEMENT_SERIAL(CDoubleRect, CObject, 0)

void CDoubleRect::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << left << top << right << bottom;
        return;
    }
    ar >> left >> top >> right >> bottom;
    for (double* v : {&left, &top, &right, &bottom})
        CheckLoadedValue(*v);
}
