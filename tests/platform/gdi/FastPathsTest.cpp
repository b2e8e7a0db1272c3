// The drawing layer's fast paths give the pixels and measures of the general
// paths: block transfers under every common raster operation and mapping, on
// raster and painter targets, and text measured and drawn with the font cache
// cold and warm.

#include "CDC.h"
#include "FastPaths.h"
#include "RasterOps.h"
#include "ScanConvert.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// The seed fixes the picture: equal arguments give equal pixels, which lets two runs start from
// the same content. With randomAlpha the top byte of each pixel is arbitrary instead of 0xFF.
// QImage's comparison ignores that byte for Format_RGB32, so the tests see whether it leaks into
// the colours.
QImage Noise(int w, int h, unsigned seed, bool randomAlpha)
{
    std::mt19937 rng(seed);
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = randomAlpha ? QRgb(rng()) : (QRgb(rng()) | 0xFF000000u);
    }
    return image;
}

// A memory device context on a copy of the picture.
struct Canvas {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    explicit Canvas(const QImage& picture)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateFromImage(picture);
        old = dc.SelectObject(&bitmap);
    }
    // Puts the context's first bitmap back before the members are destroyed. bitmap is declared
    // after dc and so goes first, and it must not still be selected at that point.
    ~Canvas() { dc.SelectObject(old); }
};

struct BlitCase {
    const char* name;
    int x, y, w, h;       // destination, logical
    int sx, sy, sw, sh;   // source, logical; sw 0: a BitBlt
    int destWindowOrg;    // the destination's window origin (both axes)
    bool clipped;         // a clip rectangle on the destination
};

// The source is 70 by 60 and the destination 80 by 70. "Past the destination's edge" therefore
// reaches 100 by 110, and "partly outside the source" asks for columns up to 80 and rows up to 70.
// A negative width or height runs back from the given corner, which mirrors the block.
const BlitCase kBlits[] = {
    {"one to one", 5, 7, 40, 30, 3, 2, 0, 0, 0, false},
    {"one to one clipped", 5, 7, 40, 30, 3, 2, 0, 0, 0, true},
    {"past the destination's edge", 40, 50, 60, 60, 0, 0, 0, 0, 0, false},
    {"partly outside the source", 10, 10, 40, 40, 40, 30, 0, 0, 0, false},
    {"shifted window origin", 5, 7, 40, 30, 3, 2, 0, 0, -6, true},
    {"stretched twice", 2, 3, 50, 40, 4, 4, 25, 20, 0, false},
    {"shrunk", 2, 3, 20, 15, 0, 0, 60, 45, 0, true},
    {"mirrored", 50, 3, -40, 30, 0, 0, 40, 30, 0, false},
    {"source mirrored", 2, 3, 40, 30, 40, 30, -40, -30, 0, false},
};

// Covers operations that combine source and destination, ones that use the brush, and ones that
// need no source at all.
const DWORD kRops[] = {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, NOTSRCCOPY, MERGEPAINT, 0x00B8074A, PATCOPY,
                       DSTINVERT, BLACKNESS, WHITENESS, PATINVERT};

// Raster draws on a bitmap selected into a memory context; Painter draws through a QPainter
// attached to a context.
enum class Target { Raster, Painter };

// Runs one transfer from freshly made pictures and returns the destination. The seeds are fixed,
// so two calls with the same arguments can differ only through the fast path setting in force
// around them.
QImage Blit(const BlitCase& c, DWORD rop, Target target, bool randomAlpha)
{
    const QImage source = Noise(70, 60, 1, randomAlpha);
    const QImage dest = Noise(80, 70, 2, randomAlpha);
    Canvas src(source);
    QImage painted = dest;
    CDC painterDC;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<Canvas> raster;
    CDC* dc = nullptr;
    if (target == Target::Raster) {
        raster = std::make_unique<Canvas>(dest);
        dc = &raster->dc;
    } else {
        painter = std::make_unique<QPainter>(&painted);
        painterDC.AttachPainter(painter.get(), painted.width(), painted.height());
        dc = &painterDC;
    }
    // PATCOPY and PATINVERT read this brush. Its three channels differ, so a swapped red and blue
    // would show.
    CBrush brush(RGB(10, 200, 77));
    CBrush* oldBrush = dc->SelectObject(&brush);
    // Set before the clip rectangle, which is given in logical units and so moves along. With an
    // origin of -6, x = 5 lands on pixel 11 and the clip from 12 to 37 becomes 18 to 43.
    dc->SetWindowOrg(c.destWindowOrg, c.destWindowOrg);
    if (c.clipped)
        dc->IntersectClipRect(12, 9, 37, 31);
    if (c.sw == 0)
        dc->BitBlt(c.x, c.y, c.w, c.h, &src.dc, c.sx, c.sy, rop);
    else
        dc->StretchBlt(c.x, c.y, c.w, c.h, &src.dc, c.sx, c.sy, c.sw, c.sh, rop);
    dc->SelectObject(oldBrush);
    // The copy does not depend on the bitmap, which is destroyed with raster on return.
    if (target == Target::Raster)
        return raster->bitmap.Image().copy();
    // The context lets go of the painter before the painter is destroyed, and the painter ends
    // before the image it paints on is returned.
    painterDC.DeleteDC();
    painter.reset();
    return painted;
}

} // namespace

