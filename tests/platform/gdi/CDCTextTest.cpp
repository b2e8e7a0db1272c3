/*
 * Checks how a device context measures and draws text, by comparing its numbers and pixels with
 * known font metrics, with Qt's own measurements, or with the same work done on another path. The
 * usual course is to build a LOGFONT, create a CFont from it, select that into the context of a
 * small in-memory canvas, then ask for extents and metrics or draw and inspect the bitmap. Pixel
 * checks rest on a canvas that starts white, so anything else counts as ink. Where a font is
 * destroyed before its canvas, or a canvas before its font, another font is selected first. The
 * tests that compare fast and general paths switch them with a scoped setting, and those concerned
 * with heights also clear the drawing caches first.
 */
#include "GdiTestUtil.h"
#include "FastPaths.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The sign of the height chooses its meaning: negative gives the character height, positive the
// whole cell height, and zero the default size. The escapement is in tenths of a degree, so 900 is
// a quarter turn counter-clockwise.
LOGFONT Face(const char* face, int height, int escapement = 0)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfEscapement = escapement;
    lf.lfWeight = FW_NORMAL;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// The box of every pixel that is not white.
CRect InkBox(const MemoryCanvas& canvas)
{
    const QImage& img = canvas.bitmap.Image();
    // The box starts inside out, so the first ink pixel sets all four sides. Right and bottom are
    // exclusive: a single pixel at (3, 4) gives left 3, top 4, right 4, bottom 5, a width of 1. A
    // canvas without ink returns the inverted box, whose width and height are negative.
    CRect box(img.width(), img.height(), -1, -1);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                box = CRect(std::min<int>(box.left, x), std::min<int>(box.top, y),
                            std::max<int>(box.right, x + 1), std::max<int>(box.bottom, y + 1));
    return box;
}

} // namespace

