// The text element: defaults, copying, the archive record and the measuring
// of the rectangle its text needs.

#include "CClipart.h"
#include "CDC.h"
#include "CDrawContext.h"
#include "CText.h"
#include "ContentRecordBytes.h"
#include "FakePageView.h"
#include "Profile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>

using namespace record;

namespace {

// The record of a default text with the text "Hi" in the frame
// (0, 0, 2, 1) at (1, 0.5), written by hand.
Bytes TextTail(std::int32_t vertical, std::int32_t horizontal, const char* face, std::int32_t height = 20,
               std::int32_t pointSize = 20)
{
    // The fields stand in the order the archive writes them. Height and point size are separate
    // parameters, both 20 by default, so a caller can spoil one and leave the other valid.
    return Cat({
        Long(vertical), Long(horizontal),
        Byte(0), Byte(0), Byte(0),        // auto-fit, the zero byte, blank
        Long(0), Long(0), Long(400),      // escapement, orientation, weight
        Byte(0), Byte(2),                 // italic, pitch and family
        Str(face),
        Long(height), Long(0),            // height, width
        Byte(0), Byte(0), Byte(0), Byte(3), Byte(2), Byte(2), // underline .. quality
        Long(pointSize),                  // point size
    });
}

// The default picture is the word 0, which an MFC archive writes for a null object pointer. A
// caller that wants a background passes a complete object instead, class header included, and the
// text's own tail still follows it.
Bytes DefaultTextObject(Bytes picture = Word(0))
{
    ElementRecord element;
    // The frame is stored from the origin and its place on the page separately: the rectangle (1,
    // 0.5, 3, 1.5) of MakeDefaultText becomes the frame (0, 0, 2, 1) at (1, 0.5).
    element.frame = Cat({kD0, kD0, kD2, kD1});
    element.position = Cat({kD1, kD0_5});
    element.text = "Hi";
    element.picture = std::move(picture);
    return Cat({NewClass("CText"), element.Build(), TextTail(0, 2, "Arial")});
}

// Returns a bare pointer that the caller must own; the tests wrap it in a unique_ptr at once. Its
// frame and text have to stay in step with DefaultTextObject, because the stored bytes are
// compared with that record.
CText* MakeDefaultText()
{
    auto* text = new CText;
    text->SetFrameRect(CDoubleRect(1, 0.5, 3, 1.5));
    text->SetText(CString("Hi"));
    return text;
}

// A project root for the measuring: a letter page.
class CTestPage : public CContainer {
public:
    [[nodiscard]] BOOL IsProjectRoot() const override { return TRUE; }
    [[nodiscard]] CDoubleRect GetPageRect() const override { return CDoubleRect(0, 0, 8.5, 11); }
    // Gives a fresh, empty page and copies no children.
    [[nodiscard]] CPageElement* Clone() const override { return new CTestPage; }
};

} // namespace

// These defaults are also the constants written into TextTail, so changing one of them changes the
// hand-written record as well.
TEST(TextElement, DefaultsOfANewText)
{
    CText text;
    EXPECT_EQ(text.GetVerticalAlignment(), 0);
    EXPECT_EQ(text.GetHorizontalAlignment(), 2);
    EXPECT_FALSE(text.IsBlank());
    EXPECT_EQ(text.GetPointSize(), 20);
    EXPECT_EQ(text.GetFontHeight(), 20);
    EXPECT_FALSE(text.GetAutoFit());
    const LOGFONT& f = text.GetFont();
    EXPECT_EQ(f.lfWeight, 400);
    EXPECT_EQ(f.lfOutPrecision, 3);
    EXPECT_EQ(f.lfClipPrecision, 2);
    EXPECT_EQ(f.lfQuality, 2);
    EXPECT_EQ(f.lfPitchAndFamily, 2);
    EXPECT_STREQ(f.lfFaceName, "Arial");
    EXPECT_EQ(text.GetFlags(), 0u);
    EXPECT_STREQ(text.GetRuntimeClass()->m_lpszClassName, "CText");
    // The runtime class names CObject directly as its base, although a CText is also a
    // CPageElement in C++. A walk along m_pBaseClass therefore meets no page element class on the
    // way.
    EXPECT_EQ(text.GetRuntimeClass()->m_pBaseClass, RUNTIME_CLASS(CObject));
}

