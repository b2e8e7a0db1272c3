// The headline element: defaults, copying, the shape accessors and its
// archive record against bytes written out by hand.

#include "CHeadline.h"
#include "ContentRecordBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace record;

// Literal bytes instead of converted doubles, so the expected record does not rest on the code
// that writes a double.
const Bytes kD0_05 = {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xA9, 0x3F};
const Bytes kD0_125 = {0, 0, 0, 0, 0, 0, 0xC0, 0x3F};
const Bytes kD0_14 = {0xEC, 0x51, 0xB8, 0x1E, 0x85, 0xEB, 0xC1, 0x3F};
const Bytes kD0_25 = {0, 0, 0, 0, 0, 0, 0xD0, 0x3F};
const Bytes kD0_75 = {0, 0, 0, 0, 0, 0, 0xE8, 0x3F};
const Bytes kD3_96 = {0xAE, 0x47, 0xE1, 0x7A, 0x14, 0xAE, 0x0F, 0x40};
const Bytes kDMinus2 = {0, 0, 0, 0, 0, 0, 0x00, 0xC0};

// A headline with something other than the default in most fields.
std::unique_ptr<CHeadline> MakeSample()
{
    auto h = std::make_unique<CHeadline>();
    // The frame is split up: (1, 2) becomes the position, and the frame itself starts at zero, 5 -
    // 1 = 4 wide and 3 - 2 = 1 high. The record holds the two as separate fields.
    h->SetFrameRect(CDoubleRect(1, 2, 5, 3));
    h->SetInsets(CDoubleRect(0.05, 0.1, 0.05, 0.1));
    h->SetText("Hi");
    // The text colour has no field of its own in the record; it is stored as the first colour of
    // the fill shading.
    h->SetTextColor(0x0000FF);
    h->SetFaceName("Times New Roman");
    h->SetBold(TRUE);
    h->SetFontHeight(36);
    // Vertical comes first, then horizontal, the order in which the record stores them. Only the
    // horizontal value survives a load.
    h->SetAlignment(2, 1);
    h->SetControlPoint1(CDoublePoint(0.14, 0.25));
    h->SetControlPoint2(CDoublePoint(0.125, 0.75));
    h->SetOutlineOnly(TRUE);
    h->SetShowGuide(FALSE);
    h->SetShapeType(11);
    h->SetShapeValues(3.96, 0.5, 1.0, 0.25, -2.0);
    return h;
}

// The sample as one new object of a new class in a fresh archive.
Bytes SampleRecord(std::int32_t verticalAlignment = 2)
{
    // The fields carry no tags, so one that is missing or of the wrong width shifts everything
    // behind it. The argument is there because a headline stores 2 when built by MakeSample but 0
    // after it has been loaded.
    return Cat({
        NewClass("CHeadline"),
        // The element record.
        kD0, kD0, kD4, kD1,                                        // frame
        kD0_5, kD0_5,                                              // pivot
        kD0_05, kD0_1, kD0_05, kD0_1,                              // insets
        kD1, kD2,                                                  // position
        kD1, kD1,                                                  // scale
        Long(0), Long(0xC0C0C0), Long(0), Long(20), Bytes(8, 0),   // background shading
        Long(0), Long(0x0000FF), Long(0xC0C0C0), Long(20), Bytes(8, 0), // fill shading
        Long(0), Long(1), Long(0),                                 // pen: style, width, colour
        kD0_1, kD0_1, Long(0), Long(1), Long(0xC0C0C0), Long(0xC0C0C0), // shadow
        Str("Hi"), Str(""), Str(""), Long(-1),                     // field
        Word(0),                                                   // no parent
        kD0,                                                       // angle
        Byte(1),                                                   // visible
        Long(0),                                                   // flags
        Word(0),                                                   // no background picture
        // The text record.
        Long(verticalAlignment), Long(1),                          // vertical, horizontal
        Byte(0), Byte(0), Byte(0),                                 // auto-fit, zero, blank
        Long(0), Long(0), Long(700),                               // escapement, orientation, weight
        Byte(0), Byte(2),                                          // italic, pitch and family
        Str("Times New Roman"),
        Long(36), Long(0),                                         // height, width
        Byte(0), Byte(0), Byte(0), Byte(3), Byte(2), Byte(2),      // underline .. quality
        Long(36),                                                  // point size
        // The headline's own fields.
        kD0_14, kD0_25,                                            // control point 1
        kD0_125, kD0_75,                                           // control point 2
        Long(1), Long(0), Long(11),                                // outline only, guide, type
        kD3_96, kD0_5, kD1, kD0_25, kDMinus2,                      // shape values 1 to 5
    });
}