// Crosses 2 targets, 2 kinds of alpha, 9 transfers and 12 operations: 432 combinations, each drawn
// once by each path.
TEST(FastPathsTest, BlocksGiveTheGeneralPathsPixels)
{
    for (Target target : {Target::Raster, Target::Painter}) {
        for (bool randomAlpha : {false, true}) {
            for (const BlitCase& c : kBlits) {
                for (DWORD rop : kRops) {
                    SCOPED_TRACE(std::string(c.name) + (target == Target::Raster ? " raster" : " painter") +
                                 (randomAlpha ? " any alpha" : "") + " rop " + std::to_string(rop));
                    QImage general, fast;
                    {
                        // Each guard has its own block, so this one is destroyed before the guard
                        // for the fast run is made.
                        gdi::ScopedFastPaths off(0);
                        general = Blit(c, rop, target, randomAlpha);
                    }
                    {
                        gdi::ScopedFastPaths on(gdi::kFastAll);
                        fast = Blit(c, rop, target, randomAlpha);
                    }
                    // Stops at the first combination that differs; the trace above names it.
                    ASSERT_TRUE(general == fast);
                }
            }
        }
    }
}

TEST(FastPathsTest, RegionFillsGiveTheGeneralPathsPixels)
{
    // Rectangles reaching outside the picture, an ellipse's ragged rows, a run one pixel wide.
    QRegion region = QRegion(-5, 3, 40, 20) + QRegion(10, 10, 50, 44, QRegion::Ellipse) + QRegion(70, 0, 1, 80);
    for (bool randomAlpha : {false, true}) {
        // Starts at -1, one below HS_HORIZONTAL, and goes up through the six hatch styles.
        for (int hatch = -1; hatch <= HS_DIAGCROSS; ++hatch) {
            for (bool opaqueGaps : {false, true}) {
                // The defined codes run from R2_BLACK (1) to R2_WHITE (16). 0 and 17 are added so
                // that both paths must also agree on a code outside that range.
                for (int rop2 = 0; rop2 <= R2_WHITE + 1; ++rop2) {
                    SCOPED_TRACE("hatch " + std::to_string(hatch) + (opaqueGaps ? " opaque" : "") + " rop2 " +
                                 std::to_string(rop2) + (randomAlpha ? " any alpha" : ""));
                    gdi::Paint paint;
                    // The colour and the background differ in each channel, so a hatch line
                    // mistaken for a gap changes the pixel.
                    paint.colour = 0xFF12C85Au;
                    paint.hatch = hatch;
                    paint.opaqueGaps = opaqueGaps;
                    paint.background = 0xFFE0307Bu;
                    QImage results[2];
                    for (int fast = 0; fast < 2; ++fast) {
                        gdi::ScopedFastPaths paths(fast ? unsigned(gdi::kFastAll) : 0u);
                        // PaintRegion draws into the image it is given, so each run needs the same
                        // noise made anew.
                        results[fast] = Noise(72, 60, 5, randomAlpha);
                        gdi::PaintRegion(results[fast], region, paint, rop2);
                    }
                    ASSERT_TRUE(results[0] == results[1]);
                }
            }
        }
    }
}

