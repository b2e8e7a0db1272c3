/*
 * Translates GDI's pen styles, hatches, raster operations, colours and mapping modes into their Qt
 * or numeric counterparts, and builds device rectangles and rounded coordinates. The functions are
 * inline and keep no state, so they can be called in any order. Most of the translations answer a
 * default for a value they do not list instead of reporting an error.
 */
#pragma once
// Small helpers shared by the files of the device context.

#include "CDC.h"

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <vector>

namespace gdi::detail {

// The casts are unchecked here and below: the index must name a stock object of the matching kind.
inline CPen* StockPen(int index) { return static_cast<CPen*>(GetStockObjectPtr(index)); }
inline CBrush* StockBrush(int index) { return static_cast<CBrush*>(GetStockObjectPtr(index)); }
inline CFont* StockFont(int index) { return static_cast<CFont*>(GetStockObjectPtr(index)); }

// The corners may come in either order, and the right and bottom edges are left out: (0,0) and
// (4,4) cover pixels 0 to 3.
inline QRect DeviceRect(QPoint a, QPoint b)
{
    const int l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x());
    const int t = std::min(a.y(), b.y()), bt = std::max(a.y(), b.y());
    if (l == r || t == bt)
        return QRect();
    return QRect(QPoint(l, t), QPoint(r - 1, bt - 1));
}

// Unlike DeviceRect, this does not swap reversed edges; they give an empty region.
inline QRegion RectRegion(int l, int t, int r, int b)
{
    if (r <= l || b <= t)
        return QRegion();
    return QRegion(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
}

// The pixels of the pen styles for one-pixel pens, on then off, repeating.
inline std::vector<int> StylePattern(UINT style)
{
    // The style is compared whole, so cap or join bits in it lead to the empty list, as a solid
    // pen does. Each list has an even length, so repeating it keeps on and off alternating.
    switch (style) {
    case PS_DASH:
        return {18, 6};
    case PS_DOT:
        return {3, 3};
    case PS_DASHDOT:
        return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

// The ends and joins of a wide pen: round unless its style says otherwise.
inline Qt::PenCapStyle PenCap(UINT style)
{
    switch (style & PS_ENDCAP_MASK) {
    case PS_ENDCAP_SQUARE:
        return Qt::SquareCap;
    case PS_ENDCAP_FLAT:
        return Qt::FlatCap;
    default:
        return Qt::RoundCap;
    }
}

inline Qt::PenJoinStyle PenJoin(UINT style)
{
    switch (style & PS_JOIN_MASK) {
    case PS_JOIN_BEVEL:
        return Qt::BevelJoin;
    case PS_JOIN_MITER:
        return Qt::MiterJoin;
    default:
        return Qt::RoundJoin;
    }
}

// A mitred corner reaches at most ten line widths from tip to inner corner,
// five from the point where the lines meet.
constexpr double kPenMiterLimit = 5.0;

// Logical units to the inch: MM_LOMETRIC counts tenths of a millimetre, and 25.4 mm make 254.
// Modes without a fixed physical scale give 0, so test for it before dividing.
inline int MapModeUnitsPerInch(int mode)
{
    switch (mode) {
    case MM_LOMETRIC:
        return 254;
    case MM_HIMETRIC:
        return 2540;
    case MM_LOENGLISH:
        return 100;
    case MM_HIENGLISH:
        return 1000;
    case MM_TWIPS:
        return 1440;
    default:
        return 0;
    }
}

// The raster operations combine the bits of pen and screen colours. Modes not listed, R2_COPYPEN
// among them, paint normally.
inline QPainter::CompositionMode CompositionFor(int rop2)
{
    switch (rop2) {
    case R2_NOT:
        return QPainter::RasterOp_NotDestination;
    case R2_XORPEN:
        return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTXORPEN:
        return QPainter::RasterOp_NotSourceXorDestination;
    case R2_MASKPEN:
        return QPainter::RasterOp_SourceAndDestination;
    case R2_MERGEPEN:
        return QPainter::RasterOp_SourceOrDestination;
    case R2_NOTCOPYPEN:
        return QPainter::RasterOp_NotSource;
    case R2_BLACK:
        return QPainter::RasterOp_ClearDestination;
    case R2_WHITE:
        return QPainter::RasterOp_SetDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

// A COLORREF keeps red in its lowest byte, so 0x0000FF is red; the QColor made is opaque.
inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

inline Qt::BrushStyle HatchStyle(LONG hatch)
{
    switch (hatch) {
    case HS_HORIZONTAL:
        return Qt::HorPattern;
    case HS_VERTICAL:
        return Qt::VerPattern;
    case HS_FDIAGONAL:
        return Qt::FDiagPattern;
    case HS_BDIAGONAL:
        return Qt::BDiagPattern;
    case HS_CROSS:
        return Qt::CrossPattern;
    // HS_DIAGCROSS lands here, together with unknown values.
    default:
        return Qt::DiagCrossPattern;
    }
}

inline int RoundToInt(double v)
{
    // Clamped before rounding because a value beyond int's range would not survive the cast.
    // Stopping at 2^30 also leaves room to add a modest offset afterwards. Halves round away from
    // zero: 2.5 gives 3 and -2.5 gives -3.
    const double limit = double(1 << 30);
    return int(std::lround(std::clamp(v, -limit, limit)));
}

} // namespace gdi::detail
