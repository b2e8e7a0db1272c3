// Text layout, fitting and line drawing on real device contexts. The page and
// the reference device both run at 72 pixels per inch, so a font of n points
// is n pixels high. Courier New (Liberation Mono) is the fixed-advance face
// where exact numbers matter: 0.6 of the height per character, so 12 pixels
// at 20 and 30 pixels at 50.

#include "CArchive.h"
#include "CDC.h"
#include "CFile.h"
#include "CDrawContext.h"
#include "CFont.h"
#include "CText.h"
#include "CTextLayout.h"
#include "FakePageView.h"
#include "FastPaths.h"
#include "Profile.h"
#include "ScopedSettings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kDpi = 72;

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_reference.fill(Qt::white);
        m_page.fill(Qt::white);
        m_referenceDC.AttachImage(&m_reference, kDpi, kDpi);
        m_pageDC.AttachImage(&m_page, kDpi, kDpi);
        m_view.drawDC = &m_referenceDC;
        m_view.pixelsPerInch = CSize(kDpi, kDpi);
        m_view.drawDCResolution = CSize(kDpi, kDpi);
        // Every setting the drawing of a text reads starts at its default,
        // whatever an earlier test of this run left.
        for (const ScopedSettings::Key& k : kDrawingSettings)
            WriteProfileString(k.section, k.entry, nullptr);
        CTextLayout::FitTrace = nullptr;
    }
    void TearDown() override { CTextLayout::FitTrace = nullptr; }

    static constexpr ScopedSettings::Key kDrawingSettings[] = {
        {"Debug", "ThumbText"},         {"Debug", "AddressWidth"},          {"Settings", "ShowFieldNames"},
        {"Settings", "DrawingShadow"},  {"Preference", "ShowObjectOutline"}, {"Preference", "ShowInternalMargin"},
        {"PrintAlign", "TestPrint"},
    };
    ScopedSettings m_settings{kDrawingSettings};

    // A text whose frame is w by h pixels at the page's top-left.
    static void Place(CText& text, const char* content, const char* face, double w, double h)
    {
        text.SetText(CString(content));
        text.SetFaceName(CString(face));
        text.SetAlignment(0, 0);
        text.SetFrameRect(CDoubleRect(0, 0, w / kDpi, h / kDpi));
    }

    // Draws the element through a context at 72 pixels per inch.
    void Draw(CText& text)
    {
        CDrawContext dc(&m_pageDC);
        dc.PushTransform();
        dc.Scale(CDoublePoint(kDpi, kDpi));
        dc.DrawElement(&text);
        dc.PopTransform();
    }

    // Draws it once (for its device frame), then lays it out at a fixed height.
    int LayoutAt(CText& text, int points, double* height = nullptr)
    {
        WriteProfileInt("Debug", "ThumbText", 1); // no fitting in this drawing
        Draw(text);
        WriteProfileInt("Debug", "ThumbText", 0);
        text.SetFontHeight(points);
        CDrawContext dc(&m_pageDC);
        return text.LayoutLines(dc, height);
    }

    // Drawing without fitting: the thumbnail flag keeps the font height.
    void DrawUnfitted(CText& text)
    {
        WriteProfileInt("Debug", "ThumbText", 1);
        Draw(text);
        WriteProfileInt("Debug", "ThumbText", 0);
    }

    int Width(const char* face, int pixels, const char* s)
    {
        LOGFONT lf;
        lf.lfHeight = -pixels;
        lf.lfWeight = 400;
        std::strcpy(lf.lfFaceName, face);
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* old = m_pageDC.SelectObject(&font);
        int w = m_pageDC.GetTextExtent(s, int(std::strlen(s))).cx;
        m_pageDC.SelectObject(old);
        return w;
    }

    // The ink of the page: the box of every pixel that is not white.
    QRect Ink() const
    {
        QRect box;
        for (int y = 0; y < m_page.height(); ++y)
            for (int x = 0; x < m_page.width(); ++x)
                if (m_page.pixel(x, y) != qRgb(255, 255, 255))
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    QImage m_reference{64, 64, QImage::Format_RGB32};
    QImage m_page{600, 500, QImage::Format_RGB32};
    CDC m_referenceDC;
    CDC m_pageDC;
    FakePageView m_view;
};

std::vector<int> Counts(int n) { return {CTextLayout::LineCharCounts, CTextLayout::LineCharCounts + n}; }
std::vector<int> Widths(int n) { return {CTextLayout::LineWidths, CTextLayout::LineWidths + n}; }

} // namespace

