// The mouse tools driven by real mouse events: one table of gestures, each
// run at 100 % and at 150 % scrolled to the middle, with the state it ends
// in, the undo record it makes and whether it marks the card modified; an
// Undo after each recorded gesture gives back the project's bytes.

#include "EditTestSupport.h"

#include "CCmdUI.h"
#include "CUiSeam.h"
#include "CCursorTable.h"
#include "CShading.h"
#include "MessageBox.h"

#include <QApplication>
#include <QDir>

#include <functional>
#include <string>

namespace {

// Top left corner of the box in inches. The box reaches from 1.0 to 3.2 across and from 1.85 to
// 3.65 down.
constexpr double kX0 = 1.0;
constexpr double kY0 = 1.85;

// Holds pointers to the elements of the latest Populate. NewCard deletes those elements, so
// Populate has to follow it before a gesture uses them.
class MouseFixture : public EditFixture {
public:
    // A text, a square, a group of one square, a hidden square and a square
    // that crosses the band's right edge.
    // Laid out in a box of 2.2 by 1.8 inches around the page's middle, so
    // that all of it is in sight at 150 % too.
    void Populate()
    {
        // The order of adding counts: the rubber band rows expect the text before the group in the
        // selection.
        m_a = AddText(kX0 + 0.1, kY0 + 0.1, 0.8, 0.4);
        m_b = AddSquare(kX0 + 1.5, kY0 + 0.1, 0.4, 0.4);
        m_g = new CGroup;
        // In box inches the group reaches from 0.1 to 0.7 across and from 1.0 to 1.6 down, wholly
        // inside a band of 1.2 by 1.7. The square m_b starts at 1.5 and stays outside it.
        m_g->SetFrameRect(CDoubleRect(0, 0, 0.6, 0.6));
        m_g->SetPosition(CDoublePoint(kX0 + 0.1, kY0 + 1.0));
        auto* member = new CSquare;
        member->SetFrameRect(CDoubleRect(0, 0, 0.4, 0.4));
        m_g->AddElement(member);
        Page()->AddElement(m_g);
        // Lies wholly inside the band as well, from 0.6 to 0.8 both ways, so that being hidden is
        // the one reason for it to be left out.
        m_hidden = AddSquare(kX0 + 0.6, kY0 + 0.6, 0.2, 0.2);
        m_hidden->Hide();
        // Reaches from 0.9 to 1.4 across while the band ends at 1.2: touching the band must not be
        // enough to be selected.
        m_cross = AddSquare(kX0 + 0.9, kY0 + 0.7, 0.5, 0.2);
    }
    // A point of the box, in client pixels.
    CPoint BoxPt(double x, double y) { return PagePt(kX0 + x, kY0 + y); }
    CPoint PagePt(double x, double y) { return ToClient(CPoint(Px(x), Px(y))); }

