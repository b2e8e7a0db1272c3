/*
 * Draws shapes, bit copies and clipped fills on small memory canvases and compares the pixels,
 * mostly as rows of letters: '#' is black, 'r' red, 'g' green, 'b' blue and '.' white. ShapeTable
 * gives each table case a fresh canvas, runs its draw function and compares the whole picture.
 * PenAndBrush sets up the pen and brush that many of the cases share. The separate tests after the
 * table cover what one picture can't show, such as saved state, inversion done twice, copies
 * between canvases and drawing through a QPainter.
 */
#include "GdiTestUtil.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

namespace {

// One row of the table: name labels the case in test output, draw paints it, and expected holds
// the picture in the form Rows builds.
struct ShapeCase {
    const char* name;
    std::function<void(CDC&)> draw;
    std::string expected;
};

// The pen and brush are static because they stay selected after this returns, so they must outlive
// the canvas of the case. The brush is red in both modes; only the outline changes.
void PenAndBrush(CDC& dc, bool pen)
{
    static CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    static CBrush red(RGB(255, 0, 0));
    if (pen)
        dc.SelectObject(&black);
    else
        dc.SelectStockObject(NULL_PEN);
    dc.SelectObject(&red);
}

// gtest finds this through argument-dependent lookup, so it has to stay in the namespace of
// ShapeCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ShapeTable : public ::testing::TestWithParam<ShapeCase> {};

} // namespace

TEST_P(ShapeTable, CoversExactlyItsPixels)
{
    // The size is the same for all cases, so each expected picture must be six rows of eight
    // letters.
    MemoryCanvas canvas(8, 6);
    GetParam().draw(canvas.dc);
    EXPECT_EQ(canvas.Picture(), GetParam().expected) << GetParam().name;
}

