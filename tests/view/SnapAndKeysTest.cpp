// Guides and snapping in page pixels, and the keys that reach the view:
// arrow nudging, Tab walking, Page Up and Down, the keypad's zoom keys and
// scrolling.

#include "EditTestSupport.h"

#include "CPaperStyle1.h"
#include "CLetterProject.h"
#include "CNewProjectParams.h"
#include "MessageBox.h"

#include <QApplication>
#include <QScrollBar>
#include <string>

namespace {

// Drives a live view through guides, grid snapping and keyboard input, and checks where the
// selection ends up in page pixels. SnapFixture prepares one selected square at zoom 100 with
// helpers that place it exactly and then nudge it through the snapping code; KeysFixture adds
// keyboard focus and raw key events. The tests share the view's snap settings, guides, selection
// and snap remainder, so a test sets the zoom first, then the grid or guides, then the start
// position, and only then moves. Pixel sizes depend on the zoom, so a grid or guide pixel worked
// out earlier does not hold after a zoom change.
class SnapFixture : public EditFixture {
public:
    void SetUp() override
    {
        EditFixture::SetUp();
        m_sq = AddSquare(1.0, 2.0, 0.5, 0.5);
        ZoomTo(100);
        m_view->SelectElement(m_sq, 0);
        m_view->m_nMouseState = CMainView::kMouseSelected;
    }
    // A grid of 30 page pixels at the present zoom.
    void Grid30()
    {
        // Call this after any ZoomTo: the grid is stored in inches, worked out from the pixel size
        // at the zoom of this moment.
        m_view->m_bSnapTo = TRUE;
        const double perPixel = ConvertUnits(kUnitViewPixels, kUnitViewInches, 1.0);
        // The extra half pixel keeps conversion error away from a whole number, so the step comes
        // out as 30 and not 29. The assertion below confirms it.
        m_view->m_ptSnapGrid = CDoublePoint(30.5 * perPixel, 30.5 * perPixel);
        ASSERT_EQ(m_view->GridStep(FALSE), 30);
        // Movement collected by an earlier nudge would otherwise count toward the first step on
        // the new grid.
        m_view->m_ptSnapRemainder = POINT{0, 0};
    }
    CRect Sel() { return m_view->m_selection.GetOffsetBounds(0, 0); }
    // Puts the selection's left-top corner at (x, y) page pixels.
    void PlaceAt(int x, int y)
    {
        // The selection is moved directly, not through NudgeSelection, so that neither grid nor
        // guides can shift the start position. A failed ASSERT here leaves only this helper; the
        // calling test runs on.
        const CRect r = Sel();
        m_view->m_selection.MoveBy(POINT{x - r.left, y - r.top}, FALSE);
        ASSERT_EQ(Sel().TopLeft(), CPoint(x, y));
        m_view->m_ptSnapRemainder = POINT{0, 0};
    }
    void Nudge(int dx, int dy) { m_view->NudgeSelection(POINT{dx, dy}, FALSE); }

    CSquare* m_sq = nullptr;
};

TEST_F(SnapFixture, TheGridCollectsSmallMovesAndSnapsMovesOffItTowardTheirWay)
{
    // On the grid, small moves add up: 10 and 20 are below the step of 30 and leave the square at
    // 60, and the third 10 makes 30 and takes it to 90. A move of 70 holds two whole steps, 60 to
    // 120. Off the grid at 67, a single pixel is enough to reach the next line in the direction of
    // the move, 90 or 60.
    struct Case {
        const char* name;
        int startX;
        std::vector<int> moves;
        std::vector<int> expectedX; // after each move
    } cases[] = {
        {"three moves of 10 on the grid", 60, {10, 10, 10}, {60, 60, 90}},
        {"one move of 70 on the grid", 60, {70}, {120}},
        {"7 off, right by 1", 67, {1}, {90}},
        {"7 off, left by 1", 67, {-1}, {60}},
    };
    Grid30();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceAt(c.startX, 60);
        for (size_t i = 0; i < c.moves.size(); ++i) {
            Nudge(c.moves[i], 0);
            EXPECT_EQ(Sel().left, c.expectedX[i]) << "after move " << i;
            EXPECT_EQ(Sel().top, 60) << "nothing moved down";
        }
    }
    // Left of the page the grid lies the same way: at -7 a move left goes
    // to -30, a move right to 0 (within the device rounding of negative
    // pixels).
    for (int move : {-1, 1}) {
        SCOPED_TRACE(move);
        const CRect r = Sel();
        // PlaceAt would demand an exact landing, which device rounding may spoil left of the page.
        // The start is therefore only required to lie between the grid lines -30 and 0.
        m_view->m_selection.MoveBy(POINT{-7 - r.left, 0}, FALSE);
        m_view->m_ptSnapRemainder = POINT{0, 0};
        const int start = Sel().left;
        ASSERT_LT(start, 0);
        ASSERT_GT(start, -30);
        Nudge(move, 0);
        if (move < 0)
            EXPECT_NEAR(Sel().left, -30, 2);
        else
            EXPECT_NEAR(Sel().left, 0, 2);
    }
}