TEST(CDCTextTest, FaceTableMapsTheClassicFaces)
{
    EXPECT_EQ(MapFaceToFamily("Arial"), "Liberation Sans");
    // The lower-case spelling checks that the lookup ignores case, since the face is usually
    // written with capitals.
    EXPECT_EQ(MapFaceToFamily("ms sans serif"), "Liberation Sans");
    EXPECT_EQ(MapFaceToFamily("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(MapFaceToFamily("Courier New"), "Liberation Mono");
    EXPECT_EQ(MapFaceToFamily("DejaVu Sans"), "DejaVu Sans");
    // QFontInfo describes the font Qt really resolved, not the one requested, so this also fails
    // on a machine where Liberation Sans is not available to Qt.
    const QFontInfo info(MakeDeviceFont(Face("Arial", -20), -20));
    EXPECT_EQ(info.family(), "Liberation Sans");
    EXPECT_TRUE(FontTableFaceNames().contains("Times New Roman"));
}

TEST(CDCTextTest, ArialExtentsComeFromTheMetricCompatibleFace)
{
    MemoryCanvas canvas(10, 10);
    // At a character height of 2048 pixels an advance is the face's own
    // design width: Arial's "H" is 1479 units, "e" and "o" 1139, "l" 455.
    CFont big;
    LOGFONT lf = Face("Arial", -2048);
    big.CreateFontIndirect(&lf);
    canvas.dc.SelectObject(&big);
    EXPECT_NEAR(canvas.dc.GetTextExtent("H").cx, 1479, 1);
    // The advances add up to 4667 with no kerning between the letters; the tolerance of 2 leaves
    // room for rounding.
    EXPECT_NEAR(canvas.dc.GetTextExtent("Hello").cx, 1479 + 1139 + 455 + 455 + 1139, 2);
    for (int height : {-12, -24, -48, -100}) {
        CFont font;
        lf = Face("Arial", height);
        font.CreateFontIndirect(&lf);
        canvas.dc.SelectObject(&font);
        // The expected width is measured by Qt alone. Kerning and hinting are switched off because
        // either could move the sum away from the plain design advances that the context is
        // expected to use.
        QFont liberation("Liberation Sans");
        liberation.setPixelSize(-height);
        liberation.setKerning(false);
        liberation.setHintingPreference(QFont::PreferNoHinting);
        const double expected = QFontMetricsF(liberation).horizontalAdvance("Greeting cards");
        EXPECT_NEAR(canvas.dc.GetTextExtent("Greeting cards").cx, expected, 1.0) << height;
        TEXTMETRIC tm;
        ASSERT_TRUE(canvas.dc.GetTextMetrics(&tm));
        // A negative height is the character height: the cell less its
        // internal leading.
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -height) << height;
        // The vertical extent is the full cell height, internal leading included, even for a
        // letter as low as "x".
        EXPECT_EQ(canvas.dc.GetTextExtent("x").cy, tm.tmHeight);
    }
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(CDCTextTest, PositiveHeightIsTheCellHeight)
{
    MemoryCanvas canvas(10, 10);
    for (int height : {16, 40, 90}) {
        CFont font;
        LOGFONT lf = Face("Times New Roman", height);
        font.CreateFontIndirect(&lf);
        canvas.dc.SelectObject(&font);
        TEXTMETRIC tm;
        canvas.dc.GetTextMetrics(&tm);
        // The height asked for already includes the internal leading, so it is compared with
        // tmHeight directly, unlike the negative heights, where the leading is subtracted first.
        // One pixel is allowed for rounding to a font size.
        EXPECT_NEAR(tm.tmHeight, height, 1) << height;
        // The font goes out of scope at the end of this pass while the canvas lives on, so it must
        // be deselected here.
        canvas.dc.SelectStockObject(SYSTEM_FONT);
    }
}

TEST(CDCTextTest, TextIsNotAntialiased)
{
    MemoryCanvas canvas(120, 40);
    CFont font;
    LOGFONT lf = Face("Arial", -24);
    font.CreateFontIndirect(&lf);
    canvas.dc.SelectObject(&font);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.TextOut(2, 2, "Roundness");
    const QImage& img = canvas.bitmap.Image();
    int ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // The mask drops the alpha byte, leaving pure black or pure white as the two permitted
            // values; a smoothed edge would show up as a grey between them.
            const QRgb p = img.pixel(x, y) & 0xFFFFFF;
            EXPECT_TRUE(p == 0 || p == 0xFFFFFF);
            ink += p == 0;
        }
    // Without this the test would also pass on a canvas where nothing was drawn.
    EXPECT_GT(ink, 50);
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

// The separate pieces of ink on a canvas (pixels touching at a side or a
// corner belong together).
int InkPieces(const MemoryCanvas& canvas)
{
    const QImage& img = canvas.bitmap.Image();
    const int w = img.width();
    const int h = img.height();
    auto ink = [&](int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; };
    // One flag per pixel, row by row, at index y * w + x. The size_t casts keep the multiplication
    // out of int.
    std::vector<bool> seen(size_t(w) * size_t(h), false);
    int pieces = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (seen[size_t(y) * w + x] || !ink(x, y))
                continue;
            // Ink not yet seen here cannot belong to an earlier piece, because each fill runs
            // until its whole piece is marked. A blank canvas therefore gives 0.
            ++pieces;
            std::vector<QPoint> open{QPoint(x, y)};
            seen[size_t(y) * w + x] = true;
            while (!open.empty()) {
                const QPoint p = open.back();
                open.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int qx = p.x() + dx;
                        const int qy = p.y() + dy;
                        // The bounds are tested first, so that neither the flags nor the image is
                        // read outside the canvas. The centre pixel, dx and dy both 0, is skipped
                        // because it is already marked.
                        if (qx < 0 || qy < 0 || qx >= w || qy >= h || seen[size_t(qy) * w + qx] || !ink(qx, qy))
                            continue;
                        // Marked when pushed rather than when popped, so a pixel with several
                        // inked neighbours enters the list only once.
                        seen[size_t(qy) * w + qx] = true;
                        open.emplace_back(qx, qy);
                    }
            }
        }
    return pieces;
}