    CText* m_a = nullptr;
    CSquare* m_b = nullptr;
    CGroup* m_g = nullptr;
    CSquare* m_hidden = nullptr;
    CSquare* m_cross = nullptr;
    // Filled by the gesture loop just before a row acts; other tests don't set it.
    CRect m_rcBefore;
    // Filled inside the vertex row, after its click and before its drag.
    CDoublePoint m_vertexBefore;
};

// One row of the table. The functions get the fixture as an argument and read its pointers when
// they run, because the table is built before the elements exist and they are made anew for each
// row.
struct Gesture {
    const char* name;
    std::function<void(MouseFixture&)> act;
    // Compared with the view's m_nMouseState after the gesture: 3 once elements are selected, 0
    // when a band has caught nothing or a tool has ended.
    int endState;
    const char* label; // nullptr: no undo record
    bool modified;
    // Runs before the Undo, so it sees what the gesture left. It may be nullptr.
    std::function<void(MouseFixture&)> check;
};

// A row with a label is undone and compared byte for byte. A row without one must leave the undo
// record empty, even when it marks the card modified, as placing an element does.
TEST_F(MouseFixture, GesturesEndInTheirStateAndOneUndoGivesBackTheBytes)
{
    const std::vector<Gesture> table = {
        {"click selects", [](MouseFixture& f) { f.Click(f.CentreOf(f.m_a)); }, 3, nullptr, false,
         [](MouseFixture& f) { EXPECT_EQ(f.Selected(), (std::vector<CPageElement*>{f.m_a})); }},
        {"shift-click adds",
         [](MouseFixture& f) {
             f.Click(f.CentreOf(f.m_a));
             f.Click(f.CentreOf(f.m_b), Qt::ShiftModifier);
         },
         3, nullptr, false,
         [](MouseFixture& f) { EXPECT_EQ(f.Selected(), (std::vector<CPageElement*>{f.m_a, f.m_b})); }},
        {"click elsewhere replaces",
         [](MouseFixture& f) {
             f.Click(f.CentreOf(f.m_a));
             f.Click(f.CentreOf(f.m_b));
         },
         3, nullptr, false, [](MouseFixture& f) { EXPECT_EQ(f.Selected(), (std::vector<CPageElement*>{f.m_b})); }},
        {"press on a selected element records a move",
         [](MouseFixture& f) {
             // The first click selects and the second presses on what is already selected. That
             // press alone makes the record and marks the card, though nothing moves.
             f.Click(f.CentreOf(f.m_b));
             f.Click(f.CentreOf(f.m_b));
         },
         3, "Move", true, nullptr},
        {"rubber band",
         [](MouseFixture& f) { f.Drag(f.BoxPt(0.0, 0.0), f.BoxPt(1.2, 1.7)); }, 3, nullptr, false,
         [](MouseFixture& f) { EXPECT_EQ(f.Selected(), (std::vector<CPageElement*>{f.m_a, f.m_g})); }},
        {"rubber band drawn backwards",
         [](MouseFixture& f) { f.Drag(f.BoxPt(1.2, 1.7), f.BoxPt(0.0, 0.0)); }, 3, nullptr, false,
         [](MouseFixture& f) { EXPECT_EQ(f.Selected(), (std::vector<CPageElement*>{f.m_a, f.m_g})); }},
        {"rubber band over nothing", [](MouseFixture& f) { f.Drag(f.BoxPt(1.5, 1.2), f.BoxPt(1.9, 1.6)); }, 0,
         nullptr, false, [](MouseFixture& f) { EXPECT_TRUE(f.Selected().empty()); }},
        {"move",
         [](MouseFixture& f) {
             const CPoint c = f.CentreOf(f.m_b);
             // Six steps, the first to (30 / 6, 20 / 6), which is (5, 3) in whole pixels.
             f.Drag(c, CPoint(c.x + 30, c.y + 20));
         },
         3, "Move", true,
         [](MouseFixture& f) {
             // The first move after the press only starts the drag: the
             // element follows from there, (5, 3) in, by (25, 17).
             const CRect r = Bounds(f.m_b);
             EXPECT_EQ(r.left, f.m_rcBefore.left + 25);
             EXPECT_EQ(r.top, f.m_rcBefore.top + 17);
         }},
        {"rotate",
         [](MouseFixture& f) {
             // Selected first, as the handles belong to a single selected element.
             f.Click(f.CentreOf(f.m_a));
             const CPoint h = f.HandleOf(f.m_a, 9);
             f.Drag(h, CPoint(h.x + 40, h.y + 40));
         },
         3, "Rotate", true, [](MouseFixture& f) { EXPECT_NE(f.m_a->GetAngle(), 0.0); }},
        {"no rotation on a raster picture",
         [](MouseFixture& f) {
             // Set before the click, so the handle is refused from the start. HandleOf still gives
             // the place where it would be; the drag from there finds zone 0 and must not turn the
             // text.
             f.m_a->SetFlags(ELEMENT_FLAG_RASTER);
             f.Click(f.CentreOf(f.m_a));
             const CPoint h = f.HandleOf(f.m_a, 9);
             f.Move(h);
             EXPECT_EQ(f.m_view->m_nHitZone, 0);
             f.Drag(h, CPoint(h.x + 40, h.y + 40));
         },
         0, nullptr, false, [](MouseFixture& f) { EXPECT_EQ(f.m_a->GetAngle(), 0.0); }},
        {"vertex",
         [](MouseFixture& f) {
             f.Click(f.CentreOf(f.m_b));
             f.m_vertexBefore = f.m_b->GetVertices().GetPoint(2);
             // The vertex is taken from the device frame, which follows the zoom, while the check
             // compares the element's own vertices.
             const CPoint v = f.ToClient(f.m_b->GetLastDeviceFrame().GetPoint(2).ToPoint());
             f.Drag(v, CPoint(v.x + 12, v.y + 9));
         },
         3, "PointEdit", true,
         [](MouseFixture& f) { EXPECT_NE(f.m_b->GetVertices().GetPoint(2), f.m_vertexBefore); }},
        {"rectangle tool places the waiting element",
         [](MouseFixture& f) {
             // Sets up by hand what choosing the tool would leave behind: an element waiting and
             // the state that goes with it. The release hands the element to the page and clears
             // the pointer.
             f.m_view->m_pPendingInsert = new CSquare;
             f.m_view->m_nMouseState = CMainView::kMouseInsertWaiting;
             f.Drag(f.BoxPt(1.5, 1.2), f.BoxPt(1.9, 1.6));
         },
         3, nullptr, true,
         [](MouseFixture& f) {
             EXPECT_EQ(f.m_view->m_pPendingInsert, nullptr);
             ASSERT_EQ(f.Selected().size(), 1u);
             // A placed element goes to the end of the page's list and becomes the selection.
             EXPECT_EQ(f.Selected()[0], f.PageElements().back());
             EXPECT_NEAR(Bounds(f.Selected()[0]).left, Px(kX0 + 1.5), 2);
         }},
        {"a release in state 8 with nothing waiting ends the tool",
         [](MouseFixture& f) {
             // The same state with no element to place: the page must keep the five elements from
             // Populate.
             f.m_view->m_nMouseState = CMainView::kMouseInsertWaiting;
             f.Drag(f.BoxPt(1.5, 1.2), f.BoxPt(1.9, 1.6));
         },
         0, nullptr, false, [](MouseFixture& f) { EXPECT_EQ(int(f.PageElements().size()), 5); }},
    };
    for (int zoom : {100, 150}) {
        for (const Gesture& g : table) {
            SCOPED_TRACE(std::string(g.name) + " at " + std::to_string(zoom) + " %");
            // A fresh card for each row, since rows leave changes behind, such as the raster flag
            // or a placed square.
            NewCard();
            Populate();
            ZoomTo(zoom);
            // Setting up may itself leave a record or mark the card, so both are cleared to
            // measure the gesture alone.
            m_view->DiscardUndo();
            m_view->ClearModified();
            // Taken after all setting up, so that a difference later can come from the gesture
            // only.
            const Bytes before = ProjectBytes();
            m_rcBefore = Bounds(m_b);
            g.act(*this);
            EXPECT_EQ(m_view->m_nMouseState, g.endState);
            EXPECT_EQ(bool(m_view->IsModified()), g.modified);
            if (g.check)
                g.check(*this);
            if (g.label == nullptr) {
                EXPECT_EQ(m_view->m_undo.CountElements(), 0);
                continue;
            }
            EXPECT_EQ(m_view->m_undo.m_strLabel, CString(g.label));
            m_view->OnEditUndo();
            // The first bytes were taken after a redraw, at the end of ZoomTo, so the second ones
            // are too.
            Rerender();
            EXPECT_EQ(ProjectBytes(), before);
            EXPECT_EQ(m_view->m_undo.CountElements(), 0) << "one level only";
        }
    }
}

// Uses the text because its point size has to come back along with its frame. The pointer is used
// again after the Undo, which must therefore restore the element in place.
TEST_F(MouseFixture, EveryResizeHandleResizesAndUndoGivesBackTheBytesAndThePointSize)
{
    for (int zoom : {100, 150}) {
        for (int handle = 1; handle <= 8; ++handle) {
            SCOPED_TRACE("handle " + std::to_string(handle) + " at " + std::to_string(zoom) + " %");
            NewCard();
            Populate();
            ZoomTo(zoom);
            m_view->ClearModified();
            const Bytes before = ProjectBytes();
            const int pointSize = m_a->GetPointSize();
            const CRect start = Bounds(m_a);
            Click(CentreOf(m_a));
            const CPoint h = HandleOf(m_a, handle);
            Move(h);
            EXPECT_EQ(m_view->m_nHitZone, handle);
            // Moves along both axes, so that a handle which sizes one axis only, such as 2 or 4,
            // still changes the bounds.
            Drag(h, CPoint(h.x + 15, h.y + 12));
            EXPECT_EQ(m_view->m_nMouseState, 3);
            EXPECT_EQ(m_view->m_undo.m_strLabel, CString("Resize"));
            EXPECT_TRUE(m_view->IsModified());
            EXPECT_NE(Bounds(m_a), start);
            m_view->OnEditUndo();
            EXPECT_EQ(m_a->GetPointSize(), pointSize);
            Rerender();
            EXPECT_EQ(ProjectBytes(), before);
        }
    }
}

// Tries it twice: by hovering, which must find no handle, and with the resize state forced on the
// view.
TEST_F(MouseFixture, HandleDragsWithTwoElementsSelectedDoNothing)
{
    Populate();
    ZoomTo(100);
    Click(CentreOf(m_a));
    // Worked out while the text alone is selected, so that the later move goes to a place where a
    // handle did show.
    const CPoint h = HandleOf(m_a, 5);
    Click(CentreOf(m_b), Qt::ShiftModifier);
    const CRect a = Bounds(m_a);
    Move(h);
    EXPECT_EQ(m_view->m_nHitZone, 0) << "no handles for several elements";
    m_view->m_nHitZone = 5; // even a resize state left over moves nothing
    m_view->m_nMouseState = CMainView::kMouseResizing;
    Move(CPoint(h.x + 20, h.y + 20));
    EXPECT_EQ(Bounds(m_a), a);
    // Ends the forced resize, so that it isn't still under way at TearDown.
    Release(CPoint(h.x + 20, h.y + 20));
}

TEST_F(MouseFixture, TheCursorFollowsTheZoneUnderTheMouse)
{
    BuildCursorTable(); // as the start-up does
    Populate();
    ZoomTo(100);
    Click(CentreOf(m_a));
    const struct {
        int handle;
        // A pointer, so the cursor number is read at the comparison. Handles four apart lie
        // opposite each other and share a cursor, as 1 and 5 do.
        UINT* cursor;
    } cases[] = {{1, &g_curSizeNWSE}, {5, &g_curSizeNWSE}, {2, &g_curSizeNS}, {6, &g_curSizeNS},
                 {3, &g_curSizeNESW}, {7, &g_curSizeNESW}, {4, &g_curSizeWE}, {8, &g_curSizeWE},
                 {9, &g_curRotate}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handle);
        // The cursor is asked for before each move is handled, so it shows
        // the zone from the move before: the mouse arrives in two steps.
        const CPoint at = HandleOf(m_a, c.handle);
        Move(CPoint(at.x + 1, at.y));
        Move(at);
        EXPECT_EQ(AfxGetCurrentCursorId(), *c.cursor);
    }
    // The cursor is the view's own: over the program's other windows the
    // mouse shows theirs.
    const CPoint side = HandleOf(m_a, 4);
    Move(CPoint(side.x, side.y + 1));
    Move(side);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The point may lie on a child widget or on the view's widget itself; childAt gives null for
    // the latter.
    QWidget* under = W()->childAt(QPoint(side.x, side.y));
    EXPECT_EQ((under ? under : W())->cursor().shape(), Qt::SizeHorCursor);
    // At 3.55 inches down the page, below the group, whose lower edge is at 3.45, so the guide is
    // what the mouse finds there.
    m_view->m_guides.AddGuide(TRUE, kY0 + 1.7);
    Move(BoxPt(2.0, 1.7));
    EXPECT_EQ(m_view->m_nHitZone, CMainView::kZoneHorzGuide);
    // A hundredth of an inch further is still on the guide, and this second move brings up the
    // cursor for the zone found by the first.
    Move(BoxPt(2.0, 1.71));
    EXPECT_EQ(AfxGetCurrentCursorId(), g_curGuideHorz);
    // A waiting tool decides the cursor, whatever zone lies under the mouse.
    m_view->m_nMouseState = CMainView::kMouseInsertWaiting;
    Move(BoxPt(2.0, 1.5));
    EXPECT_EQ(AfxGetCurrentCursorId(), g_curPlace);
    // Put back by hand, as no press or release ends the state here.
    m_view->m_nMouseState = 0;
}