TEST(TextElement, BlankIsEmptyOrSpacesOnly)
{
    EXPECT_TRUE(CText::IsBlank(CString("")));
    EXPECT_TRUE(CText::IsBlank(CString("   ")));
    // Only the space character counts as blank; a tab makes the text non-blank even with nothing
    // visible in it.
    EXPECT_FALSE(CText::IsBlank(CString(" \t ")));
    EXPECT_FALSE(CText::IsBlank(CString(" a ")));
    CText text;
    text.SetText(CString("   "));
    EXPECT_TRUE(text.IsBlank());
    text.SetText(CString("x"));
    EXPECT_FALSE(text.IsBlank());
}

TEST(TextElement, FontSetters)
{
    CText text;
    // Any non-zero argument means bold: 2 gives the weight 700, just as TRUE does, and 0 goes back
    // to 400.
    text.SetBold(2);
    EXPECT_EQ(text.GetFont().lfWeight, 700);
    text.SetBold(0);
    EXPECT_EQ(text.GetFont().lfWeight, 400);
    // One call sets both the font height and the point size. They are still two fields, and a
    // loaded record can hold different values for them.
    text.SetFontHeight(36);
    EXPECT_EQ(text.GetFontHeight(), 36);
    EXPECT_EQ(text.GetPointSize(), 36);
    text.SetItalic(1);
    text.SetUnderline(1);
    text.SetStrikeOut(1);
    EXPECT_EQ(text.GetFont().lfItalic, 1);
    EXPECT_EQ(text.GetFont().lfUnderline, 1);
    EXPECT_EQ(text.GetFont().lfStrikeOut, 1);
}

TEST(TextElement, FaceNameIsCutToThirtyOneCharacters)
{
    CText text;
    // A LOGFONT face name has 32 characters including the terminating zero, so 31 remain: the 26
    // capitals and then a to e.
    text.SetFaceName(CString("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij")); // 36 characters
    EXPECT_STREQ(text.GetFaceName(), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");
}

TEST(TextElement, CopyFormatTakesTheLookButNotTheText)
{
    CText source;
    source.SetText(CString("Source"));
    // A COLORREF keeps red in its lowest byte, so this value is pure red.
    source.SetTextColor(0x0000FF);
    source.SetAlignment(1, 3);
    source.SetFaceName(CString("Times New Roman"));
    source.SetFontHeight(30);
    source.SetBold(TRUE);
    source.SetAutoFit(TRUE);
    CText target;
    // The target is blank and the source is not, so the blank state must still be true after the
    // copy. It belongs to the text, not to the format.
    target.SetText(CString("   "));
    target.CopyFormat(source);
    EXPECT_STREQ(target.GetText(), "   ");
    EXPECT_TRUE(target.IsBlank());
    EXPECT_EQ(target.GetTextColor(), 0x0000FFu);
    EXPECT_EQ(target.GetVerticalAlignment(), 1);
    EXPECT_EQ(target.GetHorizontalAlignment(), 3);
    EXPECT_STREQ(target.GetFaceName(), "Times New Roman");
    EXPECT_EQ(target.GetPointSize(), 30);
    EXPECT_EQ(target.GetFont().lfWeight, 700);
    EXPECT_TRUE(target.GetAutoFit());
}

TEST(TextElement, CloneCopiesEveryTextField)
{
    CText source;
    source.SetText(CString("Dear Ann"));
    source.SetAlignment(2, 1);
    source.SetFontHeight(14);
    source.SetItalic(1);
    std::unique_ptr<CPageElement> clone(source.Clone());
    // The cast succeeds only if Clone built a whole CText and not just its page element part.
    auto* text = dynamic_cast<CText*>(clone.get());
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->GetText(), "Dear Ann");
    EXPECT_EQ(text->GetVerticalAlignment(), 2);
    EXPECT_EQ(text->GetHorizontalAlignment(), 1);
    EXPECT_EQ(text->GetPointSize(), 14);
    EXPECT_EQ(text->GetFont().lfItalic, 1);
}

TEST(TextElement, RecordMatchesTheHandWrittenBytes)
{
    std::unique_ptr<CText> text(MakeDefaultText());
    // The cast selects the insertion of an object pointer, which writes the class header before
    // the data; the expected bytes begin with that header.
    const Bytes stored = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(text.get()); });
    EXPECT_EQ(stored, DefaultTextObject()) << Hex(stored);
}

