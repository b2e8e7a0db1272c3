// What a shown editing view holds on the screen after each full redraw: the
// page's changes, the desktop around it and what is drawn across it, the same
// whether the redraw repaints the whole window or only the page, and whether
// the page is drawn into a picture of its own and copied to the window or
// straight into the window's picture.

#include "ViewTestSupport.h"

#include "CPageElement.h"
#include "CPolygon.h"
#include "CProject.h"
#include "CShading.h"
#include "FastPaths.h"

#include <QBackingStore>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each test runs one list of steps once for every set of fast-path flags and keeps the pictures
// read from the backing store. The run with the fast path off serves as the reference, and the
// others must match it pixel for pixel. Selected pixels of known colour are then checked as well,
// because pictures that agree could still all be wrong.
class RepaintFixture : public ViewFixture {
protected:
    // The window is shown and its events are run before a test starts, since a widget has a
    // painted backing store only after it has been shown.
    void SetUp() override
    {
        MakeView(640, 560);
        m_host->show();
        PumpEvents();
    }

    // The client area as the window's backing store holds it: what the
    // screen shows, without painting anything.
    QImage Shown()
    {
        QWidget* widget = m_view->m_hWnd;
        // The cast succeeds only where Qt paints into a QImage. On another kind of paint device
        // the result is a null image, which a caller has to rule out before comparing.
        auto* store = dynamic_cast<QImage*>(widget->backingStore()->paintDevice());
        if (store == nullptr)
            return QImage();
        CRect client;
        m_view->GetClientRect(&client);
        // The store belongs to the top-level window, so the view's corner is mapped into it first.
        // The copy is deep, so later painting can't alter a kept picture, and RGB32 leaves alpha
        // out of the comparison.
        return store->copy(QRect(widget->mapTo(widget->window(), QPoint(0, 0)), QSize(client.Width(), client.Height())))
            .convertToFormat(QImage::Format_RGB32);
    }

    // Whether the page's picture lies in the window's backing store.
    bool PageInWindowPicture()
    {
        auto* store = dynamic_cast<QImage*>(m_view->m_hWnd->backingStore()->paintDevice());
        const uchar* bits = m_view->m_pPageBitmap ? m_view->m_pPageBitmap->Image().constBits() : nullptr;
        // The test is on addresses: a page picture whose first byte lies inside the store's buffer
        // shares its memory. constBits is used because bits could detach the image and give the
        // address of a fresh copy.
        return store && bits && bits >= store->constBits() && bits < store->constBits() + store->sizeInBytes();
    }

    // The element is looked up at each call, so steps built before a project is opened reach the
    // page that is open when they run.
    CPageElement* Square() { return m_view->GetCurrentPage()->GetElementAt(0); }

    // This changes only the element's fill. The steps that use it are followed by a Redraw, whole
    // or of the square's box, before the screen is read.
    void SetSquareColour(COLORREF colour)
    {
        CShading fill;
        fill.m_nKind = 1;
        fill.m_clrStart = colour;
        Square()->SetBackgroundShading(fill);
    }

    void SetDesktop(COLORREF colour)
    {
        // The old brush goes first, as in MFC a brush object must hold no handle when a new one is
        // created in it.
        m_view->m_brDesktop.DeleteObject();
        m_view->m_brDesktop.CreateSolidBrush(colour);
    }
};

} // namespace

