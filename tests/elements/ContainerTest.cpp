// Containers and groups: the child list, z-order, walks and searches, the
// record with its back references, the checks of loading, grouping.

#include "CGroup.h"
#include "ContentRecordBytes.h"
#include "ElementTestSupport.h"
#include "Profile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A page of named leaves; Order() spells the child list bottom to top.
class ContainerFixture : public ::testing::Test {
protected:
    // The new leaf goes on top of the page's list and the pointer returned is only borrowed. A
    // test that takes an element out of the page has to delete it itself.
    CElemTestShape* Add(const char* name)
    {
        auto* el = new CElemTestShape;
        el->SetText(name);
        page.AddElement(el);
        return el;
    }
    // Joins the texts from index 0, the bottom, upwards with no separator, so the tests give
    // one-letter names. A child without text leaves no trace in the result, which is why some
    // tests check the count as well.
    static std::string Order(const CContainer& c)
    {
        std::string s;
        for (int i = 0; i < c.GetElementCount(); ++i)
            s += std::string(c.GetElementAt(i)->GetText());
        return s;
    }
    // GoogleTest builds a new fixture for each test, so each one starts from an empty page.
    CContainer page;
};

TEST_F(ContainerFixture, AddAndInsertSetTheParentAndPlace)
{
    CElemTestShape* a = Add("a");
    CElemTestShape* c = Add("c");
    auto* b = new CElemTestShape;
    b->SetText("b");
    // After a means directly above it, not on top of the list: a c becomes a b c.
    page.InsertElementAfter(a, b);
    EXPECT_EQ(Order(page), "abc");
    EXPECT_EQ(b->GetParent(), &page);
    auto* z = new CElemTestShape;
    z->SetText("z");
    page.InsertElementBefore(c, z);
    EXPECT_EQ(Order(page), "abzc");
    auto* h = new CElemTestShape;
    h->SetText("h");
    // The head is index 0, the bottom of the z-order.
    page.AddElementHead(h);
    EXPECT_EQ(Order(page), "habzc");
}

TEST_F(ContainerFixture, InsertAgainstAStrangerGoesToTheEnds)
{
    Add("a");
    Add("b");
    // Never added to the page, so it can only serve as an unknown reference point. Inserting
    // before it falls back to the bottom (l a b) and inserting after it to the top (l a b h).
    CElemTestShape stranger;
    auto* low = new CElemTestShape;
    low->SetText("l");
    page.InsertElementBefore(&stranger, low);
    auto* high = new CElemTestShape;
    high->SetText("h");
    page.InsertElementAfter(&stranger, high);
    EXPECT_EQ(Order(page), "labh");
}

TEST_F(ContainerFixture, RemoveAndReplaceHandTheElementBack)
{
    CElemTestShape* a = Add("a");
    CElemTestShape* b = Add("b");
    // Removing only unlinks: the element stays alive with a null parent and belongs to the caller
    // from here on.
    page.RemoveElement(a);
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(Order(page), "b");
    auto* r = new CElemTestShape;
    r->SetText("r");
    // The new element takes the place and the parent of the old one, which comes back unlinked
    // like a removed one.
    page.ReplaceElement(b, r);
    EXPECT_EQ(b->GetParent(), nullptr);
    EXPECT_EQ(r->GetParent(), &page);
    EXPECT_EQ(Order(page), "r");
    // Neither touches a list that does not hold the element.
    page.RemoveElement(a);
    // If b were put into the page here, the deletes below would leave the list pointing at a freed
    // element.
    page.ReplaceElement(a, b);
    EXPECT_EQ(Order(page), "r");
    delete a;
    delete b;
}

// One move on the starting order "agbc". The first flag picks MoveForward or MoveBackward, the
// second is passed on as their argument: TRUE for the whole way, FALSE for one step.
struct ZOrderCase {
    const char* name; // the element moved
    BOOL toFront;
    BOOL allTheWay;
    const char* expected;
};

// The fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ZOrderTest : public ContainerFixture, public ::testing::WithParamInterface<ZOrderCase> {};

