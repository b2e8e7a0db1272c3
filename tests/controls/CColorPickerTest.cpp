/*
 * Drives a colour button and its swatch popup with widget events and direct calls, and checks the
 * colour table, popup placement, picking and drawing. Open records the button in g_pActiveButton
 * before showing the popup, because OnPopupClosed reaches the button only through that pointer. A
 * mouse or key event makes the popup call OnPopupClosed, which closes it through the button and
 * applies g_clrPicked if a colour was chosen. The globals and the standard colour table outlive a
 * single test, so the fixture resets the counters, the picked colour and the table.
 */
#include "CColorPicker.h"
#include "CUiSeam.h"
#include "ControlTestSupport.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The owner's side of the popup protocol: process-wide variables that the
// close function finds.
CColorButton* g_pActiveButton = nullptr;
// ShowPopup receives this variable's address. SetUp puts 0x123456 here, so a popup that closes
// without a pick can be shown to have left it alone.
COLORREF g_clrPicked = 0;
int g_nClosed = 0;
int g_nPickedCount = 0;

void OnPopupClosed(COLORREF*)
{
    ++g_nClosed;
    // The result tells a pick from a cancel: it is true after a swatch click and false after
    // Escape, so the colour is applied only for a real choice.
    if (g_pActiveButton->ClosePopup()) {
        ++g_nPickedCount;
        g_pActiveButton->SetColor(g_clrPicked, nullptr);
    }
    // Another popup needs Open to set the pointer again before it can report its closing.
    g_pActiveButton = nullptr;
}

class ColorPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetStandardColors();
        CUiSeam::Reset();
        g_nClosed = 0;
        g_nPickedCount = 0;
        g_clrPicked = 0x123456;
        ASSERT_TRUE(m_button.Create("Color", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(20, 20, 65, 42), &m_host, 103));
    }
    void TearDown() override
    {
        // Some tests end with the popup still open, such as the compact band test, so it is closed
        // here while button and host still exist.
        if (m_button.GetPopup())
            m_button.ClosePopup();
        ResetStandardColors();
        CUiSeam::Reset();
    }
    CColorPopup* Open(BOOL compact)
    {
        g_pActiveButton = &m_button;
        m_button.ShowPopup(&m_host, &OnPopupClosed, &g_clrPicked, compact);
        return m_button.GetPopup();
    }
    // A point at the centre of swatch n, in the popup's window coordinates.
    static CPoint SwatchCentre(CColorPopup* popup, int n)
    {
        CRect rect;
        popup->GetCell(n)->GetWindowRect(&rect);
        popup->ScreenToClient(&rect);
        return rect.CenterPoint();
    }
    // Declared before the button, so it is destroyed after it and the parent window outlives its
    // child.
    CTestHostWnd m_host{400, 300};
    CColorButton m_button;
};

} // namespace

TEST_F(ColorPickerTest, StandardTableHasTheTwentyEightStartColours)
{
    const COLORREF expected[kColorTableSize] = {
        0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF, 0x00FFFF, 0xFFFFFF, 0x800000, 0x7F7F00,
        0x007F00, 0x7F007F, 0x00007F, 0x007F7F, 0x7F7F7F, 0xBFBFBF, 0x80FFFF, 0x80FF00, 0xFFFF80, 0xFF8080,
        0x8000FF, 0x0080FF, 0x408080, 0x404000, 0xFF8000, 0x804000, 0xFF0040, 0x004080};
    for (int i = 0; i < kColorTableSize; ++i)
        EXPECT_EQ(GetStandardColor(i), expected[i]) << i;
    // Entry 5 is red 255 (low byte), index 33 wraps to entry 5.
    EXPECT_EQ(GetRValue(GetStandardColor(5)), 255);
    CColorCell cell;
    // The table has 28 entries, so 33 - 28 = 5.
    cell.SetColorIndex(33);
    COLORREF c = 0;
    cell.GetColor(&c);
    EXPECT_EQ(c, 0x0000FFu);
}

TEST_F(ColorPickerTest, NewButtonShowsItsStartColour)
{
    EXPECT_EQ(m_button.GetColor(), RGB(128, 192, 64));
    // The value returned is the colour just set, not the RGB(128, 192, 64) held before.
    EXPECT_EQ(m_button.SetColor(0, nullptr), 0u);
    EXPECT_EQ(m_button.GetColor(), 0u);
}

