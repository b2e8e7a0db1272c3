// The element base: its record, copying, frame setter, device frame, bounds,
// hit test, device angle and unrotated device rectangle.

#include "CGroup.h"
#include "ElementTestSupport.h"
#include "FakePageView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Doubles as the archive stores them, eight bytes apiece. The expected records are put together
// from these bytes and not by a conversion at run time, so a change in the stored size or byte
// order makes the record tests fail.
const Bytes kD0 = {0, 0, 0, 0, 0, 0, 0, 0};
const Bytes kD0_1 = {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F};
const Bytes kD0_5 = {0, 0, 0, 0, 0, 0, 0xE0, 0x3F};
const Bytes kD1 = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
const Bytes kD2 = {0, 0, 0, 0, 0, 0, 0x00, 0x40};
const Bytes kD3 = {0, 0, 0, 0, 0, 0, 0x08, 0x40};
const Bytes kD30 = {0, 0, 0, 0, 0, 0, 0x3E, 0x40};

// The attribute records of a new element, written out by hand.
const Bytes kDefaultBackgroundShading = {0, 0, 0, 0, 0xC0, 0xC0, 0xC0, 0, 0, 0, 0, 0, 0x14, 0, 0, 0,
                                         0, 0, 0, 0, 0, 0, 0, 0};
const Bytes kDefaultFillShading = {0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xC0, 0xC0, 0, 0x14, 0, 0, 0,
                                   0, 0, 0, 0, 0, 0, 0, 0};
const Bytes kDefaultPen = {0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0};
const Bytes kDefaultShadowWords = {0, 0, 0, 0, 0x01, 0, 0, 0, 0xC0, 0xC0, 0xC0, 0, 0xC0, 0xC0, 0xC0, 0};
// Three strings, each with its length in front, then four bytes for the maximum length. The child
// record further down has the same layout with the strings filled in.
const Bytes kEmptyField = {0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};

// The order of these parts is the storage format: moving a field in Serialize makes existing data
// unreadable. There is no class name in front, because the tests that use this record call
// Serialize directly.
Bytes DefaultRecord()
{
    return Cat({kD0, kD0, kD0, kD0,             // frame
                kD0_5, kD0_5,                   // pivot
                kD0, kD0, kD0, kD0,             // insets
                kD0, kD0,                       // position
                kD1, kD1,                       // scale
                kDefaultBackgroundShading, kDefaultFillShading, kDefaultPen,
                kD0_1, kD0_1, kDefaultShadowWords, // shadow
                kEmptyField,
                {0x00, 0x00},                   // no parent
                kD0,                            // angle
                {0x01},                         // visible
                {0x00, 0x00, 0x00, 0x00},       // flags
                {0x00, 0x00}});                 // no background picture
}

TEST(PageElementRecordTest, DefaultElementRecord)
{
    CElemTestShape el;
    // Both sides are turned into hex text so that a failure shows where the bytes differ.
    EXPECT_EQ(Hex(StoreBytes([&](CArchive& ar) { el.Serialize(ar); })), Hex(DefaultRecord()));

    CElemTestShape loaded;
    // An angle other than the default, so that the 0 found after loading must have come from the
    // record.
    loaded.SetAngle(12.0);
    // The result -1 means that no archive exception was thrown; otherwise LoadBytes gives the
    // exception's cause, as the test with the truncated record shows.
    ASSERT_EQ(LoadBytes(DefaultRecord(), [&](CArchive& ar) { loaded.Serialize(ar); }), -1);
    EXPECT_EQ(loaded.GetAngle(), 0.0);
    EXPECT_EQ(loaded.GetPivot(), CDoublePoint(0.5, 0.5));
    EXPECT_EQ(loaded.GetScale(), CDoublePoint(1.0, 1.0));
    // The two shadings have different defaults, so reading them in the wrong order would be
    // noticed here.
    EXPECT_EQ(loaded.GetBackgroundShading(), CShading(FALSE));
    EXPECT_EQ(loaded.GetFillShading(), CShading(TRUE));
    EXPECT_EQ(loaded.GetShadow(), CShadow());
    EXPECT_EQ(loaded.GetPen(), CPenInfo());
    EXPECT_TRUE(loaded.IsVisible());
    EXPECT_EQ(loaded.GetParent(), nullptr);
}

