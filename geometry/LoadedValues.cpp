#include "LoadedValues.h"

#include "CArchive.h"

#include <cmath>

void CheckLoadedValue(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > kLargestLoadedValue)
        AfxThrowArchiveException(CArchiveException::generic);
}
