/*
 * Turns a headline's shape into two pixel curves and bends text points into the band between them.
 * SampleHeadlineEdge computes an edge in local units and maps it to the device, and
 * PlaceHeadlineCurves then scales, shifts and possibly mirrors both curves about the frame's
 * centre. DensifyHeadlineCurve fills the gaps between samples, so that WarpHeadlinePoint can look
 * up a curve point directly by index. Placement pairs the curves index by index and therefore
 * belongs before densifying, after which their counts can differ. An empty curve is the sign that
 * no usable shape came out, and it must not reach the warp.
 */
#include "HeadlineCurves.h"

#include "CDC.h"
#include "CVector2.h"
#include "Profile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// Truncation toward zero, held at the int range so a wild coordinate cannot
// make the conversion undefined.
int TruncToInt(double value)
{
    // Written as a negated comparison so that a NaN, which fails every comparison, also ends here
    // instead of reaching the cast.
    if (!(value > double(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (!(value < double(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return int(value);
}

CDoublePoint Rounded(const CDoublePoint& p)
{
    return CDoublePoint(double(RoundToInt(p.x)), double(RoundToInt(p.y)));
}

POINT ToPixel(const CDoublePoint& p)
{
    POINT pt;
    pt.x = RoundToInt(p.x);
    pt.y = RoundToInt(p.y);
    return pt;
}

// Together with BottomProfileOf this spells out nine pairs: 0 is line and line, 1 and 2 wave only
// the top, 3 and 4 only the bottom, and 5 to 8 are the four sine and cosine combinations. A change
// to one switch changes the pairs, so keep both in step.
HeadlineProfile TopProfileOf(int k)
{
    switch (k) {
    case 1:
    case 5:
    case 6:
        return HeadlineProfile::Sine;
    case 2:
    case 7:
    case 8:
        return HeadlineProfile::Cosine;
    default:
        return HeadlineProfile::Line;
    }
}

HeadlineProfile BottomProfileOf(int k)
{
    switch (k) {
    case 3:
    case 5:
    case 7:
        return HeadlineProfile::Sine;
    case 4:
    case 6:
    case 8:
        return HeadlineProfile::Cosine;
    default:
        return HeadlineProfile::Line;
    }
}

// The remainder as a profile pair index, also for a negative type.
int ProfileIndexOf(int shapeType)
{
    const int k = shapeType % 9;
    // The remainder takes the sign of the type in C++: -4 leaves -4, which becomes 5.
    return k < 0 ? k + 9 : k;
}

double ProfileValue(HeadlineProfile profile, double a, double b, double amplitude, double periods, double t)
{
    // The wave is added to the straight line from a to b. A sine therefore starts on the line at t
    // = 0, while a cosine starts a full amplitude away from it; with 0.5 periods the sine makes a
    // single hump.
    const double line = a + t * (b - a);
    switch (profile) {
    case HeadlineProfile::Sine:
        return line + amplitude * std::sin(2.0 * kPi * periods * t);
    case HeadlineProfile::Cosine:
        return line + amplitude * std::cos(2.0 * kPi * periods * t);
    case HeadlineProfile::Line:
        break;
    }
    return line;
}

// Callback for LineDDA; data carries the address of the curve that collects the points, which must
// outlive the walk.
void CollectStep(int x, int y, LPARAM data)
{
    POINT pt;
    pt.x = x;
    pt.y = y;
    reinterpret_cast<HeadlineCurve*>(data)->push_back(pt);
}

// The pixel steps a line walk gives for the segment: the longer of its two
// extents.
std::int64_t StepsOf(const POINT& from, const POINT& to)
{
    // Widened to 64 bits before subtracting, so that far apart coordinates cannot overflow. From
    // (0, 0) to (10, 3) the answer is 10, the start point counted and the end point not.
    const std::int64_t dx = std::llabs(std::int64_t(to.x) - std::int64_t(from.x));
    const std::int64_t dy = std::llabs(std::int64_t(to.y) - std::int64_t(from.y));
    return std::max(dx, dy);
}

} // namespace

HeadlineEdgeKind GetHeadlineTopEdge(int shapeType)
{
    HeadlineEdgeKind kind;
    kind.profile = TopProfileOf(ProfileIndexOf(shapeType));
    // Integer division picks the group: type 20 is in group 2 with index 2, a cosine top edge over
    // the middle third above a straight bottom edge over the full width.
    kind.middleThird = shapeType / 9 == 2;
    return kind;
}

HeadlineEdgeKind GetHeadlineBottomEdge(int shapeType)
{
    HeadlineEdgeKind kind;
    kind.profile = BottomProfileOf(ProfileIndexOf(shapeType));
    kind.middleThird = shapeType / 9 == 1;
    return kind;
}

int GetHeadlineSegments()
{
    // Passed on as read; SampleHeadlineEdge answers a count below 2 with an empty curve.
    return int(GetProfileInt("Debug", "HeadlineSegs", 100));
}

CDoublePoint SampleHeadlineEdgePoint(const HeadlineShape& shape, bool top, double w, double h, int n, int i)
{
    const HeadlineEdgeKind kind = top ? GetHeadlineTopEdge(shape.nShapeType) : GetHeadlineBottomEdge(shape.nShapeType);
    const double d = w / double(n - 1);
    // Divided by n, not n - 1: the last sample stops short of t = 1.
    const double t = double(i) / double(n);
    // On the full width the last sample lands exactly on w. In the middle third i / 3 is an
    // integer division, so three neighbouring samples share one x while t moves on: with w = 99
    // and n = 100, x runs from 33.33 to 66.33.
    const double x = kind.middleThird ? d * double(i / 3) + d * double(n) / 3.0 : double(i) * d;

    double a = 0.0;
    double b = 0.0;
    double amplitude = 0.0;
    // The control point's x and y are not a position here but the edge's distances from the frame
    // at its left and right ends, as fractions of the height.
    if (top) {
        a = h * shape.controlPoint1.x;
        b = h * shape.controlPoint1.y;
        amplitude = std::min(a, b) * shape.shapeValues[0];
    } else {
        // The bottom distances are measured upwards from h, and the amplitude follows the
        // distances, not the resulting positions. With h = 10 and the default shape both distances
        // are 1, so the line lies at 9 and the amplitude is 2.
        const double left = h * shape.controlPoint2.x;
        const double right = h * shape.controlPoint2.y;
        a = h - left;
        b = h - right;
        amplitude = std::min(left, right) * shape.shapeValues[0];
    }
    return CDoublePoint(x, ProfileValue(kind.profile, a, b, amplitude, shape.shapeValues[1], t));
}

HeadlineCurve SampleHeadlineEdge(const HeadlineShape& shape, bool top, double w, double h, int n,
                                 const CTransformMatrix& matrix)
{
    HeadlineCurve curve;
    // Also keeps a negative count away from the reserve below.
    if (n < 2)
        return curve;
    curve.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        curve.push_back(ToPixel(matrix.Transform(SampleHeadlineEdgePoint(shape, top, w, h, n, i))));
    return curve;
}

double GetHeadlineOffsetTopInset(const HeadlineShape& shape, double topInset)
{
    // The full type is compared, not its remainder: type 12 has the same profiles as type 3 but
    // keeps the normal inset.
    if (shape.nShapeType == 3 && shape.shapeValues[2] == 0.0)
        return -0.4;
    const CDoublePoint standard(0.1, 0.1);
    if (shape.nShapeType == 8 && shape.controlPoint1 == standard && shape.controlPoint2 == standard)
        return 0.0;
    return topInset;
}

void PlaceHeadlineCurves(HeadlineCurve& top, HeadlineCurve& bottom, const HeadlineShape& shape,
                         const CDoubleRect& insets, const CDoublePoint& contentScale,
                         const CPolygonBase& deviceFrame)
{
    // A frame that was never drawn has no corners to place the curves by.
    if (deviceFrame.GetCount() < 4) {
        top.clear();
        bottom.clear();
        return;
    }
    const double width = deviceFrame.GetWidth();
    const double height = deviceFrame.GetHeight();
    // Half the inset as a fraction of the device frame: a left inset of 0.2 on a width of 300
    // shifts by 30 pixels. The special top inset of -0.4 shifts by a fifth of the height, against
    // the positive direction.
    const CDoublePoint offset(0.5 * insets.left * width,
                              0.5 * GetHeadlineOffsetTopInset(shape, insets.top) * height);
    const CDoublePoint centre = Rounded(deviceFrame.GetCentroid());

    CVector2 bottomEdge;
    // The direction is taken from corner 3 to corner 2, which is why four corners are required
    // above.
    bottomEdge.FromPoints(deviceFrame.GetPoint(3).ToPoint(), deviceFrame.GetPoint(2).ToPoint());
    bottomEdge.Normalize();
    const double angle = CVector2(1.0, 0.0).AngleTo(bottomEdge) * kRadiansPerDegree;
    // The two matrices turn by opposite angles, so back undoes level and only the mirroring,
    // scaling and shifting done in between remain.
    const CTransformMatrix level = CTransformMatrix::Rotation(angle);
    const CTransformMatrix back = CTransformMatrix::Rotation(-angle);
    const bool flipped = shape.shapeValues[2] != 0.0;

    // The loop handles both curves by one index, so the longer one is cut to the shorter.
    const size_t count = std::min(top.size(), bottom.size());
    top.resize(count);
    bottom.resize(count);
    for (size_t i = 0; i < count; ++i) {
        CDoublePoint t = level.Transform(CDoublePoint(top[i]) - centre);
        CDoublePoint b = level.Transform(CDoublePoint(bottom[i]) - centre);
        // Mirroring puts the top curve below the bottom one, and the swap restores their roles:
        // heights of -40 and 30 about the centre become 40 and -30, then -30 for the top and 40
        // for the bottom.
        if (flipped) {
            t = Rounded(t);
            b = Rounded(b);
            t.y = -t.y;
            b.y = -b.y;
            std::swap(t, b);
        }
        // Scaling comes before the offset, so the shift itself is not scaled; coming after the
        // mirroring, it is not mirrored either.
        for (CDoublePoint* p : {&t, &b}) {
            p->x *= contentScale.x;
            p->y *= contentScale.y;
            *p += offset;
            *p = back.Transform(*p) + centre;
        }
        top[i] = ToPixel(t);
        bottom[i] = ToPixel(b);
    }
}

void DensifyHeadlineCurve(HeadlineCurve& curve)
{
    if (curve.size() < 2) {
        curve.clear();
        return;
    }
    // Measured before walking, so a huge frame never builds a huge array.
    std::int64_t steps = 0;
    for (size_t i = 0; i + 1 < curve.size(); ++i) {
        steps += StepsOf(curve[i], curve[i + 1]);
        if (steps > kMaxHeadlineCurveSteps) {
            curve.clear();
            return;
        }
    }
    // For (0, 0), (3, 0), (3, 2) this collects five points, from (0, 0) to (3, 1). Each segment
    // leaves out its end, which the next one supplies as its start, so no corner is doubled. A
    // segment of no length adds nothing, and a curve whose samples all share one pixel ends empty.
    HeadlineCurve dense;
    dense.reserve(size_t(steps));
    for (size_t i = 0; i + 1 < curve.size(); ++i)
        LineDDA(curve[i].x, curve[i].y, curve[i + 1].x, curve[i + 1].y, &CollectStep,
                reinterpret_cast<LPARAM>(&dense));
    // Checks the limit again on what the walk really delivered, not on the count worked out
    // beforehand.
    if (dense.size() > size_t(kMaxHeadlineCurveSteps))
        dense.clear();
    curve = std::move(dense);
}

POINT WarpHeadlinePoint(const POINT& point, const SIZE& box, const POINT* top, int nTop, const POINT* bottom,
                        int nBottom)
{
    // Only the curve indexes are limited later, not u and v: a point above or below the box has v
    // outside 0 to 1 and is carried on along the line through the two curve points.
    const double u = double(point.x) / double(box.cx);
    const double v = double(point.y) / double(box.cy);
    // The original held the index factors in single precision.
    const float topFactor = float(nTop - 1);
    const float bottomFactor = float(nBottom - 1);
    // A glyph that overhangs the box to the left would index before the
    // curves' start; it takes their first points instead.
    const int ti = std::clamp(TruncToInt(double(topFactor) * u), 0, nTop - 1);
    // Each curve is indexed by its own count, since densifying can leave them with different
    // lengths.
    const int bi = std::clamp(TruncToInt(double(bottomFactor) * u), 0, nBottom - 1);
    POINT moved;
    // In a box of 200 by 100 the point (50, 25) has u = v = 0.25. A top curve of 401 points is
    // read at index 100; if the heights found are 10 on top and 90 at the bottom, the result is 10
    // * 0.75 + 90 * 0.25 = 30.
    moved.x = TruncToInt(double(top[ti].x) * (1.0 - v) + double(bottom[bi].x) * v);
    moved.y = TruncToInt(double(top[ti].y) * (1.0 - v) + double(bottom[bi].y) * v);
    return moved;
}
