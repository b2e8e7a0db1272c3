// The editing view's fields, rendering into the page bitmap, painting and
// zoom.

#include "ViewTestSupport.h"

#include "CCmdUI.h"
#include "CDC.h"
#include "CDrawContext.h"
#include "CGreetingCardProject.h"
#include "CPaperStyle1.h"
#include "LoadedValues.h"
#include "CProject.h"
#include "CShading.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "ScopedSettings.h"

#include <cmath>
#include <memory>

namespace {

// The tests compare colours at positions worked out in inches and turned into pixels with the
// current scale. OpenCard gives most of them a page of 4.25 by 5.5 inches with a red square;
// others put in a plain or damaged project and set the resolution themselves. Two coordinate
// systems are in use: the page bitmap starts at the page's top-left corner, while a painted client
// image also needs the page's origin added. The scale must be read after the zoom command, because
// it changes with it. Fixtures that fix the client size let origins and fit factors be checked
// against exact numbers.
COLORREF Pixel(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// Coordinates count from the page's corner, without desktop or scrolling. The view must hold a
// bitmap, which is why tests assert it first.
COLORREF BitmapPixel(CMainView* view, int x, int y)
{
    return Pixel(view->m_pPageBitmap->Image(), x, y);
}

class RenderFixture : public ViewFixture {
protected:
    // Opens the hand-written card and shows it at Fit To.
    void OpenCard()
    {
        const CString path = ScratchPath("card.crd");
        WriteBytes(LinuxPath(path), CardFileBytes());
        ASSERT_TRUE(m_view->OpenProjectFile(CFilename(path)));
        m_view->OnZoomFitTo();
        ASSERT_NE(m_view->m_pPageBitmap, nullptr);
    }
    // Page pixels per inch at the current zoom.
    double Scale() { return m_view->GetPixelsPerInch().cy * m_view->GetZoomFactor(); }
    // The page must have at least one element, as GetHead has no answer for an empty list; in the
    // card the first one is the red square.
    CPageElement* Square()
    {
        CProject* page = m_view->GetCurrentPage();
        return static_cast<CPageElement*>(page->GetElements().GetHead());
    }
};

} // namespace

TEST_F(RenderFixture, WithoutSettingsANewViewHasTheDefaults)
{
    // The fixture's view has had its first paint; a fresh one shows the
    // constructor's values.
    CMainView* shown = m_view;
    auto fresh = std::make_unique<CMainView>();
    // The fixture's pointer is lent to the fresh view for these checks. It is put back before the
    // fresh view is destroyed, or it would point at freed memory.
    m_view = fresh.get();
    EXPECT_EQ(m_view->m_nZoomMode, kZoomFitTo);
    EXPECT_DOUBLE_EQ(m_view->m_dZoom, 1.0);
    EXPECT_EQ(m_view->GetUnits(), 0);
    EXPECT_FALSE(m_view->IsSnapToGrid());
    EXPECT_DOUBLE_EQ(m_view->m_ptSnapGrid.x, 0.25);
    EXPECT_DOUBLE_EQ(m_view->m_ptSnapGrid.y, 0.25);
    // A COLORREF keeps blue in its high byte, so 0xFF7F00 is RGB(0, 127, 255), the desktop colour
    // the paint tests look for.
    EXPECT_EQ(m_view->m_brDesktop.GetLog().lbColor, COLORREF(0xFF7F00));
    EXPECT_EQ(m_view->m_selection.m_nRole, kSelectionReferences);
    EXPECT_EQ(m_view->m_clipboard.m_nRole, kSelectionClipboard);
    EXPECT_EQ(m_view->m_undo.m_nRole, kSelectionUndoBuffer);
    EXPECT_EQ(m_view->m_strFaceName, CString("Arial"));
    EXPECT_EQ(m_view->m_nPointSize, 20);
    m_view = shown;
    fresh.reset();
    // Building and destroying a second view has not moved the global pointer from the fixture's
    // view.
    EXPECT_EQ(g_pMainView, m_view) << "set by the first update";
    EXPECT_EQ(GetPageView(), static_cast<CPageView*>(m_view));
    EXPECT_NE(m_view->GetDrawDC(), nullptr) << "the default printer measures text";
}

TEST_F(RenderFixture, PixelsPerInchKeepsAComponentGivenAsMinusOne)
{
    m_view->SetPixelsPerInch(96, 96);
    // Starting from 96 by 96, (-1, 72) gives 96 by 72, and (100, -1) then gives 100 by 72.
    m_view->SetPixelsPerInch(-1, 72);
    EXPECT_EQ(m_view->GetPixelsPerInch(), CSize(96, 72));
    m_view->SetPixelsPerInch(100, -1);
    EXPECT_EQ(m_view->GetPixelsPerInch(), CSize(100, 72));
    CDC* printer = m_view->GetDrawDC();
    // Here -1 again stands for a resolution to keep, but a null device context is not read that
    // way: it replaces the stored one.
    m_view->SetDrawDC(nullptr, -1, 300);
    EXPECT_EQ(m_view->GetDrawDC(), nullptr) << "the device context is always stored";
    EXPECT_EQ(m_view->GetDrawDCResolution().cy, 300);
    // The printer's context goes back in, so that the view can measure text again.
    m_view->SetDrawDC(printer, 600, 600);
}

TEST_F(RenderFixture, TheCardRendersWhereItsFramesSayAtEveryZoom)
{
    OpenCard();
    struct Case {
        UINT command;
        int mode;
    };
    const Case cases[] = {{ID_VIEW_ZOOM_FITTO, kZoomFitTo},
                          {ID_VIEW_ZOOM_75, kZoom75},
                          {ID_VIEW_ZOOM_100, kZoom100},
                          {ID_VIEW_ZOOM_150, kZoom150}};
    for (const Case& c : cases) {
        // Through the view's command table, as the menu sends them.
        ASSERT_TRUE(m_view->OnCmdMsg(c.command, CN_COMMAND, nullptr, nullptr));
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(m_view->m_nZoomMode, c.mode);
        const double s = Scale();
        const QImage& bitmap = m_view->m_pPageBitmap->Image();
        // Adding 0.5 before the cut rounds to the nearest pixel. At 96 pixels per inch and 150%
        // the scale is 144, which gives 612 by 792.
        EXPECT_EQ(bitmap.width(), int(4.25 * s + 0.5));
        EXPECT_EQ(bitmap.height(), int(5.5 * s + 0.5));
        EXPECT_EQ(BitmapPixel(m_view, int(1.5 * s), int(1.5 * s)), kSquareRed) << "the square's middle";
        EXPECT_EQ(BitmapPixel(m_view, int(1.2 * s), int(1.8 * s)), kSquareRed);
        EXPECT_EQ(BitmapPixel(m_view, int(0.5 * s), int(0.5 * s)), RGB(255, 255, 255)) << "the white page";
        EXPECT_EQ(BitmapPixel(m_view, int(2.5 * s), int(1.5 * s)), RGB(255, 255, 255)) << "right of the square";
    }
    EXPECT_DOUBLE_EQ(m_view->GetZoomFactor(), 1.5);
}

TEST_F(RenderFixture, APaintShowsThePageOnTheDesktopWithItsDropShadow)
{
    OpenCard();
    const QImage image = PaintClient();
    const double s = Scale();
    const CPoint o = OriginInClient();
    const int w = int(4.25 * s + 0.5);
    const int h = int(5.5 * s + 0.5);
    // The shadow's depth is 2% of the page width in both directions, cut to whole pixels: a width
    // of 612 gives 12.
    const int d = int(w * 0.02);
    // With a depth of at least 3, d / 2 is 1 or more and still less than d, so the samples below
    // fall inside the shadow strip.
    ASSERT_GT(d, 2);
    EXPECT_EQ(Pixel(image, o.x + int(1.5 * s), o.y + int(1.5 * s)), kSquareRed);
    EXPECT_EQ(Pixel(image, o.x + 3, o.y + 3), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(image, o.x + w / 2, o.y + h + d / 2), RGB(0, 0, 0)) << "the shadow under the page";
    EXPECT_EQ(Pixel(image, o.x + w + d / 2, o.y + h / 2), RGB(0, 0, 0)) << "the shadow right of it";
    // Below the page but less than d from its left edge the desktop still shows, because the
    // shadow begins d pixels further right.
    EXPECT_EQ(Pixel(image, o.x + d / 2, o.y + h + d / 2), RGB(0, 127, 255)) << "the shadow is offset by its depth";
    EXPECT_EQ(Pixel(image, 2, 2), RGB(0, 127, 255)) << "the desktop colour around the page";
}

TEST_F(RenderFixture, GuidesAndHandlesArePaintedOverThePage)
{
    OpenCard();
    // Taken before the guide and the selection exist; zoom and scroll position stay the same, so
    // pixels that differ later belong to them.
    const QImage plain = PaintClient();
    m_view->m_guides.AddGuide(FALSE, 3.0); // a vertical guide 3 inches from the page's left
    m_view->SelectElement(Square(), 0);
    (void)PaintClient(); // an earlier paint does not use the handles up
    const QImage marked = PaintClient();
    const double s = Scale();
    const CPoint o = OriginInClient();

    // The page origin counts from the start of the scroll extent, so the scroll position is taken
    // off to reach client pixels. With an origin of 92, a scale of 96 and no scrolling the guide
    // stands at 92 + 288 = 380.
    const int guideX = int(m_view->GetPageOriginPixels().x + 0 + 3.0 * s) - m_view->GetScrollPosition().x;
    // Three columns allow for a pixel of rounding. The line is dotted, so only a share of the rows
    // changes and a quarter of the height is enough.
    int guideChanged = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = guideX - 1; x <= guideX + 1; ++x)
            guideChanged += Pixel(marked, x, y) != Pixel(plain, x, y);
    EXPECT_GT(guideChanged, marked.height() / 4) << "a dotted line across the client area";

