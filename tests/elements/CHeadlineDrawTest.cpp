// The warped drawing of a headline on a memory bitmap: the text path from the
// face's real outlines stretched into the band, fill against outline, the
// shadow pass, the guide, field names, the substitute-face retry and the
// plain text of the old shell.

#include "CDC.h"
#include "CDrawContext.h"
#include "CHeadline.h"
#include "FakePageView.h"
#include "FastPaths.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "ScopedSettings.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kRed = 0x0000FF;
constexpr int kDpi = 100;

// A headline that can stand for a face without outlines (every installed
// face has them) and records each attempt at the warped text.
class ProbeHeadline : public CHeadline {
public:
    BOOL DrawTextWarped(CDC* pDC, const POINT* top, const POINT* bottom, int nTop, int nBottom) override
    {
        attempts.push_back({std::string(GetFaceName()), std::string(GetText())});
        if (noOutlines || std::string(GetFaceName()) == noOutlineFace)
            return FALSE;
        return CHeadline::DrawTextWarped(pDC, top, bottom, nTop, nBottom);
    }
    void DrawContent(CDrawContext& dc) override
    {
        guards.push_back(dc.GetSubstituteFace());
        CHeadline::DrawContent(dc);
    }

    struct Attempt {
        std::string face;
        std::string text;
    };
    std::vector<Attempt> attempts;
    std::vector<BOOL> guards;
    std::string noOutlineFace = "-";
    bool noOutlines = false; // no face at all gives a path
};

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int count = 0;
};

class HeadlineDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_image.fill(Qt::white);
        m_dc.AttachImage(&m_image, kDpi, kDpi);
        m_view.drawDC = &m_dc;
        m_view.pixelsPerInch = CSize(kDpi, kDpi);
        m_view.drawDCResolution = CSize(kDpi, kDpi);
        SetNewShell(1);
        WriteProfileInt("Settings", "DrawingShadow", 0);
        WriteProfileInt("Settings", "ShowFieldNames", 0);
    }
    void TearDown() override { SetNewShell(m_newShell ? 1 : 0); }

    // The shell flag and the drawing's settings are the whole run's.
    BOOL m_newShell = IsNewShell();
    ScopedSettings m_settings{{"Settings", "DrawingShadow"}, {"Settings", "ShowFieldNames"}, {"Debug", "HeadlineSegs"}};

    // 3 by 1 inch at (0.1, 0.2): device pixels (10, 20) to (310, 120).
    static void Place(CHeadline& h, const char* text)
    {
        h.SetFrameRect(CDoubleRect(0.1, 0.2, 3.1, 1.2));
        h.SetText(text);
        h.SetTextColor(kRed);
    }

    void Draw(CPageElement& element)
    {
        CDrawContext dc(&m_dc);
        dc.PushTransform();
        dc.Scale(CDoublePoint(kDpi * m_zoom, kDpi * m_zoom));
        dc.DrawElement(&element);
        dc.PopTransform();
    }

    void Clear() { m_image.fill(Qt::white); }


    [[nodiscard]] COLORREF At(int x, int y) const { return m_dc.GetPixel(x, y) & 0xFFFFFF; }

    [[nodiscard]] Box Pixels(COLORREF colour) const
    {
        Box b;
        for (int y = 0; y < m_image.height(); ++y) {
            for (int x = 0; x < m_image.width(); ++x) {
                if (At(x, y) != colour)
                    continue;
                ++b.count;
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
        }
        return b;
    }

    QImage m_image{400, 200, QImage::Format_RGB32};
    double m_zoom = 1.0;
    CDC m_dc;
    FakePageView m_view;
};