TEST_F(RepaintFixture, EveryChangeAFullRedrawMakesIsShownWhetherTheWholeWindowOrOnlyThePageIsRepainted)
{
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // This is read before any step runs, because the view outlives the passes and the third step
    // leaves its desktop green.
    const COLORREF oldDesktop = m_view->m_brDesktop.GetLog().lbColor;
    // The steps build on each other and their order matters: the checks at the end find their
    // pictures by index. There are nine, so index 6 is the last one before the zoom, 7 the smaller
    // page and 8 the green square.
    const std::vector<Step> steps = {
        {"the same page again", [] {}},
        {"the square turns blue", [&] { SetSquareColour(RGB(0, 0, 255)); }},
        {"a new desktop colour", [&] { SetDesktop(RGB(0, 160, 0)); }},
        {"a guide across the desktop", [&] { m_view->m_guides.AddGuide(FALSE, 3.0); }},
        {"the guide removed", [&] { m_view->m_guides.RemoveAll(); }},
        {"the square selected", [&] { m_view->SelectElement(Square(), 0); }},
        {"nothing selected", [&] { m_view->DeselectAll(); }},
        {"a smaller page elsewhere", [&] { m_view->OnZoom75(); }},
        {"the square turns green", [&] { SetSquareColour(RGB(0, 255, 0)); }},
    };
    // Each road switches on one thing more than the one before: neither page fast path, then the
    // page-only repaint, then the page in the window's picture as well.
    const unsigned roads[3] = {gdi::kFastAll & ~(gdi::kFastPageRepaint | gdi::kFastPageInWindow),
                               gdi::kFastAll & ~gdi::kFastPageInWindow, gdi::kFastAll};
    const char* names[3] = {"the whole window", "only the page when nothing else changed",
                            "and the page drawn in the window's picture"};
    std::vector<QImage> shown[3];
    // All roads append to these two lists, so step i of road r is entry r * n + i, with n the
    // number of steps.
    std::vector<CPoint> origin; // the page's top left in client pixels, at each step
    std::vector<double> scale;  // and its pixels per inch
    for (int fast = 0; fast < 3; ++fast) {
        SCOPED_TRACE(names[fast]);
        gdi::ScopedFastPaths paths(roads[fast]);
        const CString path = ScratchPath("card.crd");
        // The card is written and opened afresh in each pass, so the colours set in the pass
        // before don't carry over. The desktop brush and the zoom belong to the view and are put
        // back separately below.
        WriteBytes(LinuxPath(path), CardFileBytes());
        ASSERT_TRUE(m_view->OpenProjectFile(CFilename(path)));
        SetDesktop(oldDesktop);
        m_view->OnZoomFitTo();
        PumpEvents();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.change();
            m_view->Redraw(FALSE, nullptr);
            // The picture is taken before any event is pumped, so Redraw itself must have brought
            // the window up to date.
            shown[fast].push_back(Shown());
            ASSERT_FALSE(shown[fast].back().isNull());
            // Where the page's picture lies is checked only while nothing is drawn across it. That
            // leaves out the step with the guide and the one with the selection, and covers the
            // other seven.
            if (fast == 2 && !m_view->m_selection.CountElements() && !m_view->m_guides.GetCount(FALSE))
                EXPECT_TRUE(PageInWindowPicture());
            origin.push_back(OriginInClient());
            scale.push_back(m_view->GetPixelsPerInch().cy * m_view->GetZoomFactor());
        }
        PumpEvents();
        // A late paint that changed the window would show up here, though every picture above had
        // been taken in time.
        EXPECT_EQ(Shown(), shown[fast].back()) << "the event loop has nothing left to paint";
    }
    for (int fast = 1; fast < 3; ++fast) {
        for (size_t i = 0; i < steps.size(); ++i)
            EXPECT_TRUE(shown[0][i] == shown[fast][i]) << names[fast] << ": " << steps[i].name;
    }

    // What the steps show, read from the pictures of the page-only road.
    const size_t n = steps.size();
    // Inches on the page become client pixels through the origin and scale stored for the same
    // step. The pictures are those of road 1, so its entries start at n: step 1 reads entry 10.
    auto at = [&](size_t i, double x, double y) {
        return ImagePixel(shown[1][i], origin[n + i].x + int(x * scale[n + i]), origin[n + i].y + int(y * scale[n + i]));
    };
    EXPECT_EQ(at(0, 1.5, 1.5), kSquareRed);
    EXPECT_EQ(at(1, 1.5, 1.5), RGB(0, 0, 255)) << "the square's new colour";
    EXPECT_EQ(at(n - 1, 1.5, 1.5), RGB(0, 255, 0)) << "and again after the page moved";
    // Pixel 2, 2 lies in the client's corner, outside the page. Step 1 comes just before the new
    // brush and step 2 just after it, so the pair shows that a page-only repaint isn't used when
    // the desktop has changed.
    EXPECT_EQ(ImagePixel(shown[1][1], 2, 2), oldDesktop) << "the desktop before it changed";
    EXPECT_EQ(ImagePixel(shown[1][2], 2, 2), RGB(0, 160, 0)) << "the new desktop";
    // Where the page's bottom right was before it shrank, the desktop.
    const CPoint before = origin[n + n - 3] + CPoint(int(4.0 * scale[n + n - 3]), int(5.3 * scale[n + n - 3]));
    // The point is worked out from entry 15, road 1 at step 6, while the page was still large, and
    // looked up in the picture of step 7. Page pixels left behind by the zoom would show here
    // instead of the desktop.
    EXPECT_EQ(ImagePixel(shown[1][n - 2], before.x, before.y), RGB(0, 160, 0));
}

