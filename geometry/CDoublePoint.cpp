/*
 * Converts doubles to int within the int range and stores a point as two doubles.
 */
#include "CDoublePoint.h"

#include "CArchive.h"
#include "LoadedValues.h"

#include <climits>
#include <cmath>

IMPLEMENT_SERIAL(CDoublePoint, CObject, 0)

int TruncateToInt(double value)
{
    // Casting NaN or an out-of-range double to int is undefined, hence the tests before the cast.
    if (std::isnan(value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value);
}

int RoundToInt(double value) { return TruncateToInt(value + 0.5); }

void CDoublePoint::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << x << y;
        return;
    }
    ar >> x >> y;
    CheckLoadedValue(x);
    CheckLoadedValue(y);
}