TEST_F(HeadlineDrawing, TheTextIsStretchedAcrossTheBandBetweenTheCurves)
{
    CHeadline h;
    Place(h, "HI");
    Draw(h);
    const Box red = Pixels(kRed);
    ASSERT_GT(red.count, 1000);
    // The text box's left edge lands on the curves' first points (x 10) and
    // its right edge near their last (x 309): the letters' side bearings
    // stretch with them, but the text is far wider than "HI" at 72 pixels
    // (about 70). The band runs from the arch (50 down to about 10) to the
    // straight bottom at 110, where the descent below the baseline lies.
    EXPECT_LE(red.left, 40);
    EXPECT_GE(red.right, 270);
    EXPECT_LE(red.right, 310);
    EXPECT_GE(red.top, 8);
    EXPECT_LE(red.bottom, 111);
    EXPECT_GE(red.bottom, 90);
    // The top follows the arch: high on the right, low on the left.
    int leftTop = -1, rightTop = -1;
    for (int y = 0; y < 200 && (leftTop < 0 || rightTop < 0); ++y) {
        for (int x = 10; x < 60 && leftTop < 0; ++x)
            if (At(x, y) == kRed)
                leftTop = y;
        for (int x = 260; x < 310 && rightTop < 0; ++x)
            if (At(x, y) == kRed)
                rightTop = y;
    }
    EXPECT_GT(leftTop, rightTop + 20);
    // The path font is stored with the element.
    EXPECT_EQ(h.GetFontHeight(), -72);
}

TEST_F(HeadlineDrawing, OutlineOnlyStrokesTheLettersButTheShadowPassFillsThem)
{
    CHeadline h;
    Place(h, "HI");
    Draw(h);
    const int filled = Pixels(kRed).count;

    Clear();
    h.SetOutlineOnly(TRUE);
    Draw(h);
    const int outlined = Pixels(kRed).count;
    EXPECT_GT(outlined, 100);
    EXPECT_LT(outlined * 2, filled);

    Clear();
    WriteProfileInt("Settings", "DrawingShadow", 1);
    Draw(h);
    EXPECT_EQ(Pixels(kRed).count, filled);
}

TEST_F(HeadlineDrawing, AnOutlineOnlyHeadlineCastsAFilledShadow)
{
    CHeadline h;
    Place(h, "HI");
    h.SetOutlineOnly(TRUE);
    CShadow shadow = h.GetShadow();
    shadow.m_bOn = TRUE;
    shadow.m_offset = CDoublePoint(0.4, 0.4);
    shadow.m_clrStart = 0x00FF00;
    shadow.m_clrEnd = 0x00FF00;
    h.SetShadow(shadow);
    Draw(h);
    const int green = Pixels(0x00FF00).count;
    const int red = Pixels(kRed).count;
    EXPECT_GT(red, 100);
    EXPECT_GT(green, red * 2);
}

TEST_F(HeadlineDrawing, AGradedFillShowsOnlyInsideTheWarpedLetters)
{
    CHeadline plain;
    Place(plain, "HI");
    Draw(plain);
    const Box solid = Pixels(kRed);

    Clear();
    CHeadline h;
    Place(h, "HI");
    CShading fill = h.GetFillShading();
    fill.m_nKind = SHADING_BANDS;
    fill.m_clrStart = 0x0000FF;
    fill.m_clrEnd = 0xFF0000;
    fill.m_nBands = 4;
    h.SetFillShading(fill);
    Draw(h);
    int coloured = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 400; ++x) {
            if (At(x, y) == COLORREF(0xFFFFFF))
                continue;
            ++coloured;
            EXPECT_TRUE(x >= solid.left - 1 && x <= solid.right + 1 && y >= solid.top - 1 && y <= solid.bottom + 1)
                << x << "," << y;
        }
    }
    EXPECT_GT(coloured, solid.count / 2);
    EXPECT_LT(coloured, solid.count * 2);
}

