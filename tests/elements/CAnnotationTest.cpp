// Developer annotations: hit only in developer mode, grey italic notes and
// dotted light-grey lines, stored like their base classes.

#include "CAnnotation.h"
#include "ContentRecordBytes.h"
#include "Profile.h"

#include <gtest/gtest.h>

#include <memory>

using namespace record;

namespace {

// The DevOnly entry is removed before and after each test, because writing a null value deletes
// it. Each test thus starts with the setting absent and leaves no developer mode behind for other
// suites.
class AnnotationTest : public ::testing::Test {
protected:
    void SetUp() override { WriteProfileString("Debug", "DevOnly", nullptr); }
    void TearDown() override { WriteProfileString("Debug", "DevOnly", nullptr); }
};

} // namespace

TEST_F(AnnotationTest, LinesAreHitOnlyInDeveloperMode)
{
    // A plain diagonal encloses no area; a vertex at the top-right corner
    // gives both lines a triangle that a click can land in.
    CAnnotationLine line;
    line.SetFrameRect(CDoubleRect(0, 0, 4, 0.5));
    // The extra vertex turns the diagonal from (0, 0) to (4, 0.5) into a triangle. At a scale of
    // 10 the diagonal passes x 30 at y 3.75, so the point (30, 1) lies between it and the top
    // edge.
    line.InsertPoint(0, CDoublePoint(4, 0));
    LayOut(line, 10);
    const POINT onLine{30, 1};
    CLine plain;
    plain.SetFrameRect(CDoubleRect(0, 0, 4, 0.5));
    plain.InsertPoint(0, CDoublePoint(4, 0));
    LayOut(plain, 10);
    // The plain line is the control: it proves that the point is inside the shape, so the nulls
    // below come from the developer setting and not from the geometry.
    ASSERT_EQ(plain.HitTest(onLine), &plain);

    EXPECT_EQ(line.HitTest(onLine), nullptr); // setting absent
    // A stored zero must count the same as a missing entry.
    WriteProfileInt("Debug", "DevOnly", 0);
    EXPECT_EQ(line.HitTest(onLine), nullptr);
    WriteProfileInt("Debug", "DevOnly", 1); // read at every hit test
    EXPECT_EQ(line.HitTest(onLine), &line);
}

TEST_F(AnnotationTest, TextsAreHitOnlyInDeveloperMode)
{
    CAnnotationText note;
    note.SetFrameRect(CDoubleRect(0, 0, 2, 1));
    LayOut(note, 10);
    EXPECT_EQ(note.HitTest(POINT{5, 5}), nullptr);
    WriteProfileInt("Debug", "DevOnly", 1);
    // The point has not moved since the null above; only the setting differs.
    EXPECT_EQ(note.HitTest(POINT{5, 5}), &note);
}

TEST_F(AnnotationTest, NewNotesAreGreyItalicTenPoints)
{
    CAnnotationText note;
    EXPECT_EQ(note.GetTextColor(), 0x808080u);
    EXPECT_EQ(note.GetPointSize(), 10);
    EXPECT_EQ(note.GetFontHeight(), 10);
    EXPECT_EQ(note.GetFont().lfItalic, 1);
    EXPECT_TRUE(note.IsAnnotation());
    // The base classes must answer FALSE, or ordinary texts and lines would pass for annotations.
    EXPECT_FALSE(CText().IsAnnotation());
    EXPECT_FALSE(CLine().IsAnnotation());
    EXPECT_TRUE(CAnnotationLine().IsAnnotation());
    // MFC's IsKindOf walks this chain, so an annotation also counts as its base kind.
    EXPECT_EQ(RUNTIME_CLASS(CAnnotationText)->m_pBaseClass, RUNTIME_CLASS(CText));
    EXPECT_EQ(RUNTIME_CLASS(CAnnotationLine)->m_pBaseClass, RUNTIME_CLASS(CLine));
}

