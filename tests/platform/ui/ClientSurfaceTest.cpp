// A client device context of a shown window: its picture is what the window
// shows, taken without painting the window, and only when it is drawn on or
// read. And a window's paints: invalidating marks its client area and not
// its scroll bars, UpdateWindow paints what was invalidated, and the corner
// between two bars shows what lies behind the window.

#include "CDC.h"
#include "CGdiObject.h"
#include "CPaintDC.h"
#include "CWnd.h"
#include "FastPaths.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Paints its whole client area plain red, so a test can tell a real paint (red) from something
// drawn later through another context (blue). Tests compare m_nPaints before and after a step,
// because how many paints showing a window takes isn't fixed.
class CRedWnd : public CWnd {
public:
    void OnPaint() override
    {
        ++m_nPaints;
        CPaintDC dc(this);
        CBrush red(RGB(255, 0, 0));
        CRect r;
        GetClientRect(&r);
        dc.FillRect(&r, &red);
    }
    int m_nPaints = 0;
};

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to the widget. Returning true would swallow the paint, and
        // the bar would never be drawn.
        return false;
    }
    int paints = 0;
};

void Pump()
{
    // Handling one round of events can post more, such as a paint that follows a show or a layout,
    // so a single round might stop too early.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// What the window's backing store holds at a point of the widget.
QColor Shown(QWidget* widget, QPoint at)
{
    // The backing store belongs to the top-level window, so the point is mapped from the widget to
    // that window first. Call this only after the window has been shown. If the store isn't a
    // QImage the result is an invalid colour, which equals no real colour, so a comparison fails
    // instead of passing by chance.
    auto* store = dynamic_cast<QImage*>(widget->backingStore()->paintDevice());
    return store ? store->pixelColor(widget->mapTo(widget->window(), at)) : QColor();
}

class WindowPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The host is larger than the 200 by 150 child. The child is created while the host is
        // still hidden and appears with it, and the Pump lets the first paints finish before a
        // test takes its counts.
        m_host.resize(260, 220);
        ASSERT_TRUE(m_parent.Attach(&m_host));
        ASSERT_TRUE(m_wnd.Create(nullptr, "page", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), &m_parent, 1));
        m_host.show();
        Pump();
    }
    void TearDown() override
    {
        // The child goes while its parent is still attached. The host widget is a plain member,
        // freed by its own destructor after this.
        m_wnd.DestroyWindow();
        m_parent.Detach();
    }
    QScrollBar* Bar(Qt::Orientation o)
    {
        // Gives null while no bar of that orientation exists, so tests call it only after setting
        // both scroll ranges.
        for (QScrollBar* bar : m_wnd.m_hWnd->findChildren<QScrollBar*>())
            if (bar->orientation() == o)
                return bar;
        return nullptr;
    }

    QWidget m_host;
    CWnd m_parent;
    CRedWnd m_wnd;
};

} // namespace

TEST(ClientSurface, AShownWindowsPictureIsTakenWithoutPaintingIt)
{
    for (bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast paths" : "general paths");
        // Declared before the window, so the choice of paths holds until the window is gone. Both
        // passes must give the same pixels; only the fast one also promises that no extra paint
        // runs.
        gdi::ScopedFastPaths paths(fast ? unsigned(gdi::kFastAll) : 0u);
        CRedWnd wnd;
        ASSERT_TRUE(wnd.Create(nullptr, "page", WS_VISIBLE, CRect(0, 0, 40, 30), nullptr, 0));
        // repaint() paints synchronously, so there is a shown picture and a paint count to start
        // from.
        wnd.m_hWnd->repaint();
        QApplication::processEvents();
        ASSERT_GE(wnd.m_nPaints, 1);
        const int paints = wnd.m_nPaints;
        {
            CClientDC dc(&wnd);
            EXPECT_EQ(dc.GetDeviceCaps(HORZRES), wnd.m_hWnd->width());
            EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
        }
        if (fast) {
            EXPECT_EQ(wnd.m_nPaints, paints) << "a context only measured paints nothing";
        }
        {
            CClientDC dc(&wnd);
            EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 0, 0)) << "the picture is what the window shows";
            // The inner block ends the context here, before the window is grabbed below. Pixel (6,
            // 6) turns blue while (8, 8) stays red, which shows that the drawing was added to the
            // picture and did not replace it.
            dc.SetPixel(6, 6, RGB(0, 0, 255));
        }
        // Compared before grab(), which renders the widget and can cause a paint of its own.
        if (fast) {
            EXPECT_EQ(wnd.m_nPaints, paints) << "read from the backing store";
        }
        const QImage shown = wnd.m_hWnd->grab().toImage();
        EXPECT_EQ(shown.pixelColor(6, 6), QColor(0, 0, 255)) << "what was drawn shows";
        EXPECT_EQ(shown.pixelColor(8, 8), QColor(255, 0, 0));
        wnd.DestroyWindow();
    }
}