TEST_F(HeadlineDrawing, TheGuideShowsBothCurvesAndTheirEndLines)
{
    CHeadline h;
    // A tab has no outline: nothing of the text is drawn, the guide still is.
    Place(h, "\t");
    h.SetShowGuide(TRUE);
    Draw(h);
    ASSERT_FALSE(h.GetTopCurve().empty());
    const CDoublePoint topMiddle = h.GetTopMiddlePoint();
    const CDoublePoint bottomMiddle = h.GetBottomMiddlePoint();
    EXPECT_EQ(At(int(topMiddle.x), int(topMiddle.y)), kRed);
    EXPECT_EQ(At(int(bottomMiddle.x), int(bottomMiddle.y)), kRed);
    EXPECT_EQ(bottomMiddle.y, 110);
    // The end line at the left runs from the arch's start (50) to 110.
    EXPECT_EQ(At(10, 80), kRed);
    // Two pixels wide.
    EXPECT_EQ(At(160, 109) == kRed || At(160, 111) == kRed, true);
    EXPECT_EQ(At(160, 70), COLORREF(0xFFFFFF));

    // Over the text: with letters under it the guide is still there.
    Clear();
    h.SetText("HI");
    Draw(h);
    EXPECT_EQ(At(int(bottomMiddle.x), int(bottomMiddle.y)), kRed);
}

TEST_F(HeadlineDrawing, AFieldNameShowsThePlainKeyAndTheTextComesBack)
{
    ProbeHeadline h;
    Place(h, "me@example.com");
    h.SetField("Personal", "EMail", "me@example.com", -1);
    WriteProfileInt("Settings", "ShowFieldNames", 1);
    Draw(h);
    ASSERT_EQ(h.attempts.size(), 1u);
    EXPECT_EQ(h.attempts[0].text, "<<EMail>>");
    EXPECT_EQ(std::string(h.GetText()), "me@example.com");
}

TEST_F(HeadlineDrawing, TwoLinesAreOutputAsOneLine)
{
    ProbeHeadline h;
    Place(h, "AB\r\nCD");
    Draw(h);
    ASSERT_EQ(h.attempts.size(), 1u);
    EXPECT_EQ(h.attempts[0].text, "AB\r\nCD");
    // A second line would lie below the text box and so below the bottom
    // curve; on one line "CD" follows "AB" to the right.
    const Box red = Pixels(kRed);
    EXPECT_GT(red.count, 500);
    EXPECT_LE(red.bottom, 111);
    EXPECT_GE(red.right, 150);
}

TEST_F(HeadlineDrawing, AFaceWithoutOutlinesIsDrawnOnceMoreInArialAndKeepsItsName)
{
    ProbeHeadline h;
    Place(h, "HI");
    h.SetFaceName("Bitmap Face");
    h.noOutlineFace = "Bitmap Face";
    Draw(h);
    ASSERT_EQ(h.attempts.size(), 2u);
    EXPECT_EQ(h.attempts[0].face, "Bitmap Face");
    EXPECT_EQ(h.attempts[1].face, "Arial");
    EXPECT_EQ(h.attempts[1].text, "HI");
    EXPECT_EQ(h.guards, (std::vector<BOOL>{FALSE, TRUE}));
    EXPECT_GT(Pixels(kRed).count, 1000);
    EXPECT_EQ(std::string(h.GetFaceName()), "Bitmap Face");
    EXPECT_EQ(std::string(h.GetText()), "HI");
}

TEST_F(HeadlineDrawing, WhenTheSubstituteFailsTooItIsNotRetriedAgain)
{
    ProbeHeadline h;
    Place(h, "HI");
    h.SetFaceName("Times New Roman");
    h.noOutlines = true;
    Draw(h);
    ASSERT_EQ(h.attempts.size(), 2u);
    EXPECT_EQ(h.attempts[1].face, "Arial");
    EXPECT_EQ(Pixels(kRed).count, 0);
    EXPECT_EQ(std::string(h.GetFaceName()), "Times New Roman");
    EXPECT_EQ(std::string(h.GetText()), "HI");
}