TEST_P(ZOrderTest, MovesAsTheTableSays)
{
    Add("a");
    Add("b");
    Add("c");
    auto* g = new CGroup;
    g->SetText("g");
    page.InsertElementAfter(page.GetElementAt(0), g); // a g b c
    // Looks the element up by the name in the table. The names differ, so it does not matter that
    // the loop runs on after a match, and the assertion stops a misspelt row before the pointer is
    // used.
    CPageElement* moved = nullptr;
    for (int i = 0; i < page.GetElementCount(); ++i) {
        if (page.GetElementAt(i)->GetText() == CString(GetParam().name))
            moved = page.GetElementAt(i);
    }
    ASSERT_NE(moved, nullptr);
    if (GetParam().toFront)
        moved->MoveForward(GetParam().allTheWay);
    else
        moved->MoveBackward(GetParam().allTheWay);
    EXPECT_EQ(Order(page), GetParam().expected);
    // A move takes an entry out and puts it in again, so the count shows that none was lost or
    // doubled.
    EXPECT_EQ(page.GetElementCount(), 4);
}

// Each row starts afresh from "agbc". The last two rows meet in one result: g one step up and b
// one step down both exchange g and b, which gives "abgc".
INSTANTIATE_TEST_SUITE_P(
    Table, ZOrderTest,
    ::testing::Values(ZOrderCase{"a", TRUE, TRUE, "gbca"},  // to the top
                      ZOrderCase{"g", TRUE, TRUE, "agbc"},  // a container is never brought all the way
                      ZOrderCase{"g", FALSE, TRUE, "gabc"}, // but it is sent to the back
                      ZOrderCase{"c", FALSE, TRUE, "cagb"},
                      ZOrderCase{"c", TRUE, FALSE, "agbc"}, // the top one step up: unchanged
                      ZOrderCase{"a", FALSE, FALSE, "agbc"}, // the bottom one step down: unchanged
                      ZOrderCase{"g", TRUE, FALSE, "abgc"}, // one step: exchanged with its neighbour
                      ZOrderCase{"b", FALSE, FALSE, "abgc"}));

TEST_F(ContainerFixture, ZOrderWithOneChildDoesNothing)
{
    // An only child is both the bottom and the top, so neither direction has a neighbour to pass.
    CElemTestShape* a = Add("a");
    a->MoveBackward(TRUE);
    a->MoveForward(FALSE);
    EXPECT_EQ(Order(page), "a");
}

TEST_F(ContainerFixture, CountsAndClones)
{
    // A container counts itself, so an empty page gives 1.
    EXPECT_EQ(page.CountElements(), 1);
    Add("a");
    auto* group = new CGroup;
    for (const char* n : {"x", "y", "z"}) {
        auto* el = new CElemTestShape;
        el->SetText(n);
        group->AddElement(el);
    }
    page.AddElement(group);
    // The group and its three leaves make 4. The page then has itself, the leaf a and those 4,
    // which is 6.
    EXPECT_EQ(group->CountElements(), 4);
    EXPECT_EQ(page.CountElements(), 6);

    // The copy has to be deep, with the parent pointers at both levels set to the new containers.
    // A pointer merely copied would still lead back into the original page.
    CPageElement* clone = page.Clone();
    auto* copy = dynamic_cast<CContainer*>(clone);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->CountElements(), 6);
    EXPECT_EQ(copy->GetElementAt(0)->GetParent(), copy);
    EXPECT_NE(copy->GetElementAt(0), page.GetElementAt(0));
    auto* groupCopy = dynamic_cast<CGroup*>(copy->GetElementAt(1));
    ASSERT_NE(groupCopy, nullptr);
    EXPECT_EQ(groupCopy->GetElementAt(2)->GetParent(), groupCopy);
    EXPECT_TRUE(groupCopy->GetFlags() & ELEMENT_FLAG_CONTAINER);
    delete clone;
}

// The walk callbacks record the names they see in the string data.
struct Walk {
    std::string seen;
    std::string refuse; // names answered 0
    std::string match;  // FindElement: names answered 1
    // When set, Visit unlinks and deletes each element whose parent is this container. Null leaves
    // the lists alone.
    CContainer* unlinkFrom = nullptr;
};