TEST(FastPathsTest, PolygonsCoverTheGeneralPathsPixels)
{
    // The shapes are generated once, before any pass, so all three passes get the same points.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> coord(-20.0, 120.0);
    std::vector<std::pair<std::string, std::vector<QPolygonF>>> shapes = {
        // Vertices on row centres and on whole rows, horizontal edges, a
        // shared vertex, a bow tie that crosses itself, a hole.
        {"on centres", {QPolygonF({{10.5, 2.5}, {60.5, 2.5}, {60.5, 40.5}, {30, 20.5}, {10.5, 40.5}})}},
        {"whole rows", {QPolygonF({{0, 0}, {50, 0}, {50, 30}, {0, 30}})}},
        {"bow tie", {QPolygonF({{5, 5}, {90, 70}, {90, 5}, {5, 70}})}},
        {"ring", {QPolygonF({{0, 0}, {80, 0}, {80, 80}, {0, 80}}), QPolygonF({{20, 20}, {20, 60}, {60, 60}, {60, 20}})}},
        {"one point", {QPolygonF({{7, 7}})}},
    };
    // Gives 1 to 3 polygons of 3 to 42 points; k = 5, p = 2 gives 3 + 37 % 40 = 40. For odd k each
    // y is rounded and moved by 0.5, which puts every vertex on a row centre, where deciding
    // whether an edge crosses the row is most delicate.
    for (int k = 0; k < 20; ++k) {
        std::vector<QPolygonF> polys;
        for (int p = 0; p < 1 + k % 3; ++p) {
            QPolygonF poly;
            for (int i = 0; i < 3 + (k * 7 + p) % 40; ++i)
                poly << QPointF(coord(rng), k % 2 ? std::round(coord(rng)) + 0.5 : coord(rng));
            polys.push_back(poly);
        }
        shapes.emplace_back("random " + std::to_string(k), polys);
    }
    for (const auto& [name, polys] : shapes) {
        // 1 is ALTERNATE and 2 is WINDING.
        for (int fillMode : {1, 2}) {
            // The second range cuts most shapes at both ends, so edges have to be picked up part
            // of the way down.
            for (const auto& rows : {std::pair<int, int>{gdi::kRowMin, gdi::kRowMax}, std::pair<int, int>{10, 33}}) {
                SCOPED_TRACE(name + " mode " + std::to_string(fillMode) + " rows from " + std::to_string(rows.first));
                // General, then fast with nothing kept, then fast again from what was kept.
                QRegion results[3];
                QRect bounds[3];
                for (int pass = 0; pass < 3; ++pass) {
                    gdi::ScopedFastPaths paths(pass > 0 ? unsigned(gdi::kFastAll) : 0u);
                    // Cleared for each combination, so pass 1 cannot be answered from an earlier
                    // shape, fill mode or row range, and pass 2 finds what pass 1 left.
                    if (pass == 1)
                        gdi::ClearDrawingCaches();
                    results[pass] = gdi::PolygonCoverage(polys, fillMode, rows.first, rows.second);
                    // Takes a single polygon, so for shapes of several outlines only the first
                    // one's bounds are compared.
                    bounds[pass] = gdi::PolygonCoverageBounds(polys.front(), fillMode);
                }
                // Both fast passes are held against the general result. A failure in pass 2 alone
                // points at what was kept, not at how it was computed.
                for (int pass = 1; pass < 3; ++pass) {
                    EXPECT_EQ(results[pass], results[0]) << "pass " << pass;
                    EXPECT_EQ(bounds[pass], bounds[0]) << "pass " << pass;
                }
            }
        }
    }
}