// Follows one horizontal guide from the press, which takes it off the list, to the release, which
// puts it back or drops it. The bottom edge itself still counts as on the page.
TEST_F(MouseFixture, AGuideIsMovedKeptOnTheBottomEdgeAndDroppedAboveThePage)
{
    const CDoubleRect paper = Page()->GetPageRect();
    struct Case {
        const char* name;
        double to;   // inches from the top
        bool kept;
    } cases[] = {{"inside", 2.0, true}, {"above the page", -0.5, false}, {"on the bottom edge", paper.bottom, true}};
    for (int zoom : {100, 150}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(zoom) + " %");
            NewCard();
            ZoomTo(zoom);
            // Leaves exactly one guide, so that the counts and index 0 below can mean no other.
            m_view->m_guides.RemoveAll();
            m_view->m_guides.AddGuide(TRUE, 3.0);
            const CPoint from = PagePt(1.0, 3.0);
            CPoint to = ToClient(CPoint(Px(1.0), Px(c.to)));
            Move(from);
            Press(from);
            EXPECT_EQ(m_view->m_nMouseState, CMainView::kMouseGuide);
            EXPECT_EQ(m_view->m_guides.GetCount(TRUE), 0) << "taken out while dragged";
            // A stop halfway, so the drag is under way before the mouse reaches its goal.
            Move(CPoint(from.x, (from.y + to.y) / 2));
            Move(to);
            Release(to);
            EXPECT_EQ(m_view->m_nMouseState, 0);
            EXPECT_EQ(m_view->m_guides.m_nDragPos, -1);
            // Stops here on a wrong count, because reading guide 0 needs one in the list.
            ASSERT_EQ(m_view->m_guides.GetCount(TRUE), c.kept ? 1 : 0);
            if (c.kept)
                EXPECT_NEAR(m_view->m_guides.GetGuide(TRUE, 0), c.to, 0.02);
        }
    }
}

