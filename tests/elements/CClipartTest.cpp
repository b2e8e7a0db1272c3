// Clip-art pictures: the stored file name, metafile and raster dispatch, the
// metafile mapping on hand-made placeable metafiles, and the once-a-run
// warning about pictures that cannot be drawn.

#include "CClipart.h"
#include "CDC.h"
#include "CDrawContext.h"
#include "ContentRecordBytes.h"
#include "FakePageView.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "ScopedSettings.h"
#include "TestSupport.h"
#include "WinPath.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QImage>

#include <memory>

using namespace record;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// Metafile records, each a run of 16-bit words: size, function, parameters.
using Words = std::vector<WORD>;

Words Record(WORD function, Words params)
{
    const DWORD size = DWORD(3 + params.size());
    Words out = {WORD(size & 0xFFFF), WORD(size >> 16), function};
    out.insert(out.end(), params.begin(), params.end());
    return out;
}

Words BrushRecord(COLORREF c) { return Record(0x02FC, {0, WORD(c & 0xFFFF), WORD(c >> 16), 0}); }
Words NullPenRecord() { return Record(0x02FA, {5, 0, 0, 0, 0}); }
Words SelectRecord(WORD index) { return Record(0x012D, {index}); }
Words DeleteRecord(WORD index) { return Record(0x01F0, {index}); }
// Parameters bottom, right, top, left.
Words RectangleRecord(SHORT l, SHORT t, SHORT r, SHORT b) { return Record(0x041B, {WORD(b), WORD(r), WORD(t), WORD(l)}); }
Words PolygonRecord(std::initializer_list<POINT> points)
{
    Words params = {WORD(points.size())};
    for (const POINT& p : points) {
        params.push_back(WORD(SHORT(p.x)));
        params.push_back(WORD(SHORT(p.y)));
    }
    return Record(0x0324, params);
}

// A placeable metafile: the 22-byte header with the box, the 18-byte
// metafile header, the records and the end record.
QByteArray Placeable(SHORT left, SHORT top, SHORT right, SHORT bottom, std::vector<Words> records)
{
    Words body;
    for (const Words& r : records)
        body.insert(body.end(), r.begin(), r.end());
    const Words eof = Record(0x0000, {});
    body.insert(body.end(), eof.begin(), eof.end());
    const DWORD sizeWords = DWORD(9 + body.size());
    Words file = {0xCDD7, 0x9AC6, 0, WORD(left), WORD(top), WORD(right), WORD(bottom), 1440, 0, 0, 0,
                  1, 9, 0x0300, WORD(sizeWords & 0xFFFF), WORD(sizeWords >> 16), 4, 10, 0, 0};
    file.insert(file.end(), body.begin(), body.end());
    QByteArray bytes;
    for (WORD w : file) {
        bytes.append(char(w & 0xFF));
        bytes.append(char(w >> 8));
    }
    return bytes;
}

// The artwork folder for one test; the one before comes back after it.
class ScopedArtworkDir {
public:
    explicit ScopedArtworkDir(const char* folder) { SetArtworkDir(CString(folder)); }
    ~ScopedArtworkDir() { g_strArtworkDir = m_previous; }
    ScopedArtworkDir(const ScopedArtworkDir&) = delete;
    ScopedArtworkDir& operator=(const ScopedArtworkDir&) = delete;

private:
    CString m_previous = g_strArtworkDir;
};

class ClipartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = MakeTempDir();
        SetArtworkDir(AfxLinuxPathToWin(QString::fromStdString(m_folder)));
        m_image.fill(Qt::white);
        m_dc.AttachImage(&m_image);
        WriteProfileInt("Preference", "WarnMissingClipart", 0);
        WriteProfileInt("Debug", "DevOnly", 0);
        AfxResetMessageBoxLog();
    }
    void TearDown() override
    {
        g_strArtworkDir = m_previousArtworkDir;
        AfxResetMessageBoxLog();
    }
    // The artwork folder and the warning's settings are the whole run's.
    CString m_previousArtworkDir = g_strArtworkDir;
    ScopedSettings m_settings{{"Preference", "WarnMissingClipart"}, {"Debug", "DevOnly"}};

    // A file in the artwork folder; answers its stored (relative) name.
    CString WriteArt(const char* name, const QByteArray& bytes)
    {
        QFile file(QString::fromStdString(m_folder + "/" + name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        return CString(".\\") + name;
    }

    // Draws the picture at the given pixels per inch.
    void Draw(CClipart& picture, double ppi)
    {
        CDrawContext ctx(&m_dc);
        ctx.PushTransform();
        ctx.Scale(CDoublePoint(ppi, ppi));
        ctx.DrawElement(&picture);
        ctx.PopTransform();
    }

    int Count(QRgb colour) const
    {
        int n = 0;
        for (int y = 0; y < m_image.height(); ++y)
            for (int x = 0; x < m_image.width(); ++x)
                n += m_image.pixel(x, y) == colour;
        return n;
    }

    std::string m_folder;
    QImage m_image{80, 80, QImage::Format_RGB32};
    CDC m_dc;
    FakePageView m_view;
};

} // namespace

TEST(ClipartName, NormalisingTable)
{
    const ScopedArtworkDir art("c:\\art");
    struct Case {
        const char* given;
        const char* stored;
    } const cases[] = {
        {"C:\\Art\\Clipart\\Dog.WMF", ".\\clipart\\dog.wmf"},
        {".\\CLIPART\\Cat.wmf", ".\\clipart\\cat.wmf"},
        {"c:\\Other\\Pic.BMP", "c:\\other\\pic.bmp"},
        {"c:\\artwork\\rose.wmf", "c:\\artwork\\rose.wmf"}, // not below the artwork folder
        {"c:\\art", "."},
    };
    for (const auto& c : cases) {
        CClipart picture(CString(c.given));
        EXPECT_STREQ(picture.GetText(), c.stored) << c.given;
    }
    CClipart relative(CString(".\\clipart\\dog.wmf"));
    EXPECT_STREQ(relative.GetFullFileName(), "c:\\art\\clipart\\dog.wmf");
}

