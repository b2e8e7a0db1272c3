/*
 * Checks how a caption button lays out and paints its frame, picture and caption, and how a
 * palette is read from a bitmap header. Layout tests ask the button for its rectangles; paint
 * tests draw it into an image and compare single pixels or whole drawings. SetCaption gives the
 * caption and the picture's name, SetSize the picture's size and m_bHeldDown the sunken look, so a
 * test sets what it needs before it draws. Buttons that are drawn are first created on a host
 * window.
 */
#include "CCaptionButton.h"
#include "ControlTestSupport.h"
#include "PictureResource.h"
#include "ProcessValues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(CaptionButton, SetCaptionResetsTheSmallCaptionFont)
{
    CCaptionButton button;
    EXPECT_EQ(button.m_bHeldDown, 0);
    EXPECT_TRUE(button.m_strCaption.IsEmpty());
    // One call sets the caption, the picture's name and the whole font, which is why the font
    // fields are read after it.
    button.SetCaption("Cards", "PAPERUP");
    const LOGFONT& lf = button.m_lfCaption;
    EXPECT_EQ(lf.lfHeight, 10);
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(lf.lfCharSet, 0);
    EXPECT_EQ(lf.lfOutPrecision, 3);
    EXPECT_EQ(lf.lfClipPrecision, 2);
    EXPECT_EQ(lf.lfQuality, 2);
    EXPECT_EQ(lf.lfPitchAndFamily, 2);
    EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
    EXPECT_STREQ(button.m_strPicture, "PAPERUP");
}

TEST(CaptionButton, PictureIsCentredInTheShrunkFace)
{
    CCaptionButton button;
    button.SetSize(22, 20);
    // 50 x 40 shrinks to (3, 3, 47, 37): left 3 + (44 - 22) / 2, top 3 + (34 - 20) / 2.
    EXPECT_EQ(button.PictureRect(CRect(0, 0, 50, 40)), CRect(14, 10, 36, 30));
    // Half pixels round up: 45 wide gives 3 + (39 - 22) / 2 = 11.5.
    EXPECT_EQ(button.PictureRect(CRect(0, 0, 45, 40)).left, 12);
}

TEST(CaptionButton, SizeToContentMakesThePictureStartTwoPixelsOutside)
{
    CTestHostWnd host;
    CCaptionButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 60, 60), &host, 32778));
    ASSERT_TRUE(button.LoadBitmaps("CLIPARTUP", "CLIPARTDOWN"));
    // The window shrinks from 60 x 60 to 22 x 20, while the content size is noted as 6 more each
    // way, 28 x 26.
    button.SizeToContent(&host, 0, 0);
    CRect window;
    button.GetWindowRect(&window);
    EXPECT_EQ(window.Width(), 22);
    EXPECT_EQ(window.Height(), 20);
    EXPECT_EQ(button.m_sizeContent, CSize(28, 26));
    const CRect picture = button.PictureRect(CRect(0, 0, 22, 20));
    // The face is 16 x 14 here, so plain centring gives 3 + (16 - 28) / 2 = -3 and 3 + (14 - 26) /
    // 2 = -3. The expected corner is -2, so a change to the rounding of negative offsets shows
    // here.
    EXPECT_EQ(picture.TopLeft(), CPoint(-2, -2));
}

TEST(CaptionButton, FrameIsSunkenWhenPressedOrHeldDown)
{
    CTestHostWnd host;
    CCaptionButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 40, 40), &host, 1));
    // Without a caption or a picture the top row shows the frame alone.
    button.SetCaption("", "");
    button.SetSize(22, 20);
    // Raised: the top edge is the highlight; sunken: the shadow.
    EXPECT_EQ(PixelAt(DrawToImage(button, 40, 40), 5, 0), g_clrBtnHighlight);
    EXPECT_EQ(PixelAt(DrawToImage(button, 40, 40, ODS_SELECTED), 5, 0), g_clrBtnShadow);
    button.m_bHeldDown = 1;
    // Being held down is enough by itself: no selected state is passed.
    EXPECT_EQ(PixelAt(DrawToImage(button, 40, 40), 5, 0), g_clrBtnShadow);
}

