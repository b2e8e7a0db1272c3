// Vertex lists: copying, the centroid and edge lengths of closed frames, and
// the hit test and bounding box through the platform's polygon region.

#include "CPolygonBase.h"

#include <gtest/gtest.h>

namespace {
// The closed five-vertex frame of a rectangle.
CPolygonBase Frame(double l, double t, double r, double b)
{
    // Five slots serve four corners. Vertex 4 must repeat vertex 0, because the offset and
    // centroid tests rely on the frame being closed this way.
    CPolygonBase list(5);
    list.SetPoint(CDoublePoint(l, t), 0);
    list.SetPoint(CDoublePoint(r, t), 1);
    list.SetPoint(CDoublePoint(r, b), 2);
    list.SetPoint(CDoublePoint(l, b), 3);
    list.SetPoint(CDoublePoint(l, t), 4);
    return list;
}

TEST(Polygon, SelfAssignmentKeepsTheVertices)
{
    CPolygonBase list = Frame(0, 0, 2, 1);
    // The array's address is kept to show that assigning a list to itself neither frees nor
    // replaces its storage.
    CDoublePoint* const array = list.points;
    const CPolygonBase& alias = list;
    list = alias;
    EXPECT_EQ(list.count, 5);
    EXPECT_EQ(list.points, array);
    EXPECT_EQ(list.GetPoint(2), CDoublePoint(2, 1));
}

TEST(Polygon, CopiesAreDeep)
{
    CPolygonBase list = Frame(0, 0, 2, 1);
    CPolygonBase copy(list);
    // This list begins with three vertices, so the assignment has to replace an array of a
    // different size.
    CPolygonBase assigned(3);
    assigned = list;
    // The source changes only after both copies exist. A shared array would show (9, 9) in their
    // vertex 0.
    list.SetPoint(CDoublePoint(9, 9), 0);
    for (const CPolygonBase* p : {&copy, &assigned}) {
        ASSERT_EQ(p->count, 5);
        EXPECT_NE(p->points, list.points);
        EXPECT_EQ(p->GetPoint(0), CDoublePoint(0, 0));
    }
    // An empty list has count 0 and a null array. Assigning it must drop the five vertices held
    // before, and copying it must give null as well.
    CPolygonBase empty;
    assigned = empty;
    EXPECT_EQ(assigned.count, 0);
    EXPECT_EQ(assigned.points, nullptr);
    EXPECT_EQ(CPolygonBase(empty).points, nullptr);
}

TEST(Polygon, OffsetMovesEveryVertexIncludingTheClosingOne)
{
    CPolygonBase list = Frame(0, 0, 2, 1);
    list.Offset(CDoublePoint(1, -1));
    EXPECT_EQ(list.GetPoint(0), CDoublePoint(1, -1));
    EXPECT_EQ(list.GetPoint(4), CDoublePoint(1, -1));
    // (2, 1) plus (1, -1) gives (3, 0).
    EXPECT_EQ(list.GetPoint(2), CDoublePoint(3, 0));
}

TEST(Polygon, CentroidLeavesOutTheClosingVertex)
{
    // The four corners average to (1, 0.5). A mean over all five vertices would count (0, 0) twice
    // and give (0.8, 0.4).
    const CDoublePoint c = Frame(0, 0, 2, 1).GetCentroid();
    EXPECT_DOUBLE_EQ(c.x, 1.0);
    EXPECT_DOUBLE_EQ(c.y, 0.5);
}

TEST(Polygon, WidthAndHeightAreRoundedEdgeLengths)
{
    // With no vertices there is no edge to measure, and -1 is an answer that no real length can
    // have.
    EXPECT_EQ(CPolygonBase().GetWidth(), -1.0);
    EXPECT_EQ(CPolygonBase().GetHeight(), -1.0);
    // Vertices round to (0, 0), (10, 0) and (0, 5): -0.7 rounds to 0.
    const CPolygonBase list = Frame(-0.7, 0.2, 9.6, 4.6);
    // Unrounded, the edges would measure 10.3 and 4.4.
    EXPECT_DOUBLE_EQ(list.GetWidth(), 10.0);
    EXPECT_DOUBLE_EQ(list.GetHeight(), 5.0);

    // This square is tilted and not closed. Its edges from vertex 0 are (3, 4) and (-4, 3), each 5
    // long, while its upright box is 7 by 7, so the test tells edge lengths from extents.
    CPolygonBase turned(4);
    turned.SetPoint(CDoublePoint(4, 0), 0);
    turned.SetPoint(CDoublePoint(7, 4), 1);
    turned.SetPoint(CDoublePoint(3, 7), 2);
    turned.SetPoint(CDoublePoint(0, 3), 3);
    EXPECT_DOUBLE_EQ(turned.GetWidth(), 5.0);
    EXPECT_DOUBLE_EQ(turned.GetHeight(), 5.0);
}

// The frame of (0,0)-(10,10) holds pixels 0 to 9 each way: the right and
// bottom boundary lie outside. Points are rounded first (add 0.5, truncate).
TEST(Polygon, PtInPolygonFollowsTheRegionRule)
{
    const CPolygonBase frame = Frame(0, 0, 10, 10);
    struct Case {
        double x, y;
        BOOL inside;
    };
    // Several cases sit on either side of a rounding step: 9.4 becomes 9 and is inside, 9.5
    // becomes 10 and is outside, and -1.6 becomes -1 and is outside.
    const Case cases[] = {
        {5.2, 4.9, TRUE},  {-3, 5, FALSE},  {0, 0, TRUE},      {9, 9, TRUE},    {10, 5, FALSE},
        {5, 10, FALSE},    {9.4, 5, TRUE},  {9.5, 5, FALSE},   {-0.7, 5, TRUE}, {5, -0.7, TRUE},
        {-1.6, 5, FALSE},  {0, 9.49, TRUE}, {10, 10, FALSE},   {-1.6, -1.6, FALSE},
        {-1, -1, TRUE}, // -1 + 0.5 truncates to 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame.PtInPolygon(CDoublePoint(c.x, c.y)), c.inside) << c.x << "," << c.y;
    EXPECT_FALSE(CPolygonBase().PtInPolygon(CDoublePoint(0, 0)));
}

TEST(Polygon, PtInPolygonUsesAlternateFill)
{
    // A pentagram drawn in one stroke: its centre is covered twice and so,
    // under the alternate rule, is outside.
    const double pts[][2] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}, {50, 0}};
    CPolygonBase star(6);
    for (int i = 0; i < 6; ++i)
        star.SetPoint(CDoublePoint(pts[i][0], pts[i][1]), i);
    // A winding fill would count the centre as inside; the second point lies in the top tip, which
    // is covered once and is inside under both rules.
    EXPECT_FALSE(star.PtInPolygon(CDoublePoint(50, 50)));
    EXPECT_TRUE(star.PtInPolygon(CDoublePoint(50, 15)));
}

TEST(Polygon, BoundingBoxIsTheRegionBoxGrownByOne)
{
    struct Case {
        const char* what;
        CPolygonBase list;
        CDoubleRect box;
    };
    CPolygonBase line(2);
    line.SetPoint(CDoublePoint(0, 0), 0);
    line.SetPoint(CDoublePoint(5, 5), 1);
    // The rounded frame becomes (1, 3)-(8, 8) before it grows to (0, 2)-(9, 9). The line's region
    // is empty, yet its zero box still grows by one; only the list without vertices stays at zero.
    const Case cases[] = {
        {"empty list", CPolygonBase(), CDoubleRect(0, 0, 0, 0)},
        {"pixel frame", Frame(0, 0, 10, 10), CDoubleRect(-1, -1, 11, 11)},
        {"rounded frame", Frame(1.4, 2.5, 7.6, 8.49), CDoubleRect(0, 2, 9, 9)},
        {"inch frame", Frame(0, 0, 8.5, 11), CDoubleRect(-1, -1, 10, 12)},
        {"a line has no area", line, CDoubleRect(-1, -1, 1, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.list.GetBoundingBox(), c.box) << c.what;
}
}