TEST_F(TextLayoutTest, RealFaceWrapsAfterTheSpaceOfHappyBirthday)
{
    // The box holds exactly the first twelve characters at 20 points.
    const int twelve = Width("Arial", 20, "Happy birthd");
    CText text;
    Place(text, "Happy birthday", "Arial", twelve, 200);
    ASSERT_EQ(LayoutAt(text, 20), 2);
    EXPECT_EQ(Counts(2), (std::vector<int>{6, 8}));
    EXPECT_EQ(Widths(2), (std::vector<int>{Width("Arial", 20, "Happy"), Width("Arial", 20, "birthday")}));
}

TEST_F(TextLayoutTest, FixedAdvanceLinesHaveExactWidths)
{
    CText text;
    Place(text, "abc\r\n", "Courier New", 240, 200);
    ASSERT_EQ(LayoutAt(text, 20), 1);
    EXPECT_EQ(Counts(1), std::vector<int>{5});
    EXPECT_EQ(Widths(1), std::vector<int>{36});

    // A twenty-letter word in a box of ten characters breaks before the
    // eleventh (the face's advance is a hair over 0.6 of the height, so ten
    // take a hair over 120 pixels unhinted).
    Place(text, "abcdefghijklmnopqrst", "Courier New", 121, 200);
    ASSERT_EQ(LayoutAt(text, 20), 2);
    EXPECT_EQ(Counts(2), (std::vector<int>{10, 10}));
    EXPECT_EQ(Widths(2), (std::vector<int>{120, 120}));
}

TEST_F(TextLayoutTest, BoxNarrowerThanOneCharacterAnswers500)
{
    CText text;
    Place(text, "abc", "Courier New", 11, 200);
    EXPECT_EQ(LayoutAt(text, 20), CTextLayout::kDoesNotFit);
}

TEST_F(TextLayoutTest, TextHeightIsTheLineCountTimesTheLineHeight)
{
    CText text;
    Place(text, "a\r\nb\r\nc", "Courier New", 240, 200);
    double height = 0;
    ASSERT_EQ(LayoutAt(text, 20, &height), 3);
    TEXTMETRIC metrics;
    LOGFONT lf = CTextLayout::LayoutFont;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = m_pageDC.SelectObject(&font);
    m_pageDC.GetTextMetrics(&metrics);
    m_pageDC.SelectObject(old);
    EXPECT_EQ(height, 3.0 * metrics.tmHeight);
    EXPECT_EQ(CTextLayout::LayoutFont.lfHeight, -20);
}

TEST_F(TextLayoutTest, VerseMayNotWrapWhileFitting)
{
    // "HELLO" is a hair over 150 pixels wide at 50 points and 153 at 51.
    CText verse;
    Place(verse, "HELLO", "Courier New", 151, 320);
    verse.GetFieldInfo().m_strKey = "Sentiment1";
    std::vector<int> trace;
    CTextLayout::FitTrace = &trace;
    Draw(verse);
    EXPECT_EQ(trace, (std::vector<int>{64, 36, 50, 57, 53, 51}));
    // The last height tried was too large, and the drawing then wraps it.
    EXPECT_EQ(verse.GetFontHeight(), 51);
    EXPECT_EQ(CTextLayout::LinesLaidOut, 2);
}

TEST_F(TextLayoutTest, OtherTextsWrapAndOnlyTheirHeightCounts)
{
    CText text;
    Place(text, "HELLO", "Courier New", 150, 320);
    text.GetFieldInfo().m_strKey = "Message";
    std::vector<int> trace;
    CTextLayout::FitTrace = &trace;
    Draw(text);
    EXPECT_EQ(trace, (std::vector<int>{64, 92, 106, 99, 95, 93, 94}));
    EXPECT_EQ(text.GetFontHeight(), 94);
    EXPECT_EQ(CTextLayout::LinesLaidOut, 3);
    EXPECT_TRUE(text.GetAutoFit());

    // The fitted height is the one stored; the point size stays.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        text.Serialize(ar);
    }
    file.SeekToBegin();
    CText loaded;
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
    EXPECT_EQ(loaded.GetFontHeight(), 94);
    EXPECT_EQ(loaded.GetPointSize(), 20);
}

TEST_F(TextLayoutTest, FrameWithoutWidthDrawsNoLines)
{
    CText text;
    Place(text, "\r\n", "Courier New", 0, 50);
    Draw(text);
    EXPECT_TRUE(Ink().isEmpty());
    EXPECT_GE(text.GetFontHeight(), 1);
}