TEST(TextElement, RecordLoadsBackEqualAndTopAligned)
{
    ElementRecord element;
    element.frame = Cat({kD0, kD0, kD2, kD1});
    element.text = "Hi";
    element.key = "YourName";
    // The values differ from the defaults wherever the test checks them, so a field that was
    // skipped would show. The height 33 and the point size 24 differ from each other too, which
    // would expose a swap of the two.
    const Bytes bytes = Cat({NewClass("CText"), element.Build(), Cat({
        Long(2), Long(1),                 // middle, right
        Byte(1), Byte(0x5A), Byte(0),     // auto-fit, the ignored byte, blank
        Long(0), Long(0), Long(700),
        Byte(1), Byte(0x12),
        Str("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij"),
        Long(33), Long(0),
        Byte(1), Byte(0), Byte(0), Byte(3), Byte(2), Byte(2),
        Long(24),
    })});
    CObject* object = nullptr;
    // LoadBytes answers -1 when the load raised no archive error; another value is the cause of
    // the failure.
    ASSERT_EQ(LoadBytes(bytes, [&](CArchive& ar) { ar >> object; }), -1);
    std::unique_ptr<CObject> owner(object);
    auto* text = dynamic_cast<CText*>(object);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetVerticalAlignment(), 0); // reset, whatever the file held
    EXPECT_EQ(text->GetHorizontalAlignment(), 1);
    EXPECT_TRUE(text->GetAutoFit());
    EXPECT_EQ(text->GetFont().lfWeight, 700);
    EXPECT_EQ(text->GetFont().lfItalic, 1);
    EXPECT_EQ(text->GetFont().lfPitchAndFamily, 0x12);
    EXPECT_STREQ(text->GetFaceName(), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");
    EXPECT_EQ(text->GetFontHeight(), 33);
    EXPECT_EQ(text->GetFont().lfUnderline, 1);
    EXPECT_EQ(text->GetPointSize(), 24);
    EXPECT_STREQ(text->GetText(), "Hi");
    EXPECT_STREQ(text->GetFieldKey(), "YourName");
    // Stored again, the ignored byte is written as 0.
    const Bytes again = StoreBytes([&](CArchive& ar) { ar << object; });
    ASSERT_GT(again.size(), bytes.size() - 120);
    // The offset passes the class header, the element part, the two four-byte alignments (8) and
    // the auto-fit byte (1). The byte there was 0x5A in the loaded record.
    const size_t zeroByte = NewClass("CText").size() + element.Build().size() + 8 + 1;
    EXPECT_EQ(again[zeroByte], 0);
}

// A damaged record may name any size: one that no font can be built in, as
// its point size or as the font height it is drawn in, is refused.
TEST(TextElement, ARecordWithASizeNoFontCanHaveIsRefused)
{
    // The bounds are inclusive. A height may run from -10000 to 10000, since a LOGFONT height can
    // be negative, while a point size may be 0 but not below it, and at most 10000. Each refused
    // row breaks just one of the two limits.
    const struct {
        std::int32_t height, pointSize;
        bool taken;
    } rows[] = {
        {10000, 10000, true}, {-10000, 0, true},  {10001, 20, false},
        {-10001, 20, false},  {20, 10001, false}, {20, -1, false},
        {INT32_MAX, 20, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.height) + " / " + std::to_string(row.pointSize));
        ElementRecord element;
        element.frame = Cat({kD0, kD0, kD2, kD1});
        element.text = "Hi";
        const Bytes bytes =
            Cat({NewClass("CText"), element.Build(), TextTail(0, 2, "Arial", row.height, row.pointSize)});
        CObject* object = nullptr;
        const int cause = LoadBytes(bytes, [&](CArchive& ar) { ar >> object; });
        // Frees the object of an accepted row before the next one; for a refused row it holds
        // null.
        std::unique_ptr<CObject> owner(object);
        EXPECT_EQ(cause == -1, row.taken);
        EXPECT_EQ(object != nullptr, row.taken);
    }
}