// A container holding one element with a shadow, a field binding, an angle
// and a hidden flag: the child's parent slot refers back to the container.
Bytes ContainerWithShadowedChild()
{
    // Equal to DefaultRecord except for the flags, where a container stores 0x08.
    const Bytes containerRecord =
        Cat({kD0, kD0, kD0, kD0, kD0_5, kD0_5, kD0, kD0, kD0, kD0, kD0, kD0, kD1, kD1,
             kDefaultBackgroundShading, kDefaultFillShading, kDefaultPen, kD0_1, kD0_1, kDefaultShadowWords,
             kEmptyField, {0x00, 0x00}, kD0, {0x01}, {0x08, 0x00, 0x00, 0x00}, {0x00, 0x00}});
    // The element is made from the page rectangle (1, 2, 3, 3), which is stored in two parts: a
    // frame of 2 by 1 starting at zero, and the position (1, 2).
    const Bytes childRecord = Cat({
        kD0, kD0, kD2, kD1,     // frame (0, 0, 2, 1)
        kD0_5, kD0_5,           // pivot
        kD0, kD0, kD0, kD0,     // insets
        kD1, kD2,               // position (1, 2)
        kD1, kD1,               // scale
        kDefaultBackgroundShading, kDefaultFillShading, kDefaultPen,
        kD0_5, kD0_1,           // shadow offset (0.5, 0.1)
        {0x01, 0, 0, 0,         // on
         0x03, 0, 0, 0,         // three steps
         0xC0, 0xC0, 0xC0, 0,   // start colour
         0x00, 0x00, 0x00, 0},  // end colour
        {0x03, 'A', 'n', 'n', 0x08, 'Y', 'o', 'u', 'r', 'N', 'a', 'm', 'e', 0x09, 'Y', 'o', 'u', 'r', ' ', 'N',
         'a', 'm', 'e', 0x1E, 0x00, 0x00, 0x00}, // field, maximum length 30
        {0x02, 0x00},           // parent: the container, object index 2
        kD30,                   // angle 30
        {0x00},                 // hidden
        {0x00, 0x00, 0x00, 0x00},
        {0x00, 0x00}});
    // The archive announces a class at its first use: the tag 0xFFFF, a two-byte schema number,
    // the length of the name, 0x0A for the ten letters of CContainer, and the name. Classes and
    // objects share one numbering that starts at 1, so the class gets 1 and the container 2, the
    // number found in the child's parent slot.
    return Cat({{0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00}, {'C', 'C', 'o', 'n', 't', 'a', 'i', 'n', 'e', 'r'},
                containerRecord,
                {0x01, 0x00}, // one child
                {0xFF, 0xFF, 0x00, 0x00, 0x0E, 0x00},
                {'C', 'E', 'l', 'e', 'm', 'T', 'e', 's', 't', 'S', 'h', 'a', 'p', 'e'},
                childRecord});
}

TEST(PageElementRecordTest, ElementWithShadowFieldAndParentReference)
{
    CContainer page;
    auto* el = new CElemTestShape(CDoubleRect(1.0, 2.0, 3.0, 3.0));
    CShadow shadow;
    shadow.m_bOn = TRUE;
    shadow.m_nSteps = 3;
    shadow.m_offset = CDoublePoint(0.5, 0.1);
    shadow.m_clrEnd = 0;
    el->SetShadow(shadow);
    el->GetFieldInfo().m_strText = "Ann";
    el->GetFieldInfo().m_strKey = "YourName";
    el->GetFieldInfo().m_strDefault = "Your Name";
    el->GetFieldInfo().m_nMaxLength = 30;
    el->SetAngle(30.0);
    el->Hide();
    page.AddElement(el);

    // WriteObject enters the page in the archive's object table before its contents are stored.
    // That is why the child can name its parent by number instead of storing the container a
    // second time.
    const Bytes stored = StoreBytes([&](CArchive& ar) { ar.WriteObject(&page); });
    EXPECT_EQ(Hex(stored), Hex(ContainerWithShadowedChild()));

    CObject* object = nullptr;
    // ReadObject creates the container on the heap, and the test has to delete it at the end.
    ASSERT_EQ(LoadBytes(stored, [&](CArchive& ar) { object = ar.ReadObject(RUNTIME_CLASS(CContainer)); }), -1);
    auto* loaded = static_cast<CContainer*>(object);
    ASSERT_EQ(loaded->GetElementCount(), 1);
    CPageElement* child = loaded->GetElementAt(0);
    // The parent is the newly loaded container and not the page that was stored, so the number was
    // resolved within this archive.
    EXPECT_EQ(child->GetParent(), loaded);
    EXPECT_EQ(child->GetShadow(), shadow);
    EXPECT_EQ(child->GetFieldInfo(), el->GetFieldInfo());
    EXPECT_EQ(child->GetAngle(), 30.0);
    EXPECT_FALSE(child->IsVisible());
    EXPECT_EQ(child->GetPosition(), CDoublePoint(1.0, 2.0));
    EXPECT_EQ(child->GetFrameRect(), CDoubleRect(0.0, 0.0, 2.0, 1.0));
    EXPECT_TRUE(loaded->GetFlags() & ELEMENT_FLAG_CONTAINER);
    delete loaded;
}

