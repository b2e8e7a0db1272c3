/*
 * Builds pixel regions from shapes and combines, moves and tests them. Rectangles go straight to a
 * QRegion, while ellipses, polygons and rounded rectangles pass through the coverage functions of
 * ScanConvert.h. New contents are stored through SetRegion, which also marks the object as
 * created; the queries check m_hObject first, so a region never created is told apart from an
 * empty one. Right and bottom edges are exclusive at the interface but inclusive in QRect, so the
 * code converts by one in both directions.
 */
#include "CRgn.h"
#include "ScanConvert.h"

#include <QPainterPath>

namespace {

// Accepts the corners in either order: (4,4) and (0,0) give pixels 0 to 3 both ways. No width or
// no height gives a null rectangle, which makes an empty region.
QRect RectFromCorners(int x1, int y1, int x2, int y2)
{
    const int l = std::min(x1, x2), r = std::max(x1, x2);
    const int t = std::min(y1, y2), b = std::max(y1, y2);
    if (l == r || t == b)
        return QRect();
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

QPolygonF ToPolygon(const POINT* points, int count)
{
    QPolygonF poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i)
        poly.append(QPointF(points[i].x, points[i].y));
    return poly;
}

} // namespace

QRegion PolygonRegion(const POINT* points, int count, int fillMode)
{
    if (!points || count < 3)
        return QRegion();
    // The coverage functions take 2 for non-zero winding and 1 for even-odd; a mode other than
    // WINDING counts as even-odd.
    return gdi::PolygonCoverage(ToPolygon(points, count), fillMode == WINDING ? 2 : 1);
}

RECT PolygonRegionBox(const POINT* points, int count, int fillMode)
{
    if (!points || count < 3)
        return RECT{};
    const QRect box = gdi::PolygonCoverageBounds(ToPolygon(points, count), fillMode == WINDING ? 2 : 1);
    if (box.isEmpty())
        return RECT{};
    // QRect's right and bottom name the last pixel inside, so one is added: pixels 0 to 3 answer
    // an edge of 4.
    return RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
}

void CRgn::SetRegion(const QRegion& region)
{
    m_region = region;
    MarkCreated();
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    SetRegion(QRegion(RectFromCorners(x1, y1, x2, y2)));
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect)
{
    if (!rect)
        return FALSE;
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    SetRegion(gdi::EllipseCoverage(QRectF(QPointF(x1, y1), QPointF(x2, y2))));
    return TRUE;
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT rect)
{
    if (!rect)
        return FALSE;
    return CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    // Zero to two points succeed with an empty region; a null pointer or negative count fails and
    // leaves the old region as it was.
    if (!points || count < 0)
        return FALSE;
    SetRegion(PolygonRegion(points, count, fillMode));
    return TRUE;
}

BOOL CRgn::CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygonCount, int fillMode)
{
    if (!points || !counts || polygonCount < 0)
        return FALSE;
    std::vector<QPolygonF> polygons;
    int at = 0;
    for (int i = 0; i < polygonCount; ++i) {
        // Nothing has been stored yet, so failing here keeps the previous region.
        if (counts[i] < 0)
            return FALSE;
        if (counts[i] >= 2)
            polygons.push_back(ToPolygon(points + at, counts[i]));
        // The offset moves on even for a ring that was skipped: with counts 4, 1, 3 the third ring
        // starts at point 5.
        at += counts[i];
    }
    // The rings are filled together in one call, so the fill mode decides across all of them and
    // an inner ring can cut a hole.
    SetRegion(gdi::PolygonCoverage(polygons, fillMode == WINDING ? 2 : 1));
    return TRUE;
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int width, int height)
{
    QPainterPath path;
    const QRectF box = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    // The width and height given are those of the whole corner ellipse, while Qt wants radii: 10
    // becomes 5.
    path.addRoundedRect(box, width / 2.0, height / 2.0);
    SetRegion(gdi::PolygonCoverage(path.toFillPolygon(), 2));
    return TRUE;
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    SetRegion(QRegion(RectFromCorners(x1, y1, x2, y2)));
}

void CRgn::SetRectRgn(LPCRECT rect)
{
    if (rect)
        SetRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

int CRgn::Complexity() const
{
    // MarkCreated must have run before this, as it does in SetRegion, or a fresh result would be
    // reported as ERROR.
    if (!m_hObject)
        return ERROR;
    if (m_region.isEmpty())
        return NULLREGION;
    return m_region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    if (!a || !a->m_hObject)
        return ERROR;
    // The copy is handled before b is looked at, which lets CopyRgn pass null for it.
    if (mode == RGN_COPY) {
        SetRegion(a->m_region);
        return Complexity();
    }
    if (!b || !b->m_hObject)
        return ERROR;
    // Each result is complete before SetRegion assigns it, so this object may also be a or b. An
    // unknown mode changes nothing.
    switch (mode) {
    case RGN_AND:
        SetRegion(a->m_region.intersected(b->m_region));
        break;
    case RGN_OR:
        SetRegion(a->m_region.united(b->m_region));
        break;
    case RGN_XOR:
        SetRegion(a->m_region.xored(b->m_region));
        break;
    case RGN_DIFF:
        SetRegion(a->m_region.subtracted(b->m_region));
        break;
    default:
        return ERROR;
    }
    return Complexity();
}

int CRgn::CopyRgn(const CRgn* source)
{
    return CombineRgn(source, nullptr, RGN_COPY);
}

BOOL CRgn::EqualRgn(const CRgn* other) const
{
    if (!other || !m_hObject || !other->m_hObject)
        return FALSE;
    // Compares the pixels covered, so two created but empty regions are equal.
    return m_region == other->m_region;
}

int CRgn::OffsetRgn(int dx, int dy)
{
    if (!m_hObject)
        return ERROR;
    m_region.translate(dx, dy);
    return Complexity();
}

int CRgn::GetRgnBox(LPRECT rect) const
{
    // The rectangle is cleared before the other checks, so a caller who ignores ERROR or
    // NULLREGION still reads zeros.
    if (!rect)
        return ERROR;
    *rect = RECT{};
    if (!m_hObject)
        return ERROR;
    if (m_region.isEmpty())
        return NULLREGION;
    const QRect box = m_region.boundingRect();
    *rect = RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    return Complexity();
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return m_hObject && m_region.contains(QPoint(x, y));
}

BOOL CRgn::RectInRegion(LPCRECT rect) const
{
    if (!m_hObject || !rect)
        return FALSE;
    const QRect r = RectFromCorners(rect->left, rect->top, rect->right, rect->bottom);
    // One shared pixel is enough, but touching edges are not: a rectangle ending at x = 4 misses a
    // region that starts there. An empty rectangle hits nothing.
    return !r.isEmpty() && m_region.intersects(r);
}