TEST_F(TextLayoutTest, ShrinkingStopsAtOneAndNeverReachesZero)
{
    // No character fits a box of no width at any height.
    CText text;
    Place(text, "HELLO", "Courier New", 0, 320);
    Draw(text);
    EXPECT_EQ(text.GetFontHeight(), 1);
}

TEST_F(TextLayoutTest, DoesNotFitDrawsOnlyTheLinesOfThisText)
{
    // A first text leaves many table entries behind.
    CText first;
    Place(first, "a\r\nb\r\nc\r\nd\r\ne\r\nf", "Courier New", 240, 300);
    ASSERT_EQ(LayoutAt(first, 20), 6);

    // A verse that overflows on its second line while fitting.
    CText verse;
    Place(verse, "abc\r\ndefghijkl", "Courier New", 60, 300);
    verse.GetFieldInfo().m_strKey = "Sentiment3";
    double height = 0;
    ASSERT_EQ(LayoutAt(verse, 20, &height), CTextLayout::kDoesNotFit);
    EXPECT_EQ(CTextLayout::LinesLaidOut, 1);
    WriteProfileInt("Debug", "ThumbText", 1); // every line counts as fitting
    CDrawContext dc(&m_pageDC);
    EXPECT_EQ(verse.DrawLines(dc, CTextLayout::kDoesNotFit, FALSE), 1);
}

TEST_F(TextLayoutTest, ThumbnailsKeepTheHeightAndOutputEveryLine)
{
    CText text;
    Place(text, "a\r\nb\r\nc", "Courier New", 240, 10);
    text.SetFontHeight(20);
    DrawUnfitted(text);
    EXPECT_EQ(text.GetFontHeight(), 20);
    EXPECT_FALSE(text.GetAutoFit());
    CDrawContext dc(&m_pageDC);
    WriteProfileInt("Debug", "ThumbText", 1);
    EXPECT_EQ(text.DrawLines(dc, text.LayoutLines(dc, nullptr), FALSE), 3);
    WriteProfileInt("Debug", "ThumbText", 0);
    // Without the flag only the first line is output, though the box is
    // shorter than one line.
    EXPECT_EQ(text.DrawLines(dc, 3, TRUE), 1);
}

TEST_F(TextLayoutTest, JustifiedLinesReachTheRightEdgeAndJustificationIsReset)
{
    CText text;
    Place(text, "A B\r\nCD", "Courier New", 240, 200);
    text.SetAlignment(0, 3);
    text.SetFontHeight(20);
    DrawUnfitted(text);
    // Line 0 ("A B") is stretched to the box; line 1 has no space to stretch.
    QRect ink = Ink();
    EXPECT_GE(ink.right(), 228);
    EXPECT_LT(ink.right(), 240);
    // The device context measures plainly again afterwards.
    EXPECT_EQ(Width("Courier New", 20, "A B"), 36);
}

TEST_F(TextLayoutTest, RotatedTextTurnsItsFontAndItsLines)
{
    CText text;
    Place(text, "MMMMMMMMMMMMMMMM", "Courier New", 300, 60);
    text.SetFrameRect(CDoubleRect(2, 2, 2 + 300.0 / kDpi, 2 + 60.0 / kDpi));
    text.SetAngle(-30); // the bottom edge rises to the right on the device
    text.SetFontHeight(20);
    DrawUnfitted(text);
    // Tenths of a degree, truncated, from the rounded device vertices.
    EXPECT_NEAR(CTextLayout::LayoutFont.lfEscapement, 300, 1);
    EXPECT_EQ(CTextLayout::LayoutFont.lfOrientation, CTextLayout::LayoutFont.lfEscapement);
    // One line of 192 pixels turned by 30 degrees covers about 96 pixels of height.
    QRect ink = Ink();
    EXPECT_GT(ink.height(), 90);
    EXPECT_LT(ink.width(), 192);
}

TEST_F(TextLayoutTest, FieldNamesAreShownAndTheTextComesBack)
{
    CText text;
    Place(text, "ann@example.com", "Courier New", 400, 100);
    text.GetFieldInfo().m_strKey = "EMail";
    text.SetFontHeight(20);
    WriteProfileInt("Settings", "ShowFieldNames", 1);
    DrawUnfitted(text);
    // "<<EMail/Internet>>" is eighteen characters of 12 pixels.
    EXPECT_EQ(CTextLayout::LineCharCounts[0], 18);
    EXPECT_EQ(CTextLayout::LineWidths[0], 216);
    EXPECT_STREQ(text.GetText(), "ann@example.com");
    EXPECT_FALSE(text.IsBlank());
}

