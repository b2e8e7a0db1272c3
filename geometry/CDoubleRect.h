#pragma once
// A rectangle in inches (or device pixels as doubles), y growing downward.
// Nothing keeps it normal: left <= right and top <= bottom is up to the user.

#include "CDoublePoint.h"

class CDoubleRect : public CObject {
    DECLARE_SERIAL(CDoubleRect)
public:
    CDoubleRect() = default;
    CDoubleRect(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}
    CDoubleRect(const CDoubleRect& o) : CObject(), left(o.left), top(o.top), right(o.right), bottom(o.bottom) {}
    CDoubleRect& operator=(const CDoubleRect& o)
    {
        left = o.left;
        top = o.top;
        right = o.right;
        bottom = o.bottom;
        return *this;
    }

    [[nodiscard]] double Width() const { return right - left; }
    [[nodiscard]] double Height() const { return bottom - top; }
    [[nodiscard]] CDoublePoint CenterPoint() const
    {
        return CDoublePoint((left + right) * 0.5, (top + bottom) * 0.5);
    }
    // (width, height).
    [[nodiscard]] CDoublePoint GetSize() const { return CDoublePoint(right - left, bottom - top); }
    [[nodiscard]] CDoublePoint TopLeft() const { return CDoublePoint(left, top); }
    [[nodiscard]] CDoublePoint BottomRight() const { return CDoublePoint(right, bottom); }
    void OffsetRect(const CDoublePoint& vector)
    {
        left += vector.x;
        right += vector.x;
        top += vector.y;
        bottom += vector.y;
    }
    // Each side rounded to a whole unit (RoundToInt).
    [[nodiscard]] CRect ToRect() const
    {
        return CRect(RoundToInt(left), RoundToInt(top), RoundToInt(right), RoundToInt(bottom));
    }

    [[nodiscard]] bool operator==(const CDoubleRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    [[nodiscard]] bool operator!=(const CDoubleRect& o) const { return !(*this == o); }

    // left, top, right, bottom: four doubles, no tag.
    void Serialize(CArchive& ar) override;

    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};
