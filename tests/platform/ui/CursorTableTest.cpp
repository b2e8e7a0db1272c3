/*
 * Checks how cursor ids turn into pictures and which window shows them. SetUp loads the resources
 * and builds the table of global ids; tests then compare the globals, load a cursor directly, or
 * set one by id and read it back from one of two Qt widgets. A cursor set by id goes to the window
 * holding the capture, or else to the one the mouse last moved over, so a test arranges one of
 * these before setting it.
 */
#include "CCursorTable.h"
#include "CWnd.h"
#include "ResourceIds.h"
#include "StringTable.h"
#include "WinUser.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class CursorTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxInitResources();
        BuildCursorTable();
    }
    void TearDown() override
    {
        // Some tests end with the capture still held; it is let go before the windows are
        // destroyed, so that no dead window keeps it.
        CWnd::ReleaseCapture();
        m_drag.DestroyWindow();
        m_other.DestroyWindow();
    }
    // Two windows: one that drags (holding the capture), one beside it.
    void MakeWindows()
    {
        ASSERT_TRUE(m_drag.Create(nullptr, "drag", WS_VISIBLE, CRect(0, 0, 60, 40), nullptr, 0));
        ASSERT_TRUE(m_other.Create(nullptr, "bar", WS_VISIBLE, CRect(100, 0, 160, 40), nullptr, 0));
    }
    // The cursor the mouse shows over the window.
    static Qt::CursorShape Over(const CWnd& wnd) { return wnd.m_hWnd->cursor().shape(); }

    CWnd m_drag;
    CWnd m_other;
};

} // namespace

TEST_F(CursorTableTest, FourteenSlotsByRole)
{
    // The arrays pair up by position. The first seven slots hold system cursors, with the arrow in
    // two roles, and the last seven hold the program's own ids.
    const UINT expected[] = {IDC_ARROW, IDC_ARROW, IDC_WAIT, IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE,
                             103,       331,       175,      176,          177,        1020,         1021};
    const UINT actual[] = {g_curDefault, g_curMove,   g_curWait,      g_curSizeNWSE,  g_curSizeNS,
                           g_curSizeNESW, g_curSizeWE, g_curRotate,    g_curVertex,    g_curGuideVert,
                           g_curGuideHorz, g_curPlace, g_curDragArt,   g_curDragPaper};
    for (size_t i = 0; i < 14; ++i)
        EXPECT_EQ(actual[i], expected[i]) << i;
}

TEST_F(CursorTableTest, SystemIdShowsTheSystemCursor)
{
    MakeWindows();
    m_drag.SetCapture();
    SetCursorById(0x7F02);
    EXPECT_EQ(Over(m_drag), Qt::WaitCursor);
    EXPECT_EQ(AfxGetCurrentCursorId(), 0x7F02u);
    RestoreDefaultCursor();
    EXPECT_EQ(Over(m_drag), Qt::ArrowCursor);
}

TEST_F(CursorTableTest, ACursorAppliesToItsWindowAndEndsWithTheDrag)
{
    MakeWindows();
    // Set while the mouse moves over a window: that window's alone.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(105, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so the bar is already the window under the mouse when
    // the id is set. No capture is held yet. The global x of 105 is the bar's left edge, 100, plus
    // 5.
    QCoreApplication::sendEvent(m_other.m_hWnd, &move);
    SetCursorById(IDC_SIZENS);
    EXPECT_EQ(Over(m_other), Qt::SizeVerCursor);
    EXPECT_EQ(Over(m_drag), Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "no cursor for the whole program";

    // During a drag the capture's window takes it; the drag's end takes it off.
    m_drag.SetCapture();
    SetCursorById(IDC_NO);
    EXPECT_EQ(Over(m_drag), Qt::ForbiddenCursor);
    EXPECT_EQ(Over(m_other), Qt::SizeVerCursor);
    CWnd::ReleaseCapture();
    // The capture is already gone, so the window to reset is passed in explicitly.
    AfxEndCursor(&m_drag);
    EXPECT_EQ(Over(m_drag), Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(CursorTableTest, ProgramCursorIsItsPictureWithItsHotSpot)
{
    struct Case {
        UINT id;
        int x, y;
    };
    // Hot spots are in pixels from the picture's upper left corner; 177 has its own exactly there.
    const Case cases[] = {{103, 24, 13}, {331, 15, 15}, {175, 15, 15}, {177, 0, 0}, {1020, 12, 11}, {1021, 14, 8}};
    for (const Case& c : cases) {
        bool found = false;
        const QCursor cursor = AfxLoadCursor(c.id, &found);
        EXPECT_TRUE(found) << c.id;
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << c.id;
        EXPECT_EQ(cursor.hotSpot(), QPoint(c.x, c.y)) << c.id;
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32)) << c.id;
    }
    MakeWindows();
    m_drag.SetCapture();
    SetCursorById(103);
    EXPECT_EQ(m_drag.m_hWnd->cursor().hotSpot(), QPoint(24, 13));
}

TEST_F(CursorTableTest, UnknownIdHidesTheCursor)
{
    // Starts as true, so the false checked below must have been written by the failed load.
    bool found = true;
    EXPECT_EQ(AfxLoadCursor(4711, &found).shape(), Qt::BlankCursor);
    EXPECT_FALSE(found);
    MakeWindows();
    m_drag.SetCapture();
    SetCursorById(4711);
    EXPECT_EQ(Over(m_drag), Qt::BlankCursor);
    EXPECT_TRUE(AfxIsSystemCursorId(IDC_NO));
    // This id is one below IDC_NO, so lying among the system numbers is not enough to count as a
    // system cursor.
    EXPECT_FALSE(AfxIsSystemCursorId(0x7F87));
}
