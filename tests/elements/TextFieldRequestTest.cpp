// Text-field requests on a page: finding, placing, deleting and creating
// personal-information texts and labels with write-in lines, and the align
// visitor the stationery conversions run over a page.
//
// Without a project above them, texts here are not measured: a new label
// keeps its 3 by 3 inch frame, which makes the geometry exact.

#include "AlignElementVisitor.h"
#include "CGroup.h"
#include "CPolygon.h"
#include "CText.h"
#include "CTextFieldRequest.h"
#include "ElementTestSupport.h"
#include "FakePageView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Runs the text-field functions and AlignElementVisitor on bare containers and compares the
// rectangles they answer with where the elements end up. A CTextFieldRequest carries the key,
// text, anchor, alignment, font height and line length in, and PlaceTextField writes the element
// it found back into it. AddField supplies texts bound to a key, InParent gives an element's place
// in its parent, and ExpectRect compares with a small tolerance. Alignment 0 puts the left edge on
// the anchor, 1 the right edge and 2 the centre.
CText* AddField(CContainer& page, const char* key, const char* text, const CDoubleRect& frame)
{
    auto* t = new CText;
    t->GetFieldInfo().m_strKey = key;
    t->SetText(text);
    t->SetFrameRect(frame);
    page.AddElement(t);
    return t;
}

// An element's place is its frame shifted by its position, so neither value is enough alone. A
// frame of (0, 0, 4, 2) at position (1, 1) covers (1, 1, 5, 3).
CDoubleRect InParent(const CPageElement& el)
{
    CDoubleRect r = el.GetFrameRect();
    r.OffsetRect(el.GetPosition());
    return r;
}

void ExpectRect(const CDoubleRect& expected, const CDoubleRect& actual)
{
    EXPECT_NEAR(expected.left, actual.left, 1e-9);
    EXPECT_NEAR(expected.top, actual.top, 1e-9);
    EXPECT_NEAR(expected.right, actual.right, 1e-9);
    EXPECT_NEAR(expected.bottom, actual.bottom, 1e-9);
}

// The view is declared before the page, so it is built first and destroyed last and stays the
// process-wide view for the whole life of the page's elements.
class TextFieldRequestTest : public ::testing::Test {
protected:
    FakePageView view;
    CContainer page;
};

} // namespace

TEST(TextFieldRequest, DefaultsAndSetters)
{
    CTextFieldRequest r;
    EXPECT_EQ(nullptr, r.group);
    EXPECT_EQ(nullptr, r.element);
    EXPECT_TRUE(r.section.IsEmpty());
    EXPECT_TRUE(r.key.IsEmpty());
    EXPECT_TRUE(r.text.IsEmpty());
    EXPECT_EQ(CDoublePoint(-1, -1), r.anchor);
    // Zero is a real alignment, the left one, so the default of -1 stays distinct from it.
    EXPECT_EQ(-1, r.horzAlign);
    EXPECT_EQ(-1, r.fontHeight);
    EXPECT_EQ(0.0, r.underline);

    CGroup group;
    r.group = &group;
    r.text = "kept";
    // Returns the request itself for chaining and sets only the key, anchor, alignment and font
    // height, so a group and text set earlier survive.
    CTextFieldRequest& same = r.SetPlacement("Fax", CDoublePoint(1, 2), 1, 12);
    EXPECT_EQ(&r, &same);
    EXPECT_EQ(CString("Fax"), r.key);
    EXPECT_EQ(CDoublePoint(1, 2), r.anchor);
    EXPECT_EQ(1, r.horzAlign);
    EXPECT_EQ(12, r.fontHeight);
    EXPECT_EQ(CString("kept"), r.text);

    // Replaces the text, section and line length as well, but leaves the group alone, so one
    // request can add several labels to the same group.
    EXPECT_EQ(&r, &r.SetField("Temp", "Title", "Hi", CDoublePoint(3, 4), 2, 1.5, 9));
    EXPECT_EQ(&group, r.group);
    EXPECT_EQ(CString("Temp"), r.section);
    EXPECT_EQ(CString("Title"), r.key);
    EXPECT_EQ(CString("Hi"), r.text);
    EXPECT_EQ(CDoublePoint(3, 4), r.anchor);
    EXPECT_EQ(2, r.horzAlign);
    EXPECT_EQ(1.5, r.underline);
    EXPECT_EQ(9, r.fontHeight);
    r.SetKey("EMail");
    EXPECT_EQ(CString("EMail"), r.key);
    // The group was declared after the request and is destroyed first, so the pointer is cleared
    // before it could dangle.
    r.group = nullptr;
}

