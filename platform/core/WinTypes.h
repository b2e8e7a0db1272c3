/*
 * Gives the drawing code its scalar aliases, colour packing and rectangle arithmetic. POINT, SIZE
 * and RECT are bare data; CPoint, CSize and CRect derive from them and add operations but no
 * fields, so a derived object can be passed wherever the plain struct is wanted, and converts back
 * through a one-argument constructor. Coordinates are 32-bit. A CRect keeps whatever edges it is
 * given, even with left beyond right, until NormalizeRect is called, and the set operations judge
 * a result by IsRectEmpty.
 */
#pragma once
// The plain value types of the platform the program was written for: sized
// integers, colours, points, sizes and rectangles in device units.

#include <cassert>
#include <climits>
#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = DWORD;
using LPCSTR = const char*;
using LPSTR = char*;
using LPCTSTR = const char*;
using LPTSTR = char*;
using TCHAR = char;
using LPVOID = void*;
using LPINT = int*;
using LPCVOID = const void*;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using HANDLE = void*;

// Checks of the program's own invariants (debug builds only).
#ifndef ASSERT
#define ASSERT(f) assert(f)
#endif
#ifndef VERIFY
// Still evaluates its argument when asserts are compiled out, unlike ASSERT, so a call whose side
// effect is needed belongs in here.
#define VERIFY(f) ((void)(f))
#endif
#ifndef ASSERT_VALID
// The argument is dropped unevaluated, so nothing may depend on it running.
#define ASSERT_VALID(p) ((void)0)
#endif
#ifndef TRACE
#define TRACE(...) ((void)0)
#endif

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

constexpr COLORREF RGB(int r, int g, int b)
{
    // Red sits in the lowest byte: RGB(255, 128, 0) is 0x000080FF. Each channel is cut to 8 bits,
    // not clamped, so 256 turns into 0. This is the reverse of QRgb's order, hence ColorToPixel
    // and PixelToColor.
    return COLORREF(BYTE(r)) | (COLORREF(BYTE(g)) << 8) | (COLORREF(BYTE(b)) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }

constexpr WORD LOWORD(DWORD v) { return WORD(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD v) { return WORD((v >> 16) & 0xFFFF); }
// The high word is widened before the shift; as a promoted int, 0x8000 or more would shift into
// the sign bit. LOWORD and HIWORD take the value apart again.
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return DWORD(lo) | (DWORD(hi) << 16); }

struct POINT {
    LONG x = 0;
    LONG y = 0;
};
struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};
// The field order matters: CDC::LPtoDP and CDC::DPtoLP treat the addresses of left and right as
// POINTs, so each x must be followed directly by its y.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};
using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

class CSize : public SIZE {
public:
    CSize() = default;
    CSize(int x, int y) { cx = x; cy = y; }
    CSize(SIZE s) : SIZE(s) {}
    [[nodiscard]] bool operator==(const SIZE& o) const { return cx == o.cx && cy == o.cy; }
    [[nodiscard]] bool operator!=(const SIZE& o) const { return !(*this == o); }
    CSize operator+(SIZE o) const { return CSize(cx + o.cx, cy + o.cy); }
    CSize operator-(SIZE o) const { return CSize(cx - o.cx, cy - o.cy); }
};

class CPoint : public POINT {
public:
    CPoint() = default;
    CPoint(int ix, int iy) { x = ix; y = iy; }
    CPoint(POINT p) : POINT(p) {}
    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(POINT p) { Offset(p.x, p.y); }
    void Offset(SIZE s) { Offset(s.cx, s.cy); }
    [[nodiscard]] bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
    [[nodiscard]] bool operator!=(const POINT& o) const { return !(*this == o); }
    CPoint& operator+=(SIZE s) { x += s.cx; y += s.cy; return *this; }
    CPoint& operator-=(SIZE s) { x -= s.cx; y -= s.cy; return *this; }
    CPoint& operator+=(POINT p) { x += p.x; y += p.y; return *this; }
    CPoint& operator-=(POINT p) { x -= p.x; y -= p.y; return *this; }
    CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
    // Two points differ by a size, while a point plus or minus a size is again a point. The result
    // type then picks the overload in calls such as CRect's constructors.
    CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
};