// Both rectangles are given as (1, 1)-(6, 5) with exclusive far edges. With the pen they cover x
// 1..5 and y 1..4; without it the fill stops one pixel earlier, at x 4 and y 3.
INSTANTIATE_TEST_SUITE_P(
    Pixels, ShapeTable,
    ::testing::Values(
        ShapeCase{"rectangle with pen: right and bottom edge outside",
                  [](CDC& dc) { PenAndBrush(dc, true); dc.Rectangle(1, 1, 6, 5); },
                  Rows("........",
                       ".#####..",
                       ".#rrr#..",
                       ".#rrr#..",
                       ".#####..",
                       "........")},
        ShapeCase{"rectangle with null pen shrinks by one on right and bottom",
                  [](CDC& dc) { PenAndBrush(dc, false); dc.Rectangle(1, 1, 6, 5); },
                  Rows("........",
                       ".rrrr...",
                       ".rrrr...",
                       ".rrrr...",
                       "........",
                       "........")},
        ShapeCase{"polygon square with null pen covers 0..3",
                  [](CDC& dc) {
                      PenAndBrush(dc, false);
                      const POINT p[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
                      dc.Polygon(p, 4);
                  },
                  Rows("rrrr....",
                       "rrrr....",
                       "rrrr....",
                       "rrrr....",
                       "........",
                       "........")},
        ShapeCase{"polygon square with pen includes its outline",
                  [](CDC& dc) {
                      PenAndBrush(dc, true);
                      // The same corners as in the case before now cover 0..4, five pixels a side:
                      // the outline runs through the vertices at 4, and the fill keeps 1..3.
                      const POINT p[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
                      dc.Polygon(p, 4);
                  },
                  Rows("#####...",
                       "#rrr#...",
                       "#rrr#...",
                       "#rrr#...",
                       "#####...",
                       "........")},
        ShapeCase{"polygon overlap is a hole under the alternate rule",
                  [](CDC& dc) {
                      PenAndBrush(dc, false);
                      // One point list holds two squares, each returning to its own start. The
                      // join from (0, 0) to (2, 1) and the closing edge back run over the same
                      // line in opposite directions, so they enclose nothing. The overlap, x 2..3
                      // and y 1..3, lies inside both squares and so counts as outside.
                      const POINT p[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0},
                                         {2, 1}, {6, 1}, {6, 5}, {2, 5}, {2, 1}};
                      dc.Polygon(p, 10);
                  },
                  Rows("rrrr....",
                       "rr..rr..",
                       "rr..rr..",
                       "rr..rr..",
                       "..rrrr..",
                       "........")},
        ShapeCase{"polygon overlap is filled under the winding rule",
                  [](CDC& dc) {
                      PenAndBrush(dc, false);
                      // Both squares run the same way round, so the winding number in the overlap
                      // is 2. Any value but zero is filled.
                      dc.SetPolyFillMode(WINDING);
                      const POINT p[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0},
                                         {2, 1}, {6, 1}, {6, 5}, {2, 5}, {2, 1}};
                      dc.Polygon(p, 10);
                  },
                  Rows("rrrr....",
                       "rrrrrr..",
                       "rrrrrr..",
                       "rrrrrr..",
                       "..rrrr..",
                       "........")},
        ShapeCase{"line leaves out its end point",
                  [](CDC& dc) {
                      PenAndBrush(dc, true);
                      // The first line paints x 1..5 on row 1. The second paints (1, 2), (2, 3)
                      // and (3, 4), but not (4, 5).
                      dc.MoveTo(1, 1);
                      dc.LineTo(6, 1);
                      dc.MoveTo(1, 2);
                      dc.LineTo(4, 5);
                  },
                  Rows("........",
                       ".#####..",
                       ".#......",
                       "..#.....",
                       "...#....",
                       "........")},
        ShapeCase{"polyline paints every vertex but the last",
                  [](CDC& dc) {
                      PenAndBrush(dc, true);
                      // The end point that one segment leaves out is painted as the start of the
                      // next, so only the final vertex, (0, 3), stays blank.
                      const POINT p[] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
                      dc.Polyline(p, 4);
                  },
                  Rows("####....",
                       "...#....",
                       "...#....",
                       ".###....",
                       "........",
                       "........")},
        ShapeCase{"ellipse with null pen",
                  [](CDC& dc) { PenAndBrush(dc, false); dc.Ellipse(0, 0, 7, 6); },
                  Rows(".rrrr...",
                       "rrrrrr..",
                       "rrrrrr..",
                       "rrrrrr..",
                       ".rrrr...",
                       "........")},
        ShapeCase{"dotted pen: three on, three off",
                  [](CDC& dc) {
                      static CPen dot(PS_DOT, 1, RGB(0, 0, 0));
                      dc.SelectObject(&dot);
                      // Transparent mode leaves the gaps untouched. The next case makes no such
                      // call and gets its blue gaps from the default opaque mode.
                      dc.SetBkMode(TRANSPARENT);
                      dc.MoveTo(0, 2);
                      dc.LineTo(8, 2);
                  },
                  Rows("........",
                       "........",
                       "###...##",
                       "........",
                       "........",
                       "........")},
        ShapeCase{"opaque dotted pen fills its gaps with the background colour",
                  [](CDC& dc) {
                      static CPen dot(PS_DOT, 1, RGB(0, 0, 0));
                      dc.SelectObject(&dot);
                      dc.SetBkColor(RGB(0, 0, 255));
                      dc.MoveTo(0, 2);
                      dc.LineTo(8, 2);
                  },
                  Rows("........",
                       "........",
                       "###bbb##",
                       "........",
                       "........",
                       "........")},
        ShapeCase{"FillRect ignores the pen and the raster operation",
                  [](CDC& dc) {
                      // The brush is passed in and never selected, so it can be a plain local. If
                      // FillRect obeyed R2_NOT, the white pixels would turn black instead of
                      // green.
                      CBrush green(RGB(0, 255, 0));
                      dc.SetROP2(R2_NOT);
                      const RECT r{2, 1, 5, 3};
                      dc.FillRect(&r, &green);
                  },
                  Rows("........",
                       "..ggg...",
                       "..ggg...",
                       "........",
                       "........",
                       "........")},
        ShapeCase{"horizontal hatch every eighth row, transparent gaps",
                  [](CDC& dc) {
                      // The lines of this hatch are columns. The one at x 0 shows, and the next,
                      // eight pixels on, falls outside the canvas. Without a pen the rectangle
                      // fills only rows 0..2.
                      CBrush hatch(HS_VERTICAL, RGB(0, 0, 255));
                      dc.SelectObject(&hatch);
                      dc.SelectStockObject(NULL_PEN);
                      dc.SetBkMode(TRANSPARENT);
                      dc.Rectangle(0, 0, 9, 4);
                      // The hatch brush is a local, so another brush has to be selected before it
                      // is destroyed.
                      dc.SelectStockObject(WHITE_BRUSH);
                  },
                  Rows("b.......",
                       "b.......",
                       "b.......",
                       "........",
                       "........",
                       "........")},
        ShapeCase{"clip rectangle limits drawing",
                  [](CDC& dc) {
                      PenAndBrush(dc, false);
                      // Unclipped, the rectangle would fill the whole canvas. The clip's far edges
                      // are exclusive too, which leaves x 2..3 and y 1..2.
                      dc.IntersectClipRect(2, 1, 4, 3);
                      dc.Rectangle(0, 0, 9, 7);
                  },
                  Rows("........",
                       "..rr....",
                       "..rr....",
                       "........",
                       "........",
                       "........")},
        ShapeCase{"anisotropic mapping scales logical units",
                  [](CDC& dc) {
                      PenAndBrush(dc, false);
                      // The mode has to be set before the extents, which are fixed under MM_TEXT.
                      // The scale is then 100 / 1000, so x 150 maps to 1 + 50 / 10 = 6 and y 140
                      // to 1 + 40 / 10 = 5. The null pen takes one more pixel off each far side.
                      dc.SetMapMode(MM_ANISOTROPIC);
                      dc.SetWindowOrg(100, 100);
                      dc.SetWindowExt(1000, 1000);
                      dc.SetViewportOrg(1, 1);
                      dc.SetViewportExt(100, 100);
                      dc.Rectangle(100, 100, 150, 140); // device (1,1)-(6,5)
                  },
                  Rows("........",
                       ".rrrr...",
                       ".rrrr...",
                       ".rrrr...",
                       "........",
                       "........")}));

