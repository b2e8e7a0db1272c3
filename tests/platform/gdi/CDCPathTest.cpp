/*
 * Records paths on a memory canvas and checks the points GetPath reports and the pixels FillPath
 * and StrokePath paint. Drawing calls between BeginPath and EndPath add to the path instead of
 * painting, and the path can be read, filled or stroked only once EndPath has closed it. ReadPath
 * copies a finished path into two parallel vectors, which the first three tests inspect. The last
 * test compares pictures instead.
 */
#include "GdiTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct PathCopy {
    std::vector<POINT> points;
    std::vector<BYTE> types;
};

PathCopy ReadPath(const CDC& dc)
{
    PathCopy p;
    // A call without buffers only asks for the number of points. An open path answers -1, so the
    // copy then stays empty.
    const int n = dc.GetPath(nullptr, nullptr, 0);
    if (n <= 0)
        return p;
    p.points.resize(size_t(n));
    p.types.resize(size_t(n));
    EXPECT_EQ(dc.GetPath(p.points.data(), p.types.data(), n), n);
    return p;
}

} // namespace

TEST(CDCPathTest, LinesAndBeziersWithTheirPointTypes)
{
    MemoryCanvas canvas(20, 20);
    CDC& dc = canvas.dc;
    ASSERT_TRUE(dc.BeginPath());
    dc.MoveTo(1, 1);
    dc.LineTo(10, 1);
    dc.LineTo(10, 10);
    dc.CloseFigure();
    dc.MoveTo(2, 12);
    const POINT curve[] = {{5, 12}, {8, 18}, {12, 18}};
    dc.PolyBezierTo(curve, 3);
    ASSERT_TRUE(dc.EndPath());
    const PathCopy p = ReadPath(dc);
    // CloseFigure adds no point but flags the last one, (10, 10). Three entries for the lines, one
    // move and three curve points make 7.
    const std::vector<BYTE> types = {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE,
                                     PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO};
    EXPECT_EQ(p.types, types);
    ASSERT_EQ(p.points.size(), 7u);
    EXPECT_EQ(p.points[2].x, 10);
    EXPECT_EQ(p.points[2].y, 10);
    EXPECT_EQ(p.points[6].x, 12);
    // A buffer too small, and a path that is still open, answer -1.
    POINT one[1];
    BYTE oneType[1];
    EXPECT_EQ(dc.GetPath(one, oneType, 1), -1);
    dc.BeginPath();
    EXPECT_EQ(dc.GetPath(nullptr, nullptr, 0), -1);
    dc.AbortPath();
}

TEST(CDCPathTest, PathPointsAreInLogicalUnits)
{
    MemoryCanvas canvas(20, 20);
    CDC& dc = canvas.dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    // Ten logical units make one device pixel, so (50, 70) lies at device (5, 7) and must be
    // converted back when read.
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(10, 10);
    dc.BeginPath();
    dc.MoveTo(0, 0);
    dc.LineTo(50, 70);
    dc.EndPath();
    const PathCopy p = ReadPath(dc);
    ASSERT_EQ(p.points.size(), 2u);
    EXPECT_EQ(p.points[1].x, 50);
    EXPECT_EQ(p.points[1].y, 70);
}

TEST(CDCPathTest, TextGoesIntoThePathAsClosedOutlines)
{
    MemoryCanvas canvas(200, 100);
    CDC& dc = canvas.dc;
    CFont font;
    LOGFONT lf;
    lf.lfHeight = -72;
    std::strcpy(lf.lfFaceName, "Arial");
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.BeginPath();
    dc.TextOut(0, 0, "OK");
    dc.EndPath();
    const PathCopy p = ReadPath(dc);
    ASSERT_GT(p.points.size(), 10u);
    int moves = 0, closes = 0, beziers = 0;
    int maxX = 0, maxY = 0;
    for (size_t i = 0; i < p.types.size(); ++i) {
        moves += p.types[i] == PT_MOVETO;
        closes += (p.types[i] & PT_CLOSEFIGURE) != 0;
        // The close flag can be combined with a curve type, so it is masked off before comparing.
        beziers += (p.types[i] & ~PT_CLOSEFIGURE) == PT_BEZIERTO;
        maxX = std::max<int>(maxX, p.points[i].x);
        maxY = std::max<int>(maxY, p.points[i].y);
    }
    EXPECT_GE(moves, 3); // O has two contours, K one
    EXPECT_EQ(moves, closes);
    EXPECT_GT(beziers, 0);
    // Drawn at (0, 0) aligned to the top: the glyphs lie within the extent.
    const CSize extent = dc.GetTextExtent("OK");
    EXPECT_LE(maxX, extent.cx);
    EXPECT_LE(maxY, extent.cy);
    // Filling the path paints the letters; the bitmap held nothing before.
    EXPECT_EQ(canvas.Picture().find('#'), std::string::npos);
    dc.SelectStockObject(NULL_PEN);
    dc.SelectStockObject(BLACK_BRUSH);
    ASSERT_TRUE(dc.FillPath());
    EXPECT_NE(canvas.Picture().find('#'), std::string::npos);
    EXPECT_EQ(dc.GetPath(nullptr, nullptr, 0), -1); // filling used the path up
    // The font is destroyed before the canvas, being declared later, so the context has to let go
    // of it first.
    dc.SelectStockObject(SYSTEM_FONT);
    dc.SelectStockObject(WHITE_BRUSH);
}

TEST(CDCPathTest, FilledSquarePathCoversItsPixelsAndStrokeOutlines)
{
    MemoryCanvas fill(6, 6);
    fill.dc.SelectStockObject(BLACK_BRUSH);
    fill.dc.BeginPath();
    fill.dc.MoveTo(1, 1);
    fill.dc.LineTo(5, 1);
    fill.dc.LineTo(5, 5);
    fill.dc.LineTo(1, 5);
    fill.dc.CloseFigure();
    fill.dc.EndPath();
    fill.dc.FillPath();
    // The fill leaves out the far edges: corners at 1 and 5 paint 1..4.
    EXPECT_EQ(fill.Picture(), Rows("......", ".####.", ".####.", ".####.", ".####.", "......"));

    MemoryCanvas stroke(6, 6);
    stroke.dc.BeginPath();
    stroke.dc.MoveTo(1, 1);
    stroke.dc.LineTo(4, 1);
    stroke.dc.LineTo(4, 4);
    stroke.dc.LineTo(1, 4);
    stroke.dc.CloseFigure();
    stroke.dc.EndPath();
    stroke.dc.StrokePath();
    // The outline does include its far corners, so 1 and 4 are both painted and the inside stays
    // white.
    EXPECT_EQ(stroke.Picture(), Rows("......", ".####.", ".#..#.", ".#..#.", ".####.", "......"));
}