TEST_F(HeadlineDrawing, BlankTextDrawsNothing)
{
    ProbeHeadline h;
    Place(h, "   ");
    h.SetShowGuide(TRUE);
    Draw(h);
    EXPECT_TRUE(h.attempts.empty());
    EXPECT_EQ(Pixels(kRed).count, 0);
}

TEST_F(HeadlineDrawing, TooFewSegmentsDrawNothingAndTryNoOtherFace)
{
    WriteProfileInt("Debug", "HeadlineSegs", 1);
    ProbeHeadline h;
    Place(h, "HI");
    h.SetShowGuide(TRUE);
    Draw(h);
    WriteProfileString("Debug", "HeadlineSegs", nullptr);
    EXPECT_TRUE(h.attempts.empty());
    EXPECT_EQ(h.guards.size(), 1u);
    EXPECT_EQ(Pixels(kRed).count, 0);
}

TEST_F(HeadlineDrawing, TheOldShellDrawsPlainFortyEightPointText)
{
    ProbeHeadline h;
    Place(h, "HI");
    SetNewShell(0);
    Draw(h);
    EXPECT_TRUE(h.attempts.empty());
    EXPECT_EQ(h.GetPointSize(), 48);
    EXPECT_TRUE(h.GetTopCurve().empty());
    const Box red = Pixels(kRed);
    EXPECT_GT(red.count, 100);
    // Plain text keeps its own proportions: nowhere near the frame's width.
    EXPECT_LT(red.right - red.left, 200);
}

// The replay of a synthetic path: lines, a Bezier piece and the closing of
// the open figure.
// An outline-only headline strokes the border of the letters it would fill
// and nothing else: every outline pixel lies on the filled headline's edge. Struck-out bold serif letters on a
// waved band give many figures, open and closed, one after the other.
TEST_F(HeadlineDrawing, AnOutlineFollowsOnlyTheBorderOfTheFilledLetters)
{
    struct Case {
        int shape;
        const char* face;
        BOOL bold;
        BYTE strikeOut;
    };
    const Case cases[] = {
        {11, "Liberation Serif", TRUE, 1},
        {11, "Liberation Serif", TRUE, 0},
        {0, "Liberation Sans", FALSE, 1},
        {11, "Liberation Sans", FALSE, 0},
    };
    for (const Case& c : cases) {
        CHeadline h;
        Place(h, "Happy Day");
        h.SetShapeType(c.shape);
        h.SetFaceName(c.face);
        h.SetBold(c.bold);
        h.SetStrikeOut(c.strikeOut);
        h.SetFontHeight(48);
        Clear();
        Draw(h);
        const QImage filled = m_image.copy();
        Clear();
        h.SetOutlineOnly(TRUE);
        Draw(h);
        auto isFilled = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= filled.width() || y >= filled.height())
                return false;
            return (filled.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        };
        int outline = 0, stray = 0;
        for (int y = 0; y < m_image.height(); ++y) {
            for (int x = 0; x < m_image.width(); ++x) {
                if (At(x, y) != kRed)
                    continue;
                ++outline;
                // Within a pixel of the letters' edge, which lies up to a
                // pixel beyond the last filled pixel (a serif tip thinner
                // than a pixel fills none): a stroke that joins figures or
                // crosses the band runs far outside them.
                bool in = false;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        in = in || isFilled(x + dx, y + dy);
                if (!in)
                    ++stray;
            }
        }
        EXPECT_GT(outline, 300) << c.shape << " " << c.face;
        EXPECT_EQ(stray, 0) << c.shape << " " << c.face << " strike-out " << int(c.strikeOut) << ": " << stray
                            << " of " << outline << " outline pixels are off the letters' border";
    }
}

