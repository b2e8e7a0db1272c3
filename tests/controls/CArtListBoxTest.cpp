/*
 * Drives an art list box through filling, painting and dragging, with a recording object in the
 * place of the program's drop target. The fixture makes a folder of empty pictures and a list on a
 * host window, swaps the global target for its own and puts the old one back afterwards. Whether a
 * release drops something depends on the paints counted in g_nArtDragCount and on where the button
 * comes up, so tests either pump events or set that counter by hand.
 */
#include "CArtListBox.h"
#include "ControlTestSupport.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "TestSupport.h"
#include "WinPath.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <vector>

namespace {

// One recorded drop: clip art fills file and leaves paper at -1, a paper style fills paper and
// leaves file empty.
struct Drop {
    CString file;
    int paper = -1;
};

class CRecordingTarget : public CArtDropTarget {
public:
    void SetPaperStyle(int n) override { drops.push_back(Drop{"", n}); }
    void DropClipart(const CFilename& file, CPoint) override { drops.push_back(Drop{file.GetPath(), -1}); }
    int GetLoadedPaperStyleCount() override { return 0; }
    void FocusView() override { ++focused; }
    std::vector<Drop> drops;
    int focused = 0;
};

// Makes an empty file. It has to return void, because ASSERT_TRUE leaves the function without a
// value when it fails.
void Touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

class ArtListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Empty picture files would warn once; nobody is there to answer.
        WriteProfileInt("Preference", "WarnMissingClipart", 0);
        m_dir = QString::fromStdString(MakeTempDir());
        Touch(m_dir + "/rose.wmf");
        Touch(m_dir + "/tulip.wmf");
        Touch(m_dir + "/daisy.emf");
        // The pattern *f passes names that end in f, so this file has to stay out of the list.
        Touch(m_dir + "/notes.txt");
        m_folder = AfxLinuxPathToWin(m_dir);
        // Kept for TearDown, because the target is a global and m_target dies with the fixture.
        m_old = g_pArtDropTarget;
        g_pArtDropTarget = &m_target;
        // The list is 100 wide and 250 high. The expected item height of 250 / 5 = 50 and the
        // release points outside the list rest on this.
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS |
                                      LBS_NOINTEGRALHEIGHT,
                                  CRect(10, 10, 110, 260), &m_host, 104));
        // A new list is in paper mode. Clip-art tests need that off, and the paper tests switch it
        // on again.
        m_list.SetStyle(FALSE, FALSE);
    }
    void TearDown() override
    {
        // Mouse capture could outlast a test that ends in mid-drag, so it is let go before the
        // next one.
        CWnd::ReleaseCapture();
        g_pArtDropTarget = m_old;
    }
    static void Pump()
    {
        // Handling one event can post others, such as paints, so several rounds are run.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // Qt delivers the mouse events of a scroll area to its viewport child, so presses are sent
    // there.
    QWidget* Viewport() const { return m_list.m_hWnd->findChild<QWidget*>("qt_scrollarea_viewport"); }
    CPoint ItemCentre(int n) const
    {
        CRect r;
        m_list.GetItemRect(n, &r);
        return r.CenterPoint();
    }

    QString m_dir;
    CString m_folder;
    // Declared before the list, so that the list is destroyed while its parent window still
    // exists.
    CTestHostWnd m_host{400, 300};
    CArtListBox m_list;
    CRecordingTarget m_target;
    CArtDropTarget* m_old = nullptr;
};

} // namespace

TEST_F(ArtListBoxTest, NewListIsInPaperModeWithoutFrames)
{
    CArtListBox list;
    EXPECT_EQ(list.m_bPaperMode, 1);
    EXPECT_EQ(list.m_bFrameMode, 0);
    EXPECT_TRUE(list.m_strFolder.IsEmpty());
}

TEST_F(ArtListBoxTest, FillsFromTheFolderWithRelativeNames)
{
    // Three of the four files match, and they come in the order daisy, rose, tulip.
    EXPECT_EQ(m_list.FillFromFolder(m_folder, "*f"), 3);
    EXPECT_EQ(m_list.GetCount(), 3);
    CString text;
    m_list.GetText(0, text);
    EXPECT_STREQ(text, ".\\daisy.emf");
    m_list.GetText(2, text);
    EXPECT_STREQ(text, ".\\tulip.wmf");
    EXPECT_STREQ(m_list.GetItemFile(1).GetPath(), m_list.GetItemFile(1).GetPath());
    CString expected = CFilename(m_folder + "\\rose.wmf").GetPath();
    EXPECT_STREQ(m_list.GetItemFile(1).GetPath(), expected);
    // Five items fill the visible list: each is a fifth of its height.
    EXPECT_EQ(m_list.GetItemHeight(0), 50);
    // An empty folder gives an empty list.
    EXPECT_EQ(m_list.FillFromFolder(m_folder + "\\missing", "*f"), 0);
    EXPECT_EQ(m_list.GetCount(), 0);
}

