// The drawing layers on real memory bitmaps: their order, the frame fill, the
// stepped shadow, the plain and graded fills, outline and margins, container
// drawing, and the selection drawn by inversion.

#include "CDC.h"
#include "CGroup.h"
#include "ElementTestSupport.h"
#include "Profile.h"
#include "ScopedSettings.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <memory>
#include <string>

namespace {

// A COLORREF holds red in its lowest byte and blue in its third, so 0x0000FF is red. The literals
// in the tests follow the same order: 0x336699 has red 0x99, green 0x66 and blue 0x33.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;

COLORREF Grey(int v)
{
    return RGB(v, v, v);
}

// A white memory bitmap with its device context.
class Canvas {
public:
    Canvas(int width, int height) : w(width), h(height)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, width, height);
        m_pOld = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, kWhite);
    }
    ~Canvas()
    {
        // The bitmap must leave the context before it is destroyed, and members are destroyed only
        // after this body has run.
        dc.SelectObject(m_pOld);
        dc.DeleteDC();
    }
    // A copy would restore and delete the same context a second time in its destructor.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The mask drops the top byte, so that the result compares equal to the plain 24-bit colours
    // used in the tests.
    [[nodiscard]] COLORREF At(int x, int y) const { return dc.GetPixel(x, y) & 0xFFFFFF; }
    // Reads every pixel. Comparing the count of white with width times height proves that a
    // drawing left nothing at all.
    [[nodiscard]] int Count(COLORREF c) const
    {
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                n += At(x, y) == c;
        return n;
    }
    // A deep copy, which stays as it is when drawing goes on; the tests compare states before and
    // after a step.
    [[nodiscard]] QImage Snapshot() const { return bitmap.Image().copy(); }

    CDC dc;
    CBitmap bitmap;
    int w;
    int h;

private:
    CBitmap* m_pOld = nullptr;
};

// Draws the element on the canvas at the given pixels per inch.
void Render(CPageElement& el, CDC* dc, double ppi, BOOL margins = FALSE)
{
    CDrawContext ctx(dc);
    ctx.SetDrawMargins(margins);
    ctx.PushTransform();
    // Frames are in inches, so at 100 pixels per inch a corner at 0.3 lands on pixel 30. The
    // expected coordinates in the tests rest on this product.
    ctx.Scale(CDoublePoint(ppi, ppi));
    ctx.DrawElement(&el);
    ctx.PopTransform();
}

// The band count matters to the graded kinds only; a solid fill paints the start colour, so most
// solid cases pass the same colour twice.
CShading Fill(int kind, COLORREF start, COLORREF end, int bands = 20)
{
    CShading s(TRUE);
    s.m_nKind = kind;
    s.m_clrStart = start;
    s.m_clrEnd = end;
    s.m_nBands = bands;
    return s;
}

// The settings the drawing reads, put back after each test.
class DrawingTest : public ::testing::Test {
private:
    // Covers settings that the drawing itself changes as well as those the tests write: drawing a
    // shadow writes DrawingShadow. A test that touches another setting needs it listed here, or
    // its value stays behind for the next test.
    ScopedSettings m_settings{{"Preference", "ShowObjectOutline"}, {"Preference", "ShowInternalMargin"},
                              {"Preference", "ShowMargin"},        {"PrintAlign", "TestPrint"},
                              {"Settings", "DrawingShadow"}};
};

// An element that logs its layers.
class LayerLog : public CElemTestShape {
public:
    using CElemTestShape::CElemTestShape;
    // Each override logs first and then calls the base class, so the element paints as usual and
    // the log gives the order in which the layers were entered.
    void DrawFrameFill(CDrawContext& dc) override
    {
        Log("frame");
        CElemTestShape::DrawFrameFill(dc);
    }
    void DrawBackgroundPicture(CDrawContext& dc) override
    {
        Log("background");
        CElemTestShape::DrawBackgroundPicture(dc);
    }
    void DrawShadow(CDrawContext& dc) override
    {
        Log("shadow");
        CElemTestShape::DrawShadow(dc);
    }
    void DrawFilledContent(CDrawContext& dc) override
    {
        Log("content");
        CElemTestShape::DrawFilledContent(dc);
    }
    void DrawOutline(CDrawContext& dc) override
    {
        Log("outline");
        CElemTestShape::DrawOutline(dc);
    }
    // Returns the same type, so that a copy keeps the overrides. The log is copied by value:
    // layers drawn by a copy do not appear in the original's log.
    [[nodiscard]] CPageElement* Clone() const override { return new LayerLog(*this); }

    std::string log;

private:
    void Log(const char* name) { log += log.empty() ? name : std::string(" ") + name; }
};

// Content that paints nothing, so that the layers below it stay visible.
class EmptyContent : public CElemTestShape {
public:
    using CElemTestShape::CElemTestShape;
    void DrawContent(CDrawContext&) override {}
    // A copy of the base type would paint its content again, so the clone must be of this type
    // too.
    [[nodiscard]] CPageElement* Clone() const override { return new EmptyContent(*this); }
};

TEST_F(DrawingTest, LayersComeInTheirOrder)
{
    Canvas canvas(50, 50);
    LayerLog el(CDoubleRect(0.1, 0.1, 0.3, 0.3));
    Render(el, &canvas.dc, 100.0);
    // The order decides what covers what: the shadow lies over the background picture and under
    // the content, and the outline comes on top.
    EXPECT_EQ(el.log, "frame background shadow content outline");
}

