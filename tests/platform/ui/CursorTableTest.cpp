#include "CCursorTable.h"
#include "ResourceIds.h"
#include "StringTable.h"
#include "WinUser.h"

#include <QGuiApplication>
#include <QPixmap>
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
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
};

} // namespace

TEST_F(CursorTableTest, FourteenSlotsByRole)
{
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
    SetCursorById(0x7F02);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(AfxGetCurrentCursorId(), 0x7F02u);
    RestoreDefaultCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
}

TEST_F(CursorTableTest, ProgramCursorIsItsPictureWithItsHotSpot)
{
    struct Case {
        UINT id;
        int x, y;
    };
    const Case cases[] = {{103, 24, 13}, {331, 15, 15}, {175, 15, 15}, {177, 0, 0}, {1020, 12, 11}, {1021, 14, 8}};
    for (const Case& c : cases) {
        bool found = false;
        const QCursor cursor = AfxLoadCursor(c.id, &found);
        EXPECT_TRUE(found) << c.id;
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << c.id;
        EXPECT_EQ(cursor.hotSpot(), QPoint(c.x, c.y)) << c.id;
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32)) << c.id;
    }
    SetCursorById(103);
    EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(24, 13));
}

TEST_F(CursorTableTest, UnknownIdHidesTheCursor)
{
    bool found = true;
    EXPECT_EQ(AfxLoadCursor(4711, &found).shape(), Qt::BlankCursor);
    EXPECT_FALSE(found);
    SetCursorById(4711);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    EXPECT_TRUE(AfxIsSystemCursorId(IDC_NO));
    EXPECT_FALSE(AfxIsSystemCursorId(0x7F87));
}