TEST_F(HeadlineDrawing, AWarpedPathIsReplayedWithItsBeziersAndClosed)
{
    CHeadline h;
    h.SetTextColor(kRed);
    const POINT square[] = {{20, 20}, {120, 20}, {120, 120}, {20, 120}};
    const BYTE squareTypes[] = {PT_MOVETO, PT_LINETO, PT_LINETO, BYTE(PT_LINETO | PT_CLOSEFIGURE)};
    h.DrawWarpedPath(&m_dc, square, squareTypes, 4);
    EXPECT_EQ(At(70, 70), kRed);
    EXPECT_EQ(At(130, 70), COLORREF(0xFFFFFF));

    Clear();
    // A figure left open, its curved side a Bezier: closing it fills the
    // half-disc-like shape; a stray point type is skipped.
    const POINT arch[] = {{200, 150}, {200, 50}, {350, 50}, {350, 150}, {0, 0}};
    const BYTE archTypes[] = {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, 0x10};
    h.DrawWarpedPath(&m_dc, arch, archTypes, 5);
    EXPECT_EQ(At(275, 120), kRed);
    EXPECT_EQ(At(275, 60), COLORREF(0xFFFFFF)); // outside the curve, inside the control box
    EXPECT_EQ(At(5, 5), COLORREF(0xFFFFFF));

    Clear();
    h.SetOutlineOnly(TRUE);
    h.DrawWarpedPath(&m_dc, square, squareTypes, 4);
    EXPECT_EQ(At(70, 70), COLORREF(0xFFFFFF));
    EXPECT_EQ(At(20, 70), kRed);

    // A Bezier cut short at the end of the path is dropped, not read past.
    Clear();
    const POINT cut[] = {{20, 20}, {120, 20}, {120, 120}};
    const BYTE cutTypes[] = {PT_MOVETO, PT_LINETO, PT_BEZIERTO};
    h.DrawWarpedPath(&m_dc, cut, cutTypes, 3);
}

} // namespace

TEST_F(HeadlineDrawing, ACurveInputChangedBetweenTwoDrawingsIsDrawnAsWithCurvesBuiltAfresh)
{
    // The curves kept from one drawing to the next (and taken along by a
    // copy) answer only while what they follow stays: each change here
    // draws as the curves built for the drawing itself do.
    struct Change {
        const char* name;
        std::function<void(CHeadline&)> apply;
    };
    const std::vector<Change> changes = {
        {"the shape type", [](CHeadline& h) { h.SetShapeType(5); }},
        {"a control point", [](CHeadline& h) { h.SetControlPoint1(CDoublePoint(0.3, 0.6)); }},
        {"the amplitude", [](CHeadline& h) { h.SetShapeValues(4.0, 0.5, 0.0, 0.0, 0.0); }},
        {"the frame made narrower", [](CHeadline& h) { h.SetFrameRect(CDoubleRect(0.1, 0.2, 2.4, 1.2)); }},
        {"the frame moved", [](CHeadline& h) { h.SetFrameRect(CDoubleRect(0.5, 0.4, 3.5, 1.4)); }},
        {"the insets", [](CHeadline& h) { h.SetInsets(CDoubleRect(0.2, 0.1, 0.2, 0.1)); }},
        {"the zoom", [&](CHeadline&) { m_zoom = 0.8; }},
        {"fewer samples", [](CHeadline&) { WriteProfileInt("Debug", "HeadlineSegs", 12); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        m_zoom = 1.0;
        WriteProfileInt("Debug", "HeadlineSegs", 100);
        CHeadline h;
        Place(h, "Wave");
        h.SetShapeType(2);
        Clear();
        Draw(h);
        Draw(h);
        const QImage before = m_image.copy();
        change.apply(h);
        CHeadline copy(h);
        Clear();
        Draw(h);
        const QImage after = m_image.copy();
        Clear();
        Draw(copy);
        const QImage copied = m_image.copy();
        {
            gdi::ScopedFastPaths built(gdi::kFastAll & ~gdi::kFastHeadlineCurves);
            Clear();
            Draw(h);
        }
        EXPECT_TRUE(after == m_image) << "as with the curves built afresh";
        EXPECT_TRUE(copied == m_image) << "a copy made before the drawing";
        EXPECT_FALSE(after == before) << "the change shows";
    }
}