TEST(ClientSurface, AHiddenWindowIsNotPaintedForItsPictureAndIsPaintedWhenShown)
{
    for (bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast paths" : "general paths");
        gdi::ScopedFastPaths paths(fast ? unsigned(gdi::kFastAll) : 0u);
        QWidget host;
        host.resize(80, 60);
        CWnd parent;
        ASSERT_TRUE(parent.Attach(&host));
        CRedWnd wnd;
        ASSERT_TRUE(wnd.Create(nullptr, "page", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 30), &parent, 1));
        // WS_VISIBLE alone doesn't make the child visible: its host has not been shown yet.
        ASSERT_FALSE(wnd.m_hWnd->isVisible());
        {
            CDC* pDC = wnd.GetDC();
            EXPECT_EQ(pDC->GetDeviceCaps(HORZRES), 40);
            // The blue pixel marks the hidden picture. If that picture were kept and used after
            // the show, (6, 6) would be blue below instead of red.
            pDC->SetPixel(6, 6, RGB(0, 0, 255));
            wnd.ReleaseDC(pDC);
        }
        EXPECT_EQ(wnd.m_nPaints, 0) << "taking a hidden window's context runs no paint";

        host.show();
        Pump();
        EXPECT_GE(wnd.m_nPaints, 1) << "shown, the window gets a real paint";
        const QImage shown = wnd.m_hWnd->grab().toImage();
        EXPECT_EQ(shown.pixelColor(6, 6), QColor(255, 0, 0)) << "not the picture taken while hidden";
        {
            CClientDC dc(&wnd);
            EXPECT_EQ(dc.GetPixel(8, 8), RGB(255, 0, 0)) << "a context taken once shown holds what shows";
        }
        wnd.DestroyWindow();
        parent.Detach();
    }
}

// A window whose first paint asks to be painted again at once, as the view
// does when its first paint opens a card.
class CRepaintingWnd : public CRedWnd {
public:
    void OnPaint() override
    {
        // The base runs first, so its paint context is closed by the time the update is asked for,
        // yet the call is still inside the window's paint. Only the first paint asks; without that
        // test each paint would request another.
        CRedWnd::OnPaint();
        if (m_nPaints == 1) {
            Invalidate();
            UpdateWindow();
        }
    }
};

TEST(ClientSurface, AnUpdateAskedForWithinAPaintComesAfterIt)
{
    // Static, because a lambda used as a plain function pointer can't capture a local. It is
    // cleared so a repeated run starts empty.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        warnings << m;
    });
    QWidget host;
    host.resize(80, 60);
    CWnd parent;
    ASSERT_TRUE(parent.Attach(&host));
    CRepaintingWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "page", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 30), &parent, 1));
    host.show();
    Pump();
    // The handler is global to the process, so the previous one is put back before the results are
    // checked.
    qInstallMessageHandler(previous);
    // Leaving out the first letter matches both "Recursive" and "recursive" in Qt's warnings.
    EXPECT_TRUE(warnings.filter("ecursive").isEmpty()) << warnings.join('\n').toStdString();
    EXPECT_GE(wnd.m_nPaints, 2) << "the paint asked for comes after the first";
    EXPECT_EQ(wnd.m_hWnd->grab().toImage().pixelColor(8, 8), QColor(255, 0, 0));
    wnd.DestroyWindow();
    parent.Detach();
}