TEST_F(ColorPickerTest, FullAndCompactPopupGeometry)
{
    struct Case {
        BOOL compact;
        int width, height, cells;
        bool moreVisible;
    };
    // The full popup is 20 pixels taller than the compact one, 106 against 86, which is the height
    // of the "More..." band.
    for (const Case& c : {Case{FALSE, 146, 106, 28, true}, Case{TRUE, 86, 86, 16, false}}) {
        CColorPopup* popup = Open(c.compact);
        ASSERT_NE(popup, nullptr);
        CRect window;
        popup->GetWindowRect(&window);
        m_host.ScreenToClient(&window);
        EXPECT_EQ(window.Width(), c.width);
        EXPECT_EQ(window.Height(), c.height);
        // Just below the button: left + 7, bottom - 1.
        EXPECT_EQ(window.TopLeft(), CPoint(27, 41));
        EXPECT_EQ(popup->m_nCells, c.cells);
        EXPECT_EQ(popup->m_cells.GetSize(), c.cells);
        EXPECT_EQ(popup->GetCell(c.cells - 1)->GetDlgCtrlID(), 6000 + c.cells - 1);
        EXPECT_EQ(bool(popup->GetMoreButton().IsWindowVisible()), c.moreVisible);
        EXPECT_EQ(popup->GetMoreButton().GetDlgCtrlID(), 1146);
        // Holding the capture is what lets the popup see presses outside its own window; closing
        // has to give it up again.
        EXPECT_EQ(CWnd::GetCapture(), popup);
        m_button.ClosePopup();
        EXPECT_EQ(m_button.GetPopup(), nullptr);
    }
}