TEST_F(DrawingTest, DrawingOffOrHiddenUpdatesTheFrameAndPaintsNothing)
{
    Canvas canvas(50, 50);
    LayerLog el(CDoubleRect(0.1, 0.1, 0.3, 0.3));
    el.SetFillShading(Fill(SHADING_SOLID, kRed, kRed));
    // Render makes its own context, so this test builds one by hand to switch the drawing off
    // before the element is drawn.
    CDrawContext ctx(&canvas.dc);
    ctx.SetDrawingOn(FALSE);
    ctx.PushTransform();
    ctx.Scale(CDoublePoint(100.0, 100.0));
    ctx.DrawElement(&el);
    ctx.PopTransform();
    EXPECT_TRUE(el.log.empty());
    // Point 2 is the corner opposite point 0: 0.3 inch at 100 pixels per inch gives 30. The frame
    // is brought up to date although no layer was entered.
    EXPECT_EQ(el.GetLastDeviceFrame().GetPoint(2), CDoublePoint(30.0, 30.0));
    EXPECT_EQ(canvas.Count(kWhite), 50 * 50);

    el.Hide();
    // The move makes an outdated frame visible: the size of 0.2 is kept, so the corner goes from
    // 30 to 40 even while the element is hidden.
    el.SetPosition(CDoublePoint(0.2, 0.2));
    Render(el, &canvas.dc, 100.0);
    EXPECT_TRUE(el.log.empty());
    EXPECT_EQ(el.GetLastDeviceFrame().GetPoint(2), CDoublePoint(40.0, 40.0));
    EXPECT_EQ(canvas.Count(kWhite), 50 * 50);
}

TEST_F(DrawingTest, SolidFillPaintsTheContentInTheStartColour)
{
    Canvas canvas(50, 50);
    CElemTestShape el(CDoubleRect(0.1, 0.1, 0.3, 0.3));
    // Start and end differ on purpose; the end colour must have no effect on a solid fill.
    el.SetFillShading(Fill(SHADING_SOLID, kRed, kBlue));
    Render(el, &canvas.dc, 100.0);
    EXPECT_EQ(canvas.At(20, 20), kRed);
    EXPECT_EQ(canvas.At(5, 5), kWhite);
    EXPECT_EQ(el.contentCount, 1);
}

TEST_F(DrawingTest, FrameFillKinds)
{
    CShading outline(FALSE);
    outline.m_nKind = SHADING_OUTLINE;
    outline.m_clrStart = kBlue;
    CShading solid(FALSE);
    solid.m_nKind = 3; // any other kind fills the frame
    solid.m_clrStart = kBlue;

    Canvas a(50, 50);
    CElemTestShape el(CDoubleRect(0.1, 0.1, 0.4, 0.4));
    el.SetBackgroundShading(outline);
    el.SetFillShading(Fill(SHADING_SOLID, 0x00FF00, 0x00FF00));
    // The content covers the frame's inside; the outline shows on its last
    // column, where a filled polygon stops.
    Render(el, &a.dc, 100.0);
    EXPECT_EQ(a.At(40, 25), kBlue);
    EXPECT_EQ(a.At(25, 25), 0x00FF00u);

    Canvas b(50, 50);
    CElemTestShape filled(CDoubleRect(0.1, 0.1, 0.4, 0.4));
    filled.SetBackgroundShading(solid);
    // The content paints nothing, so the frame fill below it can be seen at (12, 12).
    filled.SetFillShading(Fill(SHADING_NONE, 0, 0));
    Render(filled, &b.dc, 100.0);
    EXPECT_EQ(b.At(12, 12), kBlue);
    EXPECT_EQ(b.At(45, 45), kWhite);
}

// --- shadow ----------------------------------------------------------------------------

CShadow Shadow(int steps, double offset, COLORREF start, COLORREF end)
{
    CShadow s;
    s.m_bOn = TRUE;
    s.m_nSteps = steps;
    // The offset is relative to the frame's size: the full displacement is offset times size
    // divided by four. With 0.8, a frame of 2 by 1 inches gives 0.4 by 0.2 inch. Copy i of n then
    // lies at i / (n + 1) of it, so even the farthest copy stops short of the full displacement.
    s.m_offset = CDoublePoint(offset, offset);
    s.m_clrStart = start;
    s.m_clrEnd = end;
    return s;
}

TEST_F(DrawingTest, OneStepShadowIsOneCopyAtHalfTheDisplacementInTheEndColour)
{
    Canvas canvas(320, 220);
    CElemTestShape el(CDoubleRect(0.5, 0.5, 2.5, 1.5)); // 2 x 1 inch
    el.SetFillShading(Fill(SHADING_SOLID, kRed, kRed));
    el.SetShadow(Shadow(1, 0.8, 0xC0C0C0, 0x404040));
    Render(el, &canvas.dc, 100.0);
    // D = (0.4, 0.2) inch; the copy lies at half of it: (20, 10) pixels.
    EXPECT_EQ(canvas.At(260, 100), 0x404040u);
    EXPECT_EQ(canvas.At(269, 159), 0x404040u);
    EXPECT_EQ(canvas.At(271, 100), kWhite); // the pen covers the copy's last column
    EXPECT_EQ(canvas.At(100, 100), kRed);
    // The content's box (50, 50)-(250, 150) moves by (20, 10) and grows by one pixel on each side.
    EXPECT_EQ(el.GetShadow().m_rcCache, CRect(69, 59, 271, 161));
    CRect bounds;
    el.GetBoundingRect(&bounds);
    // The bounds join the grown box of the content, which starts at 49, with the shadow's box,
    // which ends at 271 and 161.
    EXPECT_EQ(bounds, CRect(49, 49, 271, 161));
    // The default 7 tells a missing entry from a written 0: the drawing has to have written the
    // entry and left it at 0.
    EXPECT_EQ(GetProfileInt("Settings", "DrawingShadow", 7), 0u);
}