TEST(CDCShapesTest, PieQuadrantCounterClockwiseFromStartRadial)
{
    MemoryCanvas canvas(20, 20);
    CBrush red(RGB(255, 0, 0));
    canvas.dc.SelectObject(&red);
    canvas.dc.SelectStockObject(NULL_PEN);
    // From the radial towards (20, 10) (east) counter-clockwise to the one
    // towards (10, 0) (north): the top-right quarter.
    canvas.dc.Pie(0, 0, 21, 21, 20, 10, 10, 0);
    // Without a pen the box of 21 gives a circle 20 pixels across about (10, 10), so the probes at
    // 5 and 15 lie well inside one quarter each.
    const CDC& dc = canvas.dc;
    EXPECT_EQ(dc.GetPixel(15, 5), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(11, 9), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(15, 15), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(5, 15), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(19, 1), RGB(255, 255, 255)); // outside the circle
    // The other way round, the three other quarters.
    canvas.dc.Pie(0, 0, 21, 21, 10, 0, 20, 10);
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(15, 15), RGB(255, 0, 0));
}

TEST(CDCShapesTest, DrawingTwiceWithInversionRestoresEveryPixel)
{
    MemoryCanvas canvas(40, 30);
    CDC& dc = canvas.dc;
    // Some content of several colours first.
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 30; ++j)
            dc.SetPixel(i, j, RGB(i * 6, j * 8, (i * j) & 0xFF));
    // A deep copy is needed, as the drawing below changes the bitmap's own pixels.
    const QImage before = canvas.bitmap.Image().copy();
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen wide(PS_SOLID, 3, RGB(0, 0, 0));
    CBrush brush(RGB(10, 20, 30));
    dc.SelectObject(&brush);
    // R2_NOT inverts what is already there, whatever the pen or brush colour. The shapes overlap,
    // so some pixels are inverted several times in one pass; the original returns only if the
    // second pass touches the same pixels equally often.
    dc.SetROP2(R2_NOT);
    const POINT tri[] = {{3, 3}, {30, 8}, {12, 25}};
    auto drawAll = [&] {
        dc.SelectObject(&pen);
        dc.Rectangle(2, 2, 20, 15);
        dc.Polygon(tri, 3);
        dc.Ellipse(5, 5, 35, 28);
        dc.MoveTo(0, 29);
        dc.LineTo(39, 0);
        dc.SelectObject(&wide);
        dc.MoveTo(0, 0);
        dc.LineTo(39, 29);
        const RECT r{10, 10, 30, 20};
        dc.InvertRect(&r);
    };
    drawAll();
    // Without this check the test would also pass if nothing were drawn at all.
    EXPECT_NE(canvas.bitmap.Image(), before);
    drawAll();
    EXPECT_EQ(canvas.bitmap.Image(), before);
}