TEST_F(TextLayoutTest, WideAddressIsDrawnOnOneLine)
{
    CText text;
    Place(text, "1 Main St\r\nSpringfield", "Courier New", 4 * kDpi, 100);
    text.GetFieldInfo().m_strKey = "Address";
    text.SetFontHeight(10);
    DrawUnfitted(text);
    EXPECT_EQ(CTextLayout::LinesLaidOut, 1);
    EXPECT_EQ(CTextLayout::LineCharCounts[0], 22);

    Place(text, "1 Main St\r\nSpringfield", "Courier New", 3 * kDpi, 100);
    DrawUnfitted(text);
    EXPECT_EQ(CTextLayout::LinesLaidOut, 2);
}

TEST_F(TextLayoutTest, BlankTextDrawsNothing)
{
    CText text;
    Place(text, "   ", "Courier New", 200, 100);
    Draw(text);
    EXPECT_TRUE(Ink().isEmpty());
    EXPECT_FALSE(text.GetAutoFit());
}

TEST(TextLineGeometry, LineStartAndTextTopTables)
{
    CTextLayout::LineWidths[0] = 40;
    const CDoubleRect box(0, 0, 100, 50);
    EXPECT_EQ(CText::GetLineX(0, 0, box), 0.0);
    EXPECT_EQ(CText::GetLineX(3, 0, box), 0.0);
    EXPECT_EQ(CText::GetLineX(1, 0, box), 60.0);
    EXPECT_EQ(CText::GetLineX(2, 0, box), 30.0);
    EXPECT_EQ(CText::GetTextTop(0, 20, box), 0.0);
    EXPECT_EQ(CText::GetTextTop(1, 20, box), 30.0);
    EXPECT_EQ(CText::GetTextTop(2, 20, box), 15.0);
    EXPECT_EQ(CText::GetTextTop(1, 60, box), 0.0); // taller than the box
}

TEST_F(TextLayoutTest, FittedHeightsStayThoseOfFontsSetUpOneByOne)
{
    struct Row {
        const char* text;
        const char* face;
        int weight;
        BYTE italic;
        double w, h; // the frame, page pixels
        const char* key;
        int referenceDpi;
        int fitted; // the height the fitting gives
    };
    const Row rows[] = {
        {"Happy Birthday!", "Arial", FW_NORMAL, 0, 300, 80, "Message", 72, 42},
        // 7.72 of the height wide: 301 pixels at 39.
        {"Happy Birthday!", "Arial", FW_BOLD, 1, 300, 80, "Message", 300, 38},
        // The second line is 6.36 of the height wide: 261 pixels at 41.
        {"Roses are red,\r\nviolets are blue,\r\nsugar is sweet\r\nand so are you.", "Times New Roman", FW_NORMAL, 0,
         260, 200, "Sentiment1", 300, 40},
        {"Roses are red,\r\nviolets are blue,\r\nsugar is sweet\r\nand so are you.", "Times New Roman", FW_BOLD, 1,
         180, 300, "Sentiment3", 72, 28},
        {"With warmest wishes for a wonderful year ahead, from all of us at number forty-two", "DejaVu Sans",
         FW_NORMAL, 0, 240, 150, "Message", 300, 23},
        {"With warmest wishes for a wonderful year ahead, from all of us at number forty-two", "Courier New",
         FW_NORMAL, 0, 120, 400, "Message", 72, 27},
        {"\x80 12,50 \x93" "caf\xe9\x94 \xc6\xd8\xc5 \x85", "DejaVu Serif", FW_NORMAL, 0, 200, 60, "Message", 300, 27},
        {"Thank You", "Arial", FW_NORMAL, 0, 500, 40, "Message", 600, 35},
        {"Congratulations", "Times New Roman", FW_NORMAL, 1, 90, 90, "Sentiment1", 600, 14},
        {"i", "Arial", FW_NORMAL, 0, 30, 480, "Message", 300, 119},
    };
    for (const Row& r : rows) {
        // Fonts set up one by one, measured by the face's font, and every
        // text measured and walked the general way.
        const unsigned modes[3] = {unsigned(gdi::kFastAll & ~gdi::kFastFaces), unsigned(gdi::kFastAll), 0u};
        int fitted[3] = {0, 0, 0};
        for (int fast = 0; fast < 3; ++fast) {
            gdi::ScopedFastPaths paths(modes[fast]);
            gdi::ClearDrawingCaches();
            QImage reference(64, 64, QImage::Format_RGB32);
            CDC referenceDC;
            referenceDC.AttachImage(&reference, r.referenceDpi, r.referenceDpi);
            m_view.drawDC = &referenceDC;
            m_view.drawDCResolution = CSize(r.referenceDpi, r.referenceDpi);
            CText text;
            Place(text, r.text, r.face, r.w, r.h);
            text.SetBold(r.weight == FW_BOLD);
            text.SetItalic(r.italic);
            text.GetFieldInfo().m_strKey = r.key;
            Draw(text);
            fitted[fast] = text.GetFontHeight();
            m_view.drawDC = &m_referenceDC;
            m_view.drawDCResolution = CSize(kDpi, kDpi);
        }
        EXPECT_EQ(fitted[0], r.fitted) << r.text << " in " << r.face;
        EXPECT_EQ(fitted[1], r.fitted) << r.text << " in " << r.face << ", measured by the face's font";
        EXPECT_EQ(fitted[2], r.fitted) << r.text << " in " << r.face << ", on the general paths";
    }
}