TEST_F(DrawingTest, ShadowStepsRampFromTheFarthestCopyInTheEndColour)
{
    Canvas canvas(360, 220);
    CElemTestShape el(CDoubleRect(0.5, 0.5, 2.5, 1.5));
    el.SetFillShading(Fill(SHADING_SOLID, kRed, kRed));
    // The full displacement is 2.0 x 2 / 4 = 1 inch across, a fifth of it 20 pixels. The copies'
    // right edges lie at 270, 290, 310 and 330, and each probe below falls in the strip just
    // inside one of them. Copy 2 covers x = 265 as well, so copy 1 shows there only because the
    // farthest copies are drawn first.
    el.SetShadow(Shadow(4, 2.0, 0xC0C0C0, 0x000000));
    Render(el, &canvas.dc, 100.0);
    // Copy i lies at i x (20, 10) pixels in 0xC0 - i x 48.
    EXPECT_EQ(canvas.At(265, 120), Grey(144));
    EXPECT_EQ(canvas.At(285, 120), Grey(96));
    EXPECT_EQ(canvas.At(305, 120), Grey(48));
    EXPECT_EQ(canvas.At(325, 120), Grey(0));
    EXPECT_EQ(canvas.At(345, 120), kWhite);
    // Copy 4 is moved by (80, 40), which takes the box to (130, 90)-(330, 190) before it grows by
    // one pixel.
    EXPECT_EQ(el.GetShadow().m_rcCache, CRect(129, 89, 331, 191)); // the farthest copy
}

TEST_F(DrawingTest, ShadowTurnsWithTheElement)
{
    Canvas canvas(300, 300);
    CElemTestShape el(CDoubleRect(1.0, 1.0, 2.0, 2.0));
    el.SetFillShading(Fill(SHADING_SOLID, kRed, kRed));
    el.SetShadow(Shadow(1, 1.6, 0x404040, 0x404040));
    el.SetAngle(90.0); // local +x points down the page
    Render(el, &canvas.dc, 100.0);
    // D = (0.4, 0.4) local inch, half of it turned by 90 degrees: (-20, 20) pixels.
    EXPECT_EQ(canvas.At(90, 210), 0x404040u);
    // This pixel would be dark if the displacement were turned the other way, to (20, -20).
    EXPECT_EQ(canvas.At(210, 90), kWhite);
}

