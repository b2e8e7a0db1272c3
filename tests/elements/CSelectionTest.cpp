// The selection container in its three roles: ownership, snapshots and the
// undo restores, the handles, and the drag steps with the view's snapping.

#include "CBitmap.h"
#include "CDC.h"
#include "CGroup.h"
#include "CPolygon.h"
#include "CSelection.h"
#include "ElementTestSupport.h"
#include "FakePageView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A leaf that counts the live objects of its class, copies included.
class CountedShape : public CElemTestShape {
public:
    // The copy constructor counts as well, so a Clone() raises live by one. The tests can
    // therefore tell from a single number whether copies were made, leaked or deleted twice.
    explicit CountedShape(const CDoubleRect& rect) : CElemTestShape(rect) { ++live; }
    CountedShape(const CountedShape& other) : CElemTestShape(other) { ++live; }
    ~CountedShape() override { --live; }
    [[nodiscard]] CPageElement* Clone() const override { return new CountedShape(*this); }
    static int live;
};
// Shared by every test of the run. The fixture's constructor sets it back to zero, so a count left
// over from one test can't shift the numbers of the next.
int CountedShape::live = 0;

// The view's current page: a plain container scaled to 100 pixels per inch,
// laid out so that its elements have device frames. A project is a
// container on this floor's terms; the view double only carries the pointer.
class SelectionFixture : public ::testing::Test {
protected:
    SelectionFixture()
    {
        // Must run before a test body adds its first shape, as the expected counts start from
        // zero.
        CountedShape::live = 0;
        // Page units are inches from here on: a coordinate of 1.5 lands on device pixel 150, and a
        // drag to pixel 250 means 2.5. The view gets the same resolution below, so both
        // conversions agree.
        page.SetScale(CDoublePoint(100, 100));
        view.pixelsPerInch = CSize(100, 100);
        // The static_cast comes first so that the stored address is that of the CPageElement base.
        // The reinterpret_cast keeps the address as it is, so code that treats the pointer as a
        // page element finds the right subobject.
        view.currentPage = reinterpret_cast<CProject*>(static_cast<CPageElement*>(&page));
    }
    // Runs after the locals of the test body are gone and before the members are destroyed, so
    // view still exists while the shapes are deleted.
    ~SelectionFixture() override { page.DeleteAllElements(); }

    // Hands the new shape to the page, which deletes it later. The returned pointer is only for
    // looking and must not be used once the page has deleted its elements.
    CountedShape* Add(double l, double t, double r, double b)
    {
        auto* el = new CountedShape(CDoubleRect(l, t, r, b));
        page.AddElement(el);
        return el;
    }
    // Walks the page with no device context and with drawing off, which gives each element its
    // device frame without any output. Tests that hit handles, drag or read GetLastDeviceFrame()
    // call this after adding their shapes.
    void LayOutPage()
    {
        CDrawContext dc(nullptr);
        dc.SetDrawingOn(FALSE);
        dc.DrawElement(&page);
    }

    FakePageView view;
    CContainer page;
};

// --- ownership by role --------------------------------------------------------------

TEST_F(SelectionFixture, AReferenceListNeverDeletesWhatItLists)
{
    CountedShape* a = Add(0, 0, 1, 1);
    CountedShape* b = Add(1, 1, 2, 2);
    {
        CSelection selection;
        selection.m_nRole = kSelectionReferences;
        selection.Add(a);
        selection.Add(b);
        CContainer other;
        other.AddElement(new CountedShape(CDoubleRect(0, 0, 1, 1)));
        selection.TakeSnapshot(other); // lets go of a and b, lists one copy
        // Four are a, b, the shape inside other, and the copy of it that the snapshot made.
        EXPECT_EQ(CountedShape::live, 4);
        ASSERT_EQ(selection.CountElements(), 1);
        // The pointer has to be fetched before Clear(), because the list holds the only reference
        // to the copy. Clearing before the delete also keeps a dead pointer out of the list.
        CPageElement* copy = selection.GetFirst();
        selection.Clear();
        delete copy; // a reference list owns nothing, not even this
        // Leaves a listed when the selection goes out of scope, so the destructor is tested too,
        // not just Clear() and TakeSnapshot().
        selection.Add(a);
    }
    EXPECT_EQ(CountedShape::live, 2);
    EXPECT_EQ(page.GetElementCount(), 2);
    EXPECT_EQ(a->GetParent(), &page);
}

