/*
 * Checks the drawing and file helpers by running them on real objects and reading the results
 * back: pixels from a memory bitmap, lines from a file on disk, entries from the message-box log.
 * Text cases write their bytes to a fresh folder, reopen them and compare line by line. Drawing
 * cases paint on a bitmap with a known background, so that both painted and untouched pixels can
 * be tested. The picture cases also depend on a stored warning setting, which their fixture arms
 * before each test.
 */
#include "DrawUtil.h"

#include "CFile.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "ScopedSettings.h"
#include "TestSupport.h"
#include "WinPath.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Qt writes the test files under Linux paths while CFile and the functions under test are given
// the Windows form, so paths are converted here on the way from one to the other.
CString WinName(const QString& linuxPath)
{
    return AfxLinuxPathToWin(linuxPath);
}

// A file of the given bytes in a fresh folder, opened for reading.
struct ByteFile {
    QString path;
    CFile file;

    explicit ByteFile(const std::string& bytes)
    {
        path = QString::fromStdString(MakeTempDir()) + "/lines.txt";
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes.data(), qint64(bytes.size()));
        // QFile buffers its writes, so it must be closed before the next line opens the same file
        // for reading; otherwise the reader could find it still empty.
        out.close();
        file.Open(WinName(path), CFile::modeRead);
    }
};

// Makes exactly count reads and does not look for the end of the file, so a count one higher than
// the lines present also tests what a read at the end returns.
std::vector<std::string> AllLines(CFile& file, int count)
{
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(std::string(LPCSTR(ReadLine(&file))));
    return lines;
}

// A memory device context on a blue bitmap, so that white and grey show.
struct Canvas {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    Canvas(int w, int h, COLORREF background = RGB(0, 0, 255))
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, w, h);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, background);
    }
    ~Canvas() { dc.SelectObject(old); }
    [[nodiscard]] COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
};

} // namespace

TEST(DrawUtilTest, ReadLineEndsAtEveryKindOfLineEnd)
{
    // CR LF, a lone LF (files written on this system) and a lone CR each end
    // a line; the byte after a lone CR begins the next line.
    const struct {
        const char* bytes;
        // Serves both as the expected result and as the number of reads. A last "" asks for one
        // read after the bytes are used up: "ab\r\nc" gives "ab", "c" and then an empty line.
        std::vector<std::string> lines;
    } rows[] = {
        {"ab\r\nc", {"ab", "c", ""}},
        {"ab\nc\nd", {"ab", "c", "d"}},
        {"Birthday\n2\nFunny\nSweet\n", {"Birthday", "2", "Funny", "Sweet", ""}},
        {"ab\rcd\r\rx\r", {"ab", "cd", "", "x", ""}},
        {"a\n\r\nb", {"a", "", "b"}},
    };
    for (const auto& row : rows) {
        ByteFile f(row.bytes);
        EXPECT_EQ(AllLines(f.file, int(row.lines.size())), row.lines) << row.bytes;
    }
}

TEST(DrawUtilTest, ReplaceFirstAndReplaceAll)
{
    // The two functions take their arguments in a different order: ReplaceFirst has the text
    // first, ReplaceAll has it last. Only the first of the three quotes goes here.
    CString text = "say \"hi\" and \"bye";
    ReplaceFirst(text, "\"", "");
    EXPECT_STREQ(LPCSTR(text), "say hi\" and \"bye");
    CString all = "say \"hi\" and \"bye";
    ReplaceAll("\"", "", all);
    EXPECT_STREQ(LPCSTR(all), "say hi and bye");
    CString marker = "one\r\ntwo\r\n";
    // The replacement is twelve characters for a match of two, so the text has to grow at both
    // places.
    ReplaceAll("\r\n", "YxYxYxXxXxXx", marker);
    EXPECT_STREQ(LPCSTR(marker), "oneYxYxYxXxXxXxtwoYxYxYxXxXxXx");
    CString none = "abc";
    ReplaceFirst(none, "x", "y");
    EXPECT_STREQ(LPCSTR(none), "abc");
}

TEST(DrawUtilTest, ReplaceAllWhoseReplacementHoldsTheTextEnds)
{
    // The replacement contains the text searched for. A search that started again from the
    // beginning would find the dashes just inserted and never end; going on behind each
    // replacement turns five characters into seven.
    CString text = "a-b-c";
    ReplaceAll("-", "--", text);
    EXPECT_STREQ(LPCSTR(text), "a--b--c");
}

TEST(DrawUtilTest, SunkenFrameStyleTwoInNewShell)
{
    // Draw3dFrame takes no shell argument, so the mode has to be set before the call.
    SetNewShell(1);
    // Two pixels wider and higher than the rectangle, so that a line drawn outside it would be
    // noticed.
    Canvas canvas(12, 12);
    Draw3dFrame(&canvas.dc, 2, RECT{0, 0, 10, 10});
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            COLORREF expected = RGB(0, 0, 255);
            // Shadow runs along the top and left from 0 to 8, highlight along column 9 and row 9.
            // Neither reaches (9, 9), so that corner keeps the background, as does the whole
            // inside.
            if ((y == 0 && x <= 8) || (x == 0 && y <= 8))
                expected = g_clrBtnShadow;
            else if ((x == 9 && y <= 8) || (y == 9 && x <= 8))
                expected = g_clrBtnHighlight;
            EXPECT_EQ(canvas.At(x, y), expected) << x << "," << y;
        }
    }
}