TEST_F(DrawingTest, ShadowOfMoreStepsThanPixelsDrawsTheSamePixelsWithTheCoveredStepsSkipped)
{
    struct Case {
        const char* what;
        // At offset 0.8 and 100 pixels per inch the displacement is 40 by 20 pixels, so most of
        // 1500 copies fall on pixels that another copy also takes. With 7 steps, offset 1.6 and 96
        // pixels per inch, the copies lie 9.6 pixels apart and each one matters.
        int steps;
        double offset;
        double angle;
        double ppi;
    };
    const Case cases[] = {
        {"many steps along a short ramp", 1500, 0.8, 0.0, 100.0},
        {"turned, at a fractional scale", 1201, 1.3, 33.0, 77.7},
        {"fewer steps than pixels", 7, 1.6, 0.0, 96.0},
        {"a displacement against the axes", 800, -1.1, 0.0, 96.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage pictures[2];
        CRect caches[2];
        for (int skip = 0; skip < 2; ++skip) {
            Canvas canvas(360, 300);
            // Made anew for each run, because drawing stores the shadow's box in the element and
            // the two boxes are compared below.
            CElemTestShape el(CDoubleRect(0.5, 0.5, 2.5, 1.5));
            el.SetFillShading(Fill(SHADING_SOLID, kRed, kRed));
            el.SetShadow(Shadow(c.steps, c.offset, 0xE0E0E0, 0x202020));
            el.SetAngle(c.angle);
            CPageElement::SetShadowStepSkipping(skip == 1);
            Render(el, &canvas.dc, c.ppi);
            // The switch belongs to the class and not to the element, so it must go back on before
            // anything else is drawn.
            CPageElement::SetShadowStepSkipping(TRUE);
            pictures[skip] = canvas.Snapshot();
            caches[skip] = el.GetShadow().m_rcCache;
        }
        EXPECT_TRUE(pictures[0] == pictures[1]);
        EXPECT_EQ(caches[0], caches[1]);
    }
}

// A shadow reaches at most the device's width and height beyond where its
// element would first touch the device: a bitmap or a painter's device too
// small for the whole shadow shows what a large one shows there, also when
// the element itself lies beyond the device and only its shadow reaches it.
TEST_F(DrawingTest, ShadowLongerThanTheDeviceDrawsThePixelsOfADeviceThatHoldsItAll)
{
    struct Case {
        const char* what;
        CDoubleRect frame;
        QSize small;
        int steps;
        double offset;
        double angle;
    };
    const CDoubleRect inside(0.1, 0.1, 0.5, 0.3); // 40 x 20 pixels
    const Case cases[] = {
        {"along the axes", inside, QSize(60, 40), 400, 40.0, 0.0},
        {"against the axes", inside, QSize(60, 40), 400, -40.0, 0.0},
        {"turned, more steps than pixels", inside, QSize(60, 40), 3000, 30.0, 25.0},
        // 400 pixels right of the small device, its shadow 750 back left.
        {"from an element beyond the device", CDoubleRect(7.0, 0.5, 12.0, 0.9), QSize(300, 100), 400, -6.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage pictures[2];
        // The second device is large enough for the element that starts at 7 inches and ends at
        // pixel 1200. Its picture is cut to the small size before comparison.
        const QSize sizes[2] = {c.small, QSize(1600, 520)};
        QImage painted[2];
        for (int k = 0; k < 2; ++k) {
            // Each of the four drawings gets a fresh element, so that no frame or shadow box kept
            // from one device can influence the next.
            auto element = [&] {
                auto el = std::make_unique<CElemTestShape>(c.frame);
                el->SetFillShading(Fill(SHADING_SOLID, kRed, kRed));
                el->SetShadow(Shadow(c.steps, c.offset, 0xE0E0E0, 0x202020));
                el->SetAngle(c.angle);
                return el;
            };
            Canvas canvas(sizes[k].width(), sizes[k].height());
            Render(*element(), &canvas.dc, 100.0);
            pictures[k] = canvas.Snapshot().copy(QRect(QPoint(0, 0), sizes[0]));
            // The same through a painter, as on a printed page.
            QImage image(sizes[k], QImage::Format_RGB32);
            // A new QImage holds undefined pixels, so it is filled before the painter starts.
            image.fill(0xFFFFFFFFu);
            {
                // The painter lives in its own scope so that it has ended before the image is
                // copied; the context is deleted while the painter still exists.
                QPainter painter(&image);
                CDC dc;
                ASSERT_TRUE(dc.AttachPainter(&painter, sizes[k].width(), sizes[k].height()));
                Render(*element(), &dc, 100.0);
                dc.DeleteDC();
            }
            painted[k] = image.copy(QRect(QPoint(0, 0), sizes[0]));
        }
        EXPECT_TRUE(pictures[0] == pictures[1]);
        EXPECT_TRUE(painted[0] == painted[1]) << "through a painter";
        // The shadow shows in the small picture.
        QImage shown = pictures[0];
        int grey = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb p = shown.pixel(x, y);
                // Counts pixels with three equal channels between 0x18 and 0xE8. That takes in the
                // ramp from 0xE0 to 0x20 and leaves out the white background and the red element.
                grey += qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) < 0xE8 && qRed(p) > 0x18;
            }
        // Two pictures without any shadow would also be equal, so the comparison above proves
        // something only if enough grey is there.
        EXPECT_GT(grey, 50);
    }
}

TEST_F(DrawingTest, ShadowOfNoStepsDrawsNothing)
{
    for (int steps : {0, -3}) {
        Canvas canvas(100, 100);
        CElemTestShape el(CDoubleRect(0.1, 0.1, 0.5, 0.5));
        el.SetFillShading(Fill(SHADING_SOLID, kRed, kRed));
        // The shadow is switched on, so the step count alone keeps it from being drawn, while the
        // element itself still appears.
        el.SetShadow(Shadow(steps, 0.8, 0x404040, 0x404040));
        Render(el, &canvas.dc, 100.0);
        EXPECT_EQ(canvas.Count(0x404040), 0) << steps;
        EXPECT_EQ(canvas.At(30, 30), kRed);
    }
}

TEST_F(DrawingTest, ContainersHaveNoShadowOfTheirOwn)
{
    Canvas canvas(100, 100);
    CGroup group;
    group.SetFrameRect(CDoubleRect(0.1, 0.1, 0.5, 0.5));
    group.SetShadow(Shadow(1, 0.8, 0x404040, 0x404040));
    Render(group, &canvas.dc, 100.0);
    // The group has no children, so a dark pixel could come only from a shadow of the group
    // itself.
    EXPECT_EQ(canvas.Count(0x404040), 0);
}

TEST_F(DrawingTest, SilhouetteKeepsOnlyTheContentInItsFillColour)
{
    CElemTestShape el(CDoubleRect(0.0, 0.0, 1.0, 1.0));
    // Shadow, fill, background, pen and picture are all set to something that the silhouette must
    // drop or replace, so that a property merely copied across would show.
    el.SetShadow(Shadow(2, 0.5, 1, 2));
    el.SetFillShading(Fill(SHADING_BANDS, kRed, kBlue));
    CShading background(FALSE);
    background.m_nKind = SHADING_SOLID;
    el.SetBackgroundShading(background);
    CPenInfo pen;
    pen.m_nStyle = 2;
    el.SetPen(pen);
    el.SetBackgroundPicture(new CElemTestShape);
    CPageElement* sil = MakeSilhouette(el);
    EXPECT_FALSE(sil->GetShadow().m_bOn);
    EXPECT_EQ(sil->GetPen(), CPenInfo());
    EXPECT_EQ(sil->GetFillShading().m_nKind, SHADING_SOLID);
    EXPECT_EQ(sil->GetFillShading().m_clrStart, kRed);
    EXPECT_EQ(sil->GetBackgroundShading(), CShading(TRUE));
    EXPECT_EQ(sil->GetBackgroundPicture(), nullptr);
    // The silhouette belongs to the caller. The background picture was handed to the element and
    // is not deleted here.
    delete sil;
}

