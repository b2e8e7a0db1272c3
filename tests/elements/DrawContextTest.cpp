// The drawing context: its matrix stack, its pen and brush cache (including
// the move to another device context), element drawing through the stack,
// previews and polygon output, on real memory bitmaps.

#include "CDC.h"
#include "CDrawContext.h"
#include "CPageElement.h"
#include "Profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;

// A white memory bitmap with its device context.
class MemoryDC {
public:
    MemoryDC(int width, int height)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, width, height);
        m_pOldBitmap = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, kWhite);
    }
    ~MemoryDC()
    {
        dc.SelectObject(m_pOldBitmap);
        dc.DeleteDC();
    }
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y) & 0xFFFFFF; }

    CDC dc;
    CBitmap bitmap;

private:
    CBitmap* m_pOldBitmap = nullptr;
};

// An element that records the matrix it was drawn under.
class RecordingElement : public CPageElement {
public:
    void Draw(CDrawContext& dc) override
    {
        ++draws;
        drawnUnder = *dc.GetTransform();
        depthWhenDrawn = dc.GetTransformDepth();
    }
    void DrawClipped(CDrawContext& dc, const RECT& clip) override
    {
        lastClip = clip;
        Draw(dc);
    }
    void DrawContent(CDrawContext&) override {}
    CPageElement* Clone() const override { return new RecordingElement(*this); }

    int draws = 0;
    int depthWhenDrawn = 0;
    CTransformMatrix drawnUnder;
    RECT lastClip{};
};