TEST_F(SelectionFixture, OwningRolesDeleteTheirPreviousCopies)
{
    Add(0, 0, 1, 1);
    Add(1, 1, 2, 2);
    // 7 matches neither named role and is still expected to own its copies, so owning is the
    // default and the reference list the exception.
    for (int role : {int(kSelectionUndoBuffer), int(kSelectionClipboard), 7}) {
        {
            CSelection copies;
            copies.m_nRole = role;
            copies.TakeSnapshot(page);
            EXPECT_EQ(CountedShape::live, 4) << role;
            // The second snapshot must delete the first two copies. If it only dropped them from
            // the list, the count would be 6 instead of 4.
            copies.TakeSnapshot(page);
            EXPECT_EQ(CountedShape::live, 4) << role;
        }
        // Back to the page's two shapes: the destructor deleted the last pair of copies.
        EXPECT_EQ(CountedShape::live, 2) << role;
    }
}

TEST_F(SelectionFixture, ATemporaryCopyOwnsItsClonesAndListsNoLiveElements)
{
    Add(0, 0, 1, 1);
    Add(1, 1, 2, 2);
    // An angle other than zero, so that the check for 0.0 on the copy can tell a field left behind
    // from one copied over.
    page.SetAngle(33.0);
    {
        CSelection copy(page);
        EXPECT_EQ(copy.CountElements(), 2);
        EXPECT_TRUE(copy.GetLiveElements().IsEmpty());
        EXPECT_EQ(copy.m_nRole, -1);
        EXPECT_EQ(copy.m_nUndoKind, kUndoNone);
        EXPECT_EQ(copy.GetAngle(), 0.0); // the source's element fields stay behind
        EXPECT_NE(copy.GetFirst(), page.GetElementAt(0));
        // Copies keep naming the container of their originals.
        EXPECT_EQ(copy.GetFirst()->GetParent(), &page);
        EXPECT_EQ(CountedShape::live, 4);
    }
    EXPECT_EQ(CountedShape::live, 2);
}

TEST_F(SelectionFixture, ItIsAContainerThatIsNeverClonedAndCountsOnlyItsTopLevel)
{
    CSelection selection;
    selection.m_nRole = kSelectionReferences;
    // The runtime class is that of a plain container, so a runtime class check can't tell a
    // selection from any other container.
    EXPECT_EQ(selection.GetRuntimeClass(), RUNTIME_CLASS(CContainer));
    EXPECT_EQ(selection.Clone(), nullptr);
    EXPECT_EQ(selection.CountElements(), 0);
    EXPECT_EQ(selection.GetFirst(), nullptr);

    auto* group = new CGroup;
    // Three members inside one group: the count of 1 below shows that the members don't add to it.
    for (int i = 0; i < 3; ++i)
        group->AddElement(new CountedShape(CDoubleRect(i, 0, i + 1, 1)));
    page.AddElement(group);
    selection.Add(group);
    EXPECT_EQ(selection.CountElements(), 1);
}

// --- list handling ----------------------------------------------------------------------

TEST_F(SelectionFixture, AddMarksClearUnmarksAndNoParentChanges)
{
    CountedShape* a = Add(0, 0, 1, 1);
    CountedShape* b = Add(1, 1, 2, 2);
    CSelection selection;
    selection.m_nRole = kSelectionReferences;
    selection.Add(a);
    EXPECT_TRUE(a->IsMarked());
    EXPECT_EQ(a->GetParent(), &page);
    // Does the work of Clear() and Add() in one step: a loses its mark, and b becomes the only
    // listed element and gains one.
    selection.SelectOnly(b);
    EXPECT_FALSE(a->IsMarked());
    EXPECT_TRUE(b->IsMarked());
    EXPECT_EQ(selection.GetFirst(), b);

    selection.Clear();
    // Unlike Add(), AddAll() only lists the elements. The marks need the separate MarkAll() call
    // below.
    selection.AddAll(page);
    EXPECT_EQ(selection.CountElements(), 2);
    EXPECT_FALSE(a->IsMarked());
    selection.MarkAll();
    EXPECT_TRUE(a->IsMarked() && b->IsMarked());

    std::vector<CPageElement*> seen;
    // The lambda captures nothing, so it converts to a plain function pointer, and the vector
    // travels through the data argument. Returning FALSE lets the walk go on: both elements are
    // seen, in list order.
    selection.ForEach(
        [](CPageElement* el, void* data) -> BOOL {
            static_cast<std::vector<CPageElement*>*>(data)->push_back(el);
            return FALSE;
        },
        &seen);
    EXPECT_EQ(seen, (std::vector<CPageElement*>{a, b}));
}