TEST_F(RepaintFixture, WhatTakesThePagesPlaceInTheWindowLeavesThePageShownAsWithItsOwnPicture)
{
    // After each change and the paints it brings, the screen and the page's
    // picture are those of a page drawn into a picture of its own.
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The steps capture this pointer by reference: one creates the widget, the next hides it, and
    // it is deleted after the last step so that the second pass starts uncovered.
    QWidget* cover = nullptr;
    const std::vector<Step> steps = {
        {"a redraw", [] {}},
        {"the window made larger", [&] { m_host->resize(m_host->width() + 40, m_host->height() + 30); }},
        {"a widget shown over the page",
         [&] {
             cover = new QWidget(m_host);
             // A plain child widget lets its parent show through unless it fills its own
             // background.
             cover->setAutoFillBackground(true);
             cover->setPalette(QPalette(QColor(255, 0, 255)));
             const CPoint o = OriginInClient();
             // The place is mapped from the view to the host, the cover's parent. Ten pixels in
             // from the page's origin puts the cover on the page itself.
             cover->setGeometry(QRect(m_view->m_hWnd->mapTo(m_host, QPoint(o.x + 10, o.y + 10)), QSize(30, 30)));
             cover->show();
         }},
        {"the widget hidden", [&] { cover->hide(); }},
        {"the square selected", [&] { m_view->SelectElement(Square(), 0); }},
        {"the square's colour changed and redrawn in part",
         [&] {
             // Only the square's box is redrawn here, so the rest of the page has to survive from
             // earlier drawing in whichever picture holds it.
             SetSquareColour(RGB(0, 0, 255));
             CRect box;
             Square()->GetBoundingRect(&box);
             m_view->Redraw(TRUE, &box);
         }},
        {"nothing selected", [&] { m_view->DeselectAll(); }},
        {"the view moved in its window", [&] { m_view->m_hWnd->move(m_view->m_hWnd->pos() + QPoint(3, 2)); }},
        {"the square's colour changed back and redrawn in part",
         [&] {
             // The view has just moved by 3, 2 inside the window, so a page picture still tied to
             // the old place would put this partial drawing in the wrong spot.
             SetSquareColour(kSquareRed);
             CRect box;
             Square()->GetBoundingRect(&box);
             m_view->Redraw(TRUE, &box);
         }},
    };
    std::vector<QImage> shown[2];
    std::vector<QImage> page[2];
    for (int fast = 0; fast < 2; ++fast) {
        SCOPED_TRACE(fast ? "in the window's picture" : "a picture of its own");
        gdi::ScopedFastPaths paths(fast ? unsigned(gdi::kFastAll) : unsigned(gdi::kFastAll & ~gdi::kFastPageInWindow));
        // The steps enlarge the host and move the view. Both are undone here, or the second pass
        // would yield pictures of another size and place.
        m_host->resize(640, 560);
        m_view->m_hWnd->move(0, 0);
        const CString path = ScratchPath("card.crd");
        WriteBytes(LinuxPath(path), CardFileBytes());
        ASSERT_TRUE(m_view->OpenProjectFile(CFilename(path)));
        m_view->OnZoom75();
        PumpEvents();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.change();
            // This compares pointers, not text. It holds for the first step only, since each step
            // has a literal of its own.
            if (step.name == steps.front().name) {
                m_view->Redraw(FALSE, nullptr);
                // This is read before the events are pumped and proves that the two passes really
                // take different ways. Later steps may move the page's picture, so only the result
                // is compared there.
                EXPECT_EQ(PageInWindowPicture(), fast == 1);
            }
            PumpEvents();
            shown[fast].push_back(Shown());
            ASSERT_NE(m_view->m_pPageBitmap, nullptr);
            // A deep copy is needed, because in the second pass the picture may be the window's
            // own memory, which the next step paints over.
            page[fast].push_back(m_view->m_pPageBitmap->Image().copy());
        }
        delete cover;
        cover = nullptr;
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_TRUE(shown[0][i] == shown[1][i]) << steps[i].name;
        // The page's picture is compared besides the screen, as damage to it could stay hidden
        // under the cover until a later paint.
        EXPECT_TRUE(page[0][i] == page[1][i]) << steps[i].name;
    }
}

