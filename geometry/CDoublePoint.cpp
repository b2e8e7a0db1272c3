#include "CDoublePoint.h"

#include "CArchive.h"

#include <climits>
#include <cmath>

IMPLEMENT_SERIAL(CDoublePoint, CObject, 0)

int RoundToInt(double value)
{
    const double v = value + 0.5;
    if (std::isnan(v))
        return 0;
    if (v >= double(INT_MAX))
        return INT_MAX;
    if (v <= double(INT_MIN))
        return INT_MIN;
    return int(v);
}

void CDoublePoint::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << x << y;
        return;
    }
    ar >> x >> y;
}