TEST_F(SelectionFixture, DeleteElementsRemovesDeletesAndEmptiesTheList)
{
    Add(0, 0, 1, 1);
    CountedShape* b = Add(1, 1, 2, 2);
    Add(2, 2, 3, 3);
    CSelection selection;
    selection.m_nRole = kSelectionReferences;
    selection.Add(b);
    // Listed in the reverse of their page order, with an unlisted shape on the page as well.
    // Deleting must find each element by itself and leave the third alone, which gives 3 - 2 = 1.
    selection.Add(page.GetElementAt(0));
    selection.DeleteElements();
    EXPECT_EQ(CountedShape::live, 1);
    EXPECT_EQ(page.GetElementCount(), 1);
    // Nothing deleted stays listed, so emptying the list next is harmless.
    EXPECT_EQ(selection.CountElements(), 0);
    selection.Clear();
}

TEST_F(SelectionFixture, AddToCurrentPagePutsTheCopiesOnTopAndKeepsThemListed)
{
    Add(0, 0, 1, 1);
    CSelection clipboard;
    clipboard.m_nRole = kSelectionClipboard;
    // With nothing listed there is nothing to paste, and the call answers FALSE even though a
    // current page exists.
    EXPECT_FALSE(clipboard.AddToCurrentPage());
    clipboard.TakeSnapshot(page);
    ASSERT_TRUE(clipboard.AddToCurrentPage());
    EXPECT_EQ(page.GetElementCount(), 2);
    // The page receives the listed objects themselves, not further clones. Until the list is
    // cleared, page and clipboard both hold the same pointer, and an owning selection deletes its
    // list when destroyed, so skipping Clear() would delete the shape twice.
    EXPECT_EQ(page.GetElementAt(1), clipboard.GetFirst());
    EXPECT_EQ(clipboard.GetFirst()->GetParent(), &page);
    clipboard.Clear(); // the page owns them now

    view.currentPage = nullptr;
    // Its own clones stay with it when the paste is refused, so its destructor deletes them.
    CSelection more(page);
    EXPECT_FALSE(more.AddToCurrentPage());
}

TEST_F(SelectionFixture, BringingTheTopmostForwardOneStepChangesNothing)
{
    CountedShape* a = Add(0, 0, 1, 1);
    CountedShape* b = Add(1, 1, 2, 2);
    CSelection selection;
    selection.m_nRole = kSelectionReferences;
    selection.Add(b);
    // FALSE asks for one step and TRUE for the whole way. A higher index is nearer the front, so b
    // at index 1 of two has nowhere to go.
    selection.BringToFront(FALSE);
    EXPECT_EQ(page.GetElementAt(1), b);
    selection.SendToBack(TRUE);
    EXPECT_EQ(page.GetElementAt(0), b);
    EXPECT_EQ(page.GetElementAt(1), a);
    selection.SelectOnly(a);
    // After the call above the order is b, a. One step back swaps them, so a ends at index 0.
    selection.SendToBack(FALSE);
    EXPECT_EQ(page.GetElementAt(0), a);
}

// --- the undo buffer -------------------------------------------------------------------

