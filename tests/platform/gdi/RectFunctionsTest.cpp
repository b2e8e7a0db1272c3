/*
 * Checks the RECT functions for overlap, bounding box, hit tests, moving and growing, with right
 * and bottom edges counted as outside.
 */
#include "GdiTestUtil.h"
#include "RectFunctions.h"

#include <gtest/gtest.h>

TEST(RectFunctionsTest, IntersectAndUnionFollowThePlatform)
{
    const RECT a{0, 0, 10, 10}, b{5, 5, 20, 20}, apart{30, 30, 40, 40}, empty{3, 3, 3, 8};
    RECT r;
    EXPECT_TRUE(IntersectRect(&r, &a, &b));
    EXPECT_EQ(CRect(r), CRect(5, 5, 10, 10));
    // Other values go in first, so the zeros checked below must come from the failing call itself.
    r = RECT{1, 2, 3, 4};
    EXPECT_FALSE(IntersectRect(&r, &a, &apart));
    EXPECT_EQ(CRect(r), CRect(0, 0, 0, 0));
    const RECT touching{10, 0, 20, 10};
    EXPECT_FALSE(IntersectRect(&r, &a, &touching)); // the right edge is outside
    EXPECT_TRUE(UnionRect(&r, &a, &apart));
    EXPECT_EQ(CRect(r), CRect(0, 0, 40, 40));
    EXPECT_TRUE(UnionRect(&r, &empty, &b)); // an empty rectangle adds nothing
    EXPECT_EQ(CRect(r), CRect(b));
    EXPECT_FALSE(UnionRect(&r, &empty, &empty));
    EXPECT_EQ(CRect(r), CRect(0, 0, 0, 0));
}

TEST(RectFunctionsTest, PointsOffsetsAndInflation)
{
    RECT r{0, 0, 10, 5};
    EXPECT_TRUE(PtInRect(&r, POINT{0, 0}));
    EXPECT_TRUE(PtInRect(&r, POINT{9, 4}));
    EXPECT_FALSE(PtInRect(&r, POINT{10, 4}));
    EXPECT_FALSE(PtInRect(&r, POINT{9, 5}));
    OffsetRect(&r, 3, -2);
    EXPECT_EQ(CRect(r), CRect(3, -2, 13, 3));
    InflateRect(&r, 1, 2);
    EXPECT_EQ(CRect(r), CRect(2, -4, 14, 5));
    // Seven off both sides of a width of 12 puts left at 9 and right at 7: crossed edges count as
    // empty.
    InflateRect(&r, -7, 0);
    EXPECT_TRUE(IsRectEmpty(&r));
    EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
}
