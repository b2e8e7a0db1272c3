#pragma once
// The platform's free rectangle functions, with its rules: the right and
// bottom edges lie outside, and a result without area is the all-zero
// rectangle with the answer FALSE.

#include "WinTypes.h"

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT dest, const RECT* source);
[[nodiscard]] BOOL IsRectEmpty(const RECT* rect);
[[nodiscard]] BOOL EqualRect(const RECT* a, const RECT* b);
[[nodiscard]] BOOL PtInRect(const RECT* rect, POINT p);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL InflateRect(LPRECT rect, int dx, int dy);
// Both answer FALSE and store (0,0,0,0) when the result has no area.
BOOL IntersectRect(LPRECT dest, const RECT* a, const RECT* b);
BOOL UnionRect(LPRECT dest, const RECT* a, const RECT* b);
BOOL SubtractRect(LPRECT dest, const RECT* a, const RECT* b);
