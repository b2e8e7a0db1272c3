#pragma once
// Scan conversion of the shapes the device contexts and regions draw. Every
// shape is sampled at pixel centres: pixel (x, y) is covered when the point
// (x + 0.5, y + 0.5) lies inside the shape. That single rule gives the
// platform's behaviour that a filled shape leaves out its right and bottom
// boundary pixels, and it keeps regions and painted pixels in agreement.

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QRect>
#include <QRegion>

#include <vector>

namespace gdi {

// A run of covered pixels on one row: x0 included, x1 excluded.
struct Span {
    int x0 = 0;
    int x1 = 0;
};

// Collects rows of spans from top to bottom and turns them into a region whose
// rows of equal spans are merged into bands.
class RegionBuilder {
public:
    // Rows must come in increasing y; spans sorted, disjoint and non-empty.
    void AddRow(int y, const std::vector<Span>& spans);
    [[nodiscard]] QRegion Finish();

private:
    void FlushBand();

    std::vector<QRect> m_rects;
    std::vector<Span> m_bandSpans;
    int m_bandTop = 0;
    int m_bandBottom = 0;
};

// Polygons with the alternate (even-odd, 1) or winding (non-zero, 2) rule;
// several polygons together form one shape (a poly-polygon). Each polygon is
// closed implicitly.
// Only rows rowFirst to rowLast - 1 are converted: a device passes its own rows
// so that a shape reaching far outside costs nothing there.
constexpr int kRowMin = -(1 << 21);
constexpr int kRowMax = 1 << 21;
[[nodiscard]] QRegion PolygonCoverage(const std::vector<QPolygonF>& polygons, int fillMode,
                                      int rowFirst = kRowMin, int rowLast = kRowMax);
[[nodiscard]] QRegion PolygonCoverage(const QPolygonF& polygon, int fillMode,
                                      int rowFirst = kRowMin, int rowLast = kRowMax);

// The pixels the curved shapes below may cover when no device limits them.
inline const QRect kNoBounds{QPoint(kRowMin, kRowMin), QPoint(kRowMax - 1, kRowMax - 1)};

// The bounding box of PolygonCoverage's region (empty when it is), found
// row by row without keeping the region.
[[nodiscard]] QRect PolygonCoverageBounds(const QPolygonF& polygon, int fillMode);

// The ellipse inscribed in the box (left, top, right, bottom as given). Only
// pixels inside bounds are converted: a device passes its own pixels (and a
// margin), so the work is bounded by the device whatever the shape's size.
[[nodiscard]] QRegion EllipseCoverage(const QRectF& box, const QRect& bounds = kNoBounds);

// The part of the ellipse inscribed in box that lies counter-clockwise (as the
// screen shows it) from the radial through start to the radial through end: a
// pie. A chord is cut by the straight line between the two radial points.
[[nodiscard]] QRegion PieCoverage(const QRectF& box, QPointF start, QPointF end, const QRect& bounds = kNoBounds);
[[nodiscard]] QRegion ChordCoverage(const QRectF& box, QPointF start, QPointF end,
                                    const QRect& bounds = kNoBounds);

// The points where the two radials meet the ellipse.
[[nodiscard]] QPointF RadialPoint(const QRectF& box, QPointF towards);

// Whether the direction p (from the centre, y down) lies in the counter-
// clockwise sweep from s to e; s == e is the full turn.
[[nodiscard]] bool InSweep(QPointF s, QPointF e, QPointF p);

// The pixels of a one-pixel line from a to b, the end point left out.
[[nodiscard]] std::vector<QPoint> LinePixels(QPoint a, QPoint b);
// The same pixels, but only those of the steps whose coordinate along the
// line's longer axis lies inside bounds: the work is bounded by the bounds.
// *skipped receives the number of steps left out before the first one made,
// so that a dash pattern walked along the pixels keeps its phase.
[[nodiscard]] std::vector<QPoint> LinePixels(QPoint a, QPoint b, const QRect& bounds, long long* skipped);

} // namespace gdi