TEST_F(SnapFixture, SnappingOneCoordinateFloorsOnTheGridAndTakesOnlyItsOwnGuides)
{
    Grid30();
    // The result is the grid line at or below the value, also for negatives: -7 gives -30, where
    // plain integer division would give 0. A value already on a line, such as -30, stays.
    EXPECT_EQ(m_view->SnapCoordinate(37, FALSE), 30);
    EXPECT_EQ(m_view->SnapCoordinate(-7, FALSE), -30);
    EXPECT_EQ(m_view->SnapCoordinate(-30, TRUE), -30);
    // With the grid off, only the guide can move a coordinate. The second argument picks the axis:
    // TRUE is a y and meets horizontal guides, FALSE is an x.
    m_view->m_bSnapTo = FALSE;
    m_view->m_guides.AddGuide(TRUE, 2.0); // horizontal: a y
    const int g = Px(2.0);
    EXPECT_EQ(m_view->SnapCoordinate(g + 3, TRUE), g);
    EXPECT_EQ(m_view->SnapCoordinate(g + 3, FALSE), g + 3) << "an x is never snapped to a horizontal guide";
    // A grid step under one pixel does not snap.
    m_view->m_bSnapTo = TRUE;
    // A thousandth of an inch is less than a pixel here, so the step becomes 0. That must mean no
    // grid at all, since a step of 0 cannot be divided by; moves then pass through pixel by pixel.
    m_view->m_ptSnapGrid = CDoublePoint(0.001, 0.001);
    EXPECT_EQ(m_view->GridStep(FALSE), 0);
    EXPECT_EQ(m_view->SnapCoordinate(g + 40, FALSE), g + 40);
    const CRect before = Sel();
    Nudge(3, 2);
    EXPECT_NEAR(Sel().left, before.left + 3, 1);
    EXPECT_NEAR(Sel().top, before.top + 2, 1);
}

TEST_F(SnapFixture, AGuideTakesAnApproachingEdgeOntoItAndLetsItGo)
{
    // Placed in the middle of pixel 200, so that small rounding in the stored guide cannot tip the
    // truncated position to a neighbouring pixel.
    m_view->m_guides.AddGuide(FALSE, ConvertUnits(kUnitViewPixels, kUnitViewInches, 200.5));
    int g = 0;
    // An approach is caught before it reaches the guide: from -5 a move of 2 gives -3, which is
    // drawn onto 0. Leaving must not be caught, though 1 pixel away is well within reach;
    // otherwise a square could never be nudged off a guide.
    struct Case {
        const char* name;
        int startX;
        int move;
        int expectedX;
    } cases[] = {
        // Positions relative to the guide.
        {"from the left", -5, 2, 0},
        {"from the right", 5, -2, 0},
        {"leaving to the right", 0, 1, 1},
        {"leaving to the left", 0, -1, -1},
        {"moving away is free", 3, 1, 4},
    };
    for (int zoom : {100, 150}) {
        ZoomTo(zoom);
        // The guide stays put in inches, so its pixel is worked out anew at each zoom, truncated
        // like the positions it is compared with.
        g = int(ConvertUnits(kUnitViewInches, kUnitViewPixels, m_view->m_guides.GetGuide(FALSE, 0)));
        m_view->SelectElement(m_sq, 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(zoom));
            PlaceAt(g + c.startX, 100);
            Nudge(c.move, 0);
            EXPECT_EQ(Sel().left, g + c.expectedX);
        }
    }
    // The right edge is attracted too, and a guide wins over the grid.
    Grid30();
    const int w = Sel().Width();
    // The right edge starts 4 pixels short of the guide and the move leaves it 1 short, so the
    // guide has to supply the last pixel. The top is put at 90, a multiple of 30, to keep it on
    // the grid.
    PlaceAt(g - w - 4, 90);
    Nudge(3, 0);
    EXPECT_EQ(Sel().right, g);
}