TEST_F(SelectionFixture, ASnapshotListsCopiesAndLiveElementsInStep)
{
    CountedShape* a = Add(0, 0, 1, 1);
    CountedShape* b = Add(1, 1, 2, 2);
    CountedShape* c = Add(2, 2, 3, 3);
    CSelection selection;
    selection.m_nRole = kSelectionReferences;
    selection.Add(a);
    selection.Add(b);
    selection.Add(c);

    CSelection undo;
    undo.m_nRole = kSelectionUndoBuffer;
    EXPECT_EQ(undo.TakeSnapshot(selection), &undo);
    ASSERT_EQ(undo.CountElements(), 3);
    ASSERT_EQ(undo.GetLiveElements().GetCount(), 3);
    std::vector<CPageElement*> live;
    // GetNext() returns the current entry and moves pos on to the next, so pos turns null after
    // the last one.
    for (POSITION pos = undo.GetLiveElements().GetHeadPosition(); pos != nullptr;)
        live.push_back(static_cast<CPageElement*>(undo.GetLiveElements().GetNext(pos)));
    EXPECT_EQ(live, (std::vector<CPageElement*>{a, b, c}));
    // The three shapes start at (0, 0), (1, 1) and (2, 2). As no two positions are equal, a copy
    // paired with the wrong live element would show here.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(undo.GetElementAt(i)->GetPosition(), live[i]->GetPosition());

    // A clipboard snapshot links nothing.
    CSelection clipboard;
    clipboard.m_nRole = kSelectionClipboard;
    clipboard.TakeSnapshot(selection);
    EXPECT_TRUE(clipboard.GetLiveElements().IsEmpty());
}

TEST_F(SelectionFixture, RestoreGeometryUndoesMovesResizesAndTurns)
{
    CountedShape* a = Add(0.5, 0.5, 1.5, 1.5);
    CountedShape* b = Add(2, 1, 3, 4);
    CountedShape* c = Add(1, 3, 2, 3.5);
    // Set before the snapshot, so the restore has to bring back (2, 0.5) and not a default scale.
    c->SetScale(CDoublePoint(2, 0.5));
    CSelection selection;
    selection.m_nRole = kSelectionReferences;
    selection.AddAll(page);
    CSelection undo;
    undo.m_nRole = kSelectionUndoBuffer;
    undo.TakeSnapshot(selection);

    a->Move(CDoublePoint(3, 2));
    b->SetFrameRect(CDoubleRect(0, 0, 7, 7));
    c->SetAngle(45);
    c->SetScale(CDoublePoint(1, 1));
    undo.RestoreGeometry();

    // The rectangle given to Add() is kept as a position plus a frame that starts at zero: (0.5,
    // 0.5, 1.5, 1.5) reads back as position (0.5, 0.5) and frame (0, 0, 1, 1). For b, (2, 1, 3, 4)
    // gives a frame 1 wide and 3 high.
    EXPECT_EQ(a->GetPosition(), CDoublePoint(0.5, 0.5));
    EXPECT_EQ(a->GetFrameRect(), CDoubleRect(0, 0, 1, 1));
    EXPECT_EQ(b->GetPosition(), CDoublePoint(2, 1));
    EXPECT_EQ(b->GetFrameRect(), CDoubleRect(0, 0, 1, 3));
    EXPECT_EQ(c->GetAngle(), 0.0);
    EXPECT_EQ(c->GetScale(), CDoublePoint(2, 0.5));
}