TEST_F(WindowPaint, AnInvalidatedClientAreaIsPaintedWithoutTheScrollBars)
{
    m_wnd.SetScrollRange(SB_HORZ, 0, 500);
    m_wnd.SetScrollRange(SB_VERT, 0, 500);
    // The new bars paint when they appear. Those paints must be over before the counters are
    // installed, or they would be counted.
    Pump();
    PaintCounter horizontal, vertical;
    Bar(Qt::Horizontal)->installEventFilter(&horizontal);
    Bar(Qt::Vertical)->installEventFilter(&vertical);
    const int paints = m_wnd.m_nPaints;

    m_wnd.Invalidate(TRUE);
    m_wnd.UpdateWindow();
    // No events are processed between the two calls and this check, so the extra paint can only
    // come from UpdateWindow itself.
    EXPECT_EQ(m_wnd.m_nPaints, paints + 1) << "painted at once";
    CRect part(10, 10, 40, 30);
    m_wnd.InvalidateRect(&part, TRUE);
    m_wnd.UpdateWindow();
    EXPECT_EQ(m_wnd.m_nPaints, paints + 2);
    m_wnd.UpdateWindow();
    // Lets any paint still queued for the bars arrive before their counts are read; without it a
    // zero would prove little.
    Pump();
    EXPECT_EQ(horizontal.paints, 0) << "the bars are not the client area";
    EXPECT_EQ(vertical.paints, 0);

    // A bar that moves paints itself.
    m_wnd.SetScrollPos(SB_VERT, 200);
    Pump();
    EXPECT_GT(vertical.paints, 0);
}

TEST_F(WindowPaint, TheCornerBetweenTwoBarsShowsWhatLiesBehindTheWindow)
{
    // The window is 200 by 150, so this point is 5 pixels from its right and bottom edges, where
    // the two bars will meet.
    const QPoint corner(195, 145); // inside the client area while there are no bars
    EXPECT_EQ(Shown(m_wnd.m_hWnd, corner), QColor(255, 0, 0));
    {
        // Drawing outside a paint, while the corner is client area.
        CClientDC dc(&m_wnd);
        // This leaves a client area picture that covers the corner. It must not show there once
        // the bars have shrunk the client area.
        dc.SetPixel(5, 5, RGB(0, 0, 255));
    }
    Pump();
    m_wnd.SetScrollRange(SB_HORZ, 0, 500);
    m_wnd.SetScrollRange(SB_VERT, 0, 500);
    Pump();
    CRect client;
    m_wnd.GetClientRect(&client);
    // Being past the client area both to the right and below puts the point in the corner, not on
    // one of the bars.
    ASSERT_LT(client.right, corner.x());
    ASSERT_LT(client.bottom, corner.y());
    const QColor behind = m_host.palette().color(QPalette::Window);
    EXPECT_EQ(Shown(m_wnd.m_hWnd, corner), behind);
    {
        // Drawing outside a paint again shows that drawing, and only within
        // the client area.
        CClientDC dc(&m_wnd);
        dc.SetPixel(6, 6, RGB(0, 0, 255));
    }
    Pump();
    EXPECT_EQ(Shown(m_wnd.m_hWnd, QPoint(6, 6)), QColor(0, 0, 255));
    EXPECT_EQ(Shown(m_wnd.m_hWnd, corner), behind) << "no picture of the client area in the corner";
    m_wnd.Invalidate(TRUE);
    m_wnd.UpdateWindow();
    EXPECT_EQ(Shown(m_wnd.m_hWnd, QPoint(6, 6)), QColor(255, 0, 0)) << "the paint replaces the drawing";
    EXPECT_EQ(Shown(m_wnd.m_hWnd, corner), behind);
}