TEST_F(SnapFixture, HitTestingPrefersHorizontalGuidesAndTheSettingSetsTheReach)
{
    m_view->m_guides.AddGuide(TRUE, 1.0);
    m_view->m_guides.AddGuide(FALSE, 1.0);
    int index = -1;
    // This point lies on both guides, and the result 1 names the horizontal one. A vertical hit
    // gives 2 and no hit gives 0.
    POINT both{Px(1.0), Px(1.0)};
    EXPECT_EQ(m_view->HitTestGuide(&both, &index, FALSE), 1);
    POINT vertOnly{Px(1.0), Px(3.0)};
    EXPECT_EQ(m_view->HitTestGuide(&vertOnly, &index, FALSE), 2);
    POINT near{Px(1.0) + Px(0.1), Px(3.0)};
    EXPECT_EQ(m_view->HitTestGuide(&near, &index, FALSE), 2);
    // The point lies a tenth of an inch from the guide, beyond the 0.05 set here. The setting
    // counts in hundred-thousandths of an inch, unlike the stored guides, which count in
    // ten-thousandths. The TRUE in the next call goes with the setting; the calls with FALSE do
    // not rely on it.
    WriteProfileInt("Preference", "GuideSnap", 5000); // 0.05 inch
    EXPECT_EQ(m_view->HitTestGuide(&near, &index, TRUE), 0);
    // Hidden guides cannot be hit, not even by a point exactly on them.
    m_view->m_guides.m_bVisible = 0;
    EXPECT_EQ(m_view->HitTestGuide(&both, &index, FALSE), 0);
}

TEST_F(SnapFixture, MarginGuidesLieAQuarterInchInsideTheLetterPage)
{
    // The checks below read guides by index, so the list must start empty.
    m_view->m_guides.RemoveAll();
    CNewProjectParams params;
    auto* letter = new CLetterProject;
    m_view->ReplaceProject(letter);
    letter->InitNewProject(&params);
    m_view->OnZoomFitTo();
    EXPECT_TRUE(UpdateEnabled(32867));
    EXPECT_FALSE(UpdateEnabled(32869));
    m_view->OnAddMarginGuides();
    // Guides are kept in ten-thousandths of an inch: 0.25 is 2500, the right margin 8.5 - 0.25 =
    // 8.25 is 82500, and the bottom one 11 - 0.25 = 10.75 is 107500.
    EXPECT_EQ(m_view->m_guides.m_arVertical[0], 2500u);
    EXPECT_EQ(m_view->m_guides.m_arVertical[1], 82500u);
    EXPECT_EQ(m_view->m_guides.m_arHorizontal[0], 2500u);
    EXPECT_EQ(m_view->m_guides.m_arHorizontal[1], 107500u);
    EXPECT_FALSE(UpdateEnabled(32867)) << "once until all are removed";
    EXPECT_TRUE(UpdateEnabled(32869));
    m_view->OnRemoveAllGuides();
    EXPECT_TRUE(UpdateEnabled(32867));
}

// --- keys ---------------------------------------------------------------------------------