TEST_F(TextFieldRequestTest, FieldKeysMatchExactly)
{
    CText* name = AddField(page, "YourName", "Ann", CDoubleRect(0, 0, 1, 1));
    CString key = "YourName";
    EXPECT_TRUE(FindByFieldKey(name, &key));
    // A difference in case alone, or one trailing blank, is enough to miss.
    key = "yourname";
    EXPECT_FALSE(FindByFieldKey(name, &key));
    key = "YourName ";
    EXPECT_FALSE(FindByFieldKey(name, &key));
}

TEST_F(TextFieldRequestTest, TheLowestBoundElementIsFoundInsideGroups)
{
    auto* group = new CGroup;
    // The group is added first and so lies below the second text with the same key. Finding this
    // one shows that the search goes into a group before it moves on to the next sibling.
    CText* inGroup = AddField(*group, "Fax", "555", CDoubleRect(0, 0, 1, 1));
    page.AddElement(group);
    AddField(page, "Fax", "999", CDoubleRect(0, 0, 1, 1));

    CTextFieldRequest r;
    r.SetPlacement("Fax", CDoublePoint(1, 1), 0, 10);
    PlaceTextField(&page, r);
    EXPECT_EQ(inGroup, r.element);
}

TEST_F(TextFieldRequestTest, IsTextFieldEmpty)
{
    AddField(page, "Phone1", "555-1234", CDoubleRect(0, 0, 1, 1));
    AddField(page, "Phone2", "", CDoubleRect(0, 0, 1, 1));
    struct Case {
        const char* key;
        BOOL empty;
    } cases[] = {{"Phone1", FALSE}, {"Phone2", TRUE}, {"EMail", TRUE}};
    // No element carries EMail, yet it answers TRUE like the blank Phone2, so this call cannot
    // tell an absent field from an empty one.
    for (const Case& c : cases) {
        CTextFieldRequest r;
        r.SetKey(c.key);
        EXPECT_EQ(c.empty, IsTextFieldEmpty(&page, r)) << c.key;
    }
}

TEST_F(TextFieldRequestTest, DeleteTextFieldTakesTheElementFromItsParent)
{
    auto* group = new CGroup;
    AddField(*group, "Title", "Boss", CDoubleRect(0, 0, 1, 1));
    page.AddElement(group);
    AddField(page, "YourName", "Ann", CDoubleRect(0, 0, 1, 1));

    CTextFieldRequest r;
    r.SetKey("EMail");
    DeleteTextField(&page, r);
    // The two elements are the group and the name text; a key without an element removes neither.
    EXPECT_EQ(2, page.GetElementCount());
    EXPECT_EQ(1, group->GetElementCount());

    r.SetKey("Title");
    DeleteTextField(&page, r);
    // The text leaves the group it was in, and the emptied group itself stays on the page.
    EXPECT_EQ(0, group->GetElementCount());
    EXPECT_EQ(2, page.GetElementCount());
    EXPECT_TRUE(IsTextFieldEmpty(&page, r));
}

TEST_F(TextFieldRequestTest, PlacingKeepsTheSizeAndAlignsOnTheAnchor)
{
    struct Case {
        int align;
        CDoubleRect expected;
    } cases[] = {
        {0, CDoubleRect(4.25, 1, 6.25, 1.5)},
        {1, CDoubleRect(2.25, 1, 4.25, 1.5)},
        {2, CDoubleRect(3.25, 1, 5.25, 1.5)},
    };
    // The frame is 2 wide and the anchor is at x 4.25. Left alignment gives 4.25 to 6.25, right
    // alignment starts at 4.25 - 2 = 2.25, and centring starts at 4.25 - 1 = 3.25. The top is on
    // the anchor's y in each case.
    for (const Case& c : cases) {
        CContainer local;
        CText* t = AddField(local, "Address", "1 Main St", CDoubleRect(7, 7, 9, 7.5));
        // Starts at 30, so the 12 checked below can only come from the request.
        t->SetFontHeight(30);
        CTextFieldRequest r;
        r.SetPlacement("Address", CDoublePoint(4.25, 1), c.align, 12);
        const CDoubleRect answer = PlaceTextField(&local, r);
        EXPECT_EQ(t, r.element);
        ExpectRect(c.expected, answer);
        ExpectRect(c.expected, InParent(*t));
        EXPECT_EQ(12, t->GetFontHeight());
        EXPECT_EQ(12, t->GetPointSize());
        EXPECT_EQ(c.align, t->GetHorizontalAlignment());
        EXPECT_EQ(0, t->GetVerticalAlignment());
    }
}