    // The handle is looked for in 13 by 13 pixels around the corner at (1, 1) inch. Any change
    // counts, whatever the handle's look.
    int handlesChanged = 0;
    const int cx = o.x + int(1.0 * s);
    const int cy = o.y + int(1.0 * s);
    for (int y = cy - 6; y <= cy + 6; ++y)
        for (int x = cx - 6; x <= cx + 6; ++x)
            handlesChanged += Pixel(marked, x, y) != Pixel(plain, x, y);
    EXPECT_GT(handlesChanged, 0) << "a handle at the square's top-left corner";
    EXPECT_EQ(Pixel(marked, o.x + int(1.5 * s), o.y + int(1.5 * s)), kSquareRed) << "the square itself unchanged";
    m_view->DeselectAll();
}

TEST_F(RenderFixture, APartialRedrawWidensTheRectangleOnlyLeftAndUp)
{
    OpenCard();
    m_view->OnZoom100();
    CShading blue(TRUE);
    blue.m_nKind = SHADING_SOLID;
    blue.m_clrStart = RGB(0, 0, 255);
    // This changes the element but not the picture, which stays red until a redraw covers it.
    Square()->SetBackgroundShading(blue);
    const int s = int(Scale());
    // A rectangle inside the square; the bitmap outside it keeps the old red.
    const int left = int(1.3 * s);
    const int top = int(1.3 * s);
    // At a scale of 96 the rectangle runs from 124 to 134, the right and bottom edges excluded.
    // Moved out by 2 it starts at 122: pixels 122 to 133 turn blue, while 121 and 134 stay red.
    CRect rect(left, top, left + 10, top + 10);
    m_view->Redraw(TRUE, &rect);
    EXPECT_EQ(BitmapPixel(m_view, left - 2, top - 2), RGB(0, 0, 255)) << "moved out by 2";
    EXPECT_EQ(BitmapPixel(m_view, left + 9, top + 9), RGB(0, 0, 255));
    EXPECT_EQ(BitmapPixel(m_view, left - 3, top + 5), kSquareRed) << "not 3 to the left";
    EXPECT_EQ(BitmapPixel(m_view, left + 5, top - 3), kSquareRed);
    EXPECT_EQ(BitmapPixel(m_view, left + 10, top + 5), kSquareRed) << "the right edge stays";
    EXPECT_EQ(BitmapPixel(m_view, left + 5, top + 10), kSquareRed) << "and the bottom";
}

