// The headline's geometry: edge sampling for the shape types, placement of
// the curves in the device frame (insets, the special offsets, the flip, a
// turned frame), densifying with its limit, and the warp of a path point.
// Expected values are worked out by hand from the shape formulas.

#include "CDrawContext.h"
#include "CHeadline.h"
#include "HeadlineCurves.h"
#include "Profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Pts = std::vector<std::pair<int, int>>;

Pts AsPairs(const HeadlineCurve& curve)
{
    Pts out;
    for (const POINT& p : curve)
        out.emplace_back(int(p.x), int(p.y));
    return out;
}

HeadlineCurve Curve(const Pts& pts)
{
    HeadlineCurve c;
    for (const auto& [x, y] : pts) {
        POINT p;
        p.x = x;
        p.y = y;
        c.push_back(p);
    }
    return c;
}

// 100 pixels per inch, the frame's top-left at device (10, 20).
CTransformMatrix DeviceMatrix()
{
    return CTransformMatrix::Scale(100.0, 100.0) * CTransformMatrix::Translation(CDoublePoint(10.0, 20.0));
}

HeadlineShape Shape(int type, CDoublePoint cp1 = {0.1, 0.1}, CDoublePoint cp2 = {0.1, 0.1}, double v1 = 2.0,
                    double v2 = 0.5, double v3 = 0.0)
{
    HeadlineShape s;
    s.nShapeType = type;
    s.controlPoint1 = cp1;
    s.controlPoint2 = cp2;
    s.shapeValues[0] = v1;
    s.shapeValues[1] = v2;
    s.shapeValues[2] = v3;
    return s;
}

// A frame of 3 by 1 inch sampled with four samples per edge: d = 1 inch and
// t = 0, 0.25, 0.5, 0.75. With the default control points the top line lies
// at 0.1 inch and the bottom line at 0.9 inch, and the wave amplitude is
// 0.1 x 2 = 0.2 inch: cos(pi t) = 1, 0.7071, 0, -0.7071 and sin(pi t) = 0,
// 0.7071, 1, 0.7071 give 0.3, 0.2414, 0.1, -0.0414 (cosine top) and 0.1,
// 0.2414, 0.3, 0.2414 (sine top), that is device y 50, 44, 30, 16 and 30, 44,
// 50, 44; the bottom waves are 110, 124, 130, 124 (sine) and 130, 124, 110, 96
// (cosine). Full-width x is 10, 110, 210, 310; a middle third is
// i / 3 + 4 / 3 inch: 143, 143, 143, 243.
struct SamplingCase {
    const char* name;
    HeadlineShape shape;
    Pts top;
    Pts bottom;
};

const Pts kFullX_Line30 = {{10, 30}, {110, 30}, {210, 30}, {310, 30}};
const Pts kFullX_Cos = {{10, 50}, {110, 44}, {210, 30}, {310, 16}};
const Pts kFullX_Sin = {{10, 30}, {110, 44}, {210, 50}, {310, 44}};
const Pts kFullX_Line110 = {{10, 110}, {110, 110}, {210, 110}, {310, 110}};
const Pts kFullX_BottomSin = {{10, 110}, {110, 124}, {210, 130}, {310, 124}};
const Pts kFullX_BottomCos = {{10, 130}, {110, 124}, {210, 110}, {310, 96}};