// Answers 1 to go on and 0 for a name found in the refuse string. An element without text is
// recorded, and can be refused, as ".".
BOOL Visit(CPageElement* el, void* data)
{
    auto* w = static_cast<Walk*>(data);
    const std::string name = std::string(el->GetText());
    w->seen += name.empty() ? "." : name;
    if (w->unlinkFrom != nullptr && el->GetParent() == w->unlinkFrom) {
        // The element is unlinked before it is deleted, so the list never holds a freed pointer.
        // The answer below works on the copy of the name taken earlier, because the element is
        // gone by then.
        w->unlinkFrom->RemoveElement(el);
        delete el;
    }
    return w->refuse.find(name.empty() ? "." : name) == std::string::npos;
}

BOOL Matches(CPageElement* el, void* data)
{
    auto* w = static_cast<Walk*>(data);
    const std::string name = std::string(el->GetText());
    w->seen += name;
    // Searching for an empty string succeeds at position 0, so without the first test an unnamed
    // element would match every search.
    return !name.empty() && w->match.find(name) != std::string::npos;
}

TEST_F(ContainerFixture, WalkVisitsDepthFirstAndPrunesAtContainers)
{
    page.SetText("P");
    Add("a");
    auto* g = new CGroup;
    g->SetText("G");
    auto* x = new CElemTestShape;
    x->SetText("x");
    g->AddElement(x);
    page.AddElement(g);
    Add("b");

    // A container is reported before its children, and the children from bottom to top: P, a, G
    // with its x, then b.
    Walk all;
    EXPECT_EQ(page.ForEachElement(&Visit, &all), 1);
    EXPECT_EQ(all.seen, "PaGxb");

    Walk prunedGroup;
    // Refusing G skips only x; the walk goes on with b and still returns 1.
    prunedGroup.refuse = "Ga"; // answers for leaves never stop the walk
    EXPECT_EQ(page.ForEachElement(&Visit, &prunedGroup), 1);
    EXPECT_EQ(prunedGroup.seen, "PaGb");

    Walk prunedPage;
    // Refusing the container the walk started from visits no child and makes the whole call return
    // 0.
    prunedPage.refuse = "P";
    EXPECT_EQ(page.ForEachElement(&Visit, &prunedPage), 0);
    EXPECT_EQ(prunedPage.seen, "P");
}

TEST_F(ContainerFixture, WalkSurvivesUnlinkingTheVisitedChild)
{
    Add("a");
    Add("b");
    Add("c");
    Walk w;
    w.unlinkFrom = &page;
    // Each callback frees the child it was given, so the walk must have fetched the next position
    // before it calls back. The page has no text, hence the leading ".", and it is not removed
    // because its own parent is not the page.
    page.ForEachElement(&Visit, &w);
    EXPECT_EQ(w.seen, ".abc");
    EXPECT_EQ(page.GetElementCount(), 0);
}

TEST_F(ContainerFixture, FindElementOrder)
{
    page.SetText("P");
    Add("m");
    auto* g = new CGroup;
    g->SetText("G");
    auto* inner = new CElemTestShape;
    inner->SetText("m");
    g->AddElement(inner);
    page.AddElement(g);
    CElemTestShape* top = Add("m");

    // Three leaves are called m: the bottom child, the one inside the group and the top child.
    // TRUE searches from the bottom and finds index 0, FALSE starts at the top.
    Walk fromBottom;
    fromBottom.match = "m";
    EXPECT_EQ(page.FindElement(&Matches, &fromBottom, TRUE), page.GetElementAt(0));
    Walk fromTop;
    fromTop.match = "m";
    EXPECT_EQ(page.FindElement(&Matches, &fromTop, FALSE), top);
    Walk inGroup;
    inGroup.match = "G";
    EXPECT_EQ(page.FindElement(&Matches, &inGroup, TRUE), g); // before its children
    Walk self;
    self.match = "P";
    EXPECT_EQ(page.FindElement(&Matches, &self, TRUE), &page);
    // A search without a match shows the full order: P, the lower m, G, the m inside it, the upper
    // m.
    Walk none;
    none.match = "q";
    EXPECT_EQ(page.FindElement(&Matches, &none, TRUE), nullptr);
    EXPECT_EQ(none.seen, "PmGmm");
}