TEST(TextElement, BackgroundPictureIsAClipartObjectInTheRecord)
{
    std::unique_ptr<CText> text(MakeDefaultText());
    text->SetBackgroundPicture(new CClipart(CString(".\\backgrnd\\an2.jpg")));
    // The picture's record is the plain element part with its path as the text. No tail of its own
    // follows, unlike that of a CText.
    ElementRecord picture;
    picture.text = ".\\backgrnd\\an2.jpg";
    const Bytes expected = DefaultTextObject(Cat({NewClass("CClipart"), picture.Build()}));
    const Bytes stored = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(text.get()); });
    EXPECT_EQ(stored, expected) << Hex(stored);

    CObject* object = nullptr;
    // Loads the hand-written bytes, not the stored ones, so reading is checked independently of
    // writing.
    ASSERT_EQ(LoadBytes(expected, [&](CArchive& ar) { ar >> object; }), -1);
    std::unique_ptr<CObject> owner(object);
    auto* loaded = dynamic_cast<CText*>(object);
    ASSERT_NE(loaded, nullptr);
    auto* clipart = dynamic_cast<CClipart*>(loaded->GetBackgroundPicture());
    ASSERT_NE(clipart, nullptr);
    EXPECT_STREQ(clipart->GetText(), ".\\backgrnd\\an2.jpg");
}

TEST(TextElement, AlignmentShiftTable)
{
    const CDoubleRect oldFrame(0, 0, 2, 1);
    const CDoubleRect wider(0, 0, 3, 1);
    EXPECT_EQ(CText::GetAlignmentShift(0, oldFrame, wider), 0.0);
    EXPECT_EQ(CText::GetAlignmentShift(1, oldFrame, wider), 1.0);
    EXPECT_EQ(CText::GetAlignmentShift(2, oldFrame, wider), 0.5);
    EXPECT_EQ(CText::GetAlignmentShift(3, oldFrame, wider), 0.5);
}

TEST(TextElement, ActivateAsksTheViewToEditOrSelects)
{
    FakePageView view;
    CText text;
    // With FALSE the element answers itself and the view hears nothing. With TRUE the view gets
    // the element to edit and the answer is null.
    EXPECT_EQ(text.Activate(&view, FALSE), &text);
    EXPECT_TRUE(view.contentEdited.empty());
    EXPECT_EQ(text.Activate(&view, TRUE), nullptr);
    ASSERT_EQ(view.contentEdited.size(), 1u);
    EXPECT_EQ(view.contentEdited[0], &text);
}

namespace {

// Measuring at 72 pixels per inch in the Courier New face (12 pixels a
// character at 20 points).
class TextMeasureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With the view and the drawing DC both at 72 pixels per inch, a point is one pixel at
        // zoom 1, so widths can be worked out by hand: HELLO is 5 * 12 = 60 pixels, or 60/72 inch.
        m_view.pixelsPerInch = CSize(72, 72);
        m_view.drawDCResolution = CSize(72, 72);
        m_text = new CText;
        m_text->SetFaceName(CString("Courier New"));
        m_text->SetText(CString("HELLO"));
        m_text->SetFrameRect(CDoubleRect(1, 1, 3, 2));
        m_page.AddElement(m_text);
    }
    // Declared before the page, so the view is constructed first and destroyed last, and exists
    // for the page's whole life.
    FakePageView m_view;
    CTestPage m_page;
    CText* m_text = nullptr;
};

} // namespace

TEST_F(TextMeasureTest, ContentRectIsTheWrappedTextAtItsPointSize)
{
    CDoubleRect content;
    m_text->GetContentRect(content, FALSE);
    EXPECT_DOUBLE_EQ(content.left, 0.0);
    EXPECT_DOUBLE_EQ(content.top, 0.0);
    EXPECT_DOUBLE_EQ(content.right, 60.0 / 72);
    // The line height comes from the font's metrics, so it is only bracketed: more than the 20
    // points of the font, less than one and a half times that, which also rules out a second line.
    EXPECT_GT(content.bottom, 20.0 / 72);
    EXPECT_LT(content.bottom, 30.0 / 72);
}

TEST_F(TextMeasureTest, RightAlignedTextKeepsItsRightEdge)
{
    // The vertical alignment comes first, so this is top and right. The width goes from 2 to 60/72
    // inch and x from 1 to 3 - 60/72, about 2.17.
    m_text->SetAlignment(0, 1);
    m_text->AdjustToContent(TRUE);
    const CDoubleRect frame = m_text->GetFrameRect();
    EXPECT_DOUBLE_EQ(frame.right, 60.0 / 72);
    // The frame shrank by 2 - 60/72 inch; the right edge stayed at x = 3.
    EXPECT_DOUBLE_EQ(m_text->GetPosition().x + frame.right, 3.0);
    EXPECT_DOUBLE_EQ(m_text->GetPosition().y, 1.0);
}

