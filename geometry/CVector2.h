#pragma once
// A transient 2-D direction used by the drawing code (never archived).

#include "WinTypes.h"

class CVector2 {
public:
    CVector2() = default;
    CVector2(double dx, double dy) : x(dx), y(dy) {}

    // Becomes the vector from the first integer point to the second.
    CVector2& FromPoints(const POINT& first, const POINT& second)
    {
        x = double(second.x) - double(first.x);
        y = double(second.y) - double(first.y);
        return *this;
    }
    [[nodiscard]] double Length() const;
    // A vector of length 0 stays as it is: callers only form vectors between
    // distinct points.
    void Normalize();
    // Degrees from this to other, positive when other points up the page
    // (other.y <= 0). Both vectors must already be normalised: the dot product
    // is taken as the cosine.
    [[nodiscard]] double AngleTo(const CVector2& other) const;

    double x = 0.0;
    double y = 0.0;
};
