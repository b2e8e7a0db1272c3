/*
 * Screens numbers in two ways: CheckLoadedValue rejects bad ones by throwing, while UsableValue
 * and UsableZoom replace them.
 */
#include "LoadedValues.h"

#include "CArchive.h"

#include <cmath>

void CheckLoadedValue(double& value)
{
    if (!std::isfinite(value) || std::fabs(value) > kLargestLoadedValue)
        AfxThrowArchiveException(CArchiveException::generic);
    value = UsableValue(value);
}

double UsableValue(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > kLargestLoadedValue || std::fabs(value) < kSmallestUsableValue)
        return 0.0;
    return value;
}

double UsableZoom(double zoom)
{
    // NaN needs its own test: it fails both comparisons below and would come out as kLargestZoom.
    if (std::isnan(zoom))
        return 1.0;
    return zoom < 0.0 ? 0.0 : (zoom < kLargestZoom ? zoom : kLargestZoom);
}
