// A client device context of a shown window: its picture is what the window
// shows, taken without painting the window, and only when it is drawn on or
// read.

#include "CDC.h"
#include "CGdiObject.h"
#include "CPaintDC.h"
#include "CWnd.h"
#include "FastPaths.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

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

} // namespace

TEST(ClientSurface, AShownWindowsPictureIsTakenWithoutPaintingIt)
{
    for (bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast paths" : "general paths");
        gdi::ScopedFastPaths paths(fast ? unsigned(gdi::kFastAll) : 0u);
        CRedWnd wnd;
        ASSERT_TRUE(wnd.Create(nullptr, "page", WS_VISIBLE, CRect(0, 0, 40, 30), nullptr, 0));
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
            dc.SetPixel(6, 6, RGB(0, 0, 255));
        }
        if (fast) {
            EXPECT_EQ(wnd.m_nPaints, paints) << "read from the backing store";
        }
        const QImage shown = wnd.m_hWnd->grab().toImage();
        EXPECT_EQ(shown.pixelColor(6, 6), QColor(0, 0, 255)) << "what was drawn shows";
        EXPECT_EQ(shown.pixelColor(8, 8), QColor(255, 0, 0));
        wnd.DestroyWindow();
    }
}