TEST_F(ArtListBoxTest, PaperItemsNameTheirPictureBeforeTheSemicolon)
{
    m_list.SetStyle(TRUE, TRUE);
    m_list.AddString("No Path;0");
    m_list.AddString("c:\\art\\backgrnd\\an2.jpg;1");
    EXPECT_NE(m_list.GetItemFile(0).GetPath().Find("No Path"), -1);
    EXPECT_STREQ(m_list.GetItemFile(1).GetFileName(), "an2.jpg");
}

TEST_F(ArtListBoxTest, DraggingAnotherItemOutDropsItsFile)
{
    m_list.FillFromFolder(m_folder, "*f");
    m_list.SetCurSel(0);
    Pump();
    QWidget* viewport = Viewport();
    ASSERT_NE(viewport, nullptr);
    SendMouse(viewport, QEvent::MouseButtonPress, ItemCentre(2));
    EXPECT_EQ(CWnd::GetCapture(), &m_list);
    Pump();
    // Moving the selection from item 0 to item 2 has to bring enough paints to pass for a drag.
    EXPECT_GT(g_nArtDragCount, 2);
    EXPECT_EQ(m_list.GetCurSel(), 2);
    m_list.OnLButtonUp(0, CPoint(300, 100));
    ASSERT_EQ(m_target.drops.size(), 1u);
    EXPECT_STREQ(m_target.drops[0].file, m_list.GetItemFile(2).GetPath());
    EXPECT_EQ(m_target.focused, 1);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(ArtListBoxTest, PressOnTheSelectedItemOrReleaseInsideDropsNothing)
{
    m_list.FillFromFolder(m_folder, "*f");
    m_list.SetCurSel(1);
    Pump();
    // The press repaints no more than the selected item: no drag.
    g_nArtDragCount = 0;
    m_list.OnLButtonDown(MK_LBUTTON, ItemCentre(1));
    m_list.OnLButtonUp(0, CPoint(300, 100));
    EXPECT_TRUE(m_target.drops.empty());
    // Enough paints, but released inside the list.
    g_nArtDragCount = 0;
    m_list.OnLButtonDown(MK_LBUTTON, ItemCentre(2));
    // Set after the press, so the release point is what decides against the drop.
    g_nArtDragCount = 5;
    m_list.OnLButtonUp(0, ItemCentre(2));
    EXPECT_TRUE(m_target.drops.empty());
    // The view got the focus at both releases, though nothing was dropped.
    EXPECT_EQ(m_target.focused, 2);
}

TEST_F(ArtListBoxTest, PaperModeAppliesTheSelectedStyle)
{
    m_list.SetStyle(TRUE, TRUE);
    m_list.AddString("No Path;0");
    m_list.AddString("No Path;1");
    m_list.SetCurSel(1);
    m_list.OnLButtonDown(MK_LBUTTON, ItemCentre(1));
    g_nArtDragCount = 3;
    m_list.OnLButtonUp(0, CPoint(-50, 10));
    ASSERT_EQ(m_target.drops.size(), 1u);
    // The expected 1 is both the selected row and the number after its semicolon.
    EXPECT_EQ(m_target.drops[0].paper, 1);
}

TEST_F(ArtListBoxTest, SelectedItemShowsCyanMarginsAndFramesInFrameMode)
{
    m_list.SetStyle(TRUE, TRUE);
    m_list.AddString("No Path;0");
    // DrawItem is called by hand on a plain image, so the counter can be followed call by call.
    QImage image(100, 50, QImage::Format_RGB32);
    CDC dc;
    dc.AttachImage(&image);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_LISTBOX;
    dis.itemID = 0;
    dis.itemState = ODS_SELECTED;
    dis.rcItem = CRect(0, 0, 100, 50);
    dis.pDC = &dc;
    g_nArtDragCount = 0;
    m_list.DrawItem(&dis);
    EXPECT_EQ(g_nArtDragCount, 1);
    EXPECT_EQ(PixelAt(image, 1, 25), RGB(0, 255, 255));
    // Box left edge: 5 % of 101 rounded is 5; the frame is black.
    EXPECT_EQ(PixelAt(image, 5, 25), RGB(0, 0, 0));
    dis.itemState = 0;
    m_list.DrawItem(&dis);
    EXPECT_EQ(PixelAt(image, 1, 25), RGB(255, 255, 255));
    // An empty list's focus paint draws nothing.
    dis.itemID = UINT(-1);
    m_list.DrawItem(&dis);
    // Still 2, from the two paints of item 0: a paint with itemID -1 is not counted.
    EXPECT_EQ(g_nArtDragCount, 2);
    dc.DeleteDC();
}