// --- graded fills ------------------------------------------------------------------------

TEST_F(DrawingTest, BandsRunFromTheTopInIntegerSteps)
{
    // Twenty bands over 200 pixels are 10 pixels each, and 255 / 20 gives a whole step of 12. Band
    // i is therefore grey 12 x i, and the last one, 19 x 12 = 228, stops short of the end colour.
    Canvas canvas(40, 200);
    PaintGradient(&canvas.dc, CDoubleRect(0.0, 0.0, 40.0, 200.0), Fill(SHADING_BANDS, 0x000000, 0xFFFFFF, 20));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(canvas.At(20, 10 * i + 4), Grey(12 * i)) << i;
    EXPECT_EQ(canvas.At(20, 198), Grey(228)); // the bottom band is not white
}

TEST_F(DrawingTest, RingsNarrowTowardsTheCentre)
{
    Canvas canvas(100, 100);
    // The step is 0x80 / 4 = 32 per ring. The probes read 128, 64, 32 and 0, going from the centre
    // out to the corner; unlike the bands, the rings do reach the end colour.
    PaintGradient(&canvas.dc, CDoubleRect(0.0, 0.0, 100.0, 100.0), Fill(SHADING_RINGS, 0x000000, 0x808080, 4));
    EXPECT_EQ(canvas.At(50, 50), Grey(128)); // the innermost ring, colour(4)
    EXPECT_EQ(canvas.At(1, 50), Grey(64));   // inside the third ellipse only
    EXPECT_EQ(canvas.At(3, 3), Grey(32));    // the second full circle
    EXPECT_EQ(canvas.At(0, 0), Grey(0));     // the corner lies just outside the circle
}

TEST_F(DrawingTest, WedgesRiseAndFallSymmetrically)
{
    Canvas canvas(101, 101);
    PaintGradient(&canvas.dc, CDoubleRect(0.0, 0.0, 101.0, 101.0), Fill(SHADING_WEDGES, 0x000000, 0xFAFAFA, 5));
    // Wedge i spans i x 72 to (i + 1) x 72 degrees, clockwise from +x.
    const int k[5] = {0, 2, 4, 2, 0};
    for (int i = 0; i < 5; ++i) {
        // The angle in the middle of wedge i, turned into radians. As y grows downwards, a rising
        // angle runs clockwise: wedge 0 is probed at 36 degrees, which is pixel (74, 68).
        const double a = (36.0 + 72.0 * i) * 0.017453292519943295;
        const int x = int(50.5 + 30.0 * std::cos(a));
        const int y = int(50.5 + 30.0 * std::sin(a));
        EXPECT_EQ(canvas.At(x, y), Grey((50 * k[i]) & 0xFF)) << i;
    }
}

TEST_F(DrawingTest, GradedFillOfNoBandsPaintsNothing)
{
    for (int bands : {0, -2}) {
        Canvas canvas(100, 100);
        CElemTestShape el(CDoubleRect(0.1, 0.1, 0.6, 0.6));
        el.SetFillShading(Fill(SHADING_BANDS, kRed, kBlue, bands));
        Render(el, &canvas.dc, 100.0);
        EXPECT_EQ(canvas.Count(kWhite), 100 * 100) << bands;
        // The gradient is also called directly, so that the check on the band count is tested
        // without the element's own drawing before it.
        PaintGradient(&canvas.dc, CDoubleRect(0.0, 0.0, 50.0, 50.0), el.GetFillShading());
        EXPECT_EQ(canvas.Count(kWhite), 100 * 100) << bands;
    }
}

TEST_F(DrawingTest, GradedFillShowsTheGradientThroughTheContentsMask)
{
    Canvas canvas(200, 300);
    CElemTestShape el(CDoubleRect(0.5, 0.5, 1.5, 2.5));
    const CShading bands = Fill(SHADING_BANDS, 0x000000, 0xC8C8C8, 10);
    el.SetFillShading(bands);
    Render(el, &canvas.dc, 100.0);
    // The box of the content grown by a pixel: (49, 49)-(151, 251).
    Canvas reference(102, 202);
    // The gradient spans the grown box of 102 by 202 pixels and not the content's 100 by 200, so
    // the reference uses that size; its pixel (0, 0) stands for (49, 49) on the canvas.
    PaintGradient(&reference.dc, CDoubleRect(0.0, 0.0, 102.0, 202.0), bands);
    int mismatches = 0;
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 200; ++x) {
            // The silhouette lies at the box's top-left, one pixel up and left
            // of the content's own place.
            const bool inMask = x >= 49 && x < 149 && y >= 49 && y < 249;
            const COLORREF want = inMask ? reference.At(x - 49, y - 49) : kWhite;
            // The count goes up on every wrong pixel, but only the first five are reported, so
            // that a shifted gradient does not flood the output.
            if (canvas.At(x, y) != want && mismatches++ < 5)
                ADD_FAILURE() << x << "," << y << " got " << std::hex << canvas.At(x, y) << " want " << want;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(el.contentCount, 0); // only its silhouette draws the content, into the mask
}