// A stand-in for a ruler: its press starts a horizontal guide, as the
// rulers' presses do; the window system's grab stays with it.
class GuideSource : public CWnd {
public:
    void OnLButtonDown(UINT, CPoint) override { g_pMainView->BeginGuideDrag(TRUE); }
};

// The press goes to another window and the moves and the release to the view, which has to take
// over the drag and give up the capture at its end.
TEST_F(MouseFixture, AGuideDraggedOutOfARulerFollowsTheMouseIntoTheView)
{
    ZoomTo(100);
    m_view->m_guides.RemoveAll();
    GuideSource ruler;
    ASSERT_TRUE(ruler.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 400, 420, 420), m_parent, 2));
    // In the ruler's own coordinates, not the view's.
    QTest::mousePress(ruler.m_hWnd, Qt::LeftButton, {}, QPoint(50, 5));
    const CPoint target = PagePt(1.0, 1.5);
    // Arrives from 20 pixels below, so that the drag position must follow a second move and not
    // just take the first.
    QTest::mouseMove(W(), QPoint(target.x, target.y + 20));
    QTest::mouseMove(W(), QPoint(target.x, target.y));
    // The drag position is kept in page pixels, without the page origin or the scroll position.
    EXPECT_EQ(m_view->m_guides.m_nDragPos, Px(1.5));
    QTest::mouseRelease(W(), Qt::LeftButton, {}, QPoint(target.x, target.y));
    ASSERT_EQ(m_view->m_guides.GetCount(TRUE), 1);
    EXPECT_NEAR(m_view->m_guides.GetGuide(TRUE, 0), 1.5, 0.02);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    ruler.DestroyWindow();
}