class KeysFixture : public SnapFixture {
public:
    void SetUp() override
    {
        SnapFixture::SetUp();
        // The view has the keyboard after a click on empty paper.
        CRect client;
        m_view->GetClientRect(&client);
        Click(client.CenterPoint());
        // The click was needed for the focus but lands on empty paper, so the square is selected
        // again and the mouse state put back as the base fixture left it.
        m_view->SelectElement(m_sq, 0);
        m_view->m_nMouseState = CMainView::kMouseSelected;
    }
    void SendKey(QEvent::Type type, Qt::Key key, bool autoRepeat, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Sends a single press or release with a chosen auto-repeat flag, so a test can hold a key
        // down across several events. sendEvent delivers before it returns and does not take
        // ownership, so the event may live on the stack.
        QKeyEvent event(type, key, m, QString(), autoRepeat);
        QApplication::sendEvent(W(), &event);
    }
};

TEST_F(KeysFixture, ArrowKeysMoveByAPixelOrAGridStepTimesTheRepeatCount)
{
    ASSERT_EQ(CWnd::GetFocus(), static_cast<CWnd*>(m_view));
    PlaceAt(60, 60);
    Key(Qt::Key_Right);
    EXPECT_EQ(Sel().TopLeft(), CPoint(61, 60));
    Key(Qt::Key_Down);
    EXPECT_EQ(Sel().TopLeft(), CPoint(61, 61));
    EXPECT_EQ(m_view->m_undo.m_strLabel, CString("Move"));
    EXPECT_TRUE(m_view->IsModified());
    // A repeat count of 3 moves three pixels in one message, 61 to 58. The key-up ends the held
    // move before the next steps.
    m_view->OnKeyDown(VK_LEFT, 3, 0);
    m_view->OnKeyUp(VK_LEFT, 1, 0);
    EXPECT_EQ(Sel().TopLeft(), CPoint(58, 61));
    Grid30();
    PlaceAt(60, 60);
    // With the grid on, one press is a whole step, 60 to 90. A nudge of a single pixel from a grid
    // line would only be collected and show no move.
    Key(Qt::Key_Right);
    EXPECT_EQ(Sel().TopLeft(), CPoint(90, 60));
    Key(Qt::Key_Up);
    EXPECT_EQ(Sel().TopLeft(), CPoint(90, 30));
}

TEST_F(KeysFixture, AHeldKeyRepeatsItsMoveAndRendersThePageOnceWhenReleased)
{
    PlaceAt(60, 60);
    const CPoint o = m_view->GetPageOriginPixels();
    (void)o;
    // A deep copy, so that drawing into the page bitmap later cannot change the image compared
    // against.
    const QImage start = m_view->m_pPageBitmap->Image().copy();
    for (int i = 0; i < 3; ++i)
        SendKey(QEvent::KeyPress, Qt::Key_Right, i > 0);
    // A release marked as auto-repeat must not end the move. Three presses before it and one after
    // make four pixels, 60 to 64, while the page image stays as it was and m_rcDragStart stays
    // filled until the real release.
    SendKey(QEvent::KeyRelease, Qt::Key_Right, true); // the window system's repeat
    SendKey(QEvent::KeyPress, Qt::Key_Right, true);
    EXPECT_EQ(Sel().left, 64);
    EXPECT_EQ(m_view->m_pPageBitmap->Image(), start) << "the page is rendered when the key comes up";
    EXPECT_FALSE(m_view->m_rcDragStart.IsRectEmpty());
    SendKey(QEvent::KeyRelease, Qt::Key_Right, false);
    EXPECT_TRUE(m_view->m_rcDragStart.IsRectEmpty());
    EXPECT_NE(m_view->m_pPageBitmap->Image(), start);
}

TEST_F(KeysFixture, TabWalksThePageBothWaysAndWraps)
{
    CSquare* b = AddSquare(2.0, 2.0, 0.5, 0.5);
    CSquare* c = AddSquare(2.8, 2.0, 0.5, 0.5);
    Rerender();
    // With nothing selected, the first Tab starts at the first square; the fourth Tab wraps from
    // the last back to it.
    m_view->DeselectAll();
    const std::vector<CPageElement*> forward = {m_sq, b, c, m_sq};
    for (CPageElement* expected : forward) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(Selected(), std::vector<CPageElement*>{expected});
        EXPECT_EQ(m_view->m_nMouseState, 3);
    }
    // Going back from the first square wraps to the last. Shift+Tab can arrive as Key_Tab with
    // Shift or as Key_Backtab, and both must step backward.
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), std::vector<CPageElement*>{c});
    Key(Qt::Key_Backtab, Qt::ShiftModifier); // as X11 reports Shift+Tab
    EXPECT_EQ(Selected(), std::vector<CPageElement*>{b});
    EXPECT_FALSE(m_view->m_bShiftHeld);

    CPaperStyle1 style = Page()->GetEffectivePaperStyle();
    style.m_bEditable = FALSE;
    Page()->SetPaperStyle(&style);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Selected(), std::vector<CPageElement*>{b}) << "nothing happens on a page that is not editable";
}