class CRect : public RECT {
public:
    CRect() = default;
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& r) : RECT(r) {}
    // The second argument's type decides its meaning: a SIZE is an extent added to the corner, a
    // POINT is the opposite corner itself. From (10, 10), a SIZE of 30 by 30 ends at 40, a POINT
    // of (30, 30) at 30.
    CRect(POINT p, SIZE s) { left = p.x; top = p.y; right = p.x + s.cx; bottom = p.y + s.cy; }
    CRect(POINT tl, POINT br) { left = tl.x; top = tl.y; right = br.x; bottom = br.y; }

    [[nodiscard]] static int Span(LONG from, LONG to)
    {
        // Widened before subtracting: from -2000000000 to 2000000000 is 4000000000, which comes
        // back as INT_MAX. Reversed edges give a negative span.
        const long long d = static_cast<long long>(to) - from;
        return d > INT_MAX ? INT_MAX : d < INT_MIN ? INT_MIN : static_cast<int>(d);
    }
    // In 64 bits, held at the int range: a rectangle may span more than it.
    [[nodiscard]] int Width() const { return Span(left, right); }
    [[nodiscard]] int Height() const { return Span(top, bottom); }
    [[nodiscard]] CSize Size() const { return CSize(Width(), Height()); }
    [[nodiscard]] CPoint TopLeft() const { return CPoint(left, top); }
    [[nodiscard]] CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the half towards zero: edges 0 and 5 centre on 2, edges -5 and 0 on
    // -2.
    [[nodiscard]] CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Empty when it has no area: width or height zero or negative.
    [[nodiscard]] bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than empty: (5, 5, 5, 5) is empty but not null.
    [[nodiscard]] bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // The right and bottom edges are outside the rectangle.
    [[nodiscard]] bool PtInRect(POINT p) const
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(const RECT* r) { *static_cast<RECT*>(this) = *r; }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    // Both edges of an axis move, so the width grows by twice dx. A negative amount can turn the
    // rectangle inside out: 0 to 10 shrunk by 6 becomes 6 to 4, which IsRectEmpty reports as
    // empty.
    void InflateRect(int dx, int dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void NormalizeRect()
    {
        // The axes are swapped independently, so a rectangle flipped only vertically keeps its
        // left and right.
        if (left > right) { LONG t = left; left = right; right = t; }
        if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
    }
    // Both answer false and leave an empty rectangle when the result has no area.
    bool IntersectRect(const RECT* a, const RECT* b);
    bool UnionRect(const RECT* a, const RECT* b);

    [[nodiscard]] bool operator==(const RECT& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    [[nodiscard]] bool operator!=(const RECT& o) const { return !(*this == o); }
    operator RECT*() { return this; }
    operator const RECT*() const { return this; }
};

inline bool CRect::IntersectRect(const RECT* a, const RECT* b)
{
    // The larger of the near edges and the smaller of the far ones. Spans 0 to 10 and 20 to 30
    // give left 20 and right 10, which the empty test catches. Working in a local lets a or b
    // point at this object.
    CRect r(a->left > b->left ? a->left : b->left, a->top > b->top ? a->top : b->top,
            a->right < b->right ? a->right : b->right, a->bottom < b->bottom ? a->bottom : b->bottom);
    if (r.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    *this = r;
    return true;
}

inline bool CRect::UnionRect(const RECT* a, const RECT* b)
{
    // Copied first, because SetRect overwrites this object and either argument may point at it.
    const CRect ra(*a), rb(*b);
    if (ra.IsRectEmpty() && rb.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    // An empty operand is ignored, so its coordinates don't stretch the result: a null rectangle
    // joined with 50 to 60 gives 50 to 60, not 0 to 60.
    if (ra.IsRectEmpty()) { *this = rb; return true; }
    if (rb.IsRectEmpty()) { *this = ra; return true; }
    SetRect(ra.left < rb.left ? ra.left : rb.left, ra.top < rb.top ? ra.top : rb.top,
            ra.right > rb.right ? ra.right : rb.right, ra.bottom > rb.bottom ? ra.bottom : rb.bottom);
    return true;
}