TEST_F(SelectionFixture, RestoreGeometryKeepsAPointEditedShapeAndAResizedGroupsMembers)
{
    auto* square = new CSquare;
    square->SetFrameRect(CDoubleRect(1, 1, 2, 2));
    // Done before the snapshot, so the polygon no longer follows from its frame alone. A restore
    // that only set the frame rectangle would lose this vertex.
    square->SetVertex(2, CDoublePoint(1.5, 0.7)); // the user's own shape
    page.AddElement(square);
    auto* group = new CGroup;
    auto* member = new CountedShape(CDoubleRect(0, 0, 1, 1));
    group->AddElement(member);
    group->SetFrameRect(CDoubleRect(3, 3, 4, 4));
    page.AddElement(group);

    CSelection selection;
    selection.m_nRole = kSelectionReferences;
    selection.AddAll(page);
    CSelection undo;
    undo.m_nRole = kSelectionUndoBuffer;
    undo.TakeSnapshot(selection);

    square->SetVertex(2, CDoublePoint(3, 3));
    square->Move(CDoublePoint(1, 0));
    LayOutPage();
    group->DragRightEdge(6.0); // scales the member with the group
    // Makes sure the drag really changed the member. Otherwise the checks after the restore would
    // pass without anything having been restored.
    ASSERT_NE(member->GetFrameRect(), CDoubleRect(0, 0, 1, 1));
    undo.RestoreGeometry();

    EXPECT_EQ(square->GetPosition(), CDoublePoint(1, 1));
    EXPECT_EQ(square->GetVertices().GetPoint(2), CDoublePoint(1.5, 0.7));
    EXPECT_EQ(group->GetFrameRect(), CDoubleRect(0, 0, 1, 1));
    EXPECT_EQ(member->GetFrameRect(), CDoubleRect(0, 0, 1, 1));
    EXPECT_EQ(member->GetPosition(), CDoublePoint(0, 0));
}

TEST_F(SelectionFixture, RestoreAllTakesBackTheAttributesToo)
{
    CountedShape* a = Add(0, 0, 1, 1);
    CSelection selection;
    selection.m_nRole = kSelectionReferences;
    selection.Add(a);
    CSelection undo;
    undo.m_nRole = kSelectionUndoBuffer;
    undo.TakeSnapshot(selection);

    // fill and shadow are local copies. Editing them changes nothing on the element until they are
    // handed back through the setters.
    CShading fill = a->GetFillShading();
    const CShading before = fill;
    fill.m_clrStart = RGB(1, 2, 3);
    a->SetFillShading(fill);
    CShadow shadow = a->GetShadow();
    shadow.m_bOn = TRUE;
    a->SetShadow(shadow);
    a->Move(CDoublePoint(1, 1));
    undo.RestoreAll();

    EXPECT_EQ(a->GetFillShading().m_clrStart, before.m_clrStart);
    EXPECT_FALSE(a->GetShadow().m_bOn);
    EXPECT_EQ(a->GetPosition(), CDoublePoint(0, 0));
}

TEST_F(SelectionFixture, DeleteLiveRemovesThePastedElementsAndKeepsTheCopies)
{
    Add(0, 0, 1, 1);
    CountedShape* pasted = Add(1, 1, 2, 2);
    CSelection selection;
    selection.m_nRole = kSelectionReferences;
    selection.Add(pasted);
    CSelection undo;
    undo.m_nRole = kSelectionUndoBuffer;
    undo.TakeSnapshot(selection);
    // The selection lists the same live shape that DeleteLive() is about to delete, so it has to
    // let go of it first. The count of 3 is the page's two shapes plus the undo copy.
    selection.Clear();
    EXPECT_EQ(CountedShape::live, 3);

    undo.DeleteLive();
    EXPECT_EQ(page.GetElementCount(), 1);
    // Only the pasted shape is gone: the other page shape and the undo copy remain. The live list
    // is emptied as well, so it holds no pointer to the deleted shape.
    EXPECT_EQ(CountedShape::live, 2);
    EXPECT_EQ(undo.CountElements(), 1);
    EXPECT_TRUE(undo.GetLiveElements().IsEmpty());
}

// --- handles -------------------------------------------------------------------------------

TEST_F(SelectionFixture, HandlesAnswerOnlyForASingleElement)
{
    CountedShape* a = Add(1, 1, 2, 2);
    CountedShape* b = Add(3, 3, 4, 4);
    LayOutPage();
    // Handle number 1 is the top-left one, and 0 from HitTestHandles() means no handle was hit.
    // The point needs the device frame, hence the layout just before.
    const CPoint topLeft = CPageElement::GetHandleRect(a->GetLastDeviceFrame(), 1).CenterPoint();
    CSelection selection;
    selection.m_nRole = kSelectionReferences;
    EXPECT_EQ(selection.HitTestHandles(topLeft), 0);
    selection.Add(a);
    EXPECT_EQ(selection.HitTestHandles(topLeft), 1);
    // The middle of a, which spans pixels 100 to 200: inside the element, but on no handle.
    EXPECT_EQ(selection.HitTestHandles(CPoint(150, 150)), 0);
    selection.Add(b);
    // The same point that hit a moment ago answers 0 once a second element is listed.
    EXPECT_EQ(selection.HitTestHandles(topLeft), 0);
}