TEST(HeadlineSampling, ShapeTypesGiveTheirProfilesAndSpans)
{
    const std::vector<SamplingCase> cases = {
        {"type 0 sloped lines", Shape(0, {0.2, 0.4}, {0.1, 0.3}),
         {{10, 40}, {110, 45}, {210, 50}, {310, 55}},
         {{10, 110}, {110, 105}, {210, 100}, {310, 95}}},
        {"type 1", Shape(1), kFullX_Sin, kFullX_Line110},
        {"type 2 (default)", HeadlineShape(), kFullX_Cos, kFullX_Line110},
        {"type 3", Shape(3), kFullX_Line30, kFullX_BottomSin},
        {"type 4", Shape(4), kFullX_Line30, kFullX_BottomCos},
        {"type 5", Shape(5), kFullX_Sin, kFullX_BottomSin},
        {"type 6", Shape(6), kFullX_Sin, kFullX_BottomCos},
        {"type 7", Shape(7), kFullX_Cos, kFullX_BottomSin},
        {"type 8", Shape(8), kFullX_Cos, kFullX_BottomCos},
        {"type 9 bottom in the middle third", Shape(9), kFullX_Line30,
         {{143, 110}, {143, 110}, {143, 110}, {243, 110}}},
        {"type 11", Shape(11), kFullX_Cos, {{143, 110}, {143, 110}, {143, 110}, {243, 110}}},
        {"type 20 top in the middle third", Shape(20), {{143, 50}, {143, 44}, {143, 30}, {243, 16}},
         kFullX_Line110},
        {"type 26", Shape(26), {{143, 50}, {143, 44}, {143, 30}, {243, 16}}, kFullX_BottomCos},
        // One period across the width, amplitude factor 1: 0.1 + 0.1 cos(2 pi t).
        {"type 2, one period", Shape(2, {0.1, 0.1}, {0.1, 0.1}, 1.0, 1.0),
         {{10, 40}, {110, 30}, {210, 20}, {310, 30}}, kFullX_Line110},
        // Bottom ends 0.2 and 0.1 above the frame bottom: the line runs from
        // 0.8 to 0.9 and the amplitude is the smaller end, 0.1 x 2:
        // 1.0, 0.9664, 0.85, 0.7336.
        {"type 4, uneven ends", Shape(4, {0.1, 0.1}, {0.2, 0.1}), kFullX_Line30,
         {{10, 120}, {110, 117}, {210, 105}, {310, 93}}},
    };
    for (const SamplingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AsPairs(SampleHeadlineEdge(c.shape, true, 3.0, 1.0, 4, DeviceMatrix())), c.top);
        EXPECT_EQ(AsPairs(SampleHeadlineEdge(c.shape, false, 3.0, 1.0, 4, DeviceMatrix())), c.bottom);
    }
}

TEST(HeadlineSampling, TypesOutsideTheTableTakeTheirRemainderAndTheFullWidth)
{
    EXPECT_EQ(GetHeadlineTopEdge(27).profile, HeadlineProfile::Line);
    EXPECT_FALSE(GetHeadlineTopEdge(27).middleThird);
    EXPECT_FALSE(GetHeadlineBottomEdge(27).middleThird);
    EXPECT_EQ(GetHeadlineTopEdge(-1).profile, HeadlineProfile::Cosine);
    EXPECT_EQ(GetHeadlineBottomEdge(-1).profile, HeadlineProfile::Cosine);
    EXPECT_EQ(SampleHeadlineEdge(Shape(-1), true, 3.0, 1.0, 4, DeviceMatrix()).size(), 4u);
}

TEST(HeadlineSampling, AHundredSamplesEndAtNinetyNineHundredths)
{
    const HeadlineShape shape;
    // t = 0.99: 0.1 + 0.2 cos(0.99 pi) = 0.1 - 0.2 x 0.999507 = -0.0999013.
    const CDoublePoint last = SampleHeadlineEdgePoint(shape, true, 1.0, 1.0, 100, 99);
    EXPECT_NEAR(last.y, -0.0999013, 1e-6);
    EXPECT_NEAR(last.x, 1.0, 1e-12);
    // A middle third runs from 100 / 297 to (33 + 100 / 3) / 99 of the width.
    const HeadlineShape third = Shape(20);
    EXPECT_NEAR(SampleHeadlineEdgePoint(third, true, 1.0, 1.0, 100, 0).x, 0.3367, 1e-4);
    EXPECT_NEAR(SampleHeadlineEdgePoint(third, true, 1.0, 1.0, 100, 99).x, 0.6700, 1e-4);
}

TEST(HeadlineSampling, FewerThanTwoSamplesMakeNoCurve)
{
    for (int n : {1, 0, -5})
        EXPECT_TRUE(SampleHeadlineEdge(HeadlineShape(), true, 3.0, 1.0, n, DeviceMatrix()).empty()) << n;
    EXPECT_EQ(SampleHeadlineEdge(HeadlineShape(), true, 3.0, 1.0, 2, DeviceMatrix()).size(), 2u);
}

// The device frame of a 3 by 1 inch element at 100 pixels per inch with its
// top-left at (10, 20): centre (160, 70), W = 300, H = 100.
CPolygonBase AxisFrame()
{
    CPolygonBase frame(5);
    const CDoublePoint corners[5] = {{10, 20}, {310, 20}, {310, 120}, {10, 120}, {10, 20}};
    for (int i = 0; i < 5; ++i)
        frame.SetPoint(corners[i], i);
    return frame;
}

struct PlacementCase {
    const char* name;
    HeadlineShape shape;
    CDoubleRect insets;
    CDoublePoint scale;
    std::pair<int, int> top;
    std::pair<int, int> bottom;
};