TEST_F(ContainerFixture, HitTestAsksChildrenTopDownAndGroupsAsAWhole)
{
    page.SetFrameRect(CDoubleRect(0.0, 0.0, 4.0, 4.0));
    CElemTestShape* low = Add("low");
    low->SetFrameRect(CDoubleRect(0.0, 0.0, 2.0, 2.0));
    CElemTestShape* high = Add("high");
    high->SetFrameRect(CDoubleRect(1.0, 1.0, 3.0, 3.0));
    auto* g = new CGroup;
    g->SetFrameRect(CDoubleRect(3.0, 0.0, 4.0, 1.0));
    auto* member = new CElemTestShape(CDoubleRect(0.0, 0.0, 1.0, 1.0));
    g->AddElement(member);
    page.AddElement(g);
    // Ten pixels to the inch: the point (15, 15) is 1.5 inches each way, where low and high
    // overlap, and (35, 5) lies in the group's square from 3 to 4 inches. Frames have to be set
    // before this call, as the hit tests use the laid-out geometry.
    LayOut(page, 10.0);

    EXPECT_EQ(page.HitTest(CPoint(15, 15)), high);
    EXPECT_EQ(page.HitTest(CPoint(5, 5)), low);
    // The member covers the same square as its group, yet the group is the answer.
    EXPECT_EQ(page.HitTest(CPoint(35, 5)), g);
    EXPECT_EQ(page.HitTest(CPoint(5, 35)), &page); // the container itself
    // A hidden element is passed over, so the point falls through to the one beneath it.
    high->Hide();
    EXPECT_EQ(page.HitTest(CPoint(15, 15)), low);

    // Without a frame and never laid out, a container is not hit even at its own corner.
    CContainer empty;
    EXPECT_EQ(empty.CountElements(), 1);
    EXPECT_EQ(empty.HitTest(CPoint(0, 0)), nullptr);
}

