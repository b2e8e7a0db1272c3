#pragma once
// The geometry of a shaped headline, free of any device: the two edge curves
// sampled from the shape, their placement in the device frame, the pixel
// densifying, and the warp that moves a text path's points into the band
// between the curves. CHeadline drives these on every drawing.

#include "CDoublePoint.h"
#include "CDoubleRect.h"
#include "CPolygonBase.h"
#include "CTransformMatrix.h"
#include "WinTypes.h"

#include <vector>

// An edge curve in device pixels.
using HeadlineCurve = std::vector<POINT>;

// The shape fields a headline's curves follow.
struct HeadlineShape {
    int nShapeType = 2;
    CDoublePoint controlPoint1{0.1, 0.1};
    CDoublePoint controlPoint2{0.1, 0.1};
    // Amplitude factor, periods across the width, flip, and two carried values.
    double shapeValues[5] = {2.0, 0.5, 0.0, 0.0, 0.0};
};

// The function of t an edge follows: the straight line between its ends,
// or that line plus a sine or a cosine wave.
enum class HeadlineProfile { Line, Sine, Cosine };

struct HeadlineEdgeKind {
    HeadlineProfile profile = HeadlineProfile::Line;
    bool middleThird = false; // spans the middle third of the width, not all of it
};

// The top and bottom edge of a shape type: type / 9 is the group (1: the
// bottom edge spans the middle third, 2: the top edge does, otherwise both span
// the full width) and type % 9 the pair of profiles. Types outside 0 to 26,
// which only a hand-edited preset can carry, take the profiles of their
// remainder and the full width.
[[nodiscard]] HeadlineEdgeKind GetHeadlineTopEdge(int shapeType);
[[nodiscard]] HeadlineEdgeKind GetHeadlineBottomEdge(int shapeType);

// "HeadlineSegs" of "Debug" (default 100): samples per edge, read at every
// sampling.
[[nodiscard]] int GetHeadlineSegments();

// Sample i of n of an edge, in the element's local inches with the frame's
// left and top taken as 0; w and h are the frame's size. n must be at least 2.
[[nodiscard]] CDoublePoint SampleHeadlineEdgePoint(const HeadlineShape& shape, bool top, double w,
                                                   double h, int n, int i);
// All n samples mapped through the matrix and rounded to whole pixels. Fewer
// than two samples make no curve: the sampling spreads them over n - 1 steps.
[[nodiscard]] HeadlineCurve SampleHeadlineEdge(const HeadlineShape& shape, bool top, double w,
                                               double h, int n, const CTransformMatrix& matrix);

// Moves the sampled curves into the headline's content area on the device:
// about the centre of the device frame and along its bottom edge, scaled by the
// content scale, shifted by half the left and top insets (with the shape
// types' special top offsets) and, when the shape is flipped, mirrored with the
// two curves exchanged. Both curves must have the same count.
void PlaceHeadlineCurves(HeadlineCurve& top, HeadlineCurve& bottom, const HeadlineShape& shape,
                         const CDoubleRect& insets, const CDoublePoint& contentScale,
                         const CPolygonBase& deviceFrame);

// The top inset the placement shifts by: -0.4 for type 3 unflipped, 0 for type
// 8 with both control points at exactly (0.1, 0.1), else the inset itself.
[[nodiscard]] double GetHeadlineOffsetTopInset(const HeadlineShape& shape, double topInset);

// The most pixel steps a densified curve may hold.
inline constexpr int kMaxHeadlineCurveSteps = 64000;
// Replaces the polyline by every pixel step along it (each segment without its
// end point, so the curve's last sample drops out). Fewer than two points, or
// more than kMaxHeadlineCurveSteps steps in all, empty the curve.
void DensifyHeadlineCurve(HeadlineCurve& curve);

// Moves one text path point from the text box (its origin at (0, 0)) into the
// band: u and v are its fractions of the box; the curves' indexes follow u,
// limited to the curves; the point lies between the top and the bottom curve
// point at v, each coordinate truncated toward zero. The box must not be empty
// and the curves must hold points.
[[nodiscard]] POINT WarpHeadlinePoint(const POINT& point, const SIZE& box, const POINT* top, int nTop,
                                      const POINT* bottom, int nBottom);