TEST(CaptionButton, NamedPictureLooksTheSameInEveryState)
{
    CTestHostWnd host;
    CCaptionButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 40, 40), &host, 1));
    button.SetCaption("", "PAPERDOWN");
    button.SetSize(26, 19);
    const QImage up = DrawToImage(button, 40, 40);
    const QImage down = DrawToImage(button, 40, 40, ODS_SELECTED | ODS_FOCUS);
    const QImage disabled = DrawToImage(button, 40, 40, ODS_DISABLED);
    const CRect picture = button.PictureRect(CRect(0, 0, 40, 40));
    // The picture lies from (7, 11) to (33, 30), its top rounded up from 10.5. Trimming 2 pixels a
    // side leaves 22 x 15 to compare, so differences at the edge don't count.
    const QRect inner(picture.left + 2, picture.top + 2, picture.Width() - 4, picture.Height() - 4);
    // A button that drew no picture would pass these two checks as well, which the search below
    // rules out.
    EXPECT_EQ(up.copy(inner), down.copy(inner));
    EXPECT_EQ(up.copy(inner), disabled.copy(inner));
    // The picture is drawn: not all of it is button face.
    bool sawPicture = false;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            sawPicture |= PixelAt(up, x, y) != g_clrBtnFace;
    EXPECT_TRUE(sawPicture);
}

TEST(CaptionButton, CaptionSitsEighteenPixelsAboveTheBottom)
{
    CTestHostWnd host;
    CCaptionButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 80, 60), &host, 1));
    button.SetCaption("", "");
    button.SetSize(0, 0);
    // Drawn without text for comparison: the first row where the captioned drawing differs is the
    // top of the letters.
    const QImage plain = DrawToImage(button, 80, 60);
    button.SetCaption("Card", "");
    const QImage captioned = DrawToImage(button, 80, 60);
    int firstRow = -1;
    // The break leaves just the inner loop; the outer one stops because firstRow is no longer
    // negative. The 4 columns at each side are left out to keep clear of the frame.
    for (int y = 0; y < 60 && firstRow < 0; ++y)
        for (int x = 4; x < 76; ++x)
            if (plain.pixel(x, y) != captioned.pixel(x, y)) {
                firstRow = y;
                break;
            }
    // The text's top is at 57 - 15 = 42, which is 18 above the bottom edge.
    ASSERT_GE(firstRow, 0);
    // Letters may begin a few rows below the text's top, hence a range of 42 to 45 and not one
    // value.
    EXPECT_GE(firstRow, 42);
    EXPECT_LE(firstRow, 45);
}

// The box of the pixels where two drawings differ.
QRect Difference(const QImage& a, const QImage& b)
{
    // Starts empty, and uniting an empty rectangle with a pixel gives that pixel, so equal
    // drawings return an empty box. Both images must have the same size, as b is read at a's
    // coordinates.
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(CaptionButton, PictureAndCaptionLeaveEachOtherUncovered)
{
    // The writing tools' buttons: 44 x 35 dialog units, a 32 x 32 picture.
    CTestHostWnd host;
    CCaptionButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 66, 57), &host, 1));
    button.SetSize(32, 32);
    button.SetCaption("Synonyms", "SYNONYMUP");
    const QImage both = DrawToImage(button, 66, 57);
    // A picture name that is not found draws nothing, so the three drawings lose one part at a
    // time: first the picture, then the caption. Each difference is then the box of one part.
    button.SetCaption("Synonyms", "NOSUCHPICTURE");
    const QImage captionOnly = DrawToImage(button, 66, 57);
    button.SetCaption("", "NOSUCHPICTURE");
    const QImage face = DrawToImage(button, 66, 57);
    const QRect picture = Difference(both, captionOnly);
    const QRect caption = Difference(captionOnly, face);
    ASSERT_FALSE(picture.isEmpty());
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_FALSE(picture.intersects(caption)) << picture.bottom() << " " << caption.top();
    // The face is the item less 3 pixels a side: 66 - 6 = 60 and 57 - 6 = 51.
    EXPECT_TRUE(QRect(3, 3, 60, 51).contains(picture | caption));
    // The layout the owners are checked against says the same.
    button.SetCaption("Synonyms", "SYNONYMUP");
    const CRect item(0, 0, 66, 57);
    const CRect drawn = button.DrawnPictureRect(item);
    // The drawn pixels need not fill the rectangle, hence contains and not equality.
    EXPECT_TRUE(QRect(drawn.left, drawn.top, drawn.Width(), drawn.Height()).contains(picture));
    const CRect text = button.CaptionRect(item);
    EXPECT_TRUE(QRect(text.left, text.top, text.Width(), text.Height()).contains(caption));
    EXPECT_FALSE(CRect().IntersectRect(&drawn, &text));
}