TEST(DrawUtilTest, RaisedFrameUsesTheContextPenForItsOuterLine)
{
    SetNewShell(1);
    Canvas canvas(12, 12);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    canvas.dc.SelectObject(&red);
    Draw3dFrame(&canvas.dc, 1, RECT{0, 0, 10, 10});
    EXPECT_EQ(canvas.At(3, 0), g_clrBtnHighlight);
    EXPECT_EQ(canvas.At(0, 3), g_clrBtnHighlight);
    EXPECT_EQ(canvas.At(9, 3), g_clrBtnShadow);
    EXPECT_EQ(canvas.At(3, 9), g_clrBtnShadow);
    // The outer line lies on row 10 and column 10, one pixel beyond the highlight and shadow
    // lines, which end at 9. It takes its colour from the pen selected above.
    EXPECT_EQ(canvas.At(1, 10), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(10, 5), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(10, 0), RGB(0, 0, 255)); // end point left out
    // The red pen is declared after the canvas and so is destroyed first; it must leave the
    // context while it still exists.
    canvas.dc.SelectStockObject(BLACK_PEN);
}

TEST(DrawUtilTest, FilledBoxWithoutPenAndBrushDrawsNothing)
{
    Canvas canvas(8, 8);
    // An outline colour of 1 means no outline and a fill kind of 5 no fill, so the red passed as
    // fill colour must not show in any of the 64 pixels.
    DrawFilledBox(&canvas.dc, RECT{1, 1, 6, 6}, 1, RGB(255, 0, 0), 5, 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(canvas.At(x, y), RGB(0, 0, 255));
    // The context has its own pen and brush back.
    EXPECT_EQ(canvas.dc.GetCurrentPen(), GetStockObjectPtr(BLACK_PEN));
    EXPECT_EQ(canvas.dc.GetCurrentBrush(), GetStockObjectPtr(WHITE_BRUSH));
}

TEST(DrawUtilTest, FilledBoxSolidAndHatched)
{
    Canvas canvas(10, 10);
    // The right and bottom of the rectangle are exclusive: it paints columns 0 to 4, and column 5
    // stays blue.
    DrawFilledBox(&canvas.dc, RECT{0, 0, 5, 5}, RGB(0, 0, 0), RGB(255, 0, 0), 0, 1);
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(2, 2), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(5, 2), RGB(0, 0, 255));
    Canvas hatch(10, 10, RGB(255, 255, 255));
    // With an opaque background a hatched brush also fills the gaps between its lines; in
    // transparent mode the canvas shows through there.
    hatch.dc.SetBkMode(TRANSPARENT);
    DrawFilledBox(&hatch.dc, RECT{0, 0, 10, 10}, 1, RGB(0, 0, 0), 2, 1);
    EXPECT_EQ(hatch.At(7, 0), RGB(0, 0, 0)); // on the diagonal x + y = 7
    EXPECT_EQ(hatch.At(0, 0), RGB(255, 255, 255));
}

TEST(DrawUtilTest, FileExistsIsFalseForFolders)
{
    const QString dir = QString::fromStdString(MakeTempDir());
    QFile f(dir + "/a.txt");
    f.open(QIODevice::WriteOnly);
    f.write("x");
    f.close();
    EXPECT_TRUE(FileExists(WinName(dir + "/a.txt")));
    EXPECT_FALSE(FileExists(WinName(dir)));
    EXPECT_FALSE(FileExists(WinName(dir + "/missing.txt")));
    // The test creates no file of this name and still expects true, so neither function can stand
    // in for FileExists.
    EXPECT_TRUE(IsValidFile("anything"));
    EXPECT_TRUE(IsValidClipartFile("anything"));
}

namespace {

// A 32 by 32 picture: the top half red on the left and green on the right,
// the bottom half blue (blocks large enough for JPEG's colour blocks).
QString WritePicture(const char* format)
{
    QImage image(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, y >= 16 ? qRgb(0, 0, 255) : x < 16 ? qRgb(255, 0, 0) : qRgb(0, 255, 0));
    const QString path = QString::fromStdString(MakeTempDir()) + "/Pic." + format;
    // Quality 100 keeps the JPEG loss small enough for the tolerance in Near; the bitmap format
    // loses nothing.
    image.save(path, format, 100);
    return path;
}

// Compares channel by channel with a tolerance below 60. The picture's pure colours differ by 255
// in two channels, so none of them can pass for another.
bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) < 60 && std::abs(GetGValue(a) - GetGValue(b)) < 60 &&
           std::abs(GetBValue(a) - GetBValue(b)) < 60;
}

// The warning's setting and the message-box log are the whole run's: each
// test starts with the warning armed and leaves both as it found them.
class DrawImageFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxResetMessageBoxLog();
        WriteProfileInt("Preference", "WarnMissingClipart", 1);
    }
    void TearDown() override { AfxResetMessageBoxLog(); }