TEST(HeadlinePlacement, InsetsOffsetsAndFlipMoveThePointsByHand)
{
    // The curves' first points before placement: top (10, 50), bottom
    // (10, 110); relative to the centre (-150, -20) and (-150, 40).
    const std::vector<PlacementCase> cases = {
        {"no insets", HeadlineShape(), CDoubleRect(0, 0, 0, 0), {1, 1}, {10, 50}, {10, 110}},
        // Scale (0.8, 0.6), offset (0.5 x 0.1 x 300, 0.5 x 0.2 x 100) = (15, 10):
        // (-120, -12) + (15, 10) + centre and (-120, 24) + (15, 10) + centre.
        {"insets", HeadlineShape(), CDoubleRect(0.1, 0.2, 0.1, 0.2), {0.8, 0.6}, {55, 68}, {55, 104}},
        // Rounded first (add 0.5, truncate toward zero: -150 gives -149 and
        // -20 gives -19), then mirrored and exchanged: the top takes
        // (-149, -40), the bottom (-149, 19).
        {"flipped", Shape(2, {0.1, 0.1}, {0.1, 0.1}, 2.0, 0.5, 1.0), CDoubleRect(0, 0, 0, 0), {1, 1}, {11, 30},
         {11, 89}},
        // Type 3 unflipped shifts by 0.5 x -0.4 x 100 = -20 whatever its top inset.
        {"type 3", Shape(3), CDoubleRect(0, 0.05, 0, 0), {1, 0.95}, {10, 31}, {10, 88}},
        // Type 8 with both control points at (0.1, 0.1) takes no top offset.
        {"type 8 standard", Shape(8), CDoubleRect(0, 0.1, 0, 0.1), {1, 0.8}, {10, 54}, {10, 102}},
        // Any other control point brings the top inset back: 0.5 x 0.1 x 100 = 5.
        {"type 8 other", Shape(8, {0.1, 0.2}), CDoubleRect(0, 0.1, 0, 0.1), {1, 0.8}, {10, 59}, {10, 107}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlineCurve top = Curve({{10, 50}});
        HeadlineCurve bottom = Curve({{10, 110}});
        PlaceHeadlineCurves(top, bottom, c.shape, c.insets, c.scale, AxisFrame());
        EXPECT_EQ(AsPairs(top), Pts{c.top});
        EXPECT_EQ(AsPairs(bottom), Pts{c.bottom});
    }
}

TEST(HeadlinePlacement, SpecialTopInsets)
{
    EXPECT_EQ(GetHeadlineOffsetTopInset(Shape(3), 0.25), -0.4);
    EXPECT_EQ(GetHeadlineOffsetTopInset(Shape(3, {0.1, 0.1}, {0.1, 0.1}, 2, 0.5, 1.0), 0.25), 0.25);
    EXPECT_EQ(GetHeadlineOffsetTopInset(Shape(8), 0.25), 0.0);
    EXPECT_EQ(GetHeadlineOffsetTopInset(Shape(8, {0.1, 0.1}, {0.1, 0.10001}), 0.25), 0.25);
    EXPECT_EQ(GetHeadlineOffsetTopInset(Shape(2), 0.25), 0.25);
}

TEST(HeadlinePlacement, ATurnedFrameIsScaledAlongItsOwnAxes)
{
    // The frame turned a quarter counter-clockwise: its bottom edge runs up
    // the screen from (100, 300) to (100, 0); centre (50, 150), W = 300.
    CPolygonBase frame(5);
    const CDoublePoint corners[5] = {{0, 300}, {0, 0}, {100, 0}, {100, 300}, {0, 300}};
    for (int i = 0; i < 5; ++i)
        frame.SetPoint(corners[i], i);
    // Left inset 0.1: scale 0.9 and offset 15 along the element's x axis,
    // which points up the screen. The local top-left (0, 300) levels to
    // (-150, -50), becomes (-120, -50) and turns back to (-50, 120).
    HeadlineCurve top = Curve({{0, 300}});
    HeadlineCurve bottom = Curve({{100, 300}});
    PlaceHeadlineCurves(top, bottom, HeadlineShape(), CDoubleRect(0.1, 0, 0, 0), {0.9, 1.0}, frame);
    EXPECT_EQ(AsPairs(top), (Pts{{0, 270}}));
    EXPECT_EQ(AsPairs(bottom), (Pts{{100, 270}}));
}

TEST(HeadlinePlacement, AFrameNeverDrawnLeavesNoCurves)
{
    HeadlineCurve top = Curve({{0, 0}, {1, 1}});
    HeadlineCurve bottom = Curve({{0, 5}, {1, 5}});
    PlaceHeadlineCurves(top, bottom, HeadlineShape(), CDoubleRect(0, 0, 0, 0), {1, 1}, CPolygonBase());
    EXPECT_TRUE(top.empty());
    EXPECT_TRUE(bottom.empty());
}

TEST(HeadlineDensify, EveryPixelStepWithoutTheLastPoint)
{
    HeadlineCurve curve = Curve({{0, 0}, {3, 0}, {3, 2}});
    DensifyHeadlineCurve(curve);
    EXPECT_EQ(AsPairs(curve), (Pts{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}}));

    HeadlineCurve diagonal = Curve({{5, 5}, {2, 2}});
    DensifyHeadlineCurve(diagonal);
    EXPECT_EQ(AsPairs(diagonal), (Pts{{5, 5}, {4, 4}, {3, 3}}));

    HeadlineCurve one = Curve({{4, 4}});
    DensifyHeadlineCurve(one);
    EXPECT_TRUE(one.empty());
    HeadlineCurve none;
    DensifyHeadlineCurve(none);
    EXPECT_TRUE(none.empty());
}