TEST_F(RenderFixture, ARedrawAskedForDuringARedrawIsDropped)
{
    OpenCard();
    CBitmap* before = m_view->m_pPageBitmap;
    // Set by hand to stand for a redraw in progress. The refused call must leave the flag as it
    // is, since it belongs to the outer redraw, which still has to clear it.
    m_view->m_bInRedraw = TRUE;
    m_view->Redraw(FALSE, nullptr);
    EXPECT_EQ(m_view->m_pPageBitmap, before) << "no new picture";
    EXPECT_TRUE(m_view->m_bInRedraw);
    m_view->m_bInRedraw = FALSE;
    m_view->Redraw(FALSE, nullptr);
    // Only a picture is required here, not a different pointer: a new bitmap may be given the
    // address of an old one.
    EXPECT_NE(m_view->m_pPageBitmap, nullptr);
}

TEST_F(RenderFixture, ScrollSizesAreTheLargerOfClientAndATenthMoreThanThePage)
{
    OpenCard();
    for (UINT command : {ID_VIEW_ZOOM_100, ID_VIEW_ZOOM_150, ID_VIEW_ZOOM_75}) {
        // The sizes follow the client area the redraw finds, before the bars
        // they bring narrow it.
        CRect client;
        m_view->GetClientRect(&client);
        m_view->OnCmdMsg(command, CN_COMMAND, nullptr, nullptr);
        const CSize page(int(4.25 * Scale() + 0.5), int(5.5 * Scale() + 0.5));
        const CSize total = m_view->GetTotalSize();
        // A page 612 pixels wide asks for int(673.2) = 673. A client area 600 wide then has to
        // scroll over 673, while one 800 wide keeps its 800.
        EXPECT_EQ(total.cx, std::max(client.Width(), int(1.1 * page.cx)));
        EXPECT_EQ(total.cy, std::max(client.Height(), int(1.1 * page.cy)));
    }
}