TEST_F(SelectionFixture, DrawHandlesShowsAndErasesEveryListedElement)
{
    CountedShape* a = Add(0.2, 0.2, 0.6, 0.6);
    CountedShape* b = Add(1.0, 1.0, 1.5, 1.5);
    LayOutPage();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, 300, 300);
    // The old bitmap is kept so it can be selected again at the end. A bitmap should not be
    // destroyed while a device context still has it selected, and here it is destroyed before dc.
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 300, 300, 0xFFFFFF);
    // The handles are shifted by page origin minus scroll position: 60 - 10 = 50 across and 30 - 0
    // = 30 down. The corner of a at 0.2 inch is pixel 20, so it appears at (70, 50), and the
    // probed pixel (68, 48) lies just outside it, within the handle.
    view.scrollPosition = CPoint(10, 0);
    view.pageOriginPixels = CPoint(60, 30);

    CSelection selection;
    selection.m_nRole = kSelectionReferences;
    selection.Add(a);
    selection.Add(b);
    selection.DrawHandles(&dc, TRUE);
    EXPECT_TRUE(a->AreHandlesShown() && b->AreHandlesShown());
    // a's top-left handle sits at its device corner moved by (+50, +30).
    EXPECT_NE(dc.GetPixel(68, 48) & 0xFFFFFF, 0xFFFFFFu);
    // Erasing must give back the white background exactly, as the same pixel is compared again.
    selection.DrawHandles(&dc, FALSE);
    EXPECT_FALSE(a->AreHandlesShown() || b->AreHandlesShown());
    EXPECT_EQ(dc.GetPixel(68, 48) & 0xFFFFFF, 0xFFFFFFu);
    dc.SelectObject(old);
    dc.DeleteDC();
}

// --- drag steps -----------------------------------------------------------------------------

struct EdgeCase {
    const char* name;
    // One of the four edge drags, called through a member pointer so that a single loop covers
    // them.
    void (CSelection::*step)(int);
    int pixel;
    // The axis the view should be asked to snap on: TRUE for y, FALSE for x.
    BOOL bY;
    CDoubleRect expected; // the element's rectangle in its parent afterwards
};

// Adds the position to the frame: position (1, 1) with frame (0, 0, 1, 1) gives (1, 1, 2, 2).
// Scale and angle are ignored, so it suits only unscaled, unturned elements.
CDoubleRect ParentRect(const CPageElement& el)
{
    CDoubleRect r = el.GetFrameRect();
    r.left += el.GetPosition().x;
    r.right += el.GetPosition().x;
    r.top += el.GetPosition().y;
    r.bottom += el.GetPosition().y;
    return r;
}

TEST_F(SelectionFixture, EdgeDragsMoveEveryTimeWithoutSnapping)
{
    // Each row starts from (1, 1, 2, 2) and moves one edge to pixel / 100: the left drag to 50
    // gives 0.5, with the other three edges unchanged. The device box reaches one pixel further on
    // each side, so that row expects (49, 99, 201, 201).
    const EdgeCase cases[] = {
        {"left", &CSelection::DragLeftEdge, 50, FALSE, CDoubleRect(0.5, 1, 2, 2)},
        {"right", &CSelection::DragRightEdge, 250, FALSE, CDoubleRect(1, 1, 2.5, 2)},
        {"top", &CSelection::DragTopEdge, 75, TRUE, CDoubleRect(1, 0.75, 2, 2)},
        {"bottom", &CSelection::DragBottomEdge, 300, TRUE, CDoubleRect(1, 1, 2, 3)},
    };
    for (const EdgeCase& c : cases) {
        // Gives each case a fresh shape. The previous pass's selection is already destroyed here,
        // so nothing lists the deleted one.
        page.DeleteAllElements();
        CountedShape* el = Add(1, 1, 2, 2);
        LayOutPage();
        CSelection selection;
        selection.m_nRole = kSelectionReferences;
        selection.Add(el);
        std::vector<BOOL> axes;
        // Returns the value unchanged and records the axis. It refers to this pass's vector, so it
        // has to be installed anew in each pass.
        view.snapped = [&axes](int value, BOOL bY) {
            axes.push_back(bY);
            return value;
        };
        view.handleCalls.clear();
        (selection.*c.step)(c.pixel);
        EXPECT_EQ(ParentRect(*el), c.expected) << c.name;
        EXPECT_EQ(axes, std::vector<BOOL>{c.bY}) << c.name;
        // The handles are hidden before the element changes and shown again after it, once each
        // per step.
        EXPECT_EQ(view.handleCalls, (std::vector<BOOL>{FALSE, TRUE})) << c.name;
        // The device frame follows at once.
        EXPECT_EQ(el->GetLastDeviceFrame().GetBoundingBox(),
                  CDoubleRect(c.expected.left * 100 - 1, c.expected.top * 100 - 1, c.expected.right * 100 + 1,
                              c.expected.bottom * 100 + 1))
            << c.name;
    }
}