// Compares the shape alone; text, font, insets and curves are left to the callers. The doubles are
// compared exactly, as neither copying nor the archive may round them.
void ExpectSameShape(const CHeadline& a, const CHeadline& b)
{
    EXPECT_EQ(a.GetShapeType(), b.GetShapeType());
    EXPECT_EQ(a.GetControlPoint1(), b.GetControlPoint1());
    EXPECT_EQ(a.GetControlPoint2(), b.GetControlPoint2());
    EXPECT_EQ(a.GetOutlineOnly(), b.GetOutlineOnly());
    EXPECT_EQ(a.GetShowGuide(), b.GetShowGuide());
    double va[5], vb[5];
    a.GetShapeValues(va[0], va[1], va[2], va[3], va[4]);
    b.GetShapeValues(vb[0], vb[1], vb[2], vb[3], vb[4]);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(va[i], vb[i]) << "value " << i + 1;
}

// The shape has its values from the start, but the curves stay empty until a drawing builds them,
// and asking for a curve's last point then gives (0, 0).
TEST(Headline, NewHeadlineHasTheDefaultShape)
{
    CHeadline h;
    EXPECT_EQ(h.GetShapeType(), 2);
    EXPECT_EQ(h.GetControlPoint1(), CDoublePoint(0.1, 0.1));
    EXPECT_EQ(h.GetControlPoint2(), CDoublePoint(0.1, 0.1));
    double v[5];
    h.GetShapeValues(v[0], v[1], v[2], v[3], v[4]);
    EXPECT_EQ(v[0], 2.0);
    EXPECT_EQ(v[1], 0.5);
    EXPECT_EQ(v[2], 0.0);
    EXPECT_EQ(v[3], 0.0);
    EXPECT_EQ(v[4], 0.0);
    EXPECT_FALSE(h.GetOutlineOnly());
    EXPECT_FALSE(h.GetShowGuide());
    EXPECT_TRUE(h.GetTopCurve().empty());
    EXPECT_TRUE(h.GetBottomCurve().empty());
    EXPECT_EQ(h.GetTopLastPoint(), CDoublePoint(0, 0)); // never drawn: nothing to read
    // The text's defaults stand underneath.
    EXPECT_EQ(std::string(h.GetFaceName()), "Arial");
    EXPECT_EQ(h.GetPointSize(), 20);
    EXPECT_EQ(h.GetHorizontalAlignment(), 2);
    EXPECT_STREQ(h.GetRuntimeClass()->m_lpszClassName, "CHeadline");
    EXPECT_TRUE(h.IsKindOf(RUNTIME_CLASS(CText)));
}

TEST(Headline, TheContentRectIsTheFrameWhateverTheText)
{
    CHeadline h;
    h.SetFrameRect(CDoubleRect(1, 1, 4, 2));
    h.SetText("A long headline that would need more room");
    CDoubleRect r;
    // The rectangle is relative to the headline's position, so the corner (1, 1) drops out: 4 - 1
    // = 3 wide and 2 - 1 = 1 high.
    h.GetContentRect(r, TRUE);
    EXPECT_EQ(r.left, 0.0);
    EXPECT_EQ(r.top, 0.0);
    EXPECT_EQ(r.right, 3.0);
    EXPECT_EQ(r.bottom, 1.0);
    h.AdjustToContent(TRUE);
    EXPECT_EQ(h.GetFrameRect().right, 3.0);
    EXPECT_EQ(h.GetPosition(), CDoublePoint(1, 1));
}

TEST(Headline, CloneCopiesTheShapeTheTextAndTheCurvesIntoItsOwnArrays)
{
    auto h = MakeSample();
    // Curves of a drawing, made by hand.
    CDrawContext dc(nullptr);
    // There is no device behind this context, so drawing is switched off. The transforms are still
    // needed, as they give the curves their scale of 50 units to the inch.
    dc.SetDrawingOn(FALSE);
    dc.PushTransform();
    dc.Scale(CDoublePoint(50, 50));
    dc.DrawElement(h.get());
    dc.PushTransform();
    dc.Translate(h->GetPosition());
    h->BuildCurves(dc);
    // Without curves in the source, the array checks below would say nothing about copying, so the
    // test stops here if none were built.
    ASSERT_FALSE(h->GetTopCurve().empty());

    std::unique_ptr<CPageElement> copy(h->Clone());
    auto* c = dynamic_cast<CHeadline*>(copy.get());
    ASSERT_NE(c, nullptr);
    ExpectSameShape(*c, *h);
    EXPECT_EQ(std::string(c->GetText()), "Hi");
    EXPECT_EQ(std::string(c->GetFaceName()), "Times New Roman");
    ASSERT_EQ(c->GetTopCurve().size(), h->GetTopCurve().size());
    // Equal points at a different address show that the clone has an array of its own; a shared
    // one would change along with the source.
    EXPECT_NE(c->GetTopCurve().data(), h->GetTopCurve().data());
    EXPECT_EQ(c->GetTopFirstPoint(), h->GetTopFirstPoint());
    EXPECT_EQ(c->GetBottomLastPoint(), h->GetBottomLastPoint());
}

