// Selection handles and the geometric edits: handle squares and their hit
// order, alignment, edge drags with their limits and child scaling, and the
// rotation towards a point.

#include "CGroup.h"
#include "ElementTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// At 100 pixels per inch the frame covers (100, 100) to (300, 200). Each square reaches 3 pixels
// to either side of its point, so handle 1 at (100, 100) gives 97 to 103.
TEST(HandlesTest, SquaresSitOnCornersMidpointsAndTheRotationArm)
{
    CElemTestShape el(CDoubleRect(1.0, 1.0, 3.0, 2.0));
    LayOut(el, 100.0);
    const CPolygonBase& f = el.GetLastDeviceFrame();
    EXPECT_TRUE(CPageElement::GetHandleRect(f, 1) == CRect(97, 97, 103, 103));
    EXPECT_TRUE(CPageElement::GetHandleRect(f, 2) == CRect(197, 97, 203, 103));
    EXPECT_TRUE(CPageElement::GetHandleRect(f, 4) == CRect(297, 147, 303, 153));
    EXPECT_TRUE(CPageElement::GetHandleRect(f, 7) == CRect(97, 197, 103, 203));
    // Centre (200, 150) plus 1.5 times the way to handle 4: (350, 150).
    EXPECT_TRUE(CPageElement::GetHandleRect(f, 9) == CRect(347, 147, 353, 153));
}

TEST(HandlesTest, HitTestAnswersTheFirstSquareInItsOrder)
{
    // A frame of 4 x 4 pixels: every square overlaps its neighbours.
    CElemTestShape el(CDoubleRect(0.10, 0.10, 0.14, 0.14));
    LayOut(el, 100.0);
    // The corners lie at 10 and 14, so their squares span 7 to 13 and 11 to 17 and share the
    // middle. The answer 5 fixes that corner as the first one tested.
    EXPECT_EQ(el.HitTestHandle(CPoint(12, 12), CPoint(0, 0)), 5); // in all four corner squares
    // This point also lies on the near edges of the top and left midpoint squares, which start at
    // 9, so corners have to be tested before midpoints.
    EXPECT_EQ(el.HitTestHandle(CPoint(9, 9), CPoint(0, 0)), 1);
    EXPECT_EQ(el.HitTestHandle(CPoint(9, 16), CPoint(0, 0)), 7);
    EXPECT_EQ(el.HitTestHandle(CPoint(16, 9), CPoint(0, 0)), 3);

    CElemTestShape large(CDoubleRect(1.0, 1.0, 2.0, 2.0));
    LayOut(large, 100.0);
    EXPECT_EQ(large.HitTestHandle(CPoint(150, 100), CPoint(0, 0)), 2);
    EXPECT_EQ(large.HitTestHandle(CPoint(102, 150), CPoint(0, 0)), 8);
    // The frame covers 100 to 200 both ways, so the rotation handle sits at 150 + 1.5 x 50 = 225,
    // outside the frame. The centre, tested next, is inside the frame but in no square, hence 0.
    EXPECT_EQ(large.HitTestHandle(CPoint(225, 150), CPoint(0, 0)), 9);
    EXPECT_EQ(large.HitTestHandle(CPoint(150, 150), CPoint(0, 0)), 0);
    // Right and bottom edges of a square are outside it.
    EXPECT_EQ(large.HitTestHandle(CPoint(103, 103), CPoint(0, 0)), 0);
    EXPECT_EQ(large.HitTestHandle(CPoint(97, 97), CPoint(0, 0)), 1);

    // Never laid out, so it has no device frame to test against. After a layout at 100 pixels per
    // inch the same point would hit handle 1.
    CElemTestShape never(CDoubleRect(1.0, 1.0, 2.0, 2.0));
    EXPECT_EQ(never.HitTestHandle(CPoint(100, 100), CPoint(0, 0)), 0);
}

struct AlignCase {
    int mode;
    CDoubleRect expected;
};

class AlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignTest, MovesOrResizesAgainstTheReference)
{
    CElemTestShape el(CDoubleRect(1.0, 1.0, 2.0, 2.0));
    el.AlignToRect(GetParam().mode, CDoubleRect(0.0, 0.0, 4.0, 2.0));
    CDoubleRect r = el.GetFrameRect();
    // The frame rectangle is kept relative to the element's position, with its left at 0, so the
    // position is added to compare in the parent's coordinates.
    r.OffsetRect(el.GetPosition());
    EXPECT_EQ(r, GetParam().expected) << GetParam().mode;
    EXPECT_EQ(el.GetFrameRect().left, 0.0);
}

// Modes 1 to 3 move the element to the left, top and right of the reference, 5 and 6 take over its
// height and width, and 7 to 9 centre it both ways, vertically and horizontally. For mode 7 the
// reference centre is (2, 1), so the unit square runs from (1.5, 0.5) to (2.5, 1.5). Mode 4
// expects no change, as the bottoms already meet at 2, and 11 leaves the element alone.
INSTANTIATE_TEST_SUITE_P(Modes, AlignTest,
                         ::testing::Values(AlignCase{1, {0.0, 1.0, 1.0, 2.0}}, AlignCase{2, {1.0, 0.0, 2.0, 1.0}},
                                           AlignCase{3, {3.0, 1.0, 4.0, 2.0}}, AlignCase{4, {1.0, 1.0, 2.0, 2.0}},
                                           AlignCase{5, {1.0, 1.0, 2.0, 3.0}}, AlignCase{6, {1.0, 1.0, 5.0, 2.0}},
                                           AlignCase{7, {1.5, 0.5, 2.5, 1.5}}, AlignCase{8, {1.0, 0.5, 2.0, 1.5}},
                                           AlignCase{9, {1.5, 1.0, 2.5, 2.0}}, AlignCase{11, {1.0, 1.0, 2.0, 2.0}}));

TEST(AlignTest, ModeTenFitsTheContent)
{
    CElemTestShape el(CDoubleRect(1.0, 1.0, 2.0, 2.0));
    // The empty reference far away shows that this mode takes no position or size from it.
    el.AlignToRect(10, CDoubleRect(9.0, 9.0, 9.0, 9.0));
    EXPECT_EQ(el.adjustCount, 1);
    EXPECT_TRUE(el.lastForce);
    EXPECT_EQ(el.GetPosition(), CDoublePoint(1.0, 1.0));
}

struct DragCase {
    const char* edge;
    double value;
    // False when the drag must be refused, which leaves the whole frame as it was rather than
    // clamping the edge.
    bool applied;
};

class EdgeDragTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(EdgeDragTest, KeepsTheMinimumSize)
{
    CElemTestShape el(CDoubleRect(1.0, 1.0, 3.0, 2.0));
    const std::string edge = GetParam().edge;
    const double v = GetParam().value;
    if (edge == "left")
        el.DragLeftEdge(v);
    else if (edge == "right")
        el.DragRightEdge(v);
    else if (edge == "top")
        el.DragTopEdge(v);
    else
        el.DragBottomEdge(v);
    CDoubleRect r = el.GetFrameRect();
    r.OffsetRect(el.GetPosition());
    CDoubleRect expected(1.0, 1.0, 3.0, 2.0);
    if (GetParam().applied) {
        if (edge == "left")
            expected.left = v;
        else if (edge == "right")
            expected.right = v;
        else if (edge == "top")
            expected.top = v;
        else
            expected.bottom = v;
    }
    EXPECT_NEAR(r.left, expected.left, 1e-12);
    EXPECT_NEAR(r.top, expected.top, 1e-12);
    EXPECT_NEAR(r.right, expected.right, 1e-12);
    EXPECT_NEAR(r.bottom, expected.bottom, 1e-12);
}

// A drag must leave more than 0.25 inch of width or 0.125 inch of height. With the right edge at
// 3, a left edge at 2.75 leaves exactly 0.25 and is refused, while 2.7499 leaves 0.2501 and is
// applied. The last case puts the bottom above the top, which is refused too and does not flip the
// frame.
INSTANTIATE_TEST_SUITE_P(Limits, EdgeDragTest,
                         ::testing::Values(DragCase{"left", 2.75, false}, DragCase{"left", 2.7499, true},
                                           DragCase{"left", 0.5, true}, DragCase{"right", 1.25, false},
                                           DragCase{"right", 1.2501, true}, DragCase{"top", 1.875, false},
                                           DragCase{"top", 1.874, true}, DragCase{"bottom", 1.125, false},
                                           DragCase{"bottom", 1.126, true}, DragCase{"bottom", 0.0, false}));

