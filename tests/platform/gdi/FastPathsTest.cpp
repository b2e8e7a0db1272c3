// The drawing layer's fast paths give the pixels and measures of the general
// paths: block transfers under every common raster operation and mapping, on
// raster and painter targets, and text measured and drawn with the font cache
// cold and warm.

#include "CDC.h"
#include "FastPaths.h"
#include "RasterOps.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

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
    ~Canvas() { dc.SelectObject(old); }
};

struct BlitCase {
    const char* name;
    int x, y, w, h;       // destination, logical
    int sx, sy, sw, sh;   // source, logical; sw 0: a BitBlt
    int destWindowOrg;    // the destination's window origin (both axes)
    bool clipped;         // a clip rectangle on the destination
};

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

const DWORD kRops[] = {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, NOTSRCCOPY, MERGEPAINT, 0x00B8074A, PATCOPY,
                       DSTINVERT, BLACKNESS, WHITENESS, PATINVERT};

enum class Target { Raster, Painter };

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
    CBrush brush(RGB(10, 200, 77));
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->SetWindowOrg(c.destWindowOrg, c.destWindowOrg);
    if (c.clipped)
        dc->IntersectClipRect(12, 9, 37, 31);
    if (c.sw == 0)
        dc->BitBlt(c.x, c.y, c.w, c.h, &src.dc, c.sx, c.sy, rop);
    else
        dc->StretchBlt(c.x, c.y, c.w, c.h, &src.dc, c.sx, c.sy, c.sw, c.sh, rop);
    dc->SelectObject(oldBrush);
    if (target == Target::Raster)
        return raster->bitmap.Image().copy();
    painterDC.DeleteDC();
    painter.reset();
    return painted;
}

} // namespace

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
                        gdi::ScopedFastPaths off(0);
                        general = Blit(c, rop, target, randomAlpha);
                    }
                    {
                        gdi::ScopedFastPaths on(gdi::kFastAll);
                        fast = Blit(c, rop, target, randomAlpha);
                    }
                    ASSERT_TRUE(general == fast);
                }
            }
        }
    }
}

TEST(FastPathsTest, RegionFillsGiveTheGeneralPathsPixels)
{
    // Parts outside the picture, an ellipse's ragged rows, a run one pixel wide.
    QRegion region = QRegion(-5, 3, 40, 20) + QRegion(10, 10, 50, 44, QRegion::Ellipse) + QRegion(70, 0, 1, 80);
    for (bool randomAlpha : {false, true}) {
        for (int hatch = -1; hatch <= HS_DIAGCROSS; ++hatch) {
            for (bool opaqueGaps : {false, true}) {
                for (int rop2 = 0; rop2 <= R2_WHITE + 1; ++rop2) {
                    SCOPED_TRACE("hatch " + std::to_string(hatch) + (opaqueGaps ? " opaque" : "") + " rop2 " +
                                 std::to_string(rop2) + (randomAlpha ? " any alpha" : ""));
                    gdi::Paint paint;
                    paint.colour = 0xFF12C85Au;
                    paint.hatch = hatch;
                    paint.opaqueGaps = opaqueGaps;
                    paint.background = 0xFFE0307Bu;
                    QImage results[2];
                    for (int fast = 0; fast < 2; ++fast) {
                        gdi::ScopedFastPaths paths(fast ? unsigned(gdi::kFastAll) : 0u);
                        results[fast] = Noise(72, 60, 5, randomAlpha);
                        gdi::PaintRegion(results[fast], region, paint, rop2);
                    }
                    ASSERT_TRUE(results[0] == results[1]);
                }
            }
        }
    }
}

TEST(FastPathsTest, AStretchedPictureGivesTheGeneralPathsPixels)
{
    const QImage picture = Noise(33, 21, 7, false);
    const RECT dests[] = {{3, 4, 70, 50}, {70, 4, 3, 50}, {3, 50, 70, 4}, {-10, -5, 30, 20}};
    for (const RECT& d : dests) {
        for (DWORD rop : {SRCCOPY, SRCAND, SRCINVERT}) {
            QImage results[2];
            for (int fast = 0; fast < 2; ++fast) {
                gdi::ScopedFastPaths paths(fast ? unsigned(gdi::kFastAll) : 0u);
                Canvas canvas(Noise(80, 60, 3, false));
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
        int escapement;
        int mapMode; // MM_TEXT or MM_ANISOTROPIC at 3:1
        int charExtra;
    };
    const TextCase cases[] = {{"Arial", -14, 0, MM_TEXT, 0},          {"Times New Roman", 20, 0, MM_TEXT, 2},
                              {"Courier New", -11, 300, MM_TEXT, 0},  {"DejaVu Sans", -9, 0, MM_ANISOTROPIC, 0},
                              {"DejaVu Serif", 16, 900, MM_ANISOTROPIC, 1}, {"Arial", -13, 0, MM_ANISOTROPIC, 0},
            {"Times New Roman", -40, 0, MM_TEXT, 0}};
    const char* const texts[] = {"Happy birthday to you", "\x80 5 \x93quoted\x94", "W", "justified words here"};
    for (const TextCase& c : cases) {
        std::vector<CSize> extents[3];
        QImage pictures[3];
        for (int pass = 0; pass < 3; ++pass) { // general, cold, warm
            gdi::ScopedFastPaths paths(pass == 0 ? 0u : unsigned(gdi::kFastAll));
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
            font.CreateFont(c.height, 0, c.escapement, c.escapement, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, c.face);
            CFont* old = dc.SelectObject(&font);
            dc.SetTextCharacterExtra(c.charExtra);
            int y = 5;
            for (const char* t : texts) {
                extents[pass].push_back(dc.GetTextExtent(t));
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
                for (int i = 0; i < 12; ++i) {
                    dc.SetTextAlign(i % 3 == 0 ? TA_LEFT | TA_TOP : (i % 3 == 1 ? TA_CENTER | TA_BASELINE : TA_RIGHT | TA_BOTTOM));
                    dc.SetTextColor(RGB(20 * i, 200 - 10 * i, 90));
                    // Some drawn character by character: justified, or spaced out.
                    if (i % 4 == 3)
                        dc.SetTextJustification(5 + i, 2);
                    dc.SetTextCharacterExtra(i % 5 == 4 ? 1 : 0);
                    dc.TextOut((40 + 3 * i) * unit / 7, (12 + 9 * i + round) * unit / 7, texts[i % 4]);
                    dc.SetTextJustification(0, 0);
                }
            }
            dc.SetTextAlign(TA_LEFT | TA_TOP);
            TEXTMETRIC tm;
            dc.GetTextMetrics(&tm);
            extents[pass].push_back(CSize(tm.tmHeight, tm.tmAveCharWidth));
            dc.SelectObject(old);
            pictures[pass] = canvas.bitmap.Image().copy();
        }
        for (int pass = 1; pass < 3; ++pass) {
            EXPECT_EQ(extents[pass], extents[0]) << c.face << " pass " << pass;
            EXPECT_TRUE(pictures[pass] == pictures[0]) << c.face << " pass " << pass;
        }
    }
}