TEST_F(KeysFixture, EscapeEnterDeleteAndTheKeypadZoomKeys)
{
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Selected().empty());
    const size_t count = PageElements().size();
    Key(Qt::Key_Delete);
    EXPECT_EQ(PageElements().size(), count) << "nothing selected: nothing deleted";
    m_view->SelectElement(m_sq, 0);
    Key(Qt::Key_Delete);
    EXPECT_EQ(PageElements().size(), count - 1);
    EXPECT_EQ(m_view->m_undo.m_strLabel, CString("Delete"));
    // The starting mode must not be the largest zoom, or plus would have nowhere to go. Plus and
    // then minus have to return to exactly this mode.
    const int mode = m_view->m_nZoomMode;
    Key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(m_view->m_nZoomMode, m_view->GetZoomModeUp() == mode ? mode : m_view->m_nZoomMode);
    EXPECT_NE(m_view->m_nZoomMode, mode);
    Key(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(m_view->m_nZoomMode, mode);
}

TEST_F(KeysFixture, PageDownAndUpWrapRoundTheCardAndBeepOnAOnePageProject)
{
    CProject* project = m_view->GetProject();
    const int count = project->GetPageCount();
    ASSERT_GE(count, 2);
    const int first = project->GetCurrentPageIndex();
    Key(Qt::Key_PageUp);
    // Adding count before the remainder keeps the value from going negative: with 4 pages, page 0
    // goes to (0 + 3) % 4 = 3.
    EXPECT_EQ(project->GetCurrentPageIndex(), (first + count - 1) % count);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(project->GetCurrentPageIndex(), first);
    for (int i = 0; i < count; ++i)
        Key(Qt::Key_PageDown);
    EXPECT_EQ(project->GetCurrentPageIndex(), first) << "round to where it started";

    CNewProjectParams params;
    auto* letter = new CLetterProject;
    m_view->ReplaceProject(letter);
    letter->InitNewProject(&params);
    m_view->OnZoomFitTo();
    AfxResetMessageBoxLog();
    // Counted after the reset, so the check for one more beep holds whatever the log contained
    // before.
    const size_t beeps = AfxGetMessageBeepLog().size();
    Key(Qt::Key_PageDown);
    EXPECT_EQ(AfxGetMessageBeepLog().size(), beeps + 1);
}

TEST_F(KeysFixture, ScrollingDeselects)
{
    // The larger zoom gives the page room to scroll down, which the position check below needs.
    ZoomTo(150);
    m_view->SelectElement(m_sq, 0);
    // A click on the vertical scroll bar's lower end, as a user scrolls.
    QScrollBar* bar = nullptr;
    for (QScrollBar* b : W()->findChildren<QScrollBar*>())
        if (b->orientation() == Qt::Vertical && b->isVisible())
            bar = b;
    ASSERT_NE(bar, nullptr);
    const CPoint before = m_view->GetScrollPosition();
    // Four pixels above the bottom edge is meant to fall on the bar's lower end, where a click
    // scrolls down.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 4));
    EXPECT_GT(m_view->GetScrollPosition().y, before.y);
    EXPECT_TRUE(Selected().empty());
    m_view->SelectElement(m_sq, 0);
    m_view->OnVScroll(SB_LINEDOWN, 0, nullptr);
    EXPECT_TRUE(Selected().empty());
    m_view->SelectElement(m_sq, 0);
    // SB_LINEDOWN has the same value as SB_LINERIGHT, so this is one line to the right.
    m_view->OnHScroll(SB_LINEDOWN, 0, nullptr);
    EXPECT_TRUE(Selected().empty());
}

} // namespace