TEST_F(TextMeasureTest, AutoFitKeepsTheFrameUnlessForced)
{
    m_text->SetAutoFit(TRUE);
    m_text->AdjustToContent(FALSE);
    EXPECT_EQ(m_text->GetFrameRect(), CDoubleRect(0, 0, 2, 1));
    EXPECT_EQ(m_text->GetPosition(), CDoublePoint(1, 1));
}

TEST_F(TextMeasureTest, BlankTextAnswersItsFrame)
{
    // Blank text has nothing to measure, so the answer is the current frame and not an empty
    // rectangle.
    m_text->SetText(CString("   "));
    CDoubleRect content;
    m_text->GetContentRect(content, TRUE);
    EXPECT_EQ(content, CDoubleRect(0, 0, 2, 1));
}

TEST_F(TextMeasureTest, WideAddressKeepsItsFrame)
{
    // The field key and the width decide together: at 4 inches the frame is kept, at 3 the same
    // text is measured like any other. The switch lies somewhere between the two widths.
    m_text->GetFieldInfo().m_strKey = "Address";
    m_text->SetFrameRect(CDoubleRect(0, 0, 4, 1));
    CDoubleRect content;
    m_text->GetContentRect(content, TRUE);
    EXPECT_EQ(content, CDoubleRect(0, 0, 4, 1));
    m_text->SetFrameRect(CDoubleRect(0, 0, 3, 1));
    m_text->GetContentRect(content, TRUE);
    EXPECT_DOUBLE_EQ(content.right, 60.0 / 72);
}

TEST_F(TextMeasureTest, ZeroZoomIsSetToOneBeforeMeasuring)
{
    // Measuring writes to the view: a zoom of 0 is replaced by 1.0 and stays so after the call.
    m_view.zoom = 0.0;
    CDoubleRect content;
    m_text->GetContentRect(content, TRUE);
    EXPECT_EQ(m_view.zoom, 1.0);
    EXPECT_DOUBLE_EQ(content.right, 60.0 / 72);
}

// The frame a text needs is the one it needs at 100 %, whatever the zoom it
// is measured at: a preview's few-pixel font does not make it narrower or
// wider.
TEST_F(TextMeasureTest, TheContentRectIsTheSameAtEveryZoom)
{
    // Eleven characters, the space included, make 132 pixels. The 2 inch frame holds 144, so the
    // text stays on one line.
    m_text->SetText(CString("HELLO THERE"));
    m_view.zoom = 1.0;
    CDoubleRect full;
    m_text->GetContentRect(full, TRUE);
    EXPECT_DOUBLE_EQ(full.right, 132.0 / 72);
    // At zoom 0.1 the 20 point font is only 2 pixels high, where rounded character widths would
    // add up to a visible error. The comparison is exact, so not even a small drift passes.
    for (double zoom : {0.27, 0.26, 0.1, 0.5, 1.37, 4.0}) {
        m_view.zoom = zoom;
        CDoubleRect content;
        m_text->GetContentRect(content, TRUE);
        EXPECT_EQ(content, full) << "at zoom " << zoom;
    }
}

TEST(TextElement, WithoutAViewTheTextKeepsItsFrameAndDrawsNothing)
{
    // The test depends on no view being registered, so a view left over from an earlier test would
    // stop it here.
    ASSERT_EQ(GetPageView(), nullptr);
    CTestPage page;
    auto* text = new CText;
    text->SetText(CString("HELLO"));
    text->SetFrameRect(CDoubleRect(1, 1, 3, 2));
    page.AddElement(text);
    // With a view, the forced call shrinks such a frame to its text; without one, neither size nor
    // position may change.
    text->AdjustToContent(TRUE);
    EXPECT_EQ(text->GetFrameRect(), CDoubleRect(0, 0, 2, 1));
    EXPECT_EQ(text->GetPosition(), CDoublePoint(1, 1));

    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The DC is handed a pointer to the image, so the image is declared first and outlives it.
    CDC dc;
    dc.AttachImage(&image);
    CDrawContext ctx(&dc);
    ctx.DrawElement(text);
    // The attempt to draw must leave the font height as it was, besides leaving the white image
    // untouched at the sampled pixel.
    EXPECT_EQ(text->GetFontHeight(), 20);
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
}