void ExpectPoint(const CDoublePoint& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

TEST(DrawContextStack, FreshContextHasNoMatrixUntilPushed)
{
    CDrawContext dc(nullptr);
    EXPECT_EQ(dc.GetTransform(), nullptr);
    dc.PushTransform();
    ASSERT_NE(dc.GetTransform(), nullptr);
    EXPECT_EQ(*dc.GetTransform(), CTransformMatrix::Identity());
    EXPECT_EQ(dc.GetTransformDepth(), 2); // the identity base and its copy
    dc.PopTransform();
    EXPECT_EQ(dc.GetTransformDepth(), 1);
    EXPECT_EQ(*dc.GetTransform(), CTransformMatrix::Identity());
}

TEST(DrawContextStack, NewTransformsActFirstInLocalCoordinates)
{
    CDrawContext dc(nullptr);
    dc.PushTransform();
    dc.Translate(CDoublePoint(1, 2));
    dc.Scale(CDoublePoint(2, 3));
    // Scaled first, then moved: (1, 1) -> (2, 3) -> (3, 5).
    ExpectPoint(dc.GetTransform()->Transform(CDoublePoint(1, 1)), 3, 5);
    dc.PushTransform();
    dc.Rotate(90);
    // Turned clockwise on the page first, then scaled and moved.
    ExpectPoint(dc.GetTransform()->Transform(CDoublePoint(1, 0)), 1, 5);
    dc.PopTransform();
    ExpectPoint(dc.GetTransform()->Transform(CDoublePoint(1, 0)), 3, 2);
}

TEST(DrawContextStack, DrawElementUsesPositionAndScaleAndBalancesTheStack)
{
    CDrawContext dc(nullptr);
    dc.SetDrawingOn(FALSE);
    dc.PushTransform();
    dc.Scale(CDoublePoint(100, 100)); // inches to pixels
    RecordingElement element;
    element.SetPosition(CDoublePoint(1, 2));
    dc.DrawElement(&element);
    EXPECT_EQ(element.draws, 1);
    EXPECT_EQ(element.depthWhenDrawn, 3);
    // Local (0, 0) lies at (1, 2) inches of the parent: (100, 200) pixels.
    ExpectPoint(element.drawnUnder.Transform(CDoublePoint(0, 0)), 100, 200);
    EXPECT_EQ(dc.GetTransformDepth(), 2);

    element.SetScale(CDoublePoint(2, 0.5));
    dc.DrawElementClipped(&element, CDoubleRect(0.4, 1.5, 10.5, 20.49));
    ExpectPoint(element.drawnUnder.Transform(CDoublePoint(1, 1)), 300, 250);
    const CRect clip(element.lastClip);
    EXPECT_EQ(clip, CRect(0, 2, 11, 20));
    EXPECT_EQ(dc.GetTransformDepth(), 2);
}

TEST(DrawContextCache, OneColourCostsOnePen)
{
    MemoryDC mem(8, 8);
    CDrawContext dc(&mem.dc);
    dc.SetPen(PS_SOLID, 1, 0);
    dc.SetPen(PS_SOLID, 1, 7); // 7 is black: the same pen
    dc.SetPen(PS_SOLID, 1, 0);
    EXPECT_EQ(dc.GetObjectsCreated(), 1);
    dc.SetPenColor(kRed);
    EXPECT_EQ(dc.GetObjectsCreated(), 2);
    EXPECT_EQ(dc.GetPenColor(), int(kRed));
    EXPECT_EQ(dc.GetPenStyle(), PS_SOLID);
    dc.SetBrushColor(kBlue);
    dc.SetBrushColor(kBlue);
    EXPECT_EQ(dc.GetObjectsCreated(), 3);
    dc.SetPen(PS_DOT, 1, kRed);
    dc.SetPen(PS_DOT, 2, kRed);
    EXPECT_EQ(dc.GetObjectsCreated(), 5);
}

TEST(DrawContextCache, ColourCodes)
{
    MemoryDC mem(8, 8);
    CDrawContext dc(&mem.dc);
    dc.SetPen(PS_SOLID, 1, 6);
    EXPECT_EQ(dc.GetPenColor(), int(kWhite));
    EXPECT_EQ(mem.dc.GetCurrentPen()->GetLog().lopnColor, kWhite);
    dc.SetPen(PS_SOLID, 1, 7);
    EXPECT_EQ(mem.dc.GetCurrentPen()->GetLog().lopnColor, 0u);
    dc.SetPen(PS_SOLID, 1, 8);
    EXPECT_EQ(mem.dc.GetCurrentPen()->GetLog().lopnStyle, UINT(PS_NULL));
    dc.SetBrushColor(5);
    EXPECT_EQ(mem.dc.GetCurrentBrush()->GetLog().lbStyle, UINT(BS_NULL));
    dc.SetBrushColor(6); // a brush takes 6 as the colour it is
    EXPECT_EQ(mem.dc.GetCurrentBrush()->GetLog().lbColor, 6u);
}

TEST(DrawContextCache, NoBrushDrawsOutlinesOnly)
{
    MemoryDC mem(20, 20);
    {
        CDrawContext dc(&mem.dc);
        dc.SetPen(PS_SOLID, 1, kRed);
        dc.SetBrushColor(5);
        mem.dc.Rectangle(2, 2, 12, 12);
        dc.SetBrushColor(kBlue);
        mem.dc.Rectangle(14, 14, 19, 19);
    }
    EXPECT_EQ(mem.At(2, 5), kRed);
    EXPECT_EQ(mem.At(6, 6), kWhite);
    EXPECT_EQ(mem.At(14, 16), kRed);
    EXPECT_EQ(mem.At(16, 16), kBlue);
}

TEST(DrawContextCache, EndingPutsThePreviousPenAndBrushBack)
{
    MemoryDC mem(8, 8);
    CPen* const pen = mem.dc.GetCurrentPen();
    CBrush* const brush = mem.dc.GetCurrentBrush();
    {
        CDrawContext dc(&mem.dc);
        dc.SetPen(PS_SOLID, 3, kRed);
        dc.SetBrushColor(kBlue);
        dc.SetPen(PS_SOLID, 1, kBlue);
        EXPECT_NE(mem.dc.GetCurrentPen(), pen);
        EXPECT_NE(mem.dc.GetCurrentBrush(), brush);
    }
    EXPECT_EQ(mem.dc.GetCurrentPen(), pen);
    EXPECT_EQ(mem.dc.GetCurrentBrush(), brush);
}

// Moving to another device context hands the old one its own pen and brush
// back and starts the cache again: the same colour asked for on the new
// context is made and selected there.
TEST(DrawContextCache, AnotherDeviceContextStartsTheCacheAgain)
{
    MemoryDC first(20, 20);
    MemoryDC second(20, 20);
    CPen* const firstPen = first.dc.GetCurrentPen();
    CBrush* const firstBrush = first.dc.GetCurrentBrush();
    CPen* const secondPen = second.dc.GetCurrentPen();

    CDrawContext dc(&first.dc);
    dc.SetPen(PS_SOLID, 1, kRed);
    dc.SetBrushColor(kBlue);
    dc.SetDC(&second.dc);
    EXPECT_EQ(dc.GetDC(), &second.dc);
    EXPECT_EQ(first.dc.GetCurrentPen(), firstPen);
    EXPECT_EQ(first.dc.GetCurrentBrush(), firstBrush);
    EXPECT_EQ(second.dc.GetCurrentPen(), secondPen);

    dc.SetPen(PS_SOLID, 1, kRed);
    dc.SetBrushColor(kBlue);
    second.dc.Rectangle(2, 2, 10, 10);
    EXPECT_EQ(second.At(2, 5), kRed);
    EXPECT_EQ(second.At(5, 5), kBlue);

    // And back again, as the graded fill switches to its mask and returns.
    dc.SetDC(&first.dc);
    EXPECT_EQ(second.dc.GetCurrentPen(), secondPen);
    dc.SetPen(PS_SOLID, 1, kRed);
    first.dc.Rectangle(2, 2, 10, 10);
    EXPECT_EQ(first.At(2, 5), kRed);
}

TEST(DrawContextPolygon, ClosedAndOpenOutlines)
{
    MemoryDC mem(20, 20);
    CDrawContext dc(&mem.dc);
    dc.SetPen(PS_SOLID, 1, kRed);
    dc.SetBrushColor(kBlue);
    CPolygonBase triangle(3);
    triangle.SetPoint(CDoublePoint(1.6, 1.4), 0); // rounds to (2, 1)
    triangle.SetPoint(CDoublePoint(12, 1), 1);
    triangle.SetPoint(CDoublePoint(2, 11), 2);
    dc.DrawPolygon(triangle, FALSE);
    EXPECT_EQ(mem.At(7, 1), kRed);
    EXPECT_EQ(mem.At(2, 6), kWhite); // open: no closing edge
    EXPECT_EQ(mem.At(4, 3), kWhite); // and no fill
    dc.DrawPolygon(triangle, TRUE);
    EXPECT_EQ(mem.At(2, 6), kRed);
    EXPECT_EQ(mem.At(4, 3), kBlue);
}

// Lists longer than the shared table of 100 points are drawn whole.
TEST(DrawContextPolygon, LongListsAreDrawnWhole)
{
    MemoryDC mem(160, 20);
    CDrawContext dc(&mem.dc);
    dc.SetPen(PS_SOLID, 1, kRed);
    const int n = 150;
    CPolygonBase zigzag(n);
    for (int i = 0; i < n - 2; ++i)
        zigzag.SetPoint(CDoublePoint(i, i % 2 == 0 ? 2 : 12), i);
    // The last edge, drawn from vertices 148 and 149, runs along row 18.
    zigzag.SetPoint(CDoublePoint(0, 18), n - 2);
    zigzag.SetPoint(CDoublePoint(150, 18), n - 1);
    dc.DrawPolygon(zigzag, FALSE);
    EXPECT_EQ(mem.At(75, 18), kRed);
    EXPECT_EQ(mem.At(140, 18), kRed);
}

class DrawPreviewTest : public ::testing::Test {
protected:
    void TearDown() override { WriteProfileString("Debug", "DrawPreviews", nullptr); }
};

TEST_F(DrawPreviewTest, PlacesAnElementIntoTheBoxOnItsBackground)
{
    MemoryDC mem(40, 40);
    CDrawContext dc(&mem.dc);
    dc.PushTransform();
    RecordingElement element;
    CShading background = element.GetBackgroundShading();
    background.m_nKind = 1;
    background.m_clrStart = kBlue;
    element.SetBackgroundShading(background);
    element.SetFrameRect(CDoubleRect(0, 0, 1, 1));
    dc.DrawPreview(&element, CDoubleRect(4.25, 5, 30, 20.75));
    EXPECT_EQ(element.draws, 1);
    EXPECT_EQ(element.GetPosition(), CDoublePoint(4.25, 5));
    EXPECT_EQ(element.GetFrameRect(), CDoubleRect(0, 0, 25.75, 15.75));
    // Placed exactly: the ratio is (1, 1).
    ExpectPoint(element.drawnUnder.Transform(CDoublePoint(1, 1)), 5.25, 6);
    // The box, rounded to (4, 5)-(30, 21), in black around the background.
    EXPECT_EQ(mem.At(4, 10), 0u);
    EXPECT_EQ(mem.At(15, 5), 0u);
    EXPECT_EQ(mem.At(15, 12), kBlue);
    EXPECT_EQ(mem.At(3, 10), kWhite);
    EXPECT_EQ(dc.GetTransformDepth(), 2);
}

TEST_F(DrawPreviewTest, SwitchedOffDrawsOnlyTheBox)
{
    WriteProfileInt("Debug", "DrawPreviews", 0);
    MemoryDC mem(20, 20);
    CDrawContext dc(&mem.dc);
    RecordingElement element;
    dc.DrawPreview(&element, CDoubleRect(2, 2, 10, 10));
    EXPECT_EQ(element.draws, 0);
    EXPECT_EQ(mem.At(2, 5), 0u);
    EXPECT_EQ(mem.At(5, 5), kWhite);
}
}