TEST(ClipartName, MetafileIsAnExtensionBeginningWithWm)
{
    struct Case {
        const char* name;
        BOOL metafile;
    } const cases[] = {
        {"c:\\art\\rose.wmf", TRUE}, {"c:\\art\\rose.wmz", TRUE}, {"c:\\art\\rose.bmp", FALSE},
        {"c:\\art\\rose.jpg", FALSE}, {"c:\\art\\rose", FALSE},  {"c:\\art.wm\\rose.bmp", FALSE},
        {"c:\\art\\my.wmf.bmp", FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CClipart::IsMetafileName(CString(c.name)), c.metafile) << c.name;
}

TEST(ClipartRecord, IsTheElementRecordWithTheNameAsFieldText)
{
    const ScopedArtworkDir art("c:\\art");
    CClipart picture(CString("c:\\art\\clipart\\dog.wmf"));
    picture.SetFrameRect(CDoubleRect(0, 0, 2, 1));
    picture.m_nRasterOption = 1;
    ElementRecord element;
    element.frame = Cat({kD0, kD0, kD2, kD1});
    element.text = ".\\clipart\\dog.wmf";
    const Bytes expected = Cat({NewClass("CClipart"), element.Build()});
    const Bytes stored = StoreBytes([&](CArchive& ar) { ar << static_cast<CObject*>(&picture); });
    EXPECT_EQ(stored, expected) << Hex(stored);

    CObject* object = nullptr;
    ASSERT_EQ(LoadBytes(expected, [&](CArchive& ar) { ar >> object; }), -1);
    std::unique_ptr<CObject> owner(object);
    auto* loaded = dynamic_cast<CClipart*>(object);
    ASSERT_NE(loaded, nullptr);
    EXPECT_STREQ(loaded->GetText(), ".\\clipart\\dog.wmf");
    EXPECT_EQ(loaded->m_nRasterOption, 0); // not archived
}

TEST(ClipartRecord, CopiesCarryTheRasterOption)
{
    CClipart picture(CString("c:\\x.bmp"));
    picture.m_nRasterOption = 1;
    std::unique_ptr<CPageElement> clone(picture.Clone());
    EXPECT_EQ(dynamic_cast<CClipart&>(*clone).m_nRasterOption, 1);
    CClipart other;
    EXPECT_EQ(other.AssignClipart(picture), &other);
    EXPECT_EQ(other.m_nRasterOption, 1);
    EXPECT_STREQ(other.GetText(), "c:\\x.bmp");
}

TEST(ClipartRecord, ActivateAsksForAnotherFile)
{
    FakePageView view;
    CClipart picture;
    EXPECT_EQ(picture.Activate(&view, FALSE), &picture);
    EXPECT_EQ(picture.Activate(&view, TRUE), nullptr);
    EXPECT_EQ(view.contentEdited, std::vector<CPageElement*>{&picture});
}

TEST_F(ClipartTest, MetafileIsStretchedOverTheGrownFrame)
{
    // The box is 100 by 50 units; its left half is red.
    CClipart picture(WriteArt("half.wmf", Placeable(0, 0, 100, 50, {BrushRecord(0x0000FF), SelectRecord(0),
                                                                       NullPenRecord(), SelectRecord(1),
                                                                       RectangleRecord(0, 0, 50, 50)})));
    picture.SetFrameRect(CDoubleRect(1, 1, 3, 2)); // device (10, 10) to (30, 20)
    picture.SetFlags(ELEMENT_FLAG_RASTER);
    Draw(picture, 10);
    EXPECT_EQ(picture.GetFlags() & ELEMENT_FLAG_RASTER, 0u);
    // The viewport is the frame's box grown by one pixel: (9, 9) to (31, 21),
    // 22 by 12 pixels, so the red half covers x 9 to 19.
    EXPECT_EQ(m_image.pixel(10, 15), kRed);
    EXPECT_EQ(m_image.pixel(18, 15), kRed);
    EXPECT_EQ(m_image.pixel(22, 15), kWhite);
    EXPECT_EQ(m_image.pixel(10, 10), kRed);
    EXPECT_EQ(m_image.pixel(7, 15), kWhite);
    EXPECT_EQ(m_image.pixel(15, 23), kWhite);
    EXPECT_TRUE(m_view.contentEdited.empty());
}

TEST_F(ClipartTest, OnlyPolygonsTurnWithTheElement)
{
    // A blue square of rectangle records and a red triangle polygon.
    const QByteArray bytes = Placeable(0, 0, 100, 100,
                                       {BrushRecord(0xFF0000), SelectRecord(0), NullPenRecord(), SelectRecord(1),
                                        RectangleRecord(0, 0, 30, 30), BrushRecord(0x0000FF), SelectRecord(2),
                                        DeleteRecord(0), PolygonRecord({{100, 0}, {100, 100}, {60, 100}})});
    CClipart picture(WriteArt("turn.wmf", bytes));
    picture.SetFrameRect(CDoubleRect(0.5, 0.5, 2.5, 2.5)); // a 40-pixel square at 20 per inch
    Draw(picture, 20);
    QImage straight = m_image.copy();
    const int blue = Count(kBlue);
    const int red = Count(kRed);
    ASSERT_GT(blue, 50);
    ASSERT_GT(red, 50);

    m_image.fill(Qt::white);
    picture.SetAngle(90);
    Draw(picture, 20);
    // The rectangle is drawn unturned over the unturned frame: it stays in
    // the top-left corner (turned by 90 degrees it would be at the top right).
    // The turned frame is not grown by a pixel, so it is a little smaller.
    QRect blueBox;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            if (m_image.pixel(x, y) == kBlue)
                blueBox |= QRect(x, y, 1, 1);
    EXPECT_GT(Count(kBlue), blue * 3 / 4);
    EXPECT_LE(blueBox.left(), 11);
    EXPECT_LE(blueBox.top(), 11);
    EXPECT_LE(blueBox.right(), 23);
    EXPECT_LE(blueBox.bottom(), 23);
    // The triangle at the right edge has turned to another edge.
    EXPECT_NEAR(Count(kRed), red, red / 5);
    int unmoved = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            unmoved += straight.pixel(x, y) == kRed && m_image.pixel(x, y) == kRed;
    EXPECT_LT(unmoved, red / 2);
}

TEST_F(ClipartTest, MissingMetafileWarnsOncePerRunAndNamesItInDeveloperMode)
{
    WriteProfileInt("Preference", "WarnMissingClipart", 1);
    WriteProfileInt("Debug", "DevOnly", 1);
    CClipart picture(CString(".\\clipart\\gone.wmf"));
    picture.SetFrameRect(CDoubleRect(0, 0, 1, 1));
    Draw(picture, 10);
    const auto& log = AfxGetMessageBoxLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_STREQ(log[0].text, CString("Cannot find file: ") + AfxDisplayPath(picture.GetFullFileName()));
    EXPECT_EQ(log[0].type, UINT(MB_ICONEXCLAMATION));
    EXPECT_STREQ(log[1].text, "Cannot find clipart file.  If you did a partial install of Vellumore, please insert "
                              "the Vellumore CD into you CD-ROM drive.");
    EXPECT_EQ(log[1].type, UINT(MB_ICONEXCLAMATION));
    EXPECT_EQ(GetProfileInt("Preference", "WarnMissingClipart", 1), 0u);
    Draw(picture, 10);
    EXPECT_EQ(AfxGetMessageBoxLog().size(), 2u);
    EXPECT_EQ(Count(kWhite), 80 * 80);
}

TEST_F(ClipartTest, WithTheWarningOffAMissingPictureShowsNothing)
{
    CClipart picture(CString(".\\clipart\\gone.wmf"));
    picture.SetFrameRect(CDoubleRect(0, 0, 1, 1));
    Draw(picture, 10);
    EXPECT_TRUE(AfxGetMessageBoxLog().empty());
}

TEST_F(ClipartTest, AStatedSizePastTheFilePlaysTheRecordsPresent)
{
    // Some writers count the 11 words of the placeable header in the
    // metafile's size; the file itself is whole.
    QByteArray bytes = Placeable(0, 0, 100, 50, {BrushRecord(0x0000FF), SelectRecord(0),
                                                 RectangleRecord(0, 0, 100, 50)});
    const DWORD stated = (bytes.size() - 22) / 2 + 11;
    bytes[22 + 6] = char(stated & 0xFF);
    bytes[22 + 7] = char(stated >> 8);
    CClipart picture(WriteArt("longer.wmf", bytes));
    picture.SetFrameRect(CDoubleRect(1, 1, 3, 2));
    WriteProfileInt("Preference", "WarnMissingClipart", 1);
    Draw(picture, 10);
    EXPECT_TRUE(AfxGetMessageBoxLog().empty());
    EXPECT_EQ(m_image.pixel(20, 15), kRed);
}

TEST_F(ClipartTest, DamagedMetafileDrawsNothingAndWarnsLikeAMissingOne)
{
    QByteArray bytes = Placeable(0, 0, 100, 50, {BrushRecord(0x0000FF), SelectRecord(0),
                                                 RectangleRecord(0, 0, 100, 50)});
    bytes[22 + 6] = char(0xFF); // a size far beyond the file
    bytes[22 + 7] = char(0x7F);
    bytes.chop(8);              // and the file cut inside the rectangle
    CClipart picture(WriteArt("bad.wmf", bytes));
    picture.SetFrameRect(CDoubleRect(1, 1, 3, 2));
    WriteProfileInt("Preference", "WarnMissingClipart", 1);
    Draw(picture, 10);
    EXPECT_EQ(AfxGetMessageBoxLog().size(), 1u);
    EXPECT_EQ(Count(kRed), 0);

    // A box without width is damaged too.
    CClipart flat(WriteArt("flat.wmf", Placeable(0, 0, 0, 50, {RectangleRecord(0, 0, 10, 10)})));
    flat.SetFrameRect(CDoubleRect(1, 1, 3, 2));
    WriteProfileInt("Preference", "WarnMissingClipart", 1);
    Draw(flat, 10);
    EXPECT_EQ(AfxGetMessageBoxLog().size(), 2u);
}

TEST_F(ClipartTest, RasterPicturesGoToTheImageDrawingAndSetTheRasterFlag)
{
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    red.save(QString::fromStdString(m_folder + "/dot.bmp"));
    CClipart picture(CString(".\\dot.bmp"));
    picture.SetFrameRect(CDoubleRect(1, 1, 3, 2));
    Draw(picture, 10);
    EXPECT_NE(picture.GetFlags() & ELEMENT_FLAG_RASTER, 0u);
    // Painted over the frame's box grown by one pixel, (9, 9) to (31, 21).
    EXPECT_EQ(m_image.pixel(9, 9), kRed);
    EXPECT_EQ(m_image.pixel(30, 20), kRed);
    EXPECT_EQ(m_image.pixel(32, 22), kWhite);

    // A ".wm" inside a folder name does not make a metafile of it.
    QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(m_folder + "/pic.jpg"));
    CClipart jpeg(CString(".\\pic.jpg"));
    jpeg.SetFrameRect(CDoubleRect(0, 0, 1, 1));
    Draw(jpeg, 10);
    EXPECT_NE(jpeg.GetFlags() & ELEMENT_FLAG_RASTER, 0u);
}