TEST_F(RenderFixture, FitToFillsNinetyPercentOfTheNarrowerDirection)
{
    OpenCard();
    CRect client;
    m_view->GetClientRect(&client);
    const double ppi = m_view->GetPixelsPerInch().cy;
    // For a client area of 1000 by 700 at 96 pixels per inch, the width allows 900 / 408 = 2.21
    // and the height 630 / 528 = 1.19. The smaller wins, so the whole page stays in sight.
    const double expected = std::min(client.Width() * 0.9 / (4.25 * ppi), client.Height() * 0.9 / (5.5 * ppi));
    EXPECT_DOUBLE_EQ(m_view->GetZoomFactor(), expected);
    // The page takes at most 0.9 of the client area, and a tenth more than that is 0.99 of it, so
    // the client size remains the larger.
    EXPECT_EQ(m_view->GetTotalSize(), CSize(client.Width(), client.Height())) << "no scroll bars at Fit To";
    const CPoint o = m_view->GetPageOriginPixels();
    EXPECT_NEAR(o.x, (client.Width() - 4.25 * ppi * expected) / 2, 1.0) << "the page is centred";
    EXPECT_NEAR(o.y, (client.Height() - 5.5 * ppi * expected) / 2, 1.0);
}

TEST_F(RenderFixture, TheZoomCommandsCheckTheirModeAndRefreshEnablesUpAndDown)
{
    OpenCard();
    m_view->OnZoom150();
    CCmdUI state;
    state.m_nID = ID_VIEW_ZOOM_150;
    // The update handlers reach the command table through OnCmdMsg.
    EXPECT_TRUE(m_view->OnCmdMsg(ID_VIEW_ZOOM_150, CN_UPDATE_COMMAND_UI, &state, nullptr));
    EXPECT_EQ(state.m_nCheck, 1);
    // A second object is used so that the check mark set on the first cannot carry over.
    CCmdUI other;
    other.m_nID = ID_VIEW_ZOOM_FITTO;
    EXPECT_TRUE(m_view->OnCmdMsg(ID_VIEW_ZOOM_FITTO, CN_UPDATE_COMMAND_UI, &other, nullptr));
    EXPECT_EQ(other.m_nCheck, 0);
    EXPECT_TRUE(m_view->OnCmdMsg(ID_VIEW_ZOOM_75, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(m_view->m_nZoomMode, kZoom75);
}

// The page-origin example: an 8.5 by 11 inch page at 96 pixels per inch
// and zoom 1.0 in a client area of 1000 by 700.
class OriginFixture : public ViewFixture {
protected:
    // ViewFixture::SetUp is replaced, not extended: MakeView alone builds the view, at this client
    // size.
    void SetUp() override { MakeView(1000, 700); }
};

TEST_F(OriginFixture, ThePageIsCentredInItsScrollExtent)
{
    m_view->ReplaceProject(new CProject); // the reset paper: 8.5 x 11 inches
    m_view->SetPixelsPerInch(96, 96);
    m_view->ApplyZoomFactor(1.0);
    // The page is 816 by 1056 pixels. Across, 1.1 times 816 is 897.6, less than the client's 1000,
    // so the margin is (1000 - 816) / 2 = 92. Down, 1161.6 exceeds 700, so it is (1161.6 - 1056) /
    // 2 = 52.8, which rounds to 53 in pixels. GetPageOrigin answers in inches, hence the division
    // by 96.
    EXPECT_NEAR(m_view->GetPageOrigin().x, 92.0 / 96, 1e-9);
    EXPECT_NEAR(m_view->GetPageOrigin().y, 52.8 / 96, 1e-9);
    EXPECT_EQ(m_view->GetPageOriginPixels(), CPoint(92, 53));
    EXPECT_EQ(m_view->GetCurrentPage()->GetScale().x, 96.0) << "the page is scaled to the zoom";

    m_view->SetPixelsPerInch(10, 10); // a page far smaller than the window
    m_view->ApplyZoomFactor(1.0);
    // The page is now 85 by 110 pixels and the client area is the larger both ways, so the margins
    // are half of what is left: 457.5 and 295. Multiplying by 10 turns inches into pixels.
    EXPECT_NEAR(m_view->GetPageOrigin().x * 10, (1000 - 85) / 2.0, 1e-9);
    EXPECT_NEAR(m_view->GetPageOrigin().y * 10, (700 - 110) / 2.0, 1e-9);
}

// A client area whose width gives the 8.5-inch page a fit factor of 0.9 at
// 96 pixels per inch, and a height that does not limit it.
class ZoomOrderFixture : public ViewFixture {
protected:
    void SetUp() override { MakeView(816, 1200); }
};

TEST_F(ZoomOrderFixture, FitToTakesItsPlaceAmongTheFixedZooms)
{
    m_view->ReplaceProject(new CProject);
    m_view->SetPixelsPerInch(96, 96);
    // The width gives 816 x 0.9 / 816 = 0.9 and the height 1080 / 1056, about 1.02, so the width
    // decides.
    ASSERT_NEAR(m_view->GetFitFactor(), 0.9, 1e-12);
    m_view->m_nZoomMode = kZoom75;
    // When there is no smaller zoom, the present mode itself is returned.
    EXPECT_EQ(m_view->GetZoomModeDown(), kZoom75) << "ZoomDown from 75% is disabled";
    // Fit To at 0.9 comes between 75% and 100%. The second kZoom150 is the step that finds nothing
    // larger.
    const int expected[] = {kZoomFitTo, kZoom100, kZoom150, kZoom150};
    for (int next : expected) {
        m_view->m_nZoomMode = m_view->GetZoomModeUp();
        EXPECT_EQ(m_view->m_nZoomMode, next);
    }
    CCmdUI state;
    state.m_nID = ID_VIEW_ZOOM_UP;
    m_view->OnUpdateZoomUp(&state);
    EXPECT_FALSE(state.m_bEnabled) << "disabled at 150%";
}

// A page whose height fits with a factor of exactly 1.0: 1100 x 0.9 =
// 990 = 11 inches at 90 pixels per inch.
class ExactFitFixture : public ViewFixture {
protected:
    void SetUp() override { MakeView(1000, 1100); }
};

TEST_F(ExactFitFixture, AFitFactorOfExactlyOnePutsFitToAboveOneHundredFifty)
{
    m_view->ReplaceProject(new CProject);
    m_view->SetPixelsPerInch(90, 90);
    // Compared exactly, not within a tolerance, because the special place of Fit To depends on the
    // factor being 1.0 itself. The width would allow 900 / 765, about 1.18, so the height decides.
    ASSERT_EQ(m_view->GetFitFactor(), 1.0);
    m_view->m_nZoomMode = kZoom150;
    EXPECT_EQ(m_view->GetZoomModeUp(), kZoomFitTo);
    m_view->m_nZoomMode = kZoomFitTo;
    EXPECT_EQ(m_view->GetZoomModeUp(), kZoomFitTo) << "Fit To is the largest";
    // Stepping down agrees with stepping up: 150% is the neighbour just below Fit To.
    EXPECT_EQ(m_view->GetZoomModeDown(), kZoom150);
}

// A page far smaller than any drawing needs (a damaged paper style's) is fit
// at the largest zoom and drawn as the nothing it is; no view takes a zoom
// beyond the largest.
TEST_F(RenderFixture, FitToNeverMagnifiesBeyondTheLargestZoom)
{
    // One page is square and the other twice as tall as wide. At 96 pixels per inch 1e-5 inch is
    // 0.00096 pixel, so filling 900 pixels would take a zoom of over 900,000.
    for (const CDoubleRect& pageRect : {CDoubleRect(0, 0, 1e-5, 1e-5), CDoubleRect(0, 0, 1e-5, 2e-5)}) {
        auto* project = new CProject;
        CPaperStyle1 style;
        style.m_rcPage = pageRect;
        project->SetPaperStyle(&style);
        m_view->ReplaceProject(project);
        m_view->OnZoomFitTo();
        EXPECT_EQ(m_view->GetZoomFactor(), kLargestZoom);
        ASSERT_NE(m_view->m_pPageBitmap, nullptr);
        // Even at the largest zoom such a page is far less than a pixel across, so the picture may
        // be empty or a single pixel.
        EXPECT_LE(m_view->m_pPageBitmap->Image().width() * m_view->m_pPageBitmap->Image().height(), 1);
        (void)PaintClient();
    }
    // The last value, 65.0, also shows that the limit is no higher than 65.
    for (const double zoom : {HUGE_VAL, 1e300, 65.0}) {
        m_view->SetZoomFactor(zoom);
        EXPECT_EQ(m_view->GetZoomFactor(), kLargestZoom) << zoom;
    }
    // NaN compares false with every number, so a plain test against the limit would let it
    // through; it becomes 1.0 instead. The 0.05 after it shows that a zoom well under 75% is kept.
    m_view->SetZoomFactor(std::nan(""));
    EXPECT_EQ(m_view->GetZoomFactor(), 1.0);
    m_view->SetZoomFactor(0.05);
    EXPECT_EQ(m_view->GetZoomFactor(), 0.05);
}

// A damaged page of a million inches square at 100 %: far beyond any page
// picture the view makes (none is made), and the snap grid's marks are
// those of the picture, so the redraw ends.
TEST_F(RenderFixture, AHugePageAtAFixedZoomIsDrawnWithinItsPicture)
{
    ScopedSettings settings{{"Preference", "ShowSnapTo"}};
    WriteProfileInt("Preference", "ShowSnapTo", 1);
    // Snapping must be on and shown for the redraw to reach the grid. With marks every quarter
    // inch, a million inches would mean four million columns and as many rows.
    m_view->m_bSnapTo = TRUE;
    auto* project = new CProject;
    CPaperStyle1 style;
    style.m_rcPage = CDoubleRect(0, 0, 1e6, 1e6);
    project->SetPaperStyle(&style);
    m_view->ReplaceProject(project);
    m_view->OnZoom100();
    ASSERT_NE(m_view->m_pPageBitmap, nullptr);
    // The bitmap object exists but its image is null, which differs from having no bitmap, as
    // after the project is removed.
    EXPECT_TRUE(m_view->m_pPageBitmap->Image().isNull());
    (void)PaintClient();
    m_view->m_bSnapTo = FALSE;
}

TEST_F(RenderFixture, AScreenshotOfTheWindowShowsTheCardAtFitTo)
{
    OpenCard();
    ASSERT_EQ(m_view->m_nZoomMode, kZoomFitTo);
    const QImage shot = m_view->m_hWnd->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The grabbed image is in device pixels and the positions are in logical ones. With a ratio of
    // 2, the point (3, 3) is read at (6, 6).
    const double ratio = shot.devicePixelRatio();
    auto at = [&](int x, int y) { return Pixel(shot, int(x * ratio), int(y * ratio)); };
    const double s = Scale();
    const CPoint o = OriginInClient();
    const int w = int(4.25 * s + 0.5);
    const int h = int(5.5 * s + 0.5);
    EXPECT_EQ(at(o.x + int(1.5 * s), o.y + int(1.5 * s)), kSquareRed) << "the card's square";
    EXPECT_EQ(at(o.x + w / 2, o.y + int(4 * s)), RGB(255, 255, 255)) << "the white page";
    EXPECT_EQ(at(o.x + w - 3, o.y + h - 3), RGB(255, 255, 255));
    EXPECT_EQ(at(3, 3), RGB(0, 127, 255)) << "the desktop around it";
    // Just left of the page there is desktop, since the shadow falls only to the right and below.
    EXPECT_EQ(at(o.x - 3, o.y + h / 2), RGB(0, 127, 255));
    // The page fills 90 % of the narrower direction.
    CRect client;
    m_view->GetClientRect(&client);
    // Which direction limits the fit depends on the window's shape, so either may match; 2 pixels
    // allow for rounding.
    EXPECT_TRUE(std::abs(w - client.Width() * 0.9) < 2 || std::abs(h - client.Height() * 0.9) < 2);
}

TEST_F(OriginFixture, TheSnapGridIsMarkedOnlyWhenSnappingIsOnAndShown)
{
    m_view->ReplaceProject(new CProject);
    m_view->SetPixelsPerInch(96, 96);
    m_view->ApplyZoomFactor(1.0);
    // Draws the grid into an image of its own and returns two counts: the grid points found red,
    // and all red pixels. The second catches marks drawn off the grid, so a grid that is off must
    // give 0 there.
    auto marks = [&](BOOL snapTo, int show) {
        m_view->m_bSnapTo = snapTo;
        WriteProfileInt("Preference", "ShowSnapTo", show);
        QImage image(816, 1056, QImage::Format_RGB32);
        image.fill(Qt::white);
        CDC dc;
        dc.AttachImage(&image, 96, 96);
        {
            // The inner block ends the drawing context before its device context is deleted.
            CDrawContext ctx(&dc);
            m_view->DrawSnapGrid(&ctx);
        }
        dc.DeleteDC();
        // A quarter inch at 96 pixels per inch is 24 pixels. The image's 1056 rows make 44 steps,
        // so the last row inside it is 43, at y = 1032; row 44 would lie just outside, as column
        // 34 does.
        int marked = 0;
        // 816 / 24 = 34 steps: columns 0 to 34, the last on the page's edge.
        for (int i = 0; i <= 33; ++i)
            for (int j = 0; j <= 43; ++j)
                marked += Pixel(image, i * 24, j * 24) == RGB(255, 0, 0);
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                red += Pixel(image, x, y) == RGB(255, 0, 0);
        return std::make_pair(marked, red);
    };
    const auto on = marks(TRUE, 1);
    EXPECT_EQ(on.first, 34 * 44) << "every grid point of a 24-pixel step is marked";
    // A mark covers more than its grid point, so there are more red pixels than points.
    EXPECT_GT(on.second, on.first);
    EXPECT_EQ(marks(TRUE, 0).second, 0);
    EXPECT_EQ(marks(FALSE, 1).second, 0);
    WriteProfileInt("Preference", "ShowSnapTo", 1);
}

TEST_F(RenderFixture, ThePaletteCommandsAreEnabledByWhatTheyWorkOn)
{
    OpenCard();
    auto enabled = [&](UINT id) {
        CCmdUI state;
        state.m_nID = id;
        m_view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return bool(state.m_bEnabled);
    };
    EXPECT_FALSE(enabled(ID_ALIGN_PALETTE));
    EXPECT_FALSE(enabled(ID_LAYER_PALETTE));
    EXPECT_TRUE(enabled(ID_SELECTION_PALETTE)) << "the card's paper is editable";
    m_view->m_selection.SelectOnly(Square());
    EXPECT_TRUE(enabled(ID_ALIGN_PALETTE));
    EXPECT_TRUE(enabled(ID_LAYER_PALETTE));
    m_view->DeselectAll();
    EXPECT_TRUE(enabled(ID_NAV_PALETTE)) << "a card is a project of pages";
    // A plain project is a single page with nothing to navigate, unlike the card.
    m_view->ReplaceProject(new CProject);
    EXPECT_FALSE(enabled(ID_NAV_PALETTE));
    m_view->ReplaceProject(nullptr);
    EXPECT_FALSE(enabled(ID_NAV_PALETTE)) << "no project";
    // OnCmdMsg returns TRUE when a handler took the command, which is all that is checked here.
    EXPECT_TRUE(m_view->OnCmdMsg(ID_ZOOM_PALETTE, CN_COMMAND, nullptr, nullptr)) << "a handler without a button";
}

TEST_F(RenderFixture, TheFolderServicesAnswerTheProcessWideFolders)
{
    // These folders are global to the process, so copies are kept for putting back. Only EXPECT
    // checks stand in between; a failure there does not end the test before the restoring lines.
    const CString program = g_strProgramDir;
    const CString artwork = g_strArtworkDir;
    SetProgramDir("c:\\vellumore");
    SetArtworkDir("c:\\Art");
    EXPECT_EQ(m_view->GetProgramDirectory(), CString("c:\\vellumore"));
    // The artwork folder comes back in lower case, though it was set as "c:\\Art".
    EXPECT_EQ(m_view->GetArtworkPath(), CString("c:\\art"));
    EXPECT_EQ(m_view->GetNotAvailablePicture(), CString("c:\\vellumore\\notavail.wmf"));
    // Assigned directly, not through the setters, so that the old text returns exactly, without a
    // change of case.
    g_strProgramDir = program;
    g_strArtworkDir = artwork;
    EXPECT_EQ(m_view->GetCurrentPage(), m_view->GetProject()->GetCurrentPage());
    m_view->ReplaceProject(nullptr);
    // With no project the view answers null for the page instead of reaching through a null
    // project.
    EXPECT_EQ(m_view->GetCurrentPage(), nullptr);
    EXPECT_EQ(m_view->m_pPageBitmap, nullptr) << "no picture of a project that is gone";
}
