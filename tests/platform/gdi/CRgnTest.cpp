/*
 * Checks which pixels a region covers by asking PtInRegion point by point and comparing the
 * answers with sets or single points worked out beforehand. Regions are built from polygons,
 * rectangles and ellipses, alone or combined, and the box and kind code are checked beside the
 * pixels. A pixel counts by its centre, so a shape from 0 to 4 covers pixels 0 to 3 and leaves out
 * its right and bottom edges.
 */
#include "CRgn.h"
#include "GdiTestUtil.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// By default probes -2 to 11 on both axes, so a stray pixel just outside a shape that starts at 0
// still makes the sets differ. Pixels beyond that window go unnoticed.
PixelSet Pixels(const CRgn& rgn, int from = -2, int to = 12)
{
    PixelSet set;
    for (int y = from; y < to; ++y)
        for (int x = from; x < to; ++x)
            if (rgn.PtInRegion(x, y))
                set.insert({x, y});
    return set;
}

PixelSet Block(int l, int t, int r, int b)
{
    PixelSet set;
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x)
            set.insert({x, y});
    return set;
}

} // namespace

TEST(CRgnTest, SquarePolygonLeavesOutRightAndBottomBoundary)
{
    const POINT square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    for (int mode : {ALTERNATE, WINDING}) {
        CRgn rgn;
        ASSERT_TRUE(rgn.CreatePolygonRgn(square, 4, mode));
        EXPECT_EQ(Pixels(rgn), Block(0, 0, 4, 4)) << "mode " << mode;
        RECT box;
        EXPECT_EQ(rgn.GetRgnBox(&box), SIMPLEREGION);
        EXPECT_EQ(CRect(box), CRect(0, 0, 4, 4));
    }
}

TEST(CRgnTest, SelfOverlappingStarDiffersByFillRule)
{
    // Two overlapping squares traced as one polygon in the same direction: the
    // overlap is a hole by the alternate rule and filled by the winding rule.
    const POINT twice[] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 0},
                           {2, 2}, {8, 2}, {8, 8}, {2, 8}, {2, 2}};
    CRgn alternate, winding;
    ASSERT_TRUE(alternate.CreatePolygonRgn(twice, 10, ALTERNATE));
    ASSERT_TRUE(winding.CreatePolygonRgn(twice, 10, WINDING));
    EXPECT_FALSE(alternate.PtInRegion(3, 3));
    EXPECT_TRUE(winding.PtInRegion(3, 3));
    EXPECT_TRUE(alternate.PtInRegion(1, 1));
    EXPECT_TRUE(alternate.PtInRegion(7, 7));
    // The second square ends at 8, so 7 is its last pixel.
    EXPECT_FALSE(alternate.PtInRegion(8, 8));
}

TEST(CRgnTest, TrianglePixelsByCentreRule)
{
    // Right triangle (0,0)-(4,0)-(0,4): a pixel is inside when its centre is
    // strictly left of the hypotenuse x + y = 4 (centre sums 1, 2, 3 are).
    const POINT tri[] = {{0, 0}, {4, 0}, {0, 4}};
    CRgn rgn;
    ASSERT_TRUE(rgn.CreatePolygonRgn(tri, 3, ALTERNATE));
    PixelSet expected;
    // The centre sum of a pixel is x + y + 1: row 0 keeps x = 0 to 2, row 2 keeps x = 0 and row 3
    // keeps nothing.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if (x + y + 1 < 4)
                expected.insert({x, y});
    EXPECT_EQ(Pixels(rgn), expected);
}

TEST(CRgnTest, DegenerateInputsGiveEmptyRegion)
{
    const POINT line[] = {{0, 0}, {5, 5}};
    CRgn rgn;
    ASSERT_TRUE(rgn.CreatePolygonRgn(line, 2, ALTERNATE));
    // Filled with other values first, so the zeros checked below must have been written by
    // GetRgnBox.
    RECT box{1, 2, 3, 4};
    EXPECT_EQ(rgn.GetRgnBox(&box), NULLREGION);
    EXPECT_EQ(CRect(box), CRect(0, 0, 0, 0));
    EXPECT_FALSE(rgn.PtInRegion(0, 0));
    // A region that was never created reports ERROR, unlike one that was created and holds no
    // pixels.
    CRgn none;
    EXPECT_EQ(none.GetRgnBox(&box), ERROR);
    EXPECT_FALSE(none.CreatePolygonRgn(nullptr, 3, ALTERNATE));
}