TEST(Headline, CopyShapeFromTakesTheShapeButNotTheTextFontOrCurves)
{
    auto source = MakeSample();
    CHeadline target;
    target.SetText("Mine");
    target.SetFaceName("Courier New");
    target.CopyShapeFrom(*source);
    ExpectSameShape(target, *source);
    EXPECT_EQ(std::string(target.GetText()), "Mine");
    EXPECT_EQ(std::string(target.GetFaceName()), "Courier New");
    // The source has a left inset of 0.05, so a target that keeps 0 shows that the insets do not
    // count as shape.
    EXPECT_EQ(target.GetInsets().left, 0.0);
    EXPECT_TRUE(target.GetTopCurve().empty());
}

TEST(HeadlineArchive, RecordIsTheTextRecordThenTheShape)
{
    auto h = MakeSample();
    // The cast to CObject* picks the archive's operator for objects, which writes the class record
    // ahead of the fields.
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(h.get()); });
    const Bytes expected = SampleRecord();
    EXPECT_EQ(bytes, expected) << "got      " << Hex(bytes) << "\nexpected " << Hex(expected);
}

TEST(HeadlineArchive, LoadingTheRecordGivesTheShapeBackExactly)
{
    CObject* loaded = nullptr;
    // LoadBytes gives -1 when the load ends without an archive exception and the exception's cause
    // otherwise, as the truncated record below shows.
    EXPECT_EQ(LoadBytes(SampleRecord(), [&](CArchive& ar) { ar >> loaded; }), -1);
    std::unique_ptr<CObject> owner(loaded);
    auto* h = dynamic_cast<CHeadline*>(loaded);
    ASSERT_NE(h, nullptr);
    ExpectSameShape(*h, *MakeSample());
    EXPECT_EQ(std::string(h->GetText()), "Hi");
    EXPECT_EQ(std::string(h->GetFaceName()), "Times New Roman");
    EXPECT_EQ(h->GetFont().lfWeight, 700);
    EXPECT_EQ(h->GetPointSize(), 36);
    EXPECT_EQ(h->GetTextColor(), COLORREF(0x0000FF));
    EXPECT_EQ(h->GetInsets().top, 0.1);
    EXPECT_EQ(h->GetPosition(), CDoublePoint(1, 2));
    // Every loaded text starts top-aligned.
    EXPECT_EQ(h->GetVerticalAlignment(), 0);
    EXPECT_EQ(h->GetHorizontalAlignment(), 1);
    // The record has no curve points, so a loaded headline starts without curves, as a new one
    // does.
    EXPECT_TRUE(h->GetTopCurve().empty());
    EXPECT_TRUE(h->GetBottomCurve().empty());

    // The next drawing computes the curves again.
    CDrawContext dc(nullptr);
    dc.SetDrawingOn(FALSE);
    dc.PushTransform();
    dc.Scale(CDoublePoint(50, 50));
    dc.DrawElement(h);
    dc.Translate(h->GetPosition());
    h->BuildCurves(dc);
    EXPECT_FALSE(h->GetTopCurve().empty());
    EXPECT_FALSE(h->GetBottomCurve().empty());

    // And it stores the same bytes again, but for the vertical alignment.
    const Bytes again = StoreBytes([&](CArchive& ar) { ar << loaded; });
    EXPECT_EQ(again, SampleRecord(0)) << Hex(again);
}

TEST(HeadlineArchive, ATruncatedRecordIsRefusedAsTheEndOfTheFile)
{
    Bytes bytes = SampleRecord();
    // The last field is an eight-byte double, shape value 5. Cutting three bytes leaves five of
    // it, so the load gets through the fields before it and fails in the final read.
    bytes.resize(bytes.size() - 3);
    CObject* loaded = nullptr;
    EXPECT_EQ(LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; }), CArchiveException::endOfFile);
    // Deleting null does nothing, so this holds whether or not the failed load left an object
    // behind.
    delete loaded;
}

} // namespace