TEST(FastPathsTest, FilledPathsOfCurvesCoverTheGeneralPathsPixelsKeptOrNot)
{
    // Figures of lines and curves, one left open (filled as closed), two
    // that overlap (the rule decides their shared part), drawn on pictures
    // of two heights: a kept fill of the same points must answer for the
    // rule and the rows it was made for only.
    struct PathCase {
        const char* name;
        std::vector<std::vector<POINT>> figures; // a move, then Bezier pieces of three points
    };
    const std::vector<PathCase> cases = {
        {"one curved figure", {{{10, 40}, {10, 0}, {70, 0}, {70, 40}, {70, 80}, {10, 80}, {10, 40}}}},
        {"two overlapping figures",
         {{{5, 20}, {5, 5}, {60, 5}, {60, 20}, {60, 50}, {5, 50}, {5, 20}},
          {{30, 30}, {30, 10}, {90, 10}, {90, 30}, {90, 70}, {30, 70}, {30, 30}}}},
        {"a figure left open", {{{20, 10}, {80, 20}, {90, 90}, {15, 60}}}},
    };
    // Emptied once: each fast pass may find what an earlier case kept.
    gdi::ClearDrawingCaches();
    for (const PathCase& c : cases) {
        for (int mode : {ALTERNATE, WINDING}) {
            // The figures reach down to between 70 and 90, so the picture of 45 rows cuts them
            // while the points stay the same. A fill kept for height 100 must not be reused
            // unchanged here.
            for (int height : {100, 45}) {
                SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(mode) + " height " + std::to_string(height));
                QImage results[3];
                for (int pass = 0; pass < 3; ++pass) {
                    // The general pass comes first and sets the reference; the two fast passes
                    // follow with the caches left as they are.
                    gdi::ScopedFastPaths paths(pass > 0 ? unsigned(gdi::kFastAll) : 0u);
                    QImage white(100, height, QImage::Format_RGB32);
                    white.fill(Qt::white);
                    Canvas canvas(white);
                    CBrush brush(RGB(0, 0, 200));
                    CBrush* oldBrush = canvas.dc.SelectObject(&brush);
                    canvas.dc.SetPolyFillMode(mode);
                    // Up to EndPath the drawing calls only add to the path. FillPath then closes
                    // open figures and fills with the brush and fill mode selected at that time.
                    canvas.dc.BeginPath();
                    for (const std::vector<POINT>& figure : c.figures) {
                        canvas.dc.MoveTo(figure.front());
                        // After the starting point a Bezier run needs a multiple of three points.
                        // The open figure has exactly three and would pass that test, so the size
                        // check sends it to straight lines instead; the seven-point figures become
                        // two curve pieces.
                        if ((figure.size() - 1) % 3 == 0 && figure.size() > 4)
                            canvas.dc.PolyBezierTo(figure.data() + 1, int(figure.size() - 1));
                        else
                            for (size_t i = 1; i < figure.size(); ++i)
                                canvas.dc.LineTo(figure[i]);
                    }
                    canvas.dc.EndPath();
                    canvas.dc.FillPath();
                    canvas.dc.SelectObject(oldBrush);
                    results[pass] = canvas.bitmap.Image().copy();
                }
                EXPECT_NE(results[0], QImage()) << "drawn";
                EXPECT_EQ(results[1], results[0]) << "fast";
                EXPECT_EQ(results[2], results[0]) << "fast again, from what was kept";
            }
        }
    }
}

TEST(FastPathsTest, PiesAndChordsCoverTheGeneralPathsPixels)
{
    struct SweepCase {
        std::string name;
        QRectF box;
        QPointF start, end;
    };
    // A graded fill's wedges (radials far outside, pixel ends), the quarter
    // and the rest of it, start and end on one radial (the whole turn), on
    // opposite ones (a half turn), a radial at the centre, thin boxes, and
    // radials anywhere in boxes off the pixel grid.
    std::vector<SweepCase> cases = {
        {"quarter", QRectF(0, 0, 21, 21), {20, 10}, {10, 0}},
        {"three quarters", QRectF(0, 0, 21, 21), {10, 0}, {20, 10}},
        {"whole turn", QRectF(3, 2, 40, 30), {50, 17}, {60, 17}},
        {"half turn", QRectF(3, 2, 40, 30), {50, 17}, {-5, 17}},
        {"radial at the centre", QRectF(0, 0, 40, 30), {20, 15}, {40, 0}},
        {"one row", QRectF(0, 10, 60, 1), {60, 0}, {0, 20}},
        {"one column", QRectF(10, 0, 1, 60), {0, 60}, {20, 0}},
    };
    // Sixteen wedges of 22.5 degrees make a full turn around (30, 22), the centre of the box. The
    // radial points lie about 60 away, outside the radius of 42. With y growing downward a larger
    // angle is further clockwise, so going from b to a counterclockwise sweeps the narrow wedge
    // and not the rest of the circle. Neighbouring wedges share a radial.
    for (int i = 0; i < 16; ++i) {
        const double a = i * 22.5 * 0.017453292519943295, b = (i + 1) * 22.5 * 0.017453292519943295;
        const QPointF c(30, 22);
        cases.push_back({"wedge " + std::to_string(i), QRectF(-12, -20, 84, 84),
                         QPointF(int(c.x() + 60 * std::cos(b)), int(c.y() + 60 * std::sin(b))),
                         QPointF(int(c.x() + 60 * std::cos(a)), int(c.y() + 60 * std::sin(a)))});
    }
    std::mt19937 rng(23);
    std::uniform_real_distribution<double> coord(-30.0, 110.0);
    for (int k = 0; k < 40; ++k) {
        const QPointF corner(coord(rng), coord(rng));
        // Adding 1 keeps each side at least one unit long. Even k rounds the box to whole pixels,
        // and odd k leaves it between them.
        const QRectF box(corner, QSizeF(std::abs(coord(rng)) + 1, std::abs(coord(rng)) + 1));
        cases.push_back({"random " + std::to_string(k), k % 2 ? box : box.toRect().toRectF(),
                         QPointF(coord(rng), coord(rng)), QPointF(coord(rng), coord(rng))});
    }
    for (const SweepCase& c : cases) {
        // Each shape is compared both without limits and cut to a small rectangle, where a path
        // that skips work outside the bounds could lose or add pixels at the border.
        for (const QRect& bounds : {gdi::kNoBounds, QRect(5, 4, 50, 37)}) {
            SCOPED_TRACE(c.name + (bounds == gdi::kNoBounds ? "" : " within bounds"));
            QRegion pies[2], chords[2];
            for (int fast = 0; fast < 2; ++fast) {
                gdi::ScopedFastPaths paths(fast ? unsigned(gdi::kFastAll) : 0u);
                pies[fast] = gdi::PieCoverage(c.box, c.start, c.end, bounds);
                chords[fast] = gdi::ChordCoverage(c.box, c.start, c.end, bounds);
            }
            EXPECT_EQ(pies[1], pies[0]);
            EXPECT_EQ(chords[1], chords[0]);
        }
    }
}