// The second round, with zoom 0, runs at Fit To on the same page. The first has moved the square,
// so its centre is asked for again.
TEST_F(MouseFixture, AMoveDraggedPastTheWindowScrollsFifteenPixelsPerMessageExceptAtFitTo)
{
    Populate();
    for (int zoom : {150, 0}) {
        SCOPED_TRACE(zoom);
        ZoomTo(zoom);
        const CPoint c = CentreOf(m_b);
        Click(c);
        Move(c);
        Press(c);
        // A small move inside the window starts the drag, so that the moves past the edge belong
        // to one already under way.
        Move(CPoint(c.x + 3, c.y));
        CRect client;
        m_view->GetClientRect(&client);
        const CPoint before = m_view->GetScrollPosition();
        Move(CPoint(client.right + 40, c.y));
        const CPoint once = m_view->GetScrollPosition();
        // One pixel further out, so it is a new position. The step must again be 15, as it depends
        // on the message and not on the distance moved.
        Move(CPoint(client.right + 41, c.y));
        const CPoint twice = m_view->GetScrollPosition();
        Release(CPoint(client.right + 41, c.y));
        if (zoom == 150) {
            EXPECT_EQ(once.x - before.x, 15);
            EXPECT_EQ(twice.x - once.x, 15);
        } else {
            EXPECT_EQ(once, before);
            EXPECT_EQ(twice, before);
        }
    }
}