TEST(EdgeDragTest, ResizingAGroupScalesItsMembersNestedOnesIncluded)
{
    CGroup group;
    group.SetFrameRect(CDoubleRect(1.0, 1.0, 3.0, 2.0)); // 2 inches wide
    auto* a = new CElemTestShape(CDoubleRect(0.5, 0.25, 1.0, 0.75));
    group.AddElement(a);
    auto* inner = new CGroup;
    inner->SetFrameRect(CDoubleRect(1.0, 0.0, 2.0, 1.0));
    auto* b = new CElemTestShape(CDoubleRect(0.25, 0.0, 0.5, 0.5));
    inner->AddElement(b);
    group.AddElement(inner);

    // The width doubles, so x positions and widths double at each level while y stays. Member a
    // goes from 0.5 to 1.0, and b, placed relative to the inner group, from 0.25 to 0.5.
    group.DragRightEdge(5.0); // to 4 inches wide
    EXPECT_EQ(group.GetFrameRect(), CDoubleRect(0.0, 0.0, 4.0, 1.0));
    EXPECT_EQ(a->GetPosition(), CDoublePoint(1.0, 0.25));
    EXPECT_EQ(a->GetFrameRect(), CDoubleRect(0.0, 0.0, 1.0, 0.5));
    EXPECT_EQ(inner->GetPosition(), CDoublePoint(2.0, 0.0));
    EXPECT_EQ(inner->GetFrameRect(), CDoubleRect(0.0, 0.0, 2.0, 1.0));
    EXPECT_EQ(b->GetPosition(), CDoublePoint(0.5, 0.0));
    EXPECT_EQ(b->GetFrameRect(), CDoubleRect(0.0, 0.0, 0.5, 0.5));
}

TEST(EdgeDragTest, AGroupOfNoWidthDragsWithoutScalingItsMembers)
{
    CGroup group;
    group.SetFrameRect(CDoubleRect(1.0, 1.0, 1.0, 2.0));
    auto* a = new CElemTestShape(CDoubleRect(0.5, 0.25, 1.0, 0.75));
    group.AddElement(a);
    // The old width is 0, so a ratio of new to old width would divide by zero. The frame still
    // grows to 2 inches, and the member keeps its place.
    group.DragRightEdge(3.0);
    EXPECT_EQ(group.GetFrameRect(), CDoubleRect(0.0, 0.0, 2.0, 1.0));
    EXPECT_EQ(a->GetPosition(), CDoublePoint(0.5, 0.25));
}

struct RotateCase {
    double dx;
    double dy;
    double angle;
};

class RotateToPointTest : public ::testing::TestWithParam<RotateCase> {};

TEST_P(RotateToPointTest, PointsTheHandleAtThePoint)
{
    CElemTestShape el(CDoubleRect(1.0, 1.0, 3.0, 2.0)); // pivot at (2, 1.5) in the parent
    el.RotateToPoint(CDoublePoint(2.0 + GetParam().dx, 1.5 + GetParam().dy));
    EXPECT_NEAR(el.GetAngle(), GetParam().angle, 1e-9);
}

// Angles are in degrees and grow clockwise on the screen, since y points down. The last three
// cases land on a right angle: (1, 0.1) is about 5.7 degrees off the axis and gives 0. Straight up
// is reported as 270, not -90, although the upper diagonals come out negative.
INSTANTIATE_TEST_SUITE_P(Quadrants, RotateToPointTest,
                         ::testing::Values(RotateCase{1.0, 0.0, 0.0}, RotateCase{-1.0, 0.0, 180.0},
                                           RotateCase{1.0, 1.0, 45.0}, RotateCase{-1.0, 1.0, 135.0},
                                           RotateCase{-1.0, -1.0, -135.0}, RotateCase{1.0, -1.0, -45.0},
                                           RotateCase{0.0, 1.0, 90.0}, RotateCase{0.1, -1.0, 270.0},
                                           RotateCase{1.0, 0.1, 0.0}, RotateCase{-1.0, -0.1, 180.0}));

} // namespace