// Draws the same turned element on a whole bitmap and on one clipped to a
// part; the part must show the same pixels.
TEST_F(DrawingTest, GradedFillOnAClippedPartMatchesTheWholeDrawing)
{
    for (int kind : {SHADING_BANDS, SHADING_RINGS, SHADING_WEDGES}) {
        const CShading fill = Fill(kind, 0x102030, 0xF0E0D0, 12);
        CElemTestShape el(CDoubleRect(0.6, 0.4, 2.2, 1.6));
        el.SetAngle(30.0);
        el.SetFillShading(fill);

        Canvas whole(260, 220);
        Render(el, &whole.dc, 100.0);
        Canvas part(260, 220);
        // The clip cuts through the turned element, so both its edge and the gradient have to
        // continue exactly where the whole drawing has them.
        part.dc.IntersectClipRect(100, 60, 170, 150);
        Render(el, &part.dc, 100.0);

        int mismatches = 0;
        int outside = 0;
        for (int y = 0; y < 220; ++y) {
            for (int x = 0; x < 260; ++x) {
                const bool inClip = x >= 100 && x < 170 && y >= 60 && y < 150;
                // Inside the clip the pixels are compared with the whole drawing; outside it they
                // must still be white.
                if (inClip)
                    mismatches += part.At(x, y) != whole.At(x, y);
                else
                    outside += part.At(x, y) != kWhite;
            }
        }
        EXPECT_EQ(mismatches, 0) << kind;
        EXPECT_EQ(outside, 0) << kind;
        EXPECT_GT(whole.Count(kWhite), 0);
        // Together with the line above, this rules out a whole drawing that is blank or completely
        // covered, against which the comparison would mean little.
        EXPECT_LT(whole.Count(kWhite), 260 * 220) << kind;
    }
}

TEST_F(DrawingTest, GradedFillOverTheBitmapEdgeMatchesALargerBitmap)
{
    const CShading fill = Fill(SHADING_RINGS, 0x000000, 0xFFFFFF, 8);
    // The frame reaches to pixel (300, 200) and its centre is (175, 125), which lies beyond the
    // small bitmap. Rings laid out around the visible part only would come out differently.
    CElemTestShape el(CDoubleRect(0.5, 0.5, 3.0, 2.0));
    el.SetFillShading(fill);
    Canvas large(320, 220);
    Render(el, &large.dc, 100.0);
    Canvas small(150, 120);
    Render(el, &small.dc, 100.0);
    int mismatches = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 150; ++x)
            mismatches += small.At(x, y) != large.At(x, y);
    EXPECT_EQ(mismatches, 0);
}

TEST_F(DrawingTest, GradedFillOutsideTheClipDrawsNothing)
{
    Canvas canvas(100, 100);
    canvas.dc.IntersectClipRect(0, 0, 10, 10);
    // The element lies at pixels 50 to 90 and the clip ends at 10, so the two have nothing in
    // common.
    CElemTestShape el(CDoubleRect(0.5, 0.5, 0.9, 0.9));
    el.SetFillShading(Fill(SHADING_BANDS, 0, 0x808080, 4));
    Render(el, &canvas.dc, 100.0);
    EXPECT_EQ(canvas.Count(kWhite), 100 * 100);
}

TEST_F(DrawingTest, GradedFillOfACollapsedElementDrawsNothing)
{
    Canvas canvas(100, 100);
    CElemTestShape flat(CDoubleRect(0.1, 0.1, 0.1, 0.6)); // no width
    flat.SetFillShading(Fill(SHADING_BANDS, kRed, kBlue, 4));
    Render(flat, &canvas.dc, 100.0);
    CElemTestShape unscaled(CDoubleRect(0.1, 0.1, 0.6, 0.6));
    // A scale of zero gives a matrix that has no inverse, and the element shrinks to a point,
    // while the first one is only without width.
    unscaled.SetScale(CDoublePoint(0.0, 0.0)); // as a damaged file can carry it
    unscaled.SetFillShading(Fill(SHADING_WEDGES, kRed, kBlue, 4));
    Render(unscaled, &canvas.dc, 100.0);
    EXPECT_EQ(canvas.Count(kWhite), 100 * 100);
}

TEST_F(DrawingTest, GradedFillWithoutItsBitmapsFillsInTheStartColour)
{
    // A painter target that claims a device far larger than any bitmap the
    // fill may make for the part it shows.
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    {
        QPainter painter(&image);
        CDC dc;
        ASSERT_TRUE(dc.AttachPainter(&painter, 20000, 20000));
        // At 100 pixels per inch the element measures 19000 pixels each way, and the claimed
        // device would show all of it.
        CElemTestShape el(CDoubleRect(0.0, 0.0, 190.0, 190.0));
        el.SetFillShading(Fill(SHADING_BANDS, kRed, kBlue, 4));
        Render(el, &dc, 100.0);
        dc.DeleteDC();
    }
    // QRgb keeps red in the third byte and COLORREF in the lowest, so the pixel is converted
    // before the comparison.
    EXPECT_EQ(PixelToColor(image.pixel(50, 50)), kRed);
}