TEST_F(MouseFixture, ADoubleClickOnASquareOpensItsEditorAndAClickFocusesTheView)
{
    Populate();
    ZoomTo(100);
    // Takes the focus first, so that the click has to bring it back to the view. The host is its
    // parent and deletes it.
    auto* other = new QWidget(m_host);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(0, 420, 20, 20);
    other->show();
    m_host->activateWindow();
    other->setFocus();
    QApplication::processEvents();
    Click(CentreOf(m_b));
    EXPECT_EQ(CWnd::GetFocus(), static_cast<CWnd*>(m_view));
    // Queued beforehand, because the editor opens and is answered during the double click.
    CUiSeam::QueueAnswer(IDCANCEL, SeamKind::Dialog);
    QTest::mouseDClick(W(), Qt::LeftButton, {}, QPoint(CentreOf(m_b).x, CentreOf(m_b).y));
    // A polygon's editor is the property sheet: the view opens it and
    // selects nothing while it is away.
    const CSeamRequest* sheet = CUiSeam::LastRequest(SeamKind::Dialog);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->caption, CString("Text Effects"));
    // Either outcome is accepted: nothing selected, or the square alone.
    EXPECT_TRUE(Selected().empty() || Selected() == std::vector<CPageElement*>{m_b});
}

// Saves a picture after each step for looking at; the checks use the last one alone, taken after
// the release.
TEST_F(MouseFixture, ASequenceOfShotsShowsTheElementFollowTheDrag)
{
    auto* sq = AddSquare(1.2, 2.2, 0.8, 0.8);
    CShading red;
    red.m_nKind = 1;
    red.m_clrStart = RGB(255, 0, 0);
    sq->SetBackgroundShading(red);
    ZoomTo(100);
    const CPoint start = CentreOf(sq);
    const CPoint end(start.x + 90, start.y + 60);
    // The first move starts the drag; the square follows from there.
    const CPoint centre(start.x + 75, start.y + 50);
    std::vector<QImage> shots;
    Move(start);
    Press(start);
    // Six moves of 15 by 10 reach the end point at (90, 60). The first starts the drag, so the
    // square follows five of them, by (75, 50).
    for (int i = 1; i <= 6; ++i) {
        Move(CPoint(start.x + 15 * i, start.y + 10 * i));
        shots.push_back(m_host->grab().toImage());
    }
    Release(end);
    QApplication::processEvents();
    // Grabbed from the view's widget and not from the host, so that its pixels are client pixels
    // like the points checked below.
    shots.push_back(m_view->m_hWnd->grab().toImage());
    const std::string dir = m_dir + "/shots";
    QDir().mkpath(QString::fromStdString(dir));
    for (size_t i = 0; i < shots.size(); ++i)
        shots[i].save(QString::fromStdString(dir + "/drag" + std::to_string(i) + ".png"));
    const QImage& last = shots.back();
    const QRgb atNew = last.pixel(centre.x, centre.y);
    // Up and to the left of the old centre by 0.3 inch, inside the old square with its half side
    // of 0.4, but outside the moved one.
    const QRgb atOld = last.pixel(start.x - Px(0.3), start.y - Px(0.3));
    EXPECT_EQ(qRed(atNew), 255);
    EXPECT_EQ(qGreen(atNew), 0);
    EXPECT_NE(atOld, atNew) << "the old place is paper again";
}

TEST_F(MouseFixture, HighlightDropsAWaitingElementAndInsertPointAddsAVertexAfterTheHoveredOne)
{
    Populate();
    ZoomTo(100);
    m_view->m_pPendingInsert = new CSquare;
    m_view->m_nMouseState = CMainView::kMouseInsertWaiting;
    // Sent as a command, the way a menu would. The waiting element goes and the tool ends with it.
    m_view->OnCmdMsg(32794, 0, nullptr, nullptr);
    EXPECT_EQ(m_view->m_pPendingInsert, nullptr);
    EXPECT_EQ(m_view->m_nMouseState, 0);

    Click(CentreOf(m_b));
    EXPECT_TRUE(UpdateEnabled(32992));
    const int before = m_b->GetVertices().GetCount();
    // The command acts on the vertex under the mouse, so the mouse has to rest on vertex 1 first.
    // The zone number is kZoneVertex plus the vertex index.
    Move(ToClient(m_b->GetLastDeviceFrame().GetPoint(1).ToPoint()));
    EXPECT_EQ(m_view->m_nHitZone, CMainView::kZoneVertex + 1);
    m_view->OnCmdMsg(32992, 0, nullptr, nullptr);
    EXPECT_EQ(m_b->GetVertices().GetCount(), before + 1);
    EXPECT_FALSE(UpdateEnabled(32993));
    Click(CentreOf(m_a));
    EXPECT_FALSE(UpdateEnabled(32992)) << "a text is no polygon";
}