TEST(CDCShapesTest, ExclusiveOrPenTwiceIsIdentity)
{
    MemoryCanvas canvas(10, 10, RGB(12, 200, 77));
    const QImage before = canvas.bitmap.Image().copy();
    CPen pen(PS_SOLID, 1, RGB(255, 0, 255));
    canvas.dc.SelectObject(&pen);
    // Under the pen (12, 200, 77) becomes (243, 200, 178) on the first pass, and the same
    // exclusive or turns it back on the second.
    canvas.dc.SetROP2(R2_XORPEN);
    for (int pass = 0; pass < 2; ++pass) {
        canvas.dc.MoveTo(0, 0);
        canvas.dc.LineTo(9, 7);
    }
    EXPECT_EQ(canvas.bitmap.Image(), before);
    // This operation ignores the pen's colour, so the magenta pen that is still selected paints
    // black.
    canvas.dc.SetROP2(R2_BLACK);
    canvas.dc.MoveTo(0, 5);
    canvas.dc.LineTo(3, 5);
    EXPECT_EQ(canvas.dc.GetPixel(1, 5), RGB(0, 0, 0));
}

TEST(CDCShapesTest, MaskedFillThroughAndAndOr)
{
    // The masked-fill technique: AND a black-on-white mask onto the target,
    // invert the mask, AND it onto the fill, OR the fill onto the target.
    MemoryCanvas target(6, 4, RGB(255, 0, 0));
    MemoryCanvas mask(6, 4);
    MemoryCanvas fill(6, 4, RGB(0, 0, 255));
    mask.dc.SelectStockObject(NULL_PEN);
    mask.dc.SelectStockObject(BLACK_BRUSH);
    mask.dc.Rectangle(2, 1, 6, 4); // black over (2..4, 1..2)
    // White in the mask keeps the red target, and black clears it, which leaves a black hole at
    // (2..4, 1..2).
    target.dc.BitBlt(0, 0, 6, 4, &mask.dc, 0, 0, SRCAND);
    // DSTINVERT reads only the destination, so the mask can be named as its own source. Afterwards
    // it is white inside the shape and black outside, and the next step keeps blue only inside.
    mask.dc.BitBlt(0, 0, 6, 4, &mask.dc, 0, 0, DSTINVERT);
    fill.dc.BitBlt(0, 0, 6, 4, &mask.dc, 0, 0, SRCAND);
    // Black is zero under OR: the hole takes the blue of the fill, and the red around it meets
    // black and stays red.
    target.dc.BitBlt(0, 0, 6, 4, &fill.dc, 0, 0, SRCPAINT);
    EXPECT_EQ(target.Picture(), Rows("rrrrrr",
                                     "rrbbbr",
                                     "rrbbbr",
                                     "rrrrrr"));
}