TEST_F(ClipartTest, APictureChangedOnDiskIsDrawnAnew)
{
    // Drawn twice from the kept picture, then the file changes under it (a
    // metafile of another size, a JPEG of another colour): the next drawing
    // shows the new file.
    auto bytesOf = [](COLORREF c, SHORT extra) {
        return Placeable(0, 0, 100, 100, {BrushRecord(c), SelectRecord(0), NullPenRecord(), SelectRecord(1),
                                          RectangleRecord(0, 0, SHORT(100 + extra), SHORT(100 + extra))});
    };
    CClipart metafile(WriteArt("swap.wmf", bytesOf(0x0000FF, 0)));
    metafile.SetFrameRect(CDoubleRect(1, 1, 3, 3));
    auto jpegOf = [&](QColor c) {
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(c);
        picture.save(QString::fromStdString(m_folder + "/swap.jpg"), "JPEG", 100);
    };
    jpegOf(Qt::red);
    CClipart jpeg(CString(".\\swap.jpg"));
    jpeg.SetFrameRect(CDoubleRect(5, 1, 7, 3));
    for (int i = 0; i < 2; ++i) {
        Draw(metafile, 10);
        Draw(jpeg, 10);
    }
    EXPECT_EQ(m_image.pixel(20, 20), kRed);
    EXPECT_GT(qRed(m_image.pixel(60, 20)), 200);
    WriteArt("swap.wmf", bytesOf(0xFF0000, 1)); // blue now
    jpegOf(Qt::blue);
    // Rewritten within the same instant, the files are told apart by their
    // times: these are set forward to be sure the clock moved on.
    for (const char* name : {"/swap.wmf", "/swap.jpg"}) {
        QFile file(QString::fromStdString(m_folder + name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    }
    Draw(metafile, 10);
    Draw(jpeg, 10);
    EXPECT_EQ(m_image.pixel(20, 20), kBlue);
    EXPECT_GT(qBlue(m_image.pixel(60, 20)), 200);
    EXPECT_LT(qRed(m_image.pixel(60, 20)), 60);
}