TEST(PageElementRecordTest, NullParentLoadsWithoutParent)
{
    CElemTestShape el;
    // A pointer that is not null beforehand, so that null afterwards shows that loading writes the
    // slot even when the record names no parent.
    el.SetParent(reinterpret_cast<CContainer*>(&el)); // overwritten by loading
    ASSERT_EQ(LoadBytes(DefaultRecord(), [&](CArchive& ar) { el.Serialize(ar); }), -1);
    EXPECT_EQ(el.GetParent(), nullptr);
}

TEST(PageElementRecordTest, TruncatedRecordIsEndOfFile)
{
    Bytes bytes = DefaultRecord();
    // The record ends with four bytes of flags and two for the background picture. Without the
    // last three bytes the picture is gone and the flags are one byte short, so reading runs out
    // in the middle of a field.
    bytes.resize(bytes.size() - 3);
    CElemTestShape el;
    EXPECT_EQ(LoadBytes(bytes, [&](CArchive& ar) { el.Serialize(ar); }), CArchiveException::endOfFile);
}

TEST(PageElementTest, SetFrameRectSplitsPositionAndFrame)
{
    CElemTestShape el;
    // The upper left corner becomes the position, and the frame keeps the size alone: 4 - 1 = 3
    // wide and 6 - 2 = 4 high, starting at zero.
    el.SetFrameRect(CDoubleRect(1.0, 2.0, 4.0, 6.0));
    EXPECT_EQ(el.GetPosition(), CDoublePoint(1.0, 2.0));
    EXPECT_EQ(el.GetFrameRect(), CDoubleRect(0.0, 0.0, 3.0, 4.0));
}

class PictureElementTest : public ::testing::Test {
protected:
    // The height is always 1, so the width tells the tests which picture an element ended up with.
    static CElemTestShape* Picture(double width)
    {
        return new CElemTestShape(CDoubleRect(0.0, 0.0, width, 1.0));
    }
};

TEST_F(PictureElementTest, CopyFromWithoutPictureDeletesTheTargetsPicture)
{
    CElemTestShape source;
    CElemTestShape target;
    target.SetBackgroundPicture(Picture(2.0));
    target.CopyFrom(source);
    EXPECT_EQ(target.GetBackgroundPicture(), nullptr);
}

TEST_F(PictureElementTest, CopyFromWithPictureGivesTheTargetItsOwnClone)
{
    CElemTestShape source;
    source.SetBackgroundPicture(Picture(3.0));
    CElemTestShape target;
    target.SetBackgroundPicture(Picture(2.0));
    target.CopyFrom(source);
    ASSERT_NE(target.GetBackgroundPicture(), nullptr);
    // Two elements must not point to one picture, since replacing it in one would pull it away
    // from the other. The width of 3 checked next shows that the old picture of width 2 was
    // replaced.
    EXPECT_NE(target.GetBackgroundPicture(), source.GetBackgroundPicture());
    EXPECT_EQ(target.GetBackgroundPicture()->GetFrameRect(), CDoubleRect(0.0, 0.0, 3.0, 1.0));

    // The copy constructor has to clone in the same way as CopyFrom.
    const CElemTestShape copy(source);
    ASSERT_NE(copy.GetBackgroundPicture(), nullptr);
    EXPECT_NE(copy.GetBackgroundPicture(), source.GetBackgroundPicture());
}

TEST_F(PictureElementTest, CopyFromItselfChangesNothing)
{
    CElemTestShape el(CDoubleRect(1.0, 1.0, 2.0, 2.0));
    el.SetBackgroundPicture(Picture(2.0));
    CPageElement* picture = el.GetBackgroundPicture();
    el.Mark();
    // Source and target are the same object here, so dropping the target's picture before cloning
    // the source's would lose it. The pointer must stay the same; even an equal clone would fail
    // the check.
    el.CopyFrom(el);
    EXPECT_EQ(el.GetBackgroundPicture(), picture);
    EXPECT_EQ(el.GetPosition(), CDoublePoint(1.0, 1.0));
}