TEST(CDCShapesTest, StretchBltAndSourceInvert)
{
    MemoryCanvas src(2, 2);
    src.dc.SetPixel(0, 0, RGB(0, 0, 0));
    src.dc.SetPixel(1, 1, RGB(0, 0, 255));
    MemoryCanvas dst(4, 4);
    // Each source pixel becomes a block of 2 by 2, and the two source pixels never set stay white.
    dst.dc.StretchBlt(0, 0, 4, 4, &src.dc, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(dst.Picture(), Rows("##..", "##..", "..bb", "..bb"));
    // The top left block of the target is all black, and exclusive or with zero changes nothing,
    // so the source's own pixels appear there.
    dst.dc.BitBlt(0, 0, 2, 2, &src.dc, 0, 0, SRCINVERT);
    EXPECT_EQ(dst.dc.GetPixel(0, 0), RGB(0, 0, 0));       // black ^ black
    EXPECT_EQ(dst.dc.GetPixel(0, 1), RGB(255, 255, 255)); // white ^ black
    EXPECT_EQ(dst.dc.GetPixel(1, 1), RGB(0, 0, 255));     // blue ^ black
}

TEST(CDCShapesTest, SelectObjectAnswersThePreviousAndRestoreDCTakesStateBack)
{
    MemoryCanvas canvas(4, 4);
    CDC& dc = canvas.dc;
    CPen a(PS_SOLID, 1, RGB(255, 0, 0)), b(PS_SOLID, 1, RGB(0, 255, 0));
    CPen* stock = dc.SelectObject(&a);
    EXPECT_EQ(stock, GetStockObjectPtr(BLACK_PEN));
    EXPECT_EQ(dc.SelectObject(&b), &a);
    const int saved = dc.SaveDC();
    dc.SelectObject(&a);
    dc.SetROP2(R2_NOT);
    dc.SetMapMode(MM_ANISOTROPIC);
    // Pen b was current at SaveDC, so one restore undoes the pen, the raster operation and the
    // mapping mode set since.
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(dc.GetCurrentPen(), &b);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    // -1 asks for the most recently saved state, but the restore above has already taken the only
    // one off the stack.
    EXPECT_FALSE(dc.RestoreDC(-1));
    // The pens are declared after the canvas and destroyed before it, so neither may stay
    // selected.
    dc.SelectObject(stock);
}

TEST(CDCShapesTest, DeviceCapsOfMemoryContext)
{
    MemoryCanvas canvas(30, 20);
    EXPECT_EQ(canvas.dc.GetDeviceCaps(HORZRES), 30);
    EXPECT_EQ(canvas.dc.GetDeviceCaps(VERTRES), 20);
    EXPECT_EQ(canvas.dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(canvas.dc.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
    // A context with no device attached answers 0 instead of failing.
    CDC printerLike;
    EXPECT_EQ(printerLike.GetDeviceCaps(PHYSICALWIDTH), 0);
}

TEST(CDCShapesTest, LineDDAWalksTheLinePixels)
{
    std::vector<POINT> seen;
    // The callback's only link to its caller is the LPARAM, so the vector's address travels in it.
    // The lambda must capture nothing, or it could not convert to a plain function pointer.
    LineDDA(0, 0, 4, 2, [](int x, int y, LPARAM data) {
        reinterpret_cast<std::vector<POINT>*>(data)->push_back(POINT{x, y});
    }, reinterpret_cast<LPARAM>(&seen));
    // x takes four steps while y rises by a half each time: 0, 0.5, 1, 1.5 gives rows 0, 0, 1, 1.
    // As with LineTo, the end point (4, 2) is left out.
    const POINT expected[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    ASSERT_EQ(seen.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(seen[i].x, expected[i].x) << i;
        EXPECT_EQ(seen[i].y, expected[i].y) << i;
    }
}

TEST(CDCShapesTest, OnePixelRectangleShowsItsPixel)
{
    MemoryCanvas canvas(3, 3);
    // The far edges are exclusive, so the box holds the single pixel (1, 1). The default black pen
    // takes it and no room is left for a fill.
    canvas.dc.Rectangle(1, 1, 2, 2);
    EXPECT_EQ(canvas.Picture(), Rows("...", ".#.", "..."));
}

TEST(CDCShapesTest, ClipRegionAndClipBox)
{
    MemoryCanvas canvas(8, 4);
    CRgn rgn;
    const POINT tri[] = {{0, 0}, {8, 0}, {0, 4}};
    rgn.CreatePolygonRgn(tri, 3, ALTERNATE);
    canvas.dc.SelectClipRgn(&rgn);
    RECT box;
    EXPECT_EQ(canvas.dc.GetClipBox(&box), COMPLEXREGION);
    // The slanted edge drops four rows over eight columns, so the rows hold 7, 5, 3 and 1 pixels.
    // The widest ends at x 6, which makes the box 7 wide although the triangle's corner is at 8.
    EXPECT_EQ(CRect(box), CRect(0, 0, 7, 4));
    EXPECT_FALSE(canvas.dc.PtVisible(7, 3));
    const RECT all{0, 0, 8, 4};
    canvas.dc.FillSolidRect(&all, RGB(0, 0, 0));
    EXPECT_EQ(canvas.Picture(), Rows("#######.",
                                     "#####...",
                                     "###.....",
                                     "#......."));
    // Null removes the clip region altogether, so the corner that was hidden becomes visible
    // again.
    canvas.dc.SelectClipRgn(nullptr);
    EXPECT_TRUE(canvas.dc.PtVisible(7, 3));
}

TEST(CDCShapesTest, WidePenCoversItsWidth)
{
    MemoryCanvas canvas(10, 7);
    CPen wide(PS_SOLID, 3, RGB(0, 0, 0));
    canvas.dc.SelectObject(&wide);
    canvas.dc.MoveTo(3, 3);
    // Unlike the line of a one-pixel pen, this one covers its end point. From 3 to 6 the round
    // ends add a pixel on each side, giving x 2..7.
    canvas.dc.LineTo(6, 3);
    canvas.dc.SelectStockObject(BLACK_PEN);
    // Three rows about the line; the round ends reach 1.5 pixels beyond the
    // end points' centres.
    EXPECT_EQ(canvas.Picture(), Rows("..........",
                                     "..........",
                                     "..######..",
                                     "..######..",
                                     "..######..",
                                     "..........",
                                     ".........."));
}

TEST(CDCShapesTest, PainterTargetsDrawThroughTheirPainter)
{
    // The window layer draws through a painter of its own.
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    QPainter painter(&image);
    CDC dc;
    ASSERT_TRUE(dc.AttachPainter(&painter, 40, 40));
    EXPECT_FALSE(dc.IsRasterTarget());
    CBrush red(RGB(255, 0, 0));
    dc.SelectObject(&red);
    dc.Rectangle(5, 5, 20, 20);
    const POINT tri[] = {{25, 5}, {38, 5}, {30, 20}};
    dc.Polygon(tri, 3);
    dc.Ellipse(5, 25, 20, 38);
    dc.TextOut(22, 25, "A");
    // The red brush is destroyed before the context, so it is replaced here while both still
    // exist.
    dc.SelectStockObject(WHITE_BRUSH);
    // The painter is ended before the image is read, so that all drawing has reached the pixels.
    painter.end();
    // The mask drops the top byte. QImage keeps red in the highest of the other three, the reverse
    // of RGB(), so red is 0xFF0000 here.
    EXPECT_EQ(image.pixel(10, 10) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(image.pixel(30, 8) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(12, 31) & 0xFFFFFF, 0xFF0000u);
}

TEST(CDCShapesTest, StretchBltMirrorsForANegativeExtent)
{
    MemoryCanvas src(2, 1);
    src.dc.SetPixel(0, 0, RGB(255, 0, 0));
    src.dc.SetPixel(1, 0, RGB(0, 0, 255));
    MemoryCanvas dst(4, 1);
    // A width of -4 from x 3 covers x 3 down to 0, so the source's left pixel, red, lands on the
    // right.
    dst.dc.StretchBlt(3, 0, -4, 1, &src.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(dst.Picture(), Rows("bbrr"));
    MemoryCanvas both(4, 1);
    // With both widths negative the two reversals cancel out and the colours keep the source's
    // order.
    both.dc.StretchBlt(3, 0, -4, 1, &src.dc, 1, 0, -2, 1, SRCCOPY);
    EXPECT_EQ(both.Picture(), Rows("rrbb"));
}