TEST_F(SelectionFixture, WithTheGridOnADragOntoASnapPositionDoesNothing)
{
    CountedShape* el = Add(1, 1, 2, 2);
    LayOutPage();
    CSelection selection;
    selection.m_nRole = kSelectionReferences;
    selection.Add(el);
    view.snapToGrid = TRUE;
    // Integer division rounds down to a multiple of 25: 262 / 25 is 10, which gives 250, while 250
    // stays 250.
    view.snapped = [](int value, BOOL) { return value / 25 * 25; };

    // The snapped value equals the pointer's, and with the grid on that ends the step before the
    // handles are touched. The edge stays at 2, although pixel 250 would mean 2.5.
    selection.DragRightEdge(250); // already on the grid
    EXPECT_EQ(ParentRect(*el), CDoubleRect(1, 1, 2, 2));
    EXPECT_TRUE(view.handleCalls.empty());

    selection.DragRightEdge(262); // snapped to 250
    EXPECT_EQ(ParentRect(*el), CDoubleRect(1, 1, 2.5, 2));
    EXPECT_EQ(view.handleCalls, (std::vector<BOOL>{FALSE, TRUE}));
}

TEST_F(SelectionFixture, AGuideSnapMovesTheEdgeWithTheGridOff)
{
    CountedShape* el = Add(1, 1, 2, 2);
    LayOutPage();
    CSelection selection;
    selection.m_nRole = kSelectionReferences;
    selection.Add(el);
    // Pulls only y values above 280 to 300 and passes the rest through. The pointer at 290 thus
    // puts the bottom edge at 3, not 2.9.
    view.snapped = [](int value, BOOL bY) { return bY && value > 280 ? 300 : value; };
    selection.DragBottomEdge(290);
    EXPECT_EQ(ParentRect(*el), CDoubleRect(1, 1, 2, 3));
}

TEST_F(SelectionFixture, AVertexDragSnapsEachCoordinateOnItsOwnAxis)
{
    auto* square = new CSquare;
    square->SetFrameRect(CDoubleRect(1, 1, 2, 2));
    page.AddElement(square);
    LayOutPage();
    CSelection selection;
    selection.m_nRole = kSelectionReferences;
    selection.Add(square);

    std::vector<std::pair<int, BOOL>> calls;
    // Answers differ by axis and from the pointer's own values, so swapped axes or an unsnapped
    // coordinate would show: 170 and 130 pixels become 1.7 and 1.3.
    view.snapped = [&calls](int value, BOOL bY) {
        calls.emplace_back(value, bY);
        return bY ? 130 : 170;
    };
    selection.DragVertex(2, CPoint(166, 133));
    EXPECT_EQ(calls, (std::vector<std::pair<int, BOOL>>{{166, FALSE}, {133, TRUE}}));
    // Vertices are in the frame's coordinates, the pointer in the page's.
    EXPECT_EQ(square->GetVertices().GetPoint(2), CDoublePoint(1.7, 1.3));

    // Both coordinates now come back unchanged with the grid on, so the drag is ignored and the
    // vertex keeps its earlier place.
    view.snapToGrid = TRUE;
    view.snapped = [](int value, BOOL) { return value; };
    selection.DragVertex(2, CPoint(100, 100));
    EXPECT_EQ(square->GetVertices().GetPoint(2), CDoublePoint(1.7, 1.3));
}

