// Scrolling a page larger than the view: the scroll bars, the mouse wheel
// and the scroll position each reach the page's last row, and the page
// follows the scroll position on the screen.

#include "ViewTestSupport.h"

#include "CProject.h"

#include <QApplication>
#include <functional>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// The tests share a small view on a card at 150 %, a page too large to fit. They scroll it by the
// bars, the wheel or a call, then compare the scroll position, the bar's value and the pixels in
// the window, which have to agree.
class ScrollFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        MakeView(500, 400);
        m_host->show();
        const CString path = ScratchPath("card.crd");
        WriteBytes(LinuxPath(path), CardFileBytes());
        // A fatal failure in SetUp makes the test framework skip the test's body, so no test runs
        // on a view without a card.
        ASSERT_TRUE(m_view->OpenProjectFile(CFilename(path)));
        m_view->OnZoom150();
        PumpEvents();
    }
    // The bars are found as child widgets of the view's window by their direction; the result is
    // null when there is none.
    QScrollBar* Bar(Qt::Orientation o)
    {
        for (QScrollBar* bar : m_view->m_hWnd->findChildren<QScrollBar*>())
            if (bar->orientation() == o)
                return bar;
        return nullptr;
    }
    CSize PageSize()
    {
        const CDoubleRect e = m_view->GetCurrentPage()->GetPageExtent();
        // Adding a half before the cut rounds to the nearest pixel: 599.6 gives 600. The right and
        // bottom edges stand for the size, which fits an extent that starts at 0.
        return CSize(int(e.right + 0.5), int(e.bottom + 0.5));
    }
    // The window as the screen shows it, scroll bars included.
    QImage Shot() { return m_view->m_hWnd->grab().toImage(); }
    // The page's last row lies inside the client area, white just above
    // the drop shadow, at the place the page origin and scroll position give
    // (within the pixel that rounding the origin may move it).
    void ExpectLastRowShown(const char* how)
    {
        const QImage shot = Shot();
        const CPoint o = OriginInClient();
        const CSize page = PageSize();
        CRect client;
        m_view->GetClientRect(&client);
        // The origin turns negative once the page is scrolled. With an origin of -200 and a page
        // 580 high, the last row is 379.
        const int lastRow = o.y + page.cy - 1;
        // These two are fatal because the pixels read below are picked from this row and mean
        // nothing when it is out of sight.
        ASSERT_GE(lastRow, 0) << how;
        ASSERT_LT(lastRow, client.Height()) << how << ": the last row is below the client area";
        // The middle of the page may lie outside a narrow view, so the column is held within the
        // client's 0 to width - 1.
        const int x = std::clamp(o.x + page.cx / 2, 0, client.Width() - 1);
        // For a last row of 379 the white is read at 378 and the black at 381, which leaves room
        // for the rounding. Since the shadow must be in sight too, a range ending flush with the
        // page would fail.
        EXPECT_EQ(ImagePixel(shot, x, lastRow - 1), RGB(255, 255, 255)) << how << ": the page's last row";
        EXPECT_EQ(ImagePixel(shot, x, lastRow + 2), RGB(0, 0, 0)) << how << ": the shadow under it";
    }
};

} // namespace

TEST_F(ScrollFixture, ThePageLargerThanTheViewHasWorkingScrollBars)
{
    CRect client;
    m_view->GetClientRect(&client);
    // If the page fitted, the bars would have no range and the checks below would prove nothing.
    ASSERT_GT(PageSize().cy, client.Height()) << "the page must not fit";
    for (Qt::Orientation o : {Qt::Vertical, Qt::Horizontal}) {
        QScrollBar* bar = Bar(o);
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_GT(bar->maximum(), 0);
        // The bar is drawn, at the top and again once scrolled to the end
        // (its thumb moved).
        const QRect g = bar->geometry();
        EXPECT_FALSE(g.isEmpty());
        EXPECT_TRUE(QRect(0, 0, m_view->m_hWnd->width(), m_view->m_hWnd->height()).contains(g));
        QImage first;
        // Both ends are visited so that the pictures of the bar can be compared. The first pass
        // only stores its picture, as there is nothing yet to hold it against.
        for (int end : {0, 1}) {
            m_view->ScrollToPosition(end ? CPoint(100000, 100000) : CPoint(0, 0));
            m_view->Redraw(FALSE, nullptr);
            PumpEvents();
            EXPECT_TRUE(bar->updatesEnabled()) << "a bar that takes no updates never shows its thumb move";
            // What the window system was last given to show.
            const QImage shown = m_view->m_hWnd->window()->backingStore()
                                     ? m_view->m_hWnd->window()->grab().toImage()
                                     : QImage();
            // The bar drawn alone is the reference for its cut-out from the window. Both are
            // brought to one format, since images of different formats don't compare equal.
            const QImage own = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The cut-out is taken from the top-level window's picture, so the bar's corner is
            // mapped to that window and not to the view.
            const QPoint at = bar->mapTo(m_view->m_hWnd->window(), QPoint(0, 0));
            EXPECT_EQ(shown.copy(QRect(at, g.size())).convertToFormat(QImage::Format_RGB32), own)
                << "the window shows the bar, scrolled " << end;
            if (end)
                EXPECT_NE(own, first) << "the thumb moved";
            first = own;
        }
    }
    // The client area leaves out both bars: the vertical one takes from the width, the horizontal
    // one from the height.
    EXPECT_EQ(client.Width(), m_view->m_hWnd->width() - Bar(Qt::Vertical)->width());
    EXPECT_EQ(client.Height(), m_view->m_hWnd->height() - Bar(Qt::Horizontal)->height());
}