// A text is drawn as the characters it is measured by, each with its own
// glyph: DejaVu's "fi" and "fl" ligatures are never drawn, on the fast
// paths or the general ones. An "fi" drawn keeps the f, the i's stem and its
// dot apart, as the letters drawn alone do.
TEST(CDCTextTest, EveryCharacterIsDrawnWithItsOwnGlyph)
{
    struct Case {
        const char* face;
        const char* text;
    };
    const Case cases[] = {{"DejaVu Sans", "fi"}, {"DejaVu Serif", "fi"}, {"DejaVu Sans", "fl"}};
    // The value 0 switches every fast path off, so the same cases run through the general drawing
    // code too.
    for (const unsigned paths : {unsigned(gdi::kFastAll), 0u}) {
        gdi::ScopedFastPaths scoped(paths);
        for (const Case& c : cases) {
            CFont font;
            LOGFONT lf = Face(c.face, -40);
            font.CreateFontIndirect(&lf);
            // Draws the first count characters on a fresh canvas, so that the pieces counted
            // belong to this call alone.
            auto pieces = [&](const char* text, int count) {
                MemoryCanvas canvas(120, 60);
                canvas.dc.SelectObject(&font);
                canvas.dc.SetBkMode(TRANSPARENT);
                canvas.dc.TextOut(10, 5, text, count);
                canvas.dc.SelectStockObject(SYSTEM_FONT);
                return InkPieces(canvas);
            };
            // For "fi" the f is one piece and the i two, stem and dot, so three are expected; a
            // ligature that joins any of them gives fewer. Passing c.text + 1 with a count of 1
            // draws the second letter alone.
            EXPECT_EQ(pieces(c.text, 2), pieces(c.text, 1) + pieces(c.text + 1, 1))
                << c.face << " " << c.text << ", paths " << paths;
        }
    }
}