TEST(CaptionButton, MissingPictureDrawsOnlyTheFace)
{
    CTestHostWnd host;
    CCaptionButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 40, 40), &host, 1));
    button.SetCaption("", "NOSUCHPICTURE");
    button.SetSize(20, 20);
    const QImage image = DrawToImage(button, 40, 40);
    // The 20 x 20 picture would lie from 10 to 30 each way, so this point is in its middle.
    EXPECT_EQ(PixelAt(image, 20, 20), g_clrBtnFace);
}

TEST(PictureResource, PaletteFollowsTheHeaderDepth)
{
    // Up to 8 bits the count is 2 to the power of the depth. Pixels of 24 bits hold their colours
    // themselves and need no table.
    EXPECT_EQ(PaletteColourCount(1), 2);
    EXPECT_EQ(PaletteColourCount(4), 16);
    EXPECT_EQ(PaletteColourCount(8), 256);
    EXPECT_EQ(PaletteColourCount(24), 0);
    // A 1-bit header (40 bytes, bit count at byte 14) and two entries stored
    // blue, green, red, reserved.
    std::vector<BYTE> dib(40 + 8, 0);
    // The header's numbers are little-endian, so the low byte is enough for values under 256.
    dib[0] = 40;
    dib[14] = 1;
    const BYTE table[8] = {0x10, 0x20, 0x30, 0x00, 0xFF, 0x80, 0x00, 0x00};
    std::memcpy(dib.data() + 40, table, 8);
    std::vector<COLORREF> palette;
    ASSERT_EQ(PaletteFromBitmapHeader(dib.data(), dib.size(), palette), 2);
    // The stored bytes 10 20 30 are blue, green and red, so the colour reads red 30, green 20,
    // blue 10.
    EXPECT_EQ(palette[0], RGB(0x30, 0x20, 0x10));
    EXPECT_EQ(palette[1], RGB(0x00, 0x80, 0xFF));
    dib[14] = 24;
    EXPECT_EQ(PaletteFromBitmapHeader(dib.data(), dib.size(), palette), 0);
    // A table cut short gives no palette.
    dib[14] = 8;
    // 256 entries of 4 bytes need 1024 bytes after the header, and there are 8.
    EXPECT_EQ(PaletteFromBitmapHeader(dib.data(), dib.size(), palette), 0);
}

TEST(CaptionButton, WithoutPictureNameTheStateBitmapIsDrawn)
{
    CTestHostWnd host;
    CCaptionButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 40, 40), &host, 1));
    ASSERT_TRUE(button.LoadBitmaps("CLIPARTUP", "CLIPARTDOWN"));
    // The empty picture name leaves the drawing to the pair from LoadBitmaps, so the pressed
    // button has to look different, unlike one with a named picture.
    button.SetCaption("", "");
    button.SetSize(22, 20);
    const QImage up = DrawToImage(button, 40, 40);
    const QImage down = DrawToImage(button, 40, 40, ODS_SELECTED);
    const CRect picture = button.PictureRect(CRect(0, 0, 40, 40));
    const QRect inner(picture.left + 3, picture.top + 3, picture.Width() - 6, picture.Height() - 6);
    EXPECT_NE(up.copy(inner), down.copy(inner));
}