TEST(HeadlineDensify, MoreThanSixtyFourThousandStepsEmptyTheCurve)
{
    HeadlineCurve atLimit = Curve({{0, 0}, {64000, 0}});
    DensifyHeadlineCurve(atLimit);
    EXPECT_EQ(atLimit.size(), 64000u);

    HeadlineCurve over = Curve({{0, 0}, {32000, 0}, {32000, 32001}});
    DensifyHeadlineCurve(over);
    EXPECT_TRUE(over.empty());

    // Extreme coordinates are measured, not walked.
    HeadlineCurve huge = Curve({{-2000000000, 0}, {2000000000, 0}});
    DensifyHeadlineCurve(huge);
    EXPECT_TRUE(huge.empty());
}

TEST(HeadlineWarp, PathPointsLandBetweenTheCurves)
{
    // Eleven points per curve, x = 0, 10, ..., 100; top at y 10, bottom at 30.
    HeadlineCurve top;
    HeadlineCurve bottom;
    for (int i = 0; i <= 10; ++i) {
        top.push_back(POINT{i * 10, 10});
        bottom.push_back(POINT{i * 10, 30});
    }
    const SIZE box{100, 32};
    struct Case {
        POINT in;
        POINT out;
    } cases[] = {
        {{0, 0}, {0, 10}},      // the box's top-left on the curves' first points
        {{50, 16}, {50, 20}},   // u = v = 0.5: index 5, halfway
        {{100, 32}, {100, 30}}, // the bottom-right on the last points
        {{57, 0}, {50, 10}},    // index 10 x 0.57 truncated to 5
        {{-5, 0}, {0, 10}},     // overhanging to the left: the first points
        {{130, 0}, {100, 10}},  // beyond the right: the last points
        {{0, 4}, {0, 12}},      // v = 0.125: 8.75 + 3.75 = 12.5, truncated
        {{0, -4}, {0, 7}},      // v = -0.125 above the box: 11.25 - 3.75 = 7.5
        {{0, 64}, {0, 50}},     // v = 2 below the box: 10 x -1 + 30 x 2
    };
    for (const Case& c : cases) {
        const POINT p = WarpHeadlinePoint(c.in, box, top.data(), 11, bottom.data(), 11);
        EXPECT_EQ(p.x, c.out.x) << c.in.x << "," << c.in.y;
        EXPECT_EQ(p.y, c.out.y) << c.in.x << "," << c.in.y;
    }
    // Negative results truncate toward zero: -8.75 - 3.75 = -12.5 gives -12.
    HeadlineCurve up = Curve({{0, -10}});
    HeadlineCurve down = Curve({{0, -30}});
    EXPECT_EQ(WarpHeadlinePoint(POINT{0, 4}, box, up.data(), 1, down.data(), 1).y, -12);
}

TEST(HeadlineWarp, CurvesOfDifferentCountsAreIndexedEachByItsOwn)
{
    HeadlineCurve top = Curve({{0, 0}, {10, 0}, {20, 0}});
    HeadlineCurve bottom = Curve({{0, 40}, {40, 40}});
    // u = 0.75: top index 2 x 0.75 = 1, bottom index 1 x 0.75 = 0.
    const POINT p = WarpHeadlinePoint(POINT{75, 50}, SIZE{100, 100}, top.data(), 3, bottom.data(), 2);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 20);
}

// A headline laid out by the drawing pipeline, its curves built under the
// element's own matrix.
class HeadlineCurvesOfAnElement : public ::testing::Test {
protected:
    void SetUp() override { WriteProfileInt("Debug", "HeadlineSegs", 4); }
    void TearDown() override { WriteProfileString("Debug", "HeadlineSegs", nullptr); }