TEST(CDCTextTest, TopAlignedTextStartsAtItsReferencePoint)
{
    MemoryCanvas canvas(200, 60);
    CFont font;
    LOGFONT lf = Face("Arial", -30);
    font.CreateFontIndirect(&lf);
    canvas.dc.SelectObject(&font);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.TextOut(20, 10, "HH");
    const CRect ink = InkBox(canvas);
    TEXTMETRIC tm;
    canvas.dc.GetTextMetrics(&tm);
    EXPECT_NEAR(ink.left, 20 + 2, 2);                   // the H's left bearing
    // InkBox's bottom is exclusive, so for a letter standing on the baseline it equals the
    // baseline's own y: the top of the cell plus the ascent.
    EXPECT_NEAR(ink.bottom, 10 + tm.tmAscent, 1);       // H sits on the baseline
    EXPECT_NEAR(ink.Height(), 0.716 * 30, 2);           // Arial's cap height
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(CDCTextTest, RotatedTextFollowsTheEscapement)
{
    MemoryCanvas canvas(120, 120);
    CFont font;
    LOGFONT lf = Face("Arial", -20, 900); // 90 degrees counter-clockwise
    font.CreateFontIndirect(&lf);
    canvas.dc.SelectObject(&font);
    canvas.dc.SetBkMode(TRANSPARENT);
    // With baseline alignment the reference point lies on the baseline itself, which lets the
    // checks below use x 60 directly without involving the ascent.
    canvas.dc.SetTextAlign(TA_BASELINE | TA_LEFT);
    const int length = canvas.dc.GetTextExtent("HHHH").cx;
    canvas.dc.TextOut(60, 100, "HHHH");
    const CRect ink = InkBox(canvas);
    // The baseline runs upward from (60, 100): the letters stand left of x 60
    // and rise from y 100 by the text's length.
    EXPECT_LE(ink.right, 61);
    // The capitals are about 0.716 * 20, or 14 pixels, tall and now extend leftwards, so 16 pixels
    // is enough room for them.
    EXPECT_GE(ink.left, 60 - 16);
    EXPECT_NEAR(ink.bottom, 100 - 2, 2);
    // The extent is still the length along the baseline. The ink is a little shorter, because the
    // first H's left bearing and the last H's right bearing are blank; 4 pixels stand for both.
    EXPECT_NEAR(ink.Height(), length - 4, 3);
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(CDCTextTest, OpaqueTextPaintsItsCellInTheBackgroundColour)
{
    MemoryCanvas canvas(80, 40);
    CFont font;
    LOGFONT lf = Face("Arial", -16);
    font.CreateFontIndirect(&lf);
    canvas.dc.SelectObject(&font);
    canvas.dc.SetBkColor(RGB(0, 0, 255));
    canvas.dc.SetTextColor(RGB(255, 0, 0));
    canvas.dc.TextOut(5, 5, "ii");
    const CSize size = canvas.dc.GetTextExtent("ii");
    // The cell's first and last pixels are free of letter ink, so they show the background colour.
    // The cell's right edge is exclusive, and the pixel sampled beyond it must still be the
    // canvas's white.
    EXPECT_EQ(canvas.dc.GetPixel(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(canvas.dc.GetPixel(5 + size.cx - 1, 5 + size.cy - 1), RGB(0, 0, 255));
    EXPECT_EQ(canvas.dc.GetPixel(5 + size.cx + 1, 5), RGB(255, 255, 255));
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(CDCTextTest, JustificationSpreadsExtraOverTheBreaks)
{
    MemoryCanvas canvas(10, 10);
    CFont font;
    LOGFONT lf = Face("Arial", -20);
    font.CreateFontIndirect(&lf);
    canvas.dc.SelectObject(&font);
    const int plain = canvas.dc.GetTextExtent("a b c").cx;
    // Eleven pixels over the two spaces cannot be divided evenly, so this also checks that the odd
    // pixel is not lost: the total must grow by exactly 11.
    canvas.dc.SetTextJustification(11, 2);
    EXPECT_EQ(canvas.dc.GetTextExtent("a b c").cx, plain + 11);
    // The setting stays with the context until it is replaced, so it is set back to zero and the
    // plain width must return.
    canvas.dc.SetTextJustification(0, 0);
    EXPECT_EQ(canvas.dc.GetTextExtent("a b c").cx, plain);
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(CDCTextTest, DrawTextBreaksWordsAndMeasures)
{
    MemoryCanvas canvas(200, 100);
    CFont font;
    LOGFONT lf = Face("Arial", -16);
    font.CreateFontIndirect(&lf);
    canvas.dc.SelectObject(&font);
    TEXTMETRIC tm;
    canvas.dc.GetTextMetrics(&tm);
    const int twoWords = canvas.dc.GetTextExtent("one two").cx;
    // Wide enough for "one two" with 2 pixels to spare but not for "three" as well, so the text
    // must break into two lines.
    RECT r{0, 0, twoWords + 2, 0};
    const int height = canvas.dc.DrawText("one two three", -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    EXPECT_EQ(height, 2 * tm.tmHeight);
    EXPECT_EQ(r.bottom, 2 * tm.tmHeight);
    // With DT_CALCRECT nothing is drawn; the rectangle is fitted to the text instead, and its
    // right side shrinks to the widest line.
    EXPECT_EQ(r.right, twoWords);
    RECT lines{0, 0, 500, 0};
    // The carriage return and line feed together make one break, not two, so the text has three
    // lines.
    canvas.dc.DrawText("a\r\nb\nc", -1, &lines, DT_CALCRECT);
    EXPECT_EQ(lines.bottom, 3 * tm.tmHeight);
    RECT prefix{0, 0, 500, 0};
    canvas.dc.DrawText("&Save", -1, &prefix, DT_CALCRECT | DT_SINGLELINE);
    // The ampersand marks the next letter for underlining and takes up no width itself.
    EXPECT_EQ(prefix.right, canvas.dc.GetTextExtent("Save").cx);
    // Centred drawing puts the ink in the middle of the rectangle.
    RECT box{0, 0, 200, 40};
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.DrawText("HHH", -1, &box, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    const CRect ink = InkBox(canvas);
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 3);
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(CDCTextTest, FontListHoldsTheTableFaces)
{
    MemoryCanvas canvas(4, 4);
    std::vector<std::string> faces;
    EnumFontFamilies(canvas.dc.GetSafeHdc(), nullptr,
                     [](const LOGFONT* lf, const TEXTMETRIC*, DWORD type, LPARAM data) {
                         // The callback captures nothing, as it must to convert to a plain
                         // function pointer, so the list travels through the LPARAM. Returning 1
                         // continues the enumeration; 0 would end it.
                         EXPECT_EQ(type, DWORD(TRUETYPE_FONTTYPE));
                         reinterpret_cast<std::vector<std::string>*>(data)->push_back(lf->lfFaceName);
                         return 1;
                     },
                     reinterpret_cast<LPARAM>(&faces));
    // An assertion, not an expectation, because the indexing below needs these entries to exist.
    ASSERT_GE(faces.size(), 4u);
    EXPECT_EQ(faces[0], "Arial");
    EXPECT_EQ(faces[2], "Times New Roman");
    // Each family once, by the name the user knows ("C059", not "C059 [UKWN]").
    std::vector<std::string> sorted = faces;
    // Sorting brings equal names together for adjacent_find. It works on a copy, since the order
    // of the list itself is checked above.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    for (const std::string& face : faces)
        EXPECT_EQ(face.find(" ["), std::string::npos) << face;
}

TEST(CDCTextTest, AGivenWidthStretchesWithTheHorizontalScale)
{
    // The same font drawn with the window twice as wide on the device, and
    // twice as tall: only the first widens the letters.
    auto inkWidth = [](int viewportX, int viewportY) {
        MemoryCanvas canvas(400, 200);
        canvas.dc.SetMapMode(MM_ANISOTROPIC);
        canvas.dc.SetWindowExt(100, 100);
        canvas.dc.SetViewportExt(viewportX, viewportY);
        CFont font;
        LOGFONT lf = Face("Arial", -20);
        // A width other than 0 is the average character width in logical units, so it follows the
        // horizontal scale: 8 units become 16 pixels when the viewport is 200 wide over a window
        // of 100.
        lf.lfWidth = 8;
        font.CreateFontIndirect(&lf);
        canvas.dc.SelectObject(&font);
        canvas.dc.SetBkMode(TRANSPARENT);
        canvas.dc.TextOut(2, 2, "HHHH", 4);
        canvas.dc.SelectStockObject(SYSTEM_FONT);
        return InkBox(canvas).Width();
    };
    const int plain = inkWidth(100, 100);
    // Stops the test before the divisions if nothing was drawn, when InkBox would give a negative
    // width.
    ASSERT_GT(plain, 10);
    EXPECT_NEAR(double(inkWidth(200, 100)) / plain, 2.0, 0.15);
    EXPECT_NEAR(double(inkWidth(100, 200)) / plain, 1.0, 0.15);
}

// The heights alone are those the full metrics report, whatever the height
// (a character height, a cell height, the default) and the mapping, asked for
// before the full metrics of a font never used yet or after them.
TEST(CDCTextTest, TextHeightsAreThoseOfTheFullMetrics)
{
    for (const unsigned paths : {unsigned(gdi::kFastAll), 0u}) {
        gdi::ScopedFastPaths scoped(paths);
        for (const bool scaled : {false, true}) {
            // The caches are emptied for each combination of paths and mapping, so that the first
            // request for heights meets fonts not yet measured.
            gdi::ClearDrawingCaches();
            MemoryCanvas canvas(10, 10);
            if (scaled) {
                canvas.dc.SetMapMode(MM_ANISOTROPIC);
                // A scale of 7/3 makes most of the heights fractional on the device, for instance
                // 13 becomes 30.33, so a difference in rounding between the two calls would show.
                canvas.dc.SetWindowExt(3, 3);
                canvas.dc.SetViewportExt(7, 7);
            }
            for (const char* face : {"Arial", "Times New Roman", "Courier New"}) {
                for (const int height : {-30, -1, -13, -77, 0, 12, 41}) {
                    for (const int width : {0, 9}) {
                        LOGFONT lf = Face(face, height);
                        lf.lfWidth = width;
                        CFont font;
                        font.CreateFontIndirect(&lf);
                        CFont* old = canvas.dc.SelectObject(&font);
                        TEXTMETRIC first;
                        TEXTMETRIC full;
                        TEXTMETRIC again;
                        // The order matters: the heights are asked for before the full metrics and
                        // again after them, so both a new font and one already measured are
                        // covered.
                        ASSERT_TRUE(canvas.dc.GetTextHeights(&first));
                        ASSERT_TRUE(canvas.dc.GetTextMetrics(&full));
                        ASSERT_TRUE(canvas.dc.GetTextHeights(&again));
                        for (const TEXTMETRIC& tm : {first, again}) {
                            const std::string where = std::string(face) + " " + std::to_string(height) + " " +
                                                      std::to_string(width) + (scaled ? " scaled" : "") +
                                                      (paths ? "" : " general");
                            EXPECT_EQ(tm.tmHeight, full.tmHeight) << where;
                            EXPECT_EQ(tm.tmAscent, full.tmAscent) << where;
                            EXPECT_EQ(tm.tmDescent, full.tmDescent) << where;
                            EXPECT_EQ(tm.tmInternalLeading, full.tmInternalLeading) << where;
                            // The heights call reports zero in the fields it does not measure,
                            // rather than the values of the full metrics.
                            EXPECT_EQ(tm.tmAveCharWidth, 0) << where;
                            EXPECT_EQ(tm.tmWeight, 0) << where;
                        }
                        EXPECT_GT(full.tmHeight, 0);
                        canvas.dc.SelectObject(old);
                    }
                }
            }
        }
    }
    MemoryCanvas canvas(4, 4);
    EXPECT_FALSE(canvas.dc.GetTextHeights(nullptr));
}

// A font whose heights were asked for first, before anything else of it,
// then draws and measures as one set up whole: characters of the face, one
// outside the first 256 (the euro sign) and one the face has no glyph for.
TEST(CDCTextTest, AFontMeasuredForItsHeightsFirstDrawsAsAnyOther)
{
    // The space after \x99 also ends the escape; without it the f of "first" would be read as
    // another hexadecimal digit.
    const char text[] = "Heights \x80 \x99 first, \x8f then gj!";
    for (const char* face : {"Arial", "Times New Roman"}) {
        for (const int height : {-9, -26, -70}) {
            QImage drawn[2];
            std::vector<int> measured[2];
            for (int fast = 0; fast < 2; ++fast) {
                gdi::ScopedFastPaths scoped(fast ? unsigned(gdi::kFastAll) : 0u);
                // Clearing the caches in each pass keeps the fast run from using anything the
                // general run left behind.
                gdi::ClearDrawingCaches();
                MemoryCanvas canvas(420, 110);
                canvas.dc.SetBkMode(TRANSPARENT);
                TEXTMETRIC tm;
                // The face at another height first, so that this height is
                // measured by the face's copy.
                LOGFONT other = Face(face, -30);
                CFont otherFont;
                otherFont.CreateFontIndirect(&other);
                CFont* old = canvas.dc.SelectObject(&otherFont);
                canvas.dc.GetTextHeights(&tm);
                LOGFONT lf = Face(face, height);
                CFont font;
                font.CreateFontIndirect(&lf);
                canvas.dc.SelectObject(&font);
                canvas.dc.GetTextHeights(&tm);
                measured[fast].push_back(tm.tmHeight);
                measured[fast].push_back(canvas.dc.GetTextExtent(text).cx);
                int widths[256];
                ASSERT_TRUE(canvas.dc.GetCharWidth(0x20, 0xFF, widths));
                // Codes 0x20 to 0xFF are 224 characters, so only that many entries of the buffer
                // are filled and copied.
                measured[fast].insert(measured[fast].end(), widths, widths + 224);
                // The repeats overlap at y 4, 7 and 10, so later draws of the same text are
                // compared as well as the first.
                for (int i = 0; i < 3; ++i)
                    canvas.dc.TextOut(4, 4 + i * 3, text);
                canvas.dc.SelectObject(old);
                // The deep copy keeps the picture after the canvas is destroyed at the end of this
                // pass.
                drawn[fast] = canvas.bitmap.Image().copy();
            }
            // Index 0 holds the general run and index 1 the fast one; heights, extent, widths and
            // every pixel must agree exactly, with no tolerance.
            EXPECT_EQ(measured[1], measured[0]) << face << " " << height;
            EXPECT_TRUE(drawn[1] == drawn[0]) << face << " " << height;
        }
    }
}