TEST(CRgnTest, CombineModes)
{
    CRgn a, b, r;
    a.CreateRectRgn(0, 0, 4, 4);
    b.CreateRectRgn(2, 2, 6, 6);
    // AND leaves the single square from 2 to 4, and COPY takes a alone, so both are simple. DIFF
    // is a without b, an L shape that needs more than one rectangle.
    struct Case {
        int mode;
        int inside; // which of (1,1), (3,3), (5,5) are in, as bits
        int kind;
    } cases[] = {
        {RGN_AND, 0b010, SIMPLEREGION},
        {RGN_OR, 0b111, COMPLEXREGION},
        {RGN_XOR, 0b101, COMPLEXREGION},
        {RGN_DIFF, 0b001, COMPLEXREGION},
        {RGN_COPY, 0b011, SIMPLEREGION},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.CombineRgn(&a, &b, c.mode), c.kind) << c.mode;
        EXPECT_EQ(bool(r.PtInRegion(1, 1)), bool(c.inside & 1)) << c.mode;
        EXPECT_EQ(bool(r.PtInRegion(3, 3)), bool(c.inside & 2)) << c.mode;
        EXPECT_EQ(bool(r.PtInRegion(5, 5)), bool(c.inside & 4)) << c.mode;
    }
    CRgn empty;
    empty.CreateRectRgn(0, 0, 0, 0);
    CRgn c;
    c.CreateRectRgn(10, 10, 12, 12);
    EXPECT_EQ(r.CombineRgn(&a, &c, RGN_AND), NULLREGION);
}

TEST(CRgnTest, OffsetAndBox)
{
    // At the centre height 7.5 the sides stand at 4.6875 and 5.3125, between the pixel centres 4.5
    // and 5.5.
    const POINT tri[] = {{0, 0}, {10, 0}, {5, 8}};
    CRgn rgn;
    rgn.CreatePolygonRgn(tri, 3, ALTERNATE);
    RECT box;
    rgn.GetRgnBox(&box);
    // The apex row y = 7 holds no pixel centre: the triangle is narrower there
    // than the distance between two centres.
    EXPECT_EQ(CRect(box), CRect(0, 0, 10, 7));
    rgn.OffsetRgn(3, -2);
    rgn.GetRgnBox(&box);
    EXPECT_EQ(CRect(box), CRect(3, -2, 13, 5));
    // Moved back by (3, -2) this is (5, 0), in the middle of the top row.
    EXPECT_TRUE(rgn.PtInRegion(8, -2));
}

TEST(CRgnTest, EllipseCoversItsBoxLessRightAndBottom)
{
    CRgn rgn;
    rgn.CreateEllipticRgn(0, 0, 10, 10);
    RECT box;
    rgn.GetRgnBox(&box);
    EXPECT_EQ(CRect(box), CRect(0, 0, 10, 10));
    EXPECT_TRUE(rgn.PtInRegion(5, 0));
    EXPECT_TRUE(rgn.PtInRegion(9, 5));
    EXPECT_FALSE(rgn.PtInRegion(0, 0));
    EXPECT_FALSE(rgn.PtInRegion(10, 5));
}

TEST(CRgnTest, PolyPolygonHole)
{
    // Both outlines run the same way round, so the hole depends on the ALTERNATE mode; WINDING
    // would fill it.
    const POINT pts[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {3, 3}, {7, 3}, {7, 7}, {3, 7}};
    const int counts[] = {4, 4};
    CRgn rgn;
    ASSERT_TRUE(rgn.CreatePolyPolygonRgn(pts, counts, 2, ALTERNATE));
    EXPECT_TRUE(rgn.PtInRegion(1, 1));
    EXPECT_FALSE(rgn.PtInRegion(5, 5));
    // The hole leaves out its own right boundary too, so column 7 belongs to the ring.
    EXPECT_TRUE(rgn.PtInRegion(7, 5));
}