TEST(FastPathsTest, APictureThroughAMaskGivesTheGeneralPathsPixels)
{
    // A mask of black and white pixels with some of every other value.
    QImage maskPixels = Noise(40, 30, 8, false);
    // Turns four pixels in five into blocks of 6 by 5 that are black or white. The fifth keeps its
    // random colour, so values between the extremes are mixed in on each row.
    for (int y = 0; y < maskPixels.height(); ++y)
        for (int x = 0; x < maskPixels.width(); ++x)
            if ((x * 7 + y * 3) % 5 != 0)
                maskPixels.setPixel(x, y, (x / 6 + y / 5) % 2 ? 0xFFFFFFFFu : 0xFF000000u);
    const QImage picturePixels = Noise(40, 30, 9, false);
    struct MaskCase {
        const char* name;
        int x, y, windowOrg;
        bool clipped, mapped;
    };
    // The target is 80 by 60, so x = 60 with a width of 40 runs off the right edge and y = -9
    // starts above the top.
    const MaskCase cases[] = {{"inside", 5, 7, 0, false, false},     {"clipped", 5, 7, 0, true, false},
                              {"past the edges", 60, -9, 0, false, false}, {"shifted origin", 5, 7, -4, true, false},
                              {"scaled mapping", 3, 2, 0, false, true}};
    for (bool randomAlpha : {false, true}) {
        for (const MaskCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (randomAlpha ? " any alpha" : ""));
            QImage results[2];
            for (int fast = 0; fast < 2; ++fast) {
                gdi::ScopedFastPaths paths(fast ? unsigned(gdi::kFastAll) : 0u);
                // All three are made anew in each run: the target is drawn on, and the two sources
                // are checked for changes below.
                Canvas target(Noise(80, 60, 10, randomAlpha));
                Canvas picture(picturePixels);
                Canvas mask(maskPixels);
                target.dc.SetWindowOrg(c.windowOrg, c.windowOrg);
                if (c.mapped) {
                    // The mode has to be set before the extents, which MM_TEXT ignores. One unit
                    // then covers 1.5 pixels.
                    target.dc.SetMapMode(MM_ANISOTROPIC);
                    target.dc.SetWindowExt(2, 2);
                    target.dc.SetViewportExt(3, 3);
                }
                if (c.clipped)
                    target.dc.IntersectClipRect(12, 9, 37, 31);
                ASSERT_TRUE(target.dc.BlitThroughMask(c.x, c.y, 40, 30, &picture.dc, &mask.dc));
                EXPECT_TRUE(picture.bitmap.Image() == picturePixels) << "the picture is left as it was";
                EXPECT_TRUE(mask.bitmap.Image() == maskPixels) << "the mask is left as it was";
                results[fast] = target.bitmap.Image().copy();
            }
            EXPECT_TRUE(results[0] == results[1]);
        }
    }
}