TEST_F(ContainerFixture, BoundingRectUnitesChildren)
{
    page.SetFrameRect(CDoubleRect(0.0, 0.0, 1.0, 1.0));
    Add("a")->SetFrameRect(CDoubleRect(2.0, 2.0, 3.0, 3.0));
    // At 10 pixels to the inch the child covers 20 to 30 and, grown by 1, 19 to 31. The page's own
    // box runs from -1 to 11, so the union is -1 to 31.
    LayOut(page, 10.0);
    CRect r;
    page.GetBoundingRect(&r);
    // The region box grown by 1 is rounded by adding 0.5 and truncating toward
    // zero, so its -1 edges at the page corner become 0.
    EXPECT_TRUE(r == CRect(0, 0, 31, 31)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;

    // With an empty frame the grown box is -1 to 1, which rounds to 0 and 1 by the same rule.
    CContainer empty;
    LayOut(empty, 10.0);
    CRect own;
    empty.GetBoundingRect(&own);
    EXPECT_TRUE(own == CRect(0, 0, 1, 1)) << own.left << "," << own.top << "," << own.right << "," << own.bottom;
}

TEST_F(ContainerFixture, FieldTextsAreForwardedToEveryChild)
{
    CElemTestShape* a = Add("a");
    auto* g = new CGroup;
    auto* inner = new CElemTestShape;
    g->AddElement(inner);
    page.AddElement(g);
    a->GetFieldInfo().m_strKey = "Fax";
    inner->GetFieldInfo().m_strKey = "Phone1";
    page.GetFieldInfo().m_strKey = "YourName"; // the container's own is not used
    // The call has to pass through the group to reach the inner leaf. Counters of 1 show that each
    // leaf was refreshed exactly once.
    page.RefreshFieldText("Temp");
    EXPECT_EQ(a->adjustCount, 1);
    EXPECT_EQ(inner->adjustCount, 1);
    EXPECT_EQ(page.GetText(), CString(""));
    a->SetText("555-0199");
    // Only the leaf's text is written, under its key Fax. Reading YourName gives back the default
    // passed in, which proves that nothing was stored for the page itself.
    page.StoreFieldText("Temp");
    EXPECT_EQ(GetProfileText("Temp", "Fax", ""), CString("555-0199"));
    EXPECT_EQ(GetProfileText("Temp", "YourName", "unset"), CString("unset"));
    // A null key drops the whole section, as in the Windows call of that name, so later tests do
    // not find the stored number.
    WriteProfileString("Temp", nullptr, nullptr);
}

// --- grouping ----------------------------------------------------------------------------

class GroupFixture : public ContainerFixture {
protected:
    // Three children at known places in inches, laid out at 100 pixels to the inch. The layout
    // comes last because grouping works from the device bounds it leaves behind.
    void SetUp() override
    {
        page.SetFrameRect(CDoubleRect(0.0, 0.0, 8.0, 10.0));
        first = Add("a");
        first->SetFrameRect(CDoubleRect(1.0, 1.0, 2.0, 2.0));
        second = Add("b");
        second->SetFrameRect(CDoubleRect(3.0, 2.0, 4.0, 4.0));
        Add("c")->SetFrameRect(CDoubleRect(5.0, 5.0, 6.0, 6.0));
        LayOut(page, 100.0);
    }
    CElemTestShape* first = nullptr;
    CElemTestShape* second = nullptr;
};

TEST_F(GroupFixture, GroupingMovesTheMarkedElementsIntoANewTopGroup)
{
    first->Mark();
    second->Mark();
    // This constructor does the whole job: it takes the marked children out of the page, keeps
    // their order, and puts the new group on top. Three children less two, plus the group, leaves
    // 2.
    auto* group = new CGroup(&page);
    EXPECT_EQ(page.GetElementCount(), 2);
    EXPECT_EQ(page.GetElementAt(1), group);
    EXPECT_EQ(group->GetParent(), &page);
    ASSERT_EQ(group->GetElementCount(), 2);
    EXPECT_EQ(group->GetElementAt(0), first);
    EXPECT_EQ(first->GetParent(), group);
    // The union of the device bounds (99, 99)-(401, 401) back in inches.
    EXPECT_NEAR(group->GetPosition().x, 0.99, 1e-12);
    EXPECT_NEAR(group->GetPosition().y, 0.99, 1e-12);
    EXPECT_NEAR(group->GetFrameRect().right, 3.02, 1e-12);
    // Members are placed relative to the group: 1.0 - 0.99 = 0.01 here and 2.0 - 0.99 = 1.01
    // below. The width checked above is (401 - 99) / 100 = 3.02.
    EXPECT_NEAR(first->GetPosition().x, 0.01, 1e-12);
    EXPECT_NEAR(second->GetPosition().y, 1.01, 1e-12);
    EXPECT_TRUE(first->IsMarked()); // the caller clears the marks
    EXPECT_EQ(group->GetScale(), CDoublePoint(1.0, 1.0));
}

TEST_F(GroupFixture, GroupingNothingGivesAnEmptyGroupOnTop)
{
    // With no marks the three children stay where they are and the group becomes the fourth, at
    // index 3, with a zero position and frame.
    auto* group = new CGroup(&page);
    EXPECT_EQ(page.GetElementAt(3), group);
    EXPECT_EQ(group->GetElementCount(), 0);
    EXPECT_EQ(group->GetPosition(), CDoublePoint(0.0, 0.0));
    EXPECT_EQ(group->GetFrameRect(), CDoubleRect(0.0, 0.0, 0.0, 0.0));
}

TEST_F(GroupFixture, GroupingASourceNeverDrawnKeepsTheMembersWhereTheyAre)
{
    // Never laid out, so there are no device bounds to fit the group to, and the member keeps its
    // position of (1, 1) unshifted.
    CContainer fresh;
    auto* el = new CElemTestShape(CDoubleRect(1.0, 1.0, 2.0, 2.0));
    fresh.AddElement(el);
    el->Mark();
    fresh.Mark(); // a marked source is never taken into its own group
    auto* group = new CGroup(&fresh);
    EXPECT_EQ(group->GetParent(), &fresh);
    EXPECT_EQ(el->GetParent(), group);
    EXPECT_EQ(el->GetPosition(), CDoublePoint(1.0, 1.0));
}

TEST_F(GroupFixture, GroupAndUngroupReturnTheMembersToTheirPagePlaces)
{
    first->SetAngle(15.0);
    first->Mark();
    second->Mark();
    auto* group = new CGroup(&page);
    group->SetAngle(40.0); // turning the group does not carry over to the members
    CElementList members;
    // Turns the members' places back into page coordinates by adding what grouping took off, and
    // hands them over in list order. They are used after the group is deleted, so they must no
    // longer belong to it.
    group->Ungroup(members);
    page.RemoveElement(group);
    delete group;
    ASSERT_EQ(members.GetCount(), 2);
    EXPECT_EQ(static_cast<CPageElement*>(members.GetHead()), first);
    EXPECT_NEAR(first->GetPosition().x, 1.0, 1e-12);
    EXPECT_NEAR(first->GetPosition().y, 1.0, 1e-12);
    EXPECT_NEAR(second->GetPosition().x, 3.0, 1e-12);
    EXPECT_NEAR(second->GetPosition().y, 2.0, 1e-12);
    // The member keeps the 15 degrees it had before grouping; the group's 40 are not added.
    EXPECT_EQ(first->GetAngle(), 15.0);
    EXPECT_EQ(second->GetAngle(), 0.0);
    for (POSITION pos = members.GetHeadPosition(); pos != nullptr;)
        page.AddElement(static_cast<CPageElement*>(members.GetNext(pos)));
    EXPECT_EQ(page.GetElementCount(), 3);
}

// Coordinates of the element are cut off after four decimals, not rounded: 3.99999 becomes 3.9999.
// The rest of the first union comes from the smaller left and top and the larger right and bottom.
TEST(GroupTest, UnionRectTruncatesToTenThousandths)
{
    CGroup group;
    group.SetFrameRect(CDoubleRect(1.0, 1.0, 2.0, 2.0));
    CElemTestShape el(CDoubleRect(1.23456, 0.5, 3.99999, 1.5));
    EXPECT_EQ(CGroup::GetUnionRect(group, el), CDoubleRect(1.0, 0.5, 3.9999, 2.0));
    CElemTestShape inside(CDoubleRect(1.23456, 1.23456, 1.5, 1.5));
    // A group with an empty frame adds nothing to the union. If its zero corner counted, the left
    // and top would be 0 instead of 1.2345.
    CGroup empty;
    EXPECT_EQ(CGroup::GetUnionRect(empty, inside), CDoubleRect(1.2345, 1.2345, 1.5, 1.5));
}

TEST(GroupTest, AddMemberRefitsTheGroup)
{
    CContainer page;
    auto* group = new CGroup;
    page.AddElement(group);
    auto* a = new CElemTestShape(CDoubleRect(1.0, 1.0, 2.0, 2.0));
    page.AddElement(a);
    // Unlike AddElement, this also takes the element out of its old parent and fits the group
    // around it. The group was empty, so it takes over the leaf's place (1, 1) and the leaf moves
    // to (0, 0) inside it.
    group->AddMember(a);
    EXPECT_EQ(a->GetParent(), group);
    EXPECT_EQ(page.GetElementCount(), 1);
    EXPECT_EQ(group->GetPosition(), CDoublePoint(1.0, 1.0));
    EXPECT_EQ(a->GetPosition(), CDoublePoint(0.0, 0.0));
    auto* b = new CElemTestShape(CDoubleRect(3.0, 2.0, 4.0, 3.0));
    // This one has no parent, and its place is read in page coordinates. The union from (1, 1) to
    // (4, 3) gives a frame of 3 by 2, and b lands at (3 - 1, 2 - 1) = (2, 1).
    group->AddMember(b);
    EXPECT_EQ(group->GetFrameRect(), CDoubleRect(0.0, 0.0, 3.0, 2.0));
    EXPECT_EQ(b->GetPosition(), CDoublePoint(2.0, 1.0));
}

TEST(GroupTest, HitTestAnswersTheGroupNeverAMember)
{
    CGroup group;
    group.SetFrameRect(CDoubleRect(0.0, 0.0, 2.0, 2.0));
    group.AddElement(new CElemTestShape(CDoubleRect(0.0, 0.0, 1.0, 1.0)));
    LayOut(group, 10.0);
    // At 10 pixels to the inch this point lies inside both the member and the group. The next one,
    // at 5 inches, is outside the 2-inch frame.
    EXPECT_EQ(group.HitTest(CPoint(5, 5)), &group);
    EXPECT_EQ(group.HitTest(CPoint(50, 50)), nullptr);
}

} // namespace