TEST_F(TextFieldRequestTest, PlacingAKeyNoElementCarriesChangesNothingAndAnswersTheAnchor)
{
    CText* t = AddField(page, "YourName", "Ann", CDoubleRect(0, 0, 1, 1));
    CTextFieldRequest r;
    r.SetPlacement("Fax", CDoublePoint(3, 4.5), 0, 12);
    const CDoubleRect answer = PlaceTextField(&page, r);
    EXPECT_EQ(nullptr, r.element);
    // With nothing to place, the answer is a rectangle of no width and no height at the anchor.
    ExpectRect(CDoubleRect(3, 4.5, 3, 4.5), answer);
    ExpectRect(CDoubleRect(0, 0, 1, 1), InParent(*t));
}

TEST_F(TextFieldRequestTest, ALabelAndItsWriteInLineJoinTheGroup)
{
    CTextFieldRequest r;
    // While the request has a group, new elements go into it instead of the page. The caller made
    // the group and has to hand it to a container, as the AddElement call below does.
    r.group = new CGroup;
    r.SetField("", "", "To:", CDoublePoint(2.75, 3.25), 1, 0, 14);
    const CDoubleRect label = CreateTextField(&page, r);
    EXPECT_NEAR(2.75, label.right, 1e-9);
    EXPECT_NEAR(3.25, label.top, 1e-9);

    // An empty text with a line length of 3 makes a line alone, from the anchor's x 3 to 3 + 3 =
    // 6. The answer has no height, although the line element itself does.
    r.SetField("", "", "", CDoublePoint(3, label.bottom), 0, 3, 0);
    const CDoubleRect line = CreateTextField(&page, r);
    ExpectRect(CDoubleRect(3, label.bottom, 6, label.bottom), line);

    // Until the caller adds the group, the members live only in it.
    EXPECT_EQ(0, page.GetElementCount());
    CGroup* group = r.group;
    page.AddElement(group);
    ASSERT_EQ(2, group->GetElementCount());
    auto* text = dynamic_cast<CText*>(group->GetElementAt(0));
    auto* underline = dynamic_cast<CLine*>(group->GetElementAt(1));
    ASSERT_NE(nullptr, text);
    ASSERT_NE(nullptr, underline);
    EXPECT_EQ(CString("To:"), text->GetText());
    EXPECT_TRUE(text->GetFieldKey().IsEmpty());
    EXPECT_EQ(14, text->GetFontHeight());
    EXPECT_EQ(1, text->GetHorizontalAlignment());

    // Members are placed relative to the group, whose frame covers both.
    CDoubleRect lineOnPage = InParent(*underline);
    // Two shifts are needed: InParent gives the place inside the group, and the group's position
    // moves that onto the page.
    lineOnPage.OffsetRect(group->GetPosition());
    ExpectRect(CDoubleRect(3, label.bottom - 0.1, 6, label.bottom), lineOnPage);
    const CDoubleRect g = InParent(*group);
    EXPECT_NEAR(label.left, g.left, 1e-4);
    EXPECT_NEAR(label.top, g.top, 1e-4);
    EXPECT_NEAR(6.0, g.right, 1e-4);
    EXPECT_NEAR(label.bottom, g.bottom, 1e-4);
}

TEST_F(TextFieldRequestTest, ALabelWithALineReachesToTheLinesEnd)
{
    CTextFieldRequest r;
    r.SetField("", "", "Date:", CDoublePoint(0.25, 2), 0, 1.25, 14);
    const CDoubleRect answer = CreateTextField(&page, r);
    // The unmeasured label is 3 inches wide; the line adds 1.25.
    ExpectRect(CDoubleRect(0.25, 2, 4.5, 5), answer);
    ASSERT_EQ(2, page.GetElementCount());
    // The line starts at the label's right edge, 0.25 + 3 = 3.25, and ends at 3.25 + 1.25 = 4.5.
    // Its band, 0.1 high, sits on the label's bottom at 2 + 3 = 5.
    ExpectRect(CDoubleRect(3.25, 4.9, 4.5, 5), InParent(*page.GetElementAt(1)));
}

TEST_F(TextFieldRequestTest, NoTextAndNoLineCreatesNothing)
{
    // Negative zero compares equal to 0.0, so it has to count as no line too.
    for (double zero : {0.0, -0.0}) {
        CTextFieldRequest r;
        r.SetField("", "", "", CDoublePoint(1.5, 2.5), 0, zero, 12);
        ExpectRect(CDoubleRect(1.5, 2.5, 1.5, 2.5), CreateTextField(&page, r));
        EXPECT_EQ(0, page.GetElementCount());
    }
}