TEST(FastPathsTest, AStretchedPictureGivesTheGeneralPathsPixels)
{
    const QImage picture = Noise(33, 21, 7, false);
    // Corners as left, top, right, bottom: upright, mirrored sideways (left 70, right 3), mirrored
    // top to bottom, and starting above and left of the picture.
    const RECT dests[] = {{3, 4, 70, 50}, {70, 4, 3, 50}, {3, 50, 70, 4}, {-10, -5, 30, 20}};
    for (const RECT& d : dests) {
        for (DWORD rop : {SRCCOPY, SRCAND, SRCINVERT}) {
            QImage results[2];
            for (int fast = 0; fast < 2; ++fast) {
                gdi::ScopedFastPaths paths(fast ? unsigned(gdi::kFastAll) : 0u);
                Canvas canvas(Noise(80, 60, 3, false));
                // Cuts the first three destinations, which reach to 70 and 50, so the scaled
                // position of each visible pixel must not depend on where the clip ends.
                canvas.dc.IntersectClipRect(0, 0, 60, 45);
                canvas.dc.StretchImage(picture, d, QRect(2, 1, 29, 18), rop);
                results[fast] = canvas.bitmap.Image().copy();
            }
            EXPECT_TRUE(results[0] == results[1]) << d.left << "," << d.top << " rop " << rop;
        }
    }
}

TEST(FastPathsTest, TextMeasuresAndDrawsTheSameWithTheFontCacheColdAndWarm)
{
    struct TextCase {
        const char* face;
        int height;
        // In tenths of a degree: 300 tilts the line by 30 degrees and 900 makes it run upward.
        int escapement;
        int mapMode; // MM_TEXT or MM_ANISOTROPIC at 3:1
        int charExtra;
    };
    const TextCase cases[] = {{"Arial", -14, 0, MM_TEXT, 0},          {"Times New Roman", 20, 0, MM_TEXT, 2},
                              {"Courier New", -11, 300, MM_TEXT, 0},  {"DejaVu Sans", -9, 0, MM_ANISOTROPIC, 0},
                              {"DejaVu Serif", 16, 900, MM_ANISOTROPIC, 1}, {"Arial", -13, 0, MM_ANISOTROPIC, 0},
            {"Times New Roman", -40, 0, MM_TEXT, 0}};
    // Bytes from 0x80 up test characters outside ASCII. A hex escape takes in each hex digit that
    // follows, so text changed after \x80 or \x93 must not begin with 0-9 or a-f.
    const char* const texts[] = {"Happy birthday to you", "\x80 5 \x93quoted\x94", "W", "justified words here"};
    for (const TextCase& c : cases) {
        std::vector<CSize> extents[3];
        QImage pictures[3];
        for (int pass = 0; pass < 3; ++pass) { // general, cold, warm
            gdi::ScopedFastPaths paths(pass == 0 ? 0u : unsigned(gdi::kFastAll));
            // Only the cold pass empties the caches; the warm pass has to find what the cold one
            // kept.
            if (pass == 1)
                gdi::ClearDrawingCaches();
            QImage white(220, 160, QImage::Format_RGB32);
            white.fill(Qt::white);
            Canvas canvas(white);
            CDC& dc = canvas.dc;
            if (c.mapMode == MM_ANISOTROPIC) {
                // A third of a pixel per unit off the grid: places within pixels vary.
                dc.SetMapMode(MM_ANISOTROPIC);
                dc.SetWindowExt(3, 3);
                dc.SetViewportExt(7, 7);
                dc.SetViewportOrg(1, 0);
            }
            CFont font;
            // The escapement is passed as the orientation too, so the characters turn together
            // with their line.
            font.CreateFont(c.height, 0, c.escapement, c.escapement, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, c.face);
            CFont* old = dc.SelectObject(&font);
            dc.SetTextCharacterExtra(c.charExtra);
            int y = 5;
            for (const char* t : texts) {
                // Measured before the justification is set and after the previous one was cleared,
                // because justification widens the extent.
                extents[pass].push_back(dc.GetTextExtent(t));
                // "Happy birthday to you" has three spaces, so 7 units do not divide evenly among
                // them and the remainder has to be spread the same way in every pass.
                dc.SetTextJustification(7, 3);
                dc.TextOut(5, y, t);
                dc.SetTextJustification(0, 0);
                y += c.mapMode == MM_TEXT ? 30 : 10;
            }
            // Plain texts at many places within a pixel, partly clipped,
            // drawn twice (the second time from what was kept).
            dc.SetTextCharacterExtra(0);
            dc.SetBkMode(TRANSPARENT);
            const int unit = c.mapMode == MM_TEXT ? 7 : 3; // logical units per 7 pixels
            dc.IntersectClipRect(0, 0, 150 * unit / 7, 140 * unit / 7);
            for (int round = 0; round < 2; ++round) {
                // The remainders mix the settings: i % 3 picks the alignment, i % 4 the text and i
                // % 5 the spacing. i % 4 == 3 picks both the justification and the text with two
                // spaces that it widens.
                for (int i = 0; i < 12; ++i) {
                    dc.SetTextAlign(i % 3 == 0 ? TA_LEFT | TA_TOP : (i % 3 == 1 ? TA_CENTER | TA_BASELINE : TA_RIGHT | TA_BOTTOM));
                    // Each text has its own colour, so anything kept from one drawing must not
                    // bring its colour into the next.
                    dc.SetTextColor(RGB(20 * i, 200 - 10 * i, 90));
                    // Some drawn character by character: justified, or spaced out.
                    if (i % 4 == 3)
                        dc.SetTextJustification(5 + i, 2);
                    dc.SetTextCharacterExtra(i % 5 == 4 ? 1 : 0);
                    // The second round is one pixel lower in MM_TEXT. In the scaled mapping the
                    // integer division often gives the same place again: 12 * 3 / 7 and 13 * 3 / 7
                    // are both 5.
                    dc.TextOut((40 + 3 * i) * unit / 7, (12 + 9 * i + round) * unit / 7, texts[i % 4]);
                    dc.SetTextJustification(0, 0);
                }
            }
            dc.SetTextAlign(TA_LEFT | TA_TOP);
            TEXTMETRIC tm;
            dc.GetTextMetrics(&tm);
            // Added as a fifth entry after the four text extents, so the comparison below covers
            // the metrics as well.
            extents[pass].push_back(CSize(tm.tmHeight, tm.tmAveCharWidth));
            // font is declared after canvas and destroyed before it, so it must be deselected
            // first.
            dc.SelectObject(old);
            pictures[pass] = canvas.bitmap.Image().copy();
        }
        for (int pass = 1; pass < 3; ++pass) {
            EXPECT_EQ(extents[pass], extents[0]) << c.face << " pass " << pass;
            EXPECT_TRUE(pictures[pass] == pictures[0]) << c.face << " pass " << pass;
        }
    }
}