// --- the record and the checks of loading ------------------------------------------------

namespace {

using namespace record;

// A container (class index 1, object 2) with a child at x = 0 (class 3,
// object 4) and one at x = 2 (object 5), both referring back to object 2.
Bytes TwoChildContainer()
{
    // The archive numbers classes and objects in one sequence from 1. A class seen before is
    // written as its index with the top bit set, so 03 80 means class 3 again, while a plain 02 00
    // refers to object 2. The word after the container's own record is the child count.
    return Cat({NewClass("CContainer"), Record(kD0, {0x00, 0x00}, 0x08), {0x02, 0x00},
                NewClass("CElemTestShape"), Record(kD0, {0x02, 0x00}, 0x00),
                {0x03, 0x80}, Record(kD2, {0x02, 0x00}, 0x00)});
}

// The pointer is assigned only if ReadObject returns, so a load that throws yields null. A cause
// of -1 means nothing was thrown, and tests check it before using the result, which they then own.
// A CGroup passes too, being derived from the class asked for.
CContainer* LoadContainer(const Bytes& bytes, int* cause)
{
    CObject* object = nullptr;
    *cause = LoadBytes(bytes, [&](CArchive& ar) { object = ar.ReadObject(RUNTIME_CLASS(CContainer)); });
    return static_cast<CContainer*>(object);
}

TEST(ContainerRecordTest, TwoChildrenReferBackToTheirContainer)
{
    CContainer page;
    auto* a = new CElemTestShape(CDoubleRect(0.0, 0.0, 1.0, 1.0));
    // The rectangle is split into a position of (2, 0) and a frame starting at zero, which is why
    // both children have the same frame bytes in the record.
    auto* b = new CElemTestShape(CDoubleRect(2.0, 0.0, 3.0, 1.0));
    page.AddElement(a);
    page.AddElement(b);
    page.SetFrameRect(CDoubleRect(0.0, 0.0, 1.0, 1.0));
    EXPECT_EQ(Hex(StoreBytes([&](CArchive& ar) { ar.WriteObject(&page); })), Hex(TwoChildContainer()));

    int cause = 0;
    CContainer* loaded = LoadContainer(TwoChildContainer(), &cause);
    ASSERT_EQ(cause, -1);
    ASSERT_EQ(loaded->GetElementCount(), 2);
    EXPECT_EQ(loaded->GetElementAt(0)->GetParent(), loaded);
    EXPECT_EQ(loaded->GetElementAt(1)->GetParent(), loaded);
    EXPECT_EQ(loaded->GetElementAt(1)->GetPosition(), CDoublePoint(2.0, 0.0));
    EXPECT_TRUE(loaded->GetElementAt(0)->IsKindOf(RUNTIME_CLASS(CElemTestShape)));
    delete loaded;
}

TEST(ContainerRecordTest, GroupRecordIsTheContainers)
{
    CGroup group;
    group.SetFrameRect(CDoubleRect(0.0, 0.0, 1.0, 1.0));
    group.AddElement(new CElemTestShape(CDoubleRect(0.0, 0.0, 1.0, 1.0)));
    // A group stores no fields of its own: apart from the class name these are a container's
    // bytes.
    const Bytes expected = Cat({NewClass("CGroup"), Record(kD0, {0x00, 0x00}, 0x08), {0x01, 0x00},
                                NewClass("CElemTestShape"), Record(kD0, {0x02, 0x00}, 0x00)});
    EXPECT_EQ(Hex(StoreBytes([&](CArchive& ar) { ar.WriteObject(&group); })), Hex(expected));
    int cause = 0;
    CContainer* loaded = LoadContainer(expected, &cause);
    ASSERT_EQ(cause, -1);
    EXPECT_TRUE(loaded->IsKindOf(RUNTIME_CLASS(CGroup)));
    EXPECT_EQ(loaded->GetElementCount(), 1);
    delete loaded;
}

TEST(ContainerRecordTest, AChildStoredWithAnotherParentGetsItsHolder)
{
    // The child's parent slot names a null parent; loading gives it the
    // container that holds it.
    const Bytes bytes = Cat({NewClass("CContainer"), Record(kD0, {0x00, 0x00}, 0x08), {0x01, 0x00},
                             NewClass("CElemTestShape"), Record(kD0, {0x00, 0x00}, 0x00)});
    int cause = 0;
    CContainer* loaded = LoadContainer(bytes, &cause);
    ASSERT_EQ(cause, -1);
    EXPECT_EQ(loaded->GetElementAt(0)->GetParent(), loaded);
    delete loaded;
}

// The description is printed when a case fails, since the raw bytes would not tell which damage
// was meant.
struct DamagedCase {
    const char* what;
    Bytes bytes;
};

class DamagedContainerTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedContainerTest, IsRefusedWithoutLeaksOrCrashes)
{
    int cause = 0;
    CContainer* loaded = LoadContainer(GetParam().bytes, &cause);
    // Any exception will do as a refusal; the test does not fix which one. The delete below runs
    // only if the bytes were wrongly accepted, when there is an object to free.
    EXPECT_NE(cause, -1) << GetParam().what;
    if (cause == -1)
        delete loaded;
}