TEST_F(PictureElementTest, CopyFromTheTargetsOwnPictureIsSafe)
{
    CElemTestShape el;
    el.SetBackgroundPicture(Picture(5.0));
    // The source belongs to the target and goes away when the target's picture is replaced, so
    // everything needed from it has to be taken first. The picture has no background picture of
    // its own, which is why the element ends with none.
    el.CopyFrom(*el.GetBackgroundPicture());
    EXPECT_EQ(el.GetFrameRect(), CDoubleRect(0.0, 0.0, 5.0, 1.0));
    EXPECT_EQ(el.GetBackgroundPicture(), nullptr);
}

TEST(PageElementTest, CopyClearsMarkAndHandlesAndNamesTheSourcesParent)
{
    CContainer page;
    auto* source = new CElemTestShape(CDoubleRect(0.0, 0.0, 1.0, 1.0));
    page.AddElement(source);
    source->Mark();
    LayOut(page, 100.0);
    CDrawContext dc(nullptr);
    // Drawing the selection is what sets the handles as shown. The assertion after it makes sure
    // there is a state that the copy could wrongly take over.
    source->DrawSelection(dc, TRUE);
    ASSERT_TRUE(source->AreHandlesShown());

    const CElemTestShape copy(*source);
    EXPECT_FALSE(copy.IsMarked());
    EXPECT_FALSE(copy.AreHandlesShown());
    // The parent pointer is copied, but the page does not list the copy among its elements. A
    // parent that is set is therefore no proof of membership; a copy still has to be added.
    EXPECT_EQ(copy.GetParent(), &page);
    EXPECT_FALSE(page.Contains(&copy));
    // The device frame of the last layout is carried over, unlike the mark and the handles.
    EXPECT_EQ(copy.GetLastDeviceFrame().GetCount(), 5);

    CElemTestShape target;
    // The target is marked beforehand to show that CopyFrom clears its own mark and does not
    // merely leave out the source's.
    target.Mark();
    target.CopyFrom(*source);
    EXPECT_FALSE(target.IsMarked());
    EXPECT_FALSE(target.AreHandlesShown());
    EXPECT_EQ(target.GetParent(), &page);
}

TEST(PageElementTest, HitTestFollowsTheLastDrawing)
{
    CElemTestShape el(CDoubleRect(1.0, 1.0, 2.0, 2.0));
    EXPECT_EQ(el.HitTest(CPoint(150, 150)), nullptr); // never drawn
    // At 100 pixels per inch the element covers 100 to 200 on both axes, so (150, 150) lies inside
    // and (50, 150) to the left of it.
    LayOut(el, 100.0);
    EXPECT_EQ(el.HitTest(CPoint(150, 150)), &el);
    EXPECT_EQ(el.HitTest(CPoint(50, 150)), nullptr);
    el.Hide();
    LayOut(el, 100.0); // hidden elements still get their device frame
    // The frame is there, so the missing hit that follows comes from the hidden state and not from
    // a missing layout.
    EXPECT_EQ(el.GetLastDeviceFrame().GetCount(), 5);
    EXPECT_EQ(el.HitTest(CPoint(150, 150)), nullptr);
}

// A container that answers as a project root.
class RootContainer : public CContainer {
public:
    [[nodiscard]] BOOL IsProjectRoot() const override { return TRUE; }
};

TEST(PageElementTest, AProjectRootIsNeverHit)
{
    RootContainer root;
    root.SetFrameRect(CDoubleRect(0.0, 0.0, 2.0, 2.0));
    LayOut(root, 100.0);
    // The point lies well inside the 200 by 200 pixels of the root, so it is the answer of
    // IsProjectRoot that prevents the hit.
    EXPECT_EQ(root.HitTest(CPoint(50, 50)), nullptr);
}

TEST(PageElementTest, BoundingRectIncludesTheShadowOnlyWhenOn)
{
    CElemTestShape el(CDoubleRect(1.0, 1.0, 2.0, 2.0));
    LayOut(el, 100.0);
    CRect plain;
    el.GetBoundingRect(&plain);
    // The frame covers 100 to 200, and the bounds reach one pixel further on every side.
    EXPECT_EQ(plain, CRect(99, 99, 201, 201));

    CShadow shadow;
    shadow.m_bOn = TRUE;
    // The shadow's rectangle is set by hand, because nothing in this test draws the shadow that
    // would otherwise supply it.
    shadow.m_rcCache = CRect(150, 150, 260, 240);
    el.SetShadow(shadow);
    CRect withShadow;
    el.GetBoundingRect(&withShadow);
    // The smallest rectangle around both: left and top 99 come from the frame, right 260 and
    // bottom 240 from the shadow.
    EXPECT_EQ(withShadow, CRect(99, 99, 260, 240));
    EXPECT_EQ(el.GetBoundingRectNoShadow(), plain);
    // Asking for the bounds without the shadow must leave the shadow switched on.
    EXPECT_TRUE(el.GetShadow().m_bOn);
}