// --- outline and margins -------------------------------------------------------------------

TEST_F(DrawingTest, OutlineNeedsTheSettingTheSwitchAndAParent)
{
    CContainer page;
    page.SetFrameRect(CDoubleRect(0.0, 0.0, 1.0, 1.0));
    page.AddElement(new EmptyContent(CDoubleRect(0.1, 0.1, 0.6, 0.6)));

    Canvas off(100, 100);
    // The setting alone is not enough: the context must also have its margins switched on.
    WriteProfileInt("Preference", "ShowObjectOutline", 1);
    Render(page, &off.dc, 100.0, FALSE); // no margins switch
    EXPECT_EQ(off.Count(kRed), 0);

    Canvas on(100, 100);
    Render(page, &on.dc, 100.0, TRUE);
    EXPECT_GT(on.Count(kRed), 0);
    EXPECT_EQ(on.At(0, 50), kWhite); // the page itself has no parent: no outline

    WriteProfileInt("Preference", "ShowObjectOutline", 0);
    Canvas hidden(100, 100);
    Render(page, &hidden.dc, 100.0, TRUE);
    EXPECT_EQ(hidden.Count(kRed), 0);

    // ShowObjectOutline is still 0 here, so the test-print setting brings the outline back by
    // itself; the margins switch stays on.
    WriteProfileInt("PrintAlign", "TestPrint", 1);
    Canvas test(100, 100);
    Render(page, &test.dc, 100.0, TRUE);
    EXPECT_GT(test.Count(kRed), 0);
}

TEST_F(DrawingTest, InnerMarginIsAQuarterInchInsideTheFrameWhenThereAreInsets)
{
    WriteProfileInt("Preference", "ShowInternalMargin", 1);
    EmptyContent el(CDoubleRect(0.0, 0.0, 1.0, 1.0));

    Canvas plain(120, 120);
    // The setting and the switch are both on, so the missing insets alone keep the margin away.
    Render(el, &plain.dc, 100.0, TRUE);
    EXPECT_EQ(plain.Count(kBlue), 0); // no insets

    el.SetInsets(CDoubleRect(0.1, 0.0, 0.0, 0.0));
    Canvas inset(120, 120);
    Render(el, &inset.dc, 100.0, TRUE);
    EXPECT_GT(inset.Count(kBlue), 0);
    // The dotted rectangle from (25, 25) to (75, 75) whatever the insets.
    int onRectangle = 0;
    // The line is dotted, so only part of the 102 probes along the top and left sides can be blue;
    // more than 20 of them is taken as proof of the line.
    for (int i = 25; i <= 75; ++i)
        onRectangle += (inset.At(i, 25) == kBlue) + (inset.At(25, i) == kBlue);
    EXPECT_GT(onRectangle, 20);

    // The left inset of 0.1 inch lies at x = 10. Nothing is drawn there, since the insets decide
    // whether the margin appears and not where.
    EXPECT_EQ(inset.At(10, 50), kWhite);

    Canvas noSwitch(120, 120);
    Render(el, &noSwitch.dc, 100.0, FALSE);
    EXPECT_EQ(noSwitch.Count(kBlue), 0);
}

TEST_F(DrawingTest, BackgroundPictureDrawsUnderTheElementsMatrix)
{
    Canvas canvas(100, 100);
    CElemTestShape el(CDoubleRect(0.2, 0.2, 0.8, 0.8));
    el.SetFillShading(Fill(SHADING_NONE, 0, 0));
    // The frame starts at (0, 0) inside the element, whose own corner is at 0.2 inch, so the
    // picture must land on pixel 20. The raw pointer is kept for the checks below; the element has
    // to outlive them.
    auto* picture = new CElemTestShape(CDoubleRect(0.0, 0.0, 0.2, 0.2));
    picture->SetFillShading(Fill(SHADING_SOLID, kBlue, kBlue));
    el.SetBackgroundPicture(picture);
    Render(el, &canvas.dc, 100.0);
    // The picture's frame is in the element's coordinates.
    EXPECT_NEAR(picture->GetLastDeviceFrame().GetPoint(0).x, 20.0, 1e-9);
    EXPECT_NEAR(picture->GetLastDeviceFrame().GetPoint(0).y, 20.0, 1e-9);
    // The picture is not a child of the element, although it is drawn under the element's matrix.
    EXPECT_EQ(picture->GetParent(), nullptr);
    EXPECT_EQ(picture->contentCount, 1);
}

// --- containers ------------------------------------------------------------------------------

TEST_F(DrawingTest, ContainerDrawsChildrenBottomToTopUnderItsMatrix)
{
    Canvas canvas(100, 100);
    CGroup group;
    group.SetFrameRect(CDoubleRect(0.2, 0.2, 0.8, 0.8));
    auto* low = new CElemTestShape(CDoubleRect(0.0, 0.0, 0.4, 0.4));
    low->SetFillShading(Fill(SHADING_SOLID, kRed, kRed));
    auto* high = new CElemTestShape(CDoubleRect(0.2, 0.2, 0.6, 0.6));
    high->SetFillShading(Fill(SHADING_SOLID, kBlue, kBlue));
    // The order of adding is the order of drawing. On the canvas the two lie at 20 to 60 and 40 to
    // 80, so (25, 25) belongs to the lower one alone and (50, 50) to both.
    group.AddElement(low);
    group.AddElement(high);
    Render(group, &canvas.dc, 100.0);
    EXPECT_EQ(canvas.At(25, 25), kRed);
    EXPECT_EQ(canvas.At(50, 50), kBlue); // the top child covers the lower one
    EXPECT_EQ(high->GetLastDeviceFrame().GetPoint(0), CDoublePoint(40.0, 40.0));
}