private:
    // As a member it is constructed before SetUp writes the setting and destroyed after TearDown,
    // so it spans the whole test.
    ScopedSettings m_settings{{"Preference", "WarnMissingClipart"}};
};

} // namespace

TEST_F(DrawImageFileTest, BitmapAndJpegPaintStretched)
{
    for (const char* format : {"bmp", "jpg"}) {
        const CString name = WinName(WritePicture(format));
        Canvas canvas(40, 20, RGB(255, 255, 255));
        // The 32 by 32 picture is stretched by 1.25 across and 0.625 down. Pixel (8, 4) therefore
        // comes from about (6, 6) in the red part, and (32, 4) from about (25, 6) in the green.
        // Pixel (39, 19) shows that the picture reaches the last corner.
        ASSERT_TRUE(DrawImageFile(&canvas.dc, RECT{0, 0, 40, 20}, name, 0.0, 0)) << format;
        EXPECT_TRUE(Near(canvas.At(8, 4), RGB(255, 0, 0))) << format;
        EXPECT_TRUE(Near(canvas.At(32, 4), RGB(0, 255, 0))) << format;
        EXPECT_TRUE(Near(canvas.At(20, 15), RGB(0, 0, 255))) << format;
        EXPECT_TRUE(Near(canvas.At(39, 19), RGB(0, 0, 255))) << format;
        Canvas shortLoad(40, 20, RGB(255, 255, 255));
        // Minus zero must count as no angle, and the last argument must not change the pixels: the
        // image has to equal the one above.
        EXPECT_TRUE(DrawImageFile(&shortLoad.dc, RECT{0, 0, 40, 20}, name, -0.0, 1)) << format;
        EXPECT_EQ(shortLoad.bitmap.Image(), canvas.bitmap.Image()) << format;
    }
    EXPECT_TRUE(AfxGetMessageBoxLog().empty());
}

TEST_F(DrawImageFileTest, AnyAngleTurnsThePictureUpsideDown)
{
    const CString name = WinName(WritePicture("bmp"));
    Canvas turned180(40, 20), turned90(40, 20);
    ASSERT_TRUE(DrawImageFile(&turned180.dc, RECT{0, 0, 40, 20}, name, 180.0, 0));
    // The angle's size plays no part: 90 degrees gives the same image as 180, turned about both
    // axes.
    ASSERT_TRUE(DrawImageFile(&turned90.dc, RECT{0, 0, 40, 20}, name, 90.0, 0));
    EXPECT_EQ(turned180.bitmap.Image(), turned90.bitmap.Image());
    EXPECT_EQ(turned180.At(20, 4), RGB(0, 0, 255));   // the blue half is on top
    EXPECT_EQ(turned180.At(8, 15), RGB(0, 255, 0));   // green comes to the left
    EXPECT_EQ(turned180.At(32, 15), RGB(255, 0, 0));
}

TEST_F(DrawImageFileTest, MissingAndDamagedPicturesWarnOncePerRun)
{
    const QString dir = QString::fromStdString(MakeTempDir());
    QFile damaged(dir + "/bad.bmp");
    damaged.open(QIODevice::WriteOnly);
    // The bytes begin with the "BM" of a real bitmap file, so the file is found and only its
    // decoding fails.
    damaged.write("BM this is not a bitmap at all");
    damaged.close();
    Canvas canvas(10, 10);
    // A deep copy, so that later painting on the bitmap cannot change the image it is compared
    // with.
    const QImage before = canvas.bitmap.Image().copy();
    EXPECT_FALSE(DrawImageFile(&canvas.dc, RECT{0, 0, 10, 10}, WinName(dir + "/missing.bmp"), 0, 0));
    EXPECT_FALSE(DrawImageFile(&canvas.dc, RECT{0, 0, 10, 10}, WinName(dir + "/bad.bmp"), 0, 1));
    EXPECT_EQ(canvas.bitmap.Image(), before);
    // Two failures but one message: the first sets the setting to 0, which silences the second.
    ASSERT_EQ(AfxGetMessageBoxLog().size(), 1u);
    EXPECT_STREQ(LPCSTR(AfxGetMessageBoxLog()[0].text),
                 "Cannot find clipart file.  If you did a partial install of Vellumore, please insert the "
                 "Vellumore CD into you CD-ROM drive.");
    EXPECT_EQ(AfxGetMessageBoxLog()[0].type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    EXPECT_EQ(AfxGetMessageBeepLog(), std::vector<UINT>{0});
    // The default of 1 differs from the expected 0, so a missing entry would fail the test.
    EXPECT_EQ(GetProfileInt("Preference", "WarnMissingClipart", 1), 0u);
    // The next start writes the setting back to 1: the warning comes again.
    WriteProfileInt("Preference", "WarnMissingClipart", 1);
    EXPECT_FALSE(DrawImageFile(&canvas.dc, RECT{0, 0, 10, 10}, WinName(dir + "/missing.bmp"), 0, 0));
    EXPECT_EQ(AfxGetMessageBoxLog().size(), 2u);
}