TEST(PageElementTest, DeviceScaleIsPixelsPerInchAlongTheAxes)
{
    CElemTestShape el(CDoubleRect(0.0, 0.0, 2.0, 1.0));
    LayOut(el, 100.0);
    // The sides are 200 and 100 pixels long for 2 and 1 inches, so each axis has to be divided by
    // its own length to give 100 twice.
    EXPECT_EQ(el.GetDeviceScale(), CDoublePoint(100.0, 100.0));
}

struct AngleCase {
    double angle;
    // The sign is the reverse of the page angle, except for the half turn, which is reported as
    // 180 and not as -180.
    double deviceAngle;
};

class DeviceAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(DeviceAngleTest, IsTheTurnOfTheBottomEdgeCounterClockwise)
{
    CElemTestShape el(CDoubleRect(1.0, 1.0, 3.0, 2.0));
    el.SetAngle(GetParam().angle);
    LayOut(el, 100.0);
    // Whole pixels can tilt the edge slightly: one pixel over its length of 200 is about 0.29
    // degrees, which stays within the half degree allowed.
    EXPECT_NEAR(el.GetDeviceAngle(), GetParam().deviceAngle, 0.5);
}

// A clockwise turn on the page is a negative device angle.
INSTANTIATE_TEST_SUITE_P(Angles, DeviceAngleTest,
                         ::testing::Values(AngleCase{0.0, 0.0}, AngleCase{30.0, -30.0}, AngleCase{-45.0, 45.0},
                                           AngleCase{90.0, -90.0}, AngleCase{180.0, 180.0}));

TEST(PageElementTest, UnrotatedDeviceRectOfAnUnturnedElementIsItsBounds)
{
    CElemTestShape el(CDoubleRect(1.0, 1.0, 3.0, 2.0));
    LayOut(el, 100.0);
    // The same margin of one pixel as in the bounding rectangle: 100 - 1, 300 + 1 and 200 + 1.
    EXPECT_EQ(el.GetUnrotatedDeviceRect(), CDoubleRect(99.0, 99.0, 301.0, 201.0));
}

TEST(PageElementTest, UnrotatedDeviceRectTurnsTheFrameBack)
{
    CElemTestShape el(CDoubleRect(1.0, 1.0, 3.0, 2.0));
    el.SetAngle(30.0);
    LayOut(el, 100.0);
    // The box around the turned frame would be about 223 by 187 pixels, with its left edge near 88
    // and its top near 57. The tolerance of one pixel below is thus tight enough to show that the
    // frame was really turned back.
    const CDoubleRect r = el.GetUnrotatedDeviceRect();
    // The frame turned about its centre (200, 150) and turned back.
    EXPECT_NEAR(r.left, 100.0, 1.0);
    EXPECT_NEAR(r.top, 100.0, 1.0);
    EXPECT_NEAR(r.right, 300.0, 1.0);
    EXPECT_NEAR(r.bottom, 200.0, 1.0);
}

// Stand-ins for projects: the lookup only compares their addresses.
struct ProjectLike : RootContainer {
    CProject* AsProject() override { return reinterpret_cast<CProject*>(this); }
};

TEST(PageElementTest, OwningProjectWithoutRootIsTheViewsCurrentPage)
{
    // The view is handed to neither the group nor the element, yet its current page decides the
    // result, so the lookup reaches the view by itself.
    FakePageView view;
    CGroup group;
    auto* el = new CElemTestShape;
    group.AddElement(el);
    EXPECT_EQ(el->GetOwningProject(), nullptr); // no project open
    ProjectLike page;
    view.currentPage = page.AsProject();
    // The chain of parents ends at the group, which is no project root, so the answer comes from
    // the view.
    EXPECT_EQ(el->GetOwningProject(), page.AsProject());
}

TEST(PageElementTest, OwningProjectIsTheTopmostRootWhateverLiesBetween)
{
    FakePageView view;
    ProjectLike other;
    // A different page is current, so the result shows that a root found among the parents takes
    // precedence over the view.
    view.currentPage = other.AsProject();
    ProjectLike root;
    auto* group = new CGroup;
    auto* el = new CElemTestShape;
    group->AddElement(el);
    // The group already holds the element when it joins the root, so the lookup has to climb
    // through the group's own parent to get there.
    root.AddElement(group);
    EXPECT_EQ(el->GetOwningProject(), root.AsProject());
}

} // namespace