TEST_F(TextLayoutTest, ScreenAndPrintedSheetBreakAtTheSameWords)
{
    // A text laid out on a 96 dpi screen page (measured through a 600 dpi
    // reference) and on a 600 dpi PDF page breaks at the same words for every
    // frame width, whatever hinting and font rounding do to each device's
    // widths.
    struct Row {
        const char* text;
        const char* face;
        int points;
        double narrowest, widest; // frame widths, inches
    };
    const Row rows[] = {
        {"another year of love with you.", "Times New Roman", 18, 1.2, 3.2},
        {"another year of love with you.", "Arial", 14, 1.0, 2.6},
        {"With warmest wishes for a wonderful year ahead", "DejaVu Sans", 11, 0.8, 2.4},
        {"Happy Birthday to the best friend anyone could have", "Courier New", 12, 1.0, 2.8},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray file = dir.filePath("card.pdf").toLocal8Bit();
    CDC printer;
    ASSERT_TRUE(printer.CreatePrintToFileDC());
    DOCINFO doc;
    doc.lpszDocName = "Card";
    doc.lpszOutput = file.constData();
    ASSERT_GT(printer.StartDoc(&doc), 0);
    ASSERT_GT(printer.StartPage(), 0);
    ASSERT_EQ(printer.GetDeviceCaps(LOGPIXELSY), 600);

    QImage screen(400, 200, QImage::Format_RGB32);
    screen.fill(Qt::white);
    CDC screenDC;
    screenDC.AttachImage(&screen, 96, 96);
    QImage reference(64, 64, QImage::Format_RGB32);
    CDC referenceDC;
    referenceDC.AttachImage(&reference, 600, 600);
    m_view.drawDC = &referenceDC;
    m_view.pixelsPerInch = CSize(96, 96);
    m_view.drawDCResolution = CSize(600, 600);

    // The characters of each line of the text laid out in a frame on a
    // device of dpi pixels per inch.
    auto lines = [](CText& text, CDC& device, int dpi) {
        WriteProfileInt("Debug", "ThumbText", 1); // the device frame, without fitting
        CDrawContext dc(&device);
        dc.PushTransform();
        dc.Scale(CDoublePoint(dpi, dpi));
        dc.DrawElement(&text);
        const int n = text.LayoutLines(dc, nullptr);
        dc.PopTransform();
        WriteProfileInt("Debug", "ThumbText", 0);
        return n == CTextLayout::kDoesNotFit ? std::vector<int>{} : Counts(n);
    };
    for (const Row& r : rows) {
        for (double w = r.narrowest; w <= r.widest; w += 1.0 / 96.0) {
            CText text;
            text.SetText(CString(r.text));
            text.SetFaceName(CString(r.face));
            text.SetAlignment(0, 0);
            text.SetFrameRect(CDoubleRect(0, 0, w, 1.5));
            text.SetFontHeight(r.points);
            const std::vector<int> onScreen = lines(text, screenDC, 96);
            const std::vector<int> onPaper = lines(text, printer, 600);
            ASSERT_EQ(onScreen, onPaper) << r.text << " in " << r.face << " " << r.points << " pt, " << w * 96
                                         << " screen pixels wide";
        }
    }
    EXPECT_GT(printer.EndPage(), 0);
    EXPECT_GT(printer.EndDoc(), 0);
    m_view.drawDC = &m_referenceDC;
    m_view.pixelsPerInch = CSize(kDpi, kDpi);
    m_view.drawDCResolution = CSize(kDpi, kDpi);
}