// In these records the outer container is class 1 and object 2. The nested container reuses class
// 1 and becomes object 3, so its entry 02 00 leads back to its parent. The doubled child is object
// 4, after its class 3. In the oversized count, FF FF announces a 32-bit value, here 0x7FFFFFFF,
// so the loader must not reserve room for it on trust.
INSTANTIATE_TEST_SUITE_P(
    Loading, DamagedContainerTest,
    ::testing::Values(
        // The child list holds a point record, which is no page element.
        DamagedCase{"foreign object",
                    Cat({NewClass("CContainer"), Record(kD0, {0x00, 0x00}, 0x08), {0x01, 0x00},
                         NewClass("CDoublePoint"), kD1, kD2})},
        // The child list refers to the container itself.
        DamagedCase{"contains itself",
                    Cat({NewClass("CContainer"), Record(kD0, {0x00, 0x00}, 0x08), {0x01, 0x00}, {0x02, 0x00}})},
        // A nested container lists its own parent.
        DamagedCase{"contains its parent",
                    Cat({NewClass("CContainer"), Record(kD0, {0x00, 0x00}, 0x08), {0x01, 0x00}, {0x01, 0x80},
                         Record(kD0, {0x02, 0x00}, 0x08), {0x01, 0x00}, {0x02, 0x00}})},
        // The same child listed twice.
        DamagedCase{"child twice",
                    Cat({NewClass("CContainer"), Record(kD0, {0x00, 0x00}, 0x08), {0x02, 0x00},
                         NewClass("CElemTestShape"), Record(kD0, {0x02, 0x00}, 0x00), {0x04, 0x00}})},
        // A count far beyond the bytes that follow.
        DamagedCase{"count beyond the data",
                    Cat({NewClass("CContainer"), Record(kD0, {0x00, 0x00}, 0x08), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}})},
        // The parent slot holds a whole new container instead of a reference.
        DamagedCase{"whole parent inside a child",
                    Cat({NewClass("CContainer"), Record(kD0, {0x00, 0x00}, 0x08), {0x01, 0x00},
                         NewClass("CElemTestShape"),
                         Record(kD0, Cat({{0x01, 0x80}, Record(kD0, {0x00, 0x00}, 0x08), {0x00, 0x00}}), 0x00)})},
        // The child list ends early.
        DamagedCase{"truncated", Cat({NewClass("CContainer"), Record(kD0, {0x00, 0x00}, 0x08), {0x02, 0x00},
                                      NewClass("CElemTestShape"), Record(kD0, {0x02, 0x00}, 0x00)})},
        // An element whose background picture is itself.
        DamagedCase{"picture is itself",
                    Cat({NewClass("CContainer"), Record(kD0, {0x00, 0x00}, 0x08, {0x02, 0x00}), {0x00, 0x00}})}));

TEST(ContainerRecordTest, EmptySlotsInAChildListAreDropped)
{
    // The count of 2 includes a null reference, 00 00. It takes no number in the archive and adds
    // no child, so one element remains.
    const Bytes bytes = Cat({NewClass("CContainer"), Record(kD0, {0x00, 0x00}, 0x08), {0x02, 0x00}, {0x00, 0x00},
                             NewClass("CElemTestShape"), Record(kD0, {0x02, 0x00}, 0x00)});
    int cause = 0;
    CContainer* loaded = LoadContainer(bytes, &cause);
    ASSERT_EQ(cause, -1);
    EXPECT_EQ(loaded->GetElementCount(), 1);
    delete loaded;
}

} // namespace