TEST_F(SelectionFixture, RotateToTurnsTheFirstElementWithoutSnapping)
{
    CountedShape* el = Add(1, 1, 2, 2);
    LayOutPage();
    CSelection selection;
    selection.m_nRole = kSelectionReferences;
    selection.Add(el);
    int snaps = 0;
    view.snapped = [&snaps](int value, BOOL) {
        ++snaps;
        return value;
    };
    // The shape spans pixels 100 to 200 both ways, so its middle is (150, 150). Device y grows
    // downwards, so a point straight below gives +90 degrees.
    selection.RotateTo(CPoint(150, 300)); // straight below the pivot
    EXPECT_EQ(snaps, 0);
    EXPECT_EQ(el->GetAngle(), 90.0);
    EXPECT_EQ(view.handleCalls, (std::vector<BOOL>{FALSE, TRUE}));
}

TEST_F(SelectionFixture, MoveByOffsetsEveryElementAndFixesTheMouseOnRequest)
{
    CountedShape* a = Add(1, 1, 2, 2);
    CountedShape* b = Add(3, 1, 4, 2);
    LayOutPage();
    CSelection selection;
    selection.m_nRole = kSelectionReferences;
    selection.Add(a);
    selection.Add(b);

    // At 100 pixels per inch the step is (0.5, -0.25), which takes a from (1, 1) to (1.5, 0.75).
    // Both elements get the same offset.
    selection.MoveBy(CPoint(50, -25), FALSE);
    EXPECT_EQ(a->GetPosition(), CDoublePoint(1.5, 0.75));
    EXPECT_EQ(b->GetPosition(), CDoublePoint(3.5, 0.75));
    EXPECT_TRUE(view.mouseFixes.empty());
    // Only the first and last calls are checked, so the test leaves open how often the handles are
    // switched in between.
    EXPECT_EQ(view.handleCalls.front(), FALSE);
    EXPECT_EQ(view.handleCalls.back(), TRUE);
    EXPECT_EQ(a->GetLastDeviceFrame().GetPoint(0), CDoublePoint(150, 75));

    // With TRUE the view is told once, and gets the pixel offset as passed in, not converted to
    // inches.
    selection.MoveBy(CPoint(10, 0), TRUE);
    ASSERT_EQ(view.mouseFixes.size(), 1u);
    EXPECT_EQ(view.mouseFixes[0].x, 10);
    EXPECT_EQ(view.mouseFixes[0].y, 0);
}

TEST_F(SelectionFixture, SnapMoveByHandsTheViewTheMovedBoundsInPagePixels)
{
    CountedShape* a = Add(1, 1, 2, 2);
    LayOutPage();
    CSelection selection;
    selection.m_nRole = kSelectionReferences;
    selection.Add(a);
    // Set to something other than zero, so that bounds shifted by the scroll position would fail
    // the comparison below.
    view.scrollPosition = CPoint(20, 30);
    // The bounds expected below are 99 + 5, 99 - 7, 201 + 5 and 201 - 7. The selection only passes
    // them on with the offset and the cursor flag, and moves nothing itself.
    selection.SnapMoveBy(CPoint(5, -7), TRUE);
    ASSERT_EQ(view.snapMoves.size(), 1u);
    const FakePageView::SnapMoveCall& call = view.snapMoves[0];
    // Device bounds (99, 99, 201, 201) moved by the step; the scroll
    // position plays no part, as guides and grid measure in page pixels.
    EXPECT_EQ(CRect(call.bounds), CRect(104, 92, 206, 194));
    EXPECT_EQ(call.offset.x, 5);
    EXPECT_EQ(call.offset.y, -7);
    EXPECT_TRUE(call.moveCursor);
    EXPECT_EQ(a->GetPosition(), CDoublePoint(1, 1)); // the view moves it
}

} // namespace