TEST_F(MouseFixture, TheSidePanelTabsAreEnabledByThePage)
{
    EXPECT_TRUE(UpdateEnabled(32778));
    EXPECT_EQ(bool(UpdateEnabled(32903)), bool(m_view->GetProject()->CanChangeTemplate()));
    // A changed copy does nothing by itself; the page takes it with SetPaperStyle.
    CPaperStyle1 style = Page()->GetEffectivePaperStyle();
    style.m_bEditable = FALSE;
    Page()->SetPaperStyle(&style);
    EXPECT_FALSE(UpdateEnabled(32778));
    // Comes last, since after it there is no page left to change.
    m_view->ReplaceProject(nullptr);
    EXPECT_TRUE(UpdateEnabled(32778)) << "without a page the panel test alone";
}

} // namespace

// After a move, a rotation or a nudge, the page's picture is what a full
// render of the page gives: the partial redraw leaves no trace of where the
// element, its wide outline and its shadow were.
TEST_F(MouseFixture, PartialRedrawsLeaveNoTraceAfterMovesRotationsAndNudges)
{
    // A square and a text, each filled, with a shadow three steps long.
    auto* sq = AddSquare(1.2, 2.2, 0.8, 0.6);
    auto* text = AddText(1.0, 3.4, 1.2, 0.5, "Turn");
    // The casts give the list one element type, as a square and a text are different classes.
    for (CPageElement* el : {static_cast<CPageElement*>(sq), static_cast<CPageElement*>(text)}) {
        CShading red;
        red.m_nKind = 1;
        red.m_clrStart = RGB(255, 0, 0);
        el->SetBackgroundShading(red);
        CShadow shadow = el->GetShadow();
        shadow.m_bOn = TRUE;
        shadow.m_nSteps = 3;
        // The offset carries the shadow well past the element's own bounds, so a redraw of those
        // bounds alone would leave parts of it behind.
        shadow.m_offset = CDoublePoint(0.6, 0.6);
        el->SetShadow(shadow);
    }
    // Compares the picture as the partial redraws left it with a full render. It ends on the full
    // render, so traces of one step can't be blamed on the next.
    auto traces = [&](const char* what, int zoom) {
        // A true copy is needed, because the full render changes the same bitmap.
        const QImage partial = m_view->m_pPageBitmap->Image().copy();
        Rerender();
        const QImage& full = m_view->m_pPageBitmap->Image();
        ASSERT_EQ(partial.size(), full.size());
        CRect box;
        int n = 0;
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x)
                if (partial.pixel(x, y) != full.pixel(x, y)) {
                    // Grows to hold all differing pixels, for the failure message: (10, 5) and
                    // (12, 9) give 10,5 to 13,10.
                    box.UnionRect(&box, CRect(x, y, x + 1, y + 1));
                    ++n;
                }
        EXPECT_EQ(n, 0) << what << " at " << zoom << " %: traces in " << box.left << "," << box.top << " "
                        << box.right << "," << box.bottom;
    };
    for (int zoom : {100, 150}) {
        // The text is kept from one zoom to the next, so the turn made at 100 % is taken back
        // before 150 %.
        text->SetAngle(0);
        ZoomTo(zoom);
        Click(CentreOf(sq));
        const CPoint c = CentreOf(sq);
        Drag(c, CPoint(c.x + 37, c.y + 23));
        traces("a drag", zoom);
        Click(CentreOf(sq));
        // Without a mouse button held, the arrow keys move the square that the click above has
        // selected.
        for (int i = 0; i < 4; ++i)
            Key(Qt::Key_Left);
        Key(Qt::Key_Up);
        traces("a nudge", zoom);
        Click(CentreOf(text));
        const CPoint turn = HandleOf(text, 9);
        // Compared with the angle just before the drag, so that the check holds for any starting
        // angle.
        const double angle = text->GetAngle();
        Drag(turn, CPoint(turn.x + 40, turn.y + 40));
        EXPECT_NE(text->GetAngle(), angle) << "turned";
        traces("a rotation", zoom);
    }
}