TEST_F(ColorPickerTest, ClickOnSwatchPicksItsColour)
{
    CColorPopup* popup = Open(FALSE);
    SendMouse(popup->m_hWnd, QEvent::MouseMove, SwatchCentre(popup, 9), Qt::NoButton);
    EXPECT_EQ(popup->m_nHovered, 9);
    EXPECT_TRUE(popup->GetCell(9)->IsMarked());
    // Moving from 9 to 10 must unmark the old swatch as well as mark the new one.
    SendMouse(popup->m_hWnd, QEvent::MouseMove, SwatchCentre(popup, 10), Qt::NoButton);
    EXPECT_FALSE(popup->GetCell(9)->IsMarked());
    EXPECT_TRUE(popup->GetCell(10)->IsMarked());
    SendMouse(popup->m_hWnd, QEvent::MouseButtonPress, SwatchCentre(popup, 10));
    // The press has already run OnPopupClosed when SendMouse returns, so from here only the button
    // and the counters are read.
    EXPECT_EQ(g_nClosed, 1);
    EXPECT_EQ(g_nPickedCount, 1);
    EXPECT_EQ(m_button.GetPopup(), nullptr);
    EXPECT_EQ(m_button.GetColor(), 0x007F00u);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(ColorPickerTest, OutsideClickRightClickAndEscapeCloseWithoutPicking)
{
    for (int way = 0; way < 3; ++way) {
        g_clrPicked = 0x123456;
        CColorPopup* popup = Open(FALSE);
        if (way == 0)
            SendMouse(popup->m_hWnd, QEvent::MouseButtonPress, CPoint(-30, -30));
        else if (way == 1)
            SendMouse(popup->m_hWnd, QEvent::MouseButtonPress, SwatchCentre(popup, 3), Qt::RightButton);
        else
            SendKey(popup->m_hWnd, Qt::Key_Escape, QString(QChar(27)));
        EXPECT_EQ(m_button.GetPopup(), nullptr) << way;
        EXPECT_EQ(g_clrPicked, 0x123456u) << way;
        EXPECT_EQ(g_nPickedCount, 0) << way;
    }
    // A cancel still notifies the owner: three closings, no picks.
    EXPECT_EQ(g_nClosed, 3);
}

TEST_F(ColorPickerTest, MoreReplacesTheLastHoveredEntryForLaterPopups)
{
    CColorPopup* popup = Open(FALSE);
    SendMouse(popup->m_hWnd, QEvent::MouseMove, SwatchCentre(popup, 24), Qt::NoButton);
    const auto custom = CColorPopup::MoreDialogCustomColors();
    // The dialog's 16 custom colours start with table entries 21 to 27 in slots 0 to 6; slots 7 to
    // 15 are white.
    EXPECT_EQ(custom[0], GetStandardColor(21));
    EXPECT_EQ(custom[6], GetStandardColor(27));
    EXPECT_EQ(custom[7], 0xFFFFFFu);
    EXPECT_EQ(custom[15], 0xFFFFFFu);
    // Queued before the press, because the colour dialog is asked for while that press is being
    // handled.
    CUiSeam::QueueColor(RGB(1, 2, 3));
    CRect more;
    popup->GetMoreButton().GetWindowRect(&more);
    popup->ScreenToClient(&more);
    SendMouse(popup->m_hWnd, QEvent::MouseButtonPress, more.CenterPoint());
    // The popup stays open and offers the new colour.
    ASSERT_EQ(m_button.GetPopup(), popup);
    EXPECT_EQ(popup->m_nHovered, -1);
    const CSeamRequest* request = CUiSeam::LastRequest(SeamKind::ColorDialog);
    ASSERT_NE(request, nullptr);
    COLORREF c = 0;
    popup->GetCell(24)->GetColor(&c);
    EXPECT_EQ(c, RGB(1, 2, 3));
    m_button.ClosePopup();
    popup = Open(TRUE);
    // The change is in the shared table, so it survives closing, even though a compact popup has
    // only 16 cells.
    EXPECT_EQ(GetStandardColor(24), RGB(1, 2, 3));
}

TEST_F(ColorPickerTest, CompactBandBelowSwatchesNeitherPicksNorCloses)
{
    CColorPopup* popup = Open(TRUE);
    // The hidden "More..." lies below the swatches (client 80 to 100).
    SendMouse(popup->m_hWnd, QEvent::MouseButtonPress, CPoint(20, CColorPopup::kFrame + 85));
    EXPECT_EQ(m_button.GetPopup(), popup);
    EXPECT_EQ(g_nClosed, 0);
}

TEST_F(ColorPickerTest, PopupNearTheBottomMovesUpInsideTheParent)
{
    struct Case {
        CRect asked;
        BOOL compact;
        CRect fitted;
    };
    // A 5 pixel margin is kept and the size never changes. In the last case the right edge becomes
    // 400 - 5 = 395 and the left 395 - 146 = 249; a full popup also leaves 20 pixels below for
    // "More...".
    const Case cases[] = {
        {CRect(10, 250, 156, 336), FALSE, CRect(10, 189, 156, 275)},  // 300 - 20 - 5
        {CRect(10, 250, 96, 336), TRUE, CRect(10, 209, 96, 295)},
        {CRect(-20, -9, 126, 77), FALSE, CRect(5, 5, 151, 91)},
        {CRect(350, 10, 496, 96), FALSE, CRect(249, 10, 395, 96)},
    };
    // A child window as parent: its window rectangle is its client area.
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_host, 77));
    for (const Case& c : cases)
        EXPECT_EQ(FitPopupRect(&parent, c.asked.left, c.asked.top, c.asked.right, c.asked.bottom, c.compact),
                  c.fitted);
}

TEST_F(ColorPickerTest, StripClickAppliesTheColourWithoutAClick)
{
    // Static, because a lambda without captures is needed to convert to a plain function pointer.
    static int strips = 0;
    strips = 0;
    m_button.SetColor(RGB(9, 9, 9), [](COLORREF*) { ++strips; });
    m_button.OnLButtonDown(MK_LBUTTON, CPoint(5, 5));
    EXPECT_EQ(strips, 1);
    m_button.OnLButtonDown(MK_LBUTTON, CPoint(40, 5));
    EXPECT_EQ(strips, 1);
}

TEST_F(ColorPickerTest, ButtonFaceShowsTheColourInItsSwatch)
{
    m_button.SetColor(RGB(255, 0, 0), nullptr);
    // At 45 by 22 the swatch covers about x 4 to 27 and y 3 to 19, so (12, 11) is inside and (30,
    // 11) is outside.
    const QImage image = DrawToImage(m_button, 45, 22);
    // The swatch spans 10 % to 60 % of the width, 15 % to 85 % of the height.
    EXPECT_EQ(PixelAt(image, 12, 11), RGB(255, 0, 0));
    EXPECT_NE(PixelAt(image, 30, 11), RGB(255, 0, 0));
}
