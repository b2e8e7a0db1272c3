#pragma once
// A pair of doubles: a point or offset in inches, a scale pair, or a pivot
// as fractions of a frame. Stored in place inside element records.

#include "CObject.h"
#include "WinTypes.h"

// A double truncated toward zero; values beyond the int range (a damaged file
// or a dialog can carry any double) are held at its ends, and NaN gives 0.
int TruncateToInt(double value);
// A double becomes a whole unit (a pixel, a whole inch) by adding 0.5 and
// truncating toward zero (TruncateToInt), so -0.7 gives 0, not -1.
int RoundToInt(double value);

class CDoublePoint : public CObject {
    DECLARE_SERIAL(CDoublePoint)
public:
    // The creator sets the coordinates; they start at 0 so nothing ever reads
    // an indeterminate value.
    CDoublePoint() = default;
    CDoublePoint(double dx, double dy) : x(dx), y(dy) {}
    CDoublePoint(const CDoublePoint& other) : CObject(), x(other.x), y(other.y) {}
    CDoublePoint(const POINT& pt) : x(double(pt.x)), y(double(pt.y)) {}
    CDoublePoint& operator=(const CDoublePoint& other)
    {
        x = other.x;
        y = other.y;
        return *this;
    }

    CDoublePoint operator-() const { return CDoublePoint(-x, -y); }
    CDoublePoint operator+(const CDoublePoint& o) const { return CDoublePoint(x + o.x, y + o.y); }
    CDoublePoint operator-(const CDoublePoint& o) const { return CDoublePoint(x - o.x, y - o.y); }
    CDoublePoint& operator+=(const CDoublePoint& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    CDoublePoint& operator-=(const CDoublePoint& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    [[nodiscard]] bool operator==(const CDoublePoint& o) const { return x == o.x && y == o.y; }
    [[nodiscard]] bool operator!=(const CDoublePoint& o) const { return !(*this == o); }

    // Each coordinate rounded to a whole unit (RoundToInt).
    [[nodiscard]] CPoint ToPoint() const { return CPoint(RoundToInt(x), RoundToInt(y)); }

    // x then y, two doubles, no tag.
    void Serialize(CArchive& ar) override;

    double x = 0.0;
    double y = 0.0;
};