    // 100 pixels per inch; the element at (0.1, 0.2) inch.
    void Build(CHeadline& h)
    {
        h.SetFrameRect(CDoubleRect(0.1, 0.2, 3.1, 1.2));
        CDrawContext dc(nullptr);
        dc.SetDrawingOn(FALSE);
        dc.PushTransform();
        dc.Scale(CDoublePoint(100, 100));
        dc.PushTransform();
        dc.Translate(h.GetPosition());
        dc.Scale(h.GetScale());
        h.ApplyRotation(dc);
        h.Draw(dc); // records the device frame
        h.BuildCurves(dc);
        dc.PopTransform();
        dc.PopTransform();
    }
};

TEST_F(HeadlineCurvesOfAnElement, ANewHeadlineArchesOverAStraightBottom)
{
    CHeadline h;
    EXPECT_EQ(h.GetShapeType(), 2);
    Build(h);
    // Samples (10, 50) (110, 44) (210, 30) (310, 16) densified without the
    // last: 300 steps; the bottom is the straight line at 110.
    ASSERT_EQ(h.GetTopCurve().size(), 300u);
    ASSERT_EQ(h.GetBottomCurve().size(), 300u);
    EXPECT_EQ(h.GetTopFirstPoint(), CDoublePoint(10, 50));
    EXPECT_EQ(h.GetTopMiddlePoint(), CDoublePoint(160, 37)); // halfway along 110..210, 44 to 30
    EXPECT_EQ(h.GetTopLastPoint().x, 309);
    EXPECT_EQ(h.GetBottomFirstPoint(), CDoublePoint(10, 110));
    EXPECT_EQ(h.GetBottomMiddlePoint(), CDoublePoint(160, 110));
    EXPECT_EQ(h.GetBottomLastPoint(), CDoublePoint(309, 110));
}

TEST_F(HeadlineCurvesOfAnElement, AFlippedHeadlineHangsUnderAStraightTop)
{
    CHeadline h;
    h.SetShapeValues(2.0, 0.5, 1.0, 0.0, 0.0);
    Build(h);
    // The straight bottom mirrored about the centre (160, 70) becomes the top
    // at 30; the arch becomes the bottom. The points relative to the centre
    // are rounded before the mirror (add 0.5, truncate toward zero), so the
    // left end at -150 moves to -149 and the arch's -20 and -54 to -19 and
    // -53: bottom 89 at the left, 123 at the right.
    EXPECT_EQ(h.GetTopFirstPoint(), CDoublePoint(11, 30));
    EXPECT_EQ(h.GetTopLastPoint().y, 30);
    EXPECT_EQ(h.GetBottomFirstPoint(), CDoublePoint(11, 89));
    EXPECT_EQ(h.GetBottomLastPoint().y, 123);
}

TEST_F(HeadlineCurvesOfAnElement, TooFewSegmentsLeaveBothCurvesEmpty)
{
    WriteProfileInt("Debug", "HeadlineSegs", 1);
    CHeadline h;
    Build(h);
    EXPECT_TRUE(h.GetTopCurve().empty());
    EXPECT_TRUE(h.GetBottomCurve().empty());
}

TEST_F(HeadlineCurvesOfAnElement, AHugeFrameLeavesItsCurvesEmpty)
{
    WriteProfileInt("Debug", "HeadlineSegs", 100);
    CHeadline h;
    h.SetScale(CDoublePoint(300, 1));
    Build(h);
    // 3 inches x 300 x 100 pixels = 90000 steps along each edge.
    EXPECT_TRUE(h.GetTopCurve().empty());
    EXPECT_TRUE(h.GetBottomCurve().empty());
}

TEST(HeadlineContent, ScaleAndOffsetFollowTheInsetsAsFractions)
{
    CHeadline h;
    h.SetFrameRect(CDoubleRect(0, 0, 4, 2));
    h.SetInsets(CDoubleRect(0.05, 0.1, 0.15, 0.2));
    const CDoublePoint s = h.GetContentScale();
    EXPECT_NEAR(s.x, 0.8, 1e-12);
    EXPECT_NEAR(s.y, 0.7, 1e-12);
    const CDoublePoint o = h.GetContentOffset();
    EXPECT_NEAR(o.x, 0.2, 1e-12);
    EXPECT_NEAR(o.y, 0.2, 1e-12);

    CHeadline empty;
    empty.SetInsets(CDoubleRect(0.05, 0.1, 0.15, 0.2));
    EXPECT_NEAR(empty.GetContentScale().x, 0.8, 1e-12);
    EXPECT_NEAR(empty.GetContentScale().y, 0.7, 1e-12);
}

} // namespace