TEST_F(DrawingTest, ClippedContainerDrawSkipsChildrenOutsideTheClip)
{
    Canvas canvas(200, 100);
    CContainer page;
    page.SetFrameRect(CDoubleRect(0.0, 0.0, 2.0, 1.0));
    auto* left = new CElemTestShape(CDoubleRect(0.1, 0.1, 0.5, 0.5));
    auto* right = new CElemTestShape(CDoubleRect(1.5, 0.1, 1.9, 0.5));
    page.AddElement(left);
    page.AddElement(right);
    Render(page, &canvas.dc, 100.0); // the bounds come from a drawing
    EXPECT_EQ(left->contentCount, 1);
    EXPECT_EQ(right->contentCount, 1);

    CDrawContext ctx(&canvas.dc);
    ctx.PushTransform();
    ctx.Scale(CDoublePoint(100.0, 100.0));
    // The clip is in device pixels although the context is scaled to inches: 80 pixels take in the
    // left child at 10 to 50 and leave out the right one at 150 to 190.
    ctx.DrawElementClipped(&page, CDoubleRect(0.0, 0.0, 80.0, 100.0));
    ctx.PopTransform();
    EXPECT_EQ(left->contentCount, 2);
    EXPECT_EQ(right->contentCount, 1);
}

// --- selection drawing ---------------------------------------------------------------------

TEST_F(DrawingTest, SelectionIsDrawnByInversionAndRemovedByTheSecondDrawing)
{
    Canvas canvas(200, 200);
    // The colour changes at x = 100, in the middle of the element, so the selection crosses two
    // backgrounds and the second inversion has to restore both.
    canvas.dc.FillSolidRect(0, 0, 100, 200, 0x336699);
    CElemTestShape el(CDoubleRect(0.5, 0.5, 1.5, 1.2));
    el.SetAngle(20.0);
    // DrawSelection is given a context without any scale and works from the element's device
    // frame, so that frame must be set beforehand.
    LayOut(el, 100.0);
    const QImage before = canvas.Snapshot();

    CDrawContext ctx(&canvas.dc);
    el.DrawSelection(ctx, TRUE);
    const QImage shown = canvas.Snapshot();
    EXPECT_NE(shown, before);
    // A second inversion would wipe out the selection, so the element has to remember that it is
    // already shown.
    el.DrawSelection(ctx, TRUE); // already shown: nothing drawn
    EXPECT_EQ(canvas.Snapshot(), shown);
    el.DrawSelection(ctx, FALSE);
    EXPECT_EQ(canvas.Snapshot(), before);
    // If the inverting mode stayed set, whatever is drawn next on this context would be inverted
    // too.
    EXPECT_EQ(canvas.dc.GetROP2(), R2_COPYPEN);
}

TEST_F(DrawingTest, SelectionMovesIntoWindowCoordinates)
{
    Canvas canvas(200, 200);
    CElemTestShape el(CDoubleRect(0.2, 0.2, 0.6, 0.6));
    LayOut(el, 100.0);
    CDrawContext ctx(&canvas.dc);
    ctx.SetScrollPosition(CPoint(10, 0));
    // Window position is device position plus page origin minus scroll: (60 - 10, 30 - 0) gives
    // (+50, +30), which takes the corner from (20, 20) to (70, 50).
    ctx.SetPageOrigin(CPoint(60, 30));
    el.DrawSelection(ctx, TRUE);
    // Handle 1 is centred on the frame's top-left moved by (+50, +30).
    EXPECT_NE(canvas.At(68, 48), kWhite);
    EXPECT_EQ(canvas.At(20, 20), kWhite);
}

TEST_F(DrawingTest, RasterPicturesShowNoRotationHandle)
{
    CElemTestShape el(CDoubleRect(0.5, 0.5, 1.0, 1.0));
    LayOut(el, 100.0);
    // Taken from the frame once; the layout does not change afterwards, so the same pixel is
    // probed on both canvases.
    const CRect handle9 = CPageElement::GetHandleRect(el.GetLastDeviceFrame(), 9);
    const CPoint centre = handle9.CenterPoint();

    Canvas normal(200, 200);
    CDrawContext a(&normal.dc);
    el.DrawSelection(a, TRUE);
    EXPECT_NE(normal.At(centre.x - 3, centre.y - 3), kWhite);

    el.SetFlags(ELEMENT_FLAG_RASTER);
    Canvas raster(200, 200);
    CDrawContext b(&raster.dc);
    el.DrawSelection(b, FALSE); // reset the shown flag
    el.DrawSelection(b, TRUE);
    EXPECT_EQ(raster.At(centre.x - 3, centre.y - 3), kWhite);
    // The flag affects the drawing only: code that tests for a hit must still expect handle 9 on a
    // raster picture.
    EXPECT_EQ(el.HitTestHandle(centre, CPoint(0, 0)), 9); // still answers
}

} // namespace