TEST_F(TextFieldRequestTest, NewLabelsTakeTheFormatOfTheNameField)
{
    CTextFieldRequest r;
    r.SetField("", "", "Plain", CDoublePoint(0, 0), 0, 0, 14);
    CreateTextField(&page, r);
    auto* plain = dynamic_cast<CText*>(page.GetElementAt(0));
    ASSERT_NE(nullptr, plain);
    // The page has no YourName field yet, so the new label must match a default-constructed text.
    const CText reference;
    EXPECT_EQ(reference.GetFaceName(), plain->GetFaceName());
    EXPECT_EQ(reference.GetTextColor(), plain->GetTextColor());
    EXPECT_EQ(reference.GetFont().lfWeight, plain->GetFont().lfWeight);

    CText* name = AddField(page, "YourName", "Ann", CDoubleRect(0, 0, 1, 1));
    name->SetFaceName("Times New Roman");
    name->SetTextColor(RGB(0, 0, 200));
    name->SetBold(TRUE);
    r.SetField("", "", "Styled", CDoublePoint(0, 4), 1, 0, 10);
    CreateTextField(&page, r);
    // Index 0 is the plain label and index 1 the name field, so the new label is the third
    // element.
    auto* styled = dynamic_cast<CText*>(page.GetElementAt(2));
    ASSERT_NE(nullptr, styled);
    EXPECT_EQ(CString("Times New Roman"), styled->GetFaceName());
    EXPECT_EQ(RGB(0, 0, 200), styled->GetTextColor());
    EXPECT_EQ(FW_BOLD, styled->GetFont().lfWeight);
    // The request's own size and alignment win over the copied format.
    EXPECT_EQ(10, styled->GetFontHeight());
    EXPECT_EQ(1, styled->GetHorizontalAlignment());
}

TEST_F(TextFieldRequestTest, ALabelWithAKeyIsBoundToTheField)
{
    CTextFieldRequest r;
    r.SetField("Temp", "Colophon", "Made by us", CDoublePoint(1, 1), 2, 0, 12);
    const CDoubleRect answer = CreateTextField(&page, r);
    ASSERT_EQ(1, page.GetElementCount());
    CPageElement* t = page.GetElementAt(0);
    EXPECT_EQ(CString("Colophon"), t->GetFieldKey());
    EXPECT_EQ(CString("Made by us"), t->GetText());
    // Centred on x 1, the 3 inch label runs from 1 - 1.5 = -0.5 to 2.5. The negative left edge is
    // kept as it is.
    ExpectRect(CDoubleRect(-0.5, 1, 2.5, 4), answer);
}

// --- the align visitor ------------------------------------------------------------------

TEST(AlignElementVisitor, WithoutAReferenceEveryElementMeetsThePosition)
{
    CContainer page;
    auto* a = new CElemTestShape(CDoubleRect(1, 1, 2, 3));
    auto* group = new CGroup;
    auto* inner = new CElemTestShape(CDoubleRect(0, 0, 1, 1));
    group->AddElement(inner);
    page.AddElement(a);
    page.AddElement(group);

    CAlignRecord record;
    record.position = 5.0;
    record.mode = 3; // right edges
    // Mode 3 moves an element sideways only: the first shape is 1 wide, so a right edge on 5 puts
    // its left at 4. The shape in the group meets 5 in the group's own coordinates.
    EXPECT_TRUE(page.ForEachElement(&AlignElementVisitor, &record));
    ExpectRect(CDoubleRect(4, 1, 5, 3), InParent(*a));
    // Children of containers are visited too.
    ExpectRect(CDoubleRect(4, 0, 5, 1), InParent(*inner));
}

TEST(AlignElementVisitor, TheReferenceStaysUnlessItIsFittedToItsContents)
{
    CContainer page;
    auto* ref = new CElemTestShape(CDoubleRect(0, 0, 4, 2));
    ref->SetPosition(CDoublePoint(1, 1));
    auto* other = new CElemTestShape(CDoubleRect(0, 0, 1, 1));
    page.AddElement(ref);
    page.AddElement(other);

    CAlignRecord record;
    record.reference = ref;
    record.mode = 7;
    // A walk over the page would visit the reference as well, so the visitor is called on it too
    // and must leave it in place.
    EXPECT_TRUE(AlignElementVisitor(ref, &record));
    // The reference covers (1, 1, 5, 3), so its centre is (3, 2). The other shape is 1 by 1 and
    // reaches half an inch to each side of that point.
    EXPECT_TRUE(AlignElementVisitor(other, &record));
    ExpectRect(CDoubleRect(1, 1, 5, 3), InParent(*ref));
    // Centred on the reference's frame moved by its position.
    ExpectRect(CDoubleRect(2.5, 1.5, 3.5, 2.5), InParent(*other));
    EXPECT_EQ(0, ref->adjustCount);

    // In mode 10 even the reference is acted on: the test shape counts one adjustment and records
    // that it was forced.
    record.mode = 10;
    AlignElementVisitor(ref, &record);
    EXPECT_EQ(1, ref->adjustCount);
    EXPECT_TRUE(ref->lastForce);
}