TEST(FastPathsTest, TextsOfLargeGlyphsDrawTheSameFromWhatWasKept)
{
    // Glyphs past the painter's glyph pictures are filled as outlines: drawn
    // three times (the third from the kept pixels) at places within pixels,
    // partly clipped, in two faces and as single characters (justified).
    QImage pictures[2];
    for (int fast = 0; fast < 2; ++fast) {
        gdi::ScopedFastPaths paths(fast ? unsigned(gdi::kFastAll) : 0u);
        // Cleared for both runs, so the fast one starts with nothing kept from other tests and
        // fills the caches itself in its first round.
        gdi::ClearDrawingCaches();
        QImage white(420, 330, QImage::Format_RGB32);
        white.fill(Qt::white);
        Canvas canvas(white);
        CDC& dc = canvas.dc;
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(3, 3);
        dc.SetViewportExt(7, 7);
        dc.SetBkMode(TRANSPARENT);
        // Ends near pixel 373 by 280, inside the picture. The last text starts at y = 82 and its
        // cell of at least 40 units passes the clip's lower edge at 120.
        dc.IntersectClipRect(0, 0, 160, 120);
        for (const char* face : {"DejaVu Serif", "Arial"}) {
            CFont font;
            font.CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, face); // about 93 pixels
            CFont* old = dc.SelectObject(&font);
            for (int round = 0; round < 3; ++round) {
                for (int i = 0; i < 4; ++i) {
                    dc.SetTextColor(RGB(30 * i, 90, 200 - 40 * i));
                    if (i == 3)
                        dc.SetTextJustification(4, 1);
                    // At 7/3 pixels per unit the x values 2, 13 and 24 fall on 4.67, 30.33 and 56,
                    // so the glyphs meet different fractions of a pixel.
                    dc.TextOut(2 + 11 * i, 1 + 27 * i, i % 2 ? "Wg" : "Hi yo");
                    dc.SetTextJustification(0, 0);
                }
            }
            dc.SelectObject(old);
        }
        pictures[fast] = canvas.bitmap.Image().copy();
    }
    EXPECT_TRUE(pictures[0] == pictures[1]);
}