TEST_F(RepaintFixture, APageLargerThanTheWindowShowsWhereverItIsScrolledWhatDrawingItWholeShows)
{
    // A second square near the page's far corner, off the window at the
    // zooms below until the view is scrolled there.
    const CString path = ScratchPath("card.crd");
    WriteBytes(LinuxPath(path), CardFileBytes());
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // Declared ahead of the steps, whose lambdas hold it by reference and so act on the square
    // added in the current pass.
    CSquare* far = nullptr;
    auto colour = [&](COLORREF c) {
        CShading fill;
        fill.m_nKind = 1;
        fill.m_clrStart = c;
        far->SetBackgroundShading(fill);
    };
    auto centreOfFar = [&] {
        RECT box;
        far->GetBoundingRect(&box);
        return CPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    };
    // A scroll position of 100000 lies past the end on purpose, so the view stops at its limit
    // whatever the zoom. The recolouring comes while the far square is in view, and the later
    // steps scroll away, change the zoom and return to it.
    const std::vector<Step> steps = {
        {"drawn at 250 %",
         [&] {
             m_view->ApplyZoomFactor(2.5);
             m_view->Redraw(FALSE, nullptr);
         }},
        {"scrolled to the far corner", [&] { m_view->ScrollToPosition(CPoint(100000, 100000)); }},
        {"the far square recoloured and drawn again in part",
         [&] {
             colour(RGB(0, 200, 0));
             CRect box;
             far->GetBoundingRect(&box);
             m_view->Redraw(TRUE, &box);
         }},
        {"scrolled back to the start", [&] { m_view->ScrollToPosition(CPoint(0, 0)); }},
        {"drawn at 300 %",
         [&] {
             m_view->ApplyZoomFactor(3.0);
             m_view->Redraw(FALSE, nullptr);
         }},
        {"scrolled to the middle", [&] { m_view->ScrollToPosition(CPoint(300, 400)); }},
        {"scrolled to the far corner again", [&] { m_view->ScrollToPosition(CPoint(100000, 100000)); }},
    };
    const unsigned roads[2] = {gdi::kFastAll & ~gdi::kFastShownPart, gdi::kFastAll};
    std::vector<QImage> shown[2];
    for (int fast = 0; fast < 2; ++fast) {
        SCOPED_TRACE(fast ? "drawn where it shows" : "drawn whole");
        gdi::ScopedFastPaths paths(roads[fast]);
        ASSERT_TRUE(m_view->OpenProjectFile(CFilename(path)));
        // The pass before ended at the far corner, and the first step must draw from the page's
        // start.
        m_view->ScrollToPosition(CPoint(0, 0));
        far = new CSquare;
        far->SetFrameRect(CDoubleRect(0, 0, 0.6, 0.7));
        // The frame is relative to the position, so the square covers 3.3 to 3.9 inches across and
        // 4.5 to 5.2 down, with its centre at 3.6, 4.85.
        far->SetPosition(CDoublePoint(3.3, 4.5));
        m_view->GetCurrentPage()->AddElement(far);
        colour(RGB(0, 0, 255));
        PumpEvents();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.change();
            PumpEvents();
            shown[fast].push_back(Shown());
            if (step.name == steps.front().name) {
                const QSize page = m_view->m_pPageBitmap->Image().size();
                // The drawn region equals the picture's full rectangle only when the page is drawn
                // whole. Without this check both passes could take the same way and agree for
                // nothing.
                EXPECT_EQ(m_view->m_pageDrawn == QRegion(QRect(QPoint(0, 0), page)), fast == 0)
                    << "only the shown part is drawn";
                // Every element has its place on the device, shown or not.
                EXPECT_EQ(m_view->GetCurrentPage()->HitTest(centreOfFar()), far);
                const CPoint c = centreOfFar();
                // Both bounds lie beyond the 640 by 560 window, so the hit test above did find an
                // element that was off the screen.
                EXPECT_GT(c.x, 800);
                EXPECT_GT(c.y, 1000);
            }
        }
    }
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_TRUE(shown[0][i] == shown[1][i]) << steps[i].name;
    // The far square shows once scrolled to, in its new colour after the
    // partial redraw.
    auto hasColour = [](const QImage& image, COLORREF c) {
        // The whole picture is searched, so the check needs no knowledge of where scrolling has
        // put the square.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (ImagePixel(image, x, y) == c)
                    return true;
        return false;
    };
    // The indices follow the steps: 0 is the unscrolled page, 1 the far corner, 2 the recolouring
    // and 6 the far corner at 300 %. One road is enough here, as the loop above has compared it
    // with the other.
    EXPECT_FALSE(hasColour(shown[1][0], RGB(0, 0, 255)));
    EXPECT_TRUE(hasColour(shown[1][1], RGB(0, 0, 255)));
    EXPECT_TRUE(hasColour(shown[1][2], RGB(0, 200, 0)));
    EXPECT_TRUE(hasColour(shown[1][6], RGB(0, 200, 0)));
}
