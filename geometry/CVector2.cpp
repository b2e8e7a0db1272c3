/*
 * Measures, normalises and compares plane vectors; AngleTo answers 0 when either length is 0.
 */
#include "CVector2.h"

#include <cmath>

namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;
}

double CVector2::Length() const
{
    return std::sqrt(x * x + y * y);
}

void CVector2::Normalize()
{
    const double length = Length();
    if (length == 0.0)
        return;
    x /= length;
    y /= length;
}

double CVector2::AngleTo(const CVector2& other) const
{
    if (Length() * other.Length() == 0.0)
        return 0.0;
    double dot = x * other.x + y * other.y;
    // Rounding can carry the cosine of normalised vectors just past 1.
    if (dot > 1.0)
        dot = 1.0;
    if (dot < -1.0)
        dot = -1.0;
    const double degrees = std::acos(dot) * kDegreesPerRadian;
    // From (1, 0) to (0, -1) the dot product is 0, so the angle is 90 and stays positive because y
    // is not above 0.
    return other.y <= 0.0 ? degrees : -degrees;
}