TEST_F(AnnotationTest, LinePenIsDottedLightGreyAndCopied)
{
    CAnnotationLine line;
    EXPECT_EQ(line.GetPen().m_nStyle, 2);
    EXPECT_EQ(line.GetPen().m_clrColor, 0xC0C0C0u);
    EXPECT_EQ(line.GetPen().m_nWidth, 1);
    std::unique_ptr<CPageElement> clone(line.Clone());
    // The copy must keep the annotation type; a clone made as a plain CLine would lose the
    // developer-mode check.
    ASSERT_NE(dynamic_cast<CAnnotationLine*>(clone.get()), nullptr);
    EXPECT_EQ(clone->GetPen().m_nStyle, 2);
}

TEST_F(AnnotationTest, LineRecordIsTheLineRecordWithItsPen)
{
    CAnnotationLine line;
    line.SetFrameRect(CDoubleRect(0, 0, 1, 1));
    ElementRecord element;
    element.frame = Cat({kD0, kD0, kD1, kD1});
    element.pen = Cat({Long(2), Long(1), Long(0xC0C0C0)}); // style, width, colour
    // Nothing in the record marks an annotation except the class name, so a field added to the
    // annotation's archiving would break this comparison.
    const Bytes expected = Cat({NewClass("CAnnotationLine"), element.Build(), Long(3), kD0, kD0, kD1, kD1, kD0, kD0});
    // Passing a CObject pointer makes the archive write the class header before the object's data.
    const Bytes stored = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(&line); });
    EXPECT_EQ(stored, expected) << Hex(stored);
}

TEST_F(AnnotationTest, LoadedNoteKeepsItsStoredLook)
{
    // Colour, size, weight and italic all differ from a new note's, so a load that put the
    // constructor's look back would show.
    ElementRecord element;
    element.text = "fold";
    element.fillStart = Long(0x0000FF);
    const Bytes bytes = Cat({NewClass("CAnnotationText"), element.Build(), Cat({
        Long(0), Long(2), Byte(0), Byte(0), Byte(0),
        Long(0), Long(0), Long(700), Byte(0), Byte(2), Str("Arial"),
        Long(30), Long(0), Byte(0), Byte(0), Byte(0), Byte(3), Byte(2), Byte(2),
        Long(30),
    })});
    CObject* object = nullptr;
    ASSERT_EQ(LoadBytes(bytes, [&](CArchive& ar) { ar >> object; }), -1);
    // Ownership is taken before the cast is checked, so the object is freed even when an assertion
    // leaves the test early.
    std::unique_ptr<CObject> owner(object);
    auto* note = dynamic_cast<CAnnotationText*>(object);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetTextColor(), 0x0000FFu);
    EXPECT_EQ(note->GetPointSize(), 30);
    EXPECT_EQ(note->GetFont().lfItalic, 0);
    EXPECT_EQ(note->GetFont().lfWeight, 700);
    EXPECT_STREQ(note->GetText(), "fold");
}

TEST_F(AnnotationTest, NoteRecordIsTheTextRecord)
{
    CAnnotationText note;
    note.SetText(CString("fold"));
    ElementRecord element;
    element.text = "fold";
    // The text colour travels in the fill's start colour, here the grey a new note is given.
    element.fillStart = Long(0x808080);
    // Same layout as the loaded record above, with a new note's values: weight 400 for 700, italic
    // 1 for 0 and size 10 for 30.
    const Bytes expected = Cat({NewClass("CAnnotationText"), element.Build(), Cat({
        Long(0), Long(2), Byte(0), Byte(0), Byte(0),
        Long(0), Long(0), Long(400), Byte(1), Byte(2), Str("Arial"),
        Long(10), Long(0), Byte(0), Byte(0), Byte(0), Byte(3), Byte(2), Byte(2),
        Long(10),
    })});
    const Bytes stored = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(&note); });
    EXPECT_EQ(stored, expected) << Hex(stored);
}