TEST_F(ScrollFixture, EveryWayOfScrollingReachesTheLastRow)
{
    struct Road {
        const char* name;
        std::function<void()> scroll;
    };
    // Each road goes well past what is needed, as steps beyond the end leave the bar at its
    // maximum. The counts thus needn't match the page's size.
    const Road roads[] = {
        {"the bar's page steps",
         [this] {
             for (int i = 0; i < 20; ++i)
                 Bar(Qt::Vertical)->triggerAction(QAbstractSlider::SliderPageStepAdd);
         }},
        {"the bar's thumb",
         [this] {
             QScrollBar* bar = Bar(Qt::Vertical);
             // This plays a drag in Qt's own order: pressed, moved, released. The release also
             // commits the position for a bar that doesn't follow the thumb while it is down.
             bar->setSliderDown(true);
             bar->setSliderPosition(bar->maximum());
             bar->setSliderDown(false);
         }},
        {"the wheel",
         [this] {
             for (int i = 0; i < 40; ++i) {
                 // The pixel delta is left empty, so the angle delta alone tells the distance. 120
                 // is one notch of a common wheel, and a negative value scrolls down.
                 QWheelEvent wheel(QPointF(50, 50), m_view->m_hWnd->mapToGlobal(QPointF(50, 50)), QPoint(),
                                   QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                 QApplication::sendEvent(m_view->m_hWnd, &wheel);
             }
         }},
        {"the scroll position", [this] { m_view->ScrollToPosition(CPoint(0, 100000)); }},
    };
    for (const Road& road : roads) {
        // Every road starts from the top; otherwise the second would find the page already at its
        // end and pass without scrolling.
        m_view->ScrollToPosition(CPoint(0, 0));
        PumpEvents();
        road.scroll();
        PumpEvents();
        // Position and bar are checked apart, because a road could move one without the other.
        EXPECT_EQ(m_view->GetScrollPosition().y, Bar(Qt::Vertical)->maximum()) << road.name;
        EXPECT_EQ(Bar(Qt::Vertical)->value(), Bar(Qt::Vertical)->maximum()) << road.name;
        ExpectLastRowShown(road.name);
    }
}

TEST_F(ScrollFixture, TheWheelWithShiftScrollsAcrossAndUpGoesBack)
{
    const CPoint start = m_view->GetScrollPosition();
    auto wheel = [&](int delta, Qt::KeyboardModifiers mods) {
        QWheelEvent e(QPointF(50, 50), m_view->m_hWnd->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_view->m_hWnd, &e);
        PumpEvents();
    };
    // The delta still lies in the vertical part of the event, so it is the view that has to turn
    // it sideways. The unchanged y shows that it doesn't scroll both ways.
    wheel(-120, Qt::ShiftModifier);
    EXPECT_GT(m_view->GetScrollPosition().x, start.x) << "Shift turns the wheel sideways";
    EXPECT_EQ(m_view->GetScrollPosition().y, start.y);
    wheel(-120, Qt::NoModifier);
    const int down = m_view->GetScrollPosition().y;
    EXPECT_GT(down, start.y);
    wheel(120, Qt::NoModifier);
    // Only a move back is asked for, not a return to the exact start.
    EXPECT_LT(m_view->GetScrollPosition().y, down) << "up goes back";
}