TEST(FastPathsTest, AFontOfANewHeightMeasuresAsItsOwnWhenItsFacesFontMeasuresIt)
{
    struct Face {
        const char* name;
        int weight;
        BYTE italic;
    };
    // The last name should match no installed face, so the font that replaces it has to measure
    // alike on both sides as well.
    const Face faces[] = {{"Arial", FW_NORMAL, 0},        {"Arial", FW_BOLD, 1},       {"Times New Roman", FW_NORMAL, 1},
                          {"Times New Roman", FW_BOLD, 0}, {"Courier New", FW_NORMAL, 0}, {"DejaVu Sans", FW_NORMAL, 0},
                          {"DejaVu Serif", 300, 0},        {"No Such Face", FW_NORMAL, 0}};
    // Character heights (negative) and cell heights, on a device of one
    // pixel per unit and on one of 7 pixels per 3 units.
    std::vector<int> heights;
    // Each height up to 40 is tried, where rounding matters most, then 47 to 300 in steps of 23:
    // 104 heights with both signs.
    for (int h = 1; h <= 40; ++h)
        heights.insert(heights.end(), {-h, h});
    for (int h = 47; h <= 300; h += 23)
        heights.insert(heights.end(), {-h, h});
    std::string every;
    // The counter is an int because a signed char could never reach 0xFF and the loop would not
    // end.
    for (int c = 0x20; c <= 0xFF; ++c)
        every.push_back(char(c));
    // Returns one flat list: for each height 8 metrics, the widths of 224 single characters and
    // the width of all of them as one text. Both runs fill it in the same order, so comparing the
    // vectors compares like with like.
    auto measure = [&](const Face& face, bool scaled) {
        std::vector<long> out;
        QImage white(8, 8, QImage::Format_RGB32);
        Canvas canvas(white);
        CDC& dc = canvas.dc;
        if (scaled) {
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(3, 3);
            dc.SetViewportExt(7, 7);
        }
        for (int h : heights) {
            CFont font;
            font.CreateFont(h, 0, 0, 0, face.weight, face.italic, 0, 0, 0, 0, 0, 0, 0, face.name);
            CFont* old = dc.SelectObject(&font);
            TEXTMETRIC tm;
            dc.GetTextMetrics(&tm);
            out.insert(out.end(), {tm.tmHeight, tm.tmAscent, tm.tmDescent, tm.tmInternalLeading, tm.tmExternalLeading,
                                   tm.tmAveCharWidth, tm.tmMaxCharWidth, tm.tmPitchAndFamily});
            // Taken by reference so that &c points into the string; the explicit length of 1
            // stands in for a terminating zero.
            for (const char& c : every)
                out.push_back(dc.GetTextExtent(&c, 1).cx);
            // The whole text is measured as well, since it need not equal the sum of the rounded
            // single widths.
            out.push_back(dc.GetTextExtent(every.c_str(), int(every.size())).cx);
            dc.SelectObject(old);
        }
        return out;
    };
    for (const Face& face : faces) {
        for (bool scaled : {false, true}) {
            std::vector<long> measured[2];
            for (int fast = 0; fast < 2; ++fast) {
                // Unlike in the other tests, the reference run keeps the remaining fast paths on
                // and drops only kFastFaces, so a difference comes from that one.
                gdi::ScopedFastPaths paths(fast ? unsigned(gdi::kFastAll) : unsigned(gdi::kFastAll & ~gdi::kFastFaces));
                // Without this the second run could answer from what the first one kept, and the
                // comparison would prove nothing.
                gdi::ClearDrawingCaches();
                measured[fast] = measure(face, scaled);
            }
            EXPECT_TRUE(measured[1] == measured[0]) << face.name << " " << face.weight << (scaled ? " scaled" : "");
        }
    }
}

// The pixels a pen traces, in any order and with repeats, become the region
// of exactly those pixels: crowded on a few rows, and scattered over rows far
// apart.
TEST(FastPathsTest, TracedPixelsBecomeTheRegionOfExactlyThosePixels)
{
    std::mt19937 random(7);
    // With 12 there are 25 rows of 101 columns, 2525 places for 3000 pixels, so repeats and joined
    // runs are certain. With 200000 there are 400001 rows, so most of them hold nothing.
    for (const int spread : {12, 200000}) {
        std::uniform_int_distribution<int> x(-50, 50);
        std::uniform_int_distribution<int> y(-spread, spread);
        std::vector<QPoint> pixels;
        for (int i = 0; i < 3000; ++i)
            pixels.emplace_back(x(random), y(random));
        pixels.push_back(pixels.front()); // a repeat
        QRegion expected;
        // Adding one-pixel squares gives the reference slowly but plainly. QRegion compares the
        // area covered, so the order of adding does not matter.
        for (const QPoint& p : pixels)
            expected += QRect(p, QSize(1, 1));
        EXPECT_EQ(gdi::PixelRegion(pixels), expected) << "rows within " << spread;
    }
    // No pixels at all must give an empty region.
    EXPECT_TRUE(gdi::PixelRegion({}).isEmpty());
}
