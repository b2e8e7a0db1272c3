#include "CMetaFile.h"
#include "GdiTestUtil.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A placeable metafile written by hand: a 100 by 100 unit box, window origin
// and extent, a red solid brush and a blue pen (slots 0 and 1), a square
// polygon and a two-point polyline.
const std::vector<unsigned char> kPicture = {
    // Placeable header: key, handle, box (0, 0, 100, 100), 1440 units per
    // inch, reserved, checksum.
    0xD7, 0xCD, 0xC6, 0x9A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x64, 0x00, 0x64, 0x00,
    0xA0, 0x05, 0x00, 0x00, 0x00, 0x00, 0xB1, 0x52,
    // Metafile header: type 1, 9 header words, version 0x300, 65 words,
    // 2 objects, largest record 12 words, no parameters.
    0x01, 0x00, 0x09, 0x00, 0x00, 0x03, 0x41, 0x00, 0x00, 0x00, 0x02, 0x00, 0x0C, 0x00,
    0x00, 0x00, 0x00, 0x00,
    // SETWINDOWORG (0, 0)
    0x05, 0x00, 0x00, 0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x00,
    // SETWINDOWEXT (100, 100)
    0x05, 0x00, 0x00, 0x00, 0x0C, 0x02, 0x64, 0x00, 0x64, 0x00,
    // CREATEBRUSHINDIRECT solid, red
    0x07, 0x00, 0x00, 0x00, 0xFC, 0x02, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00,
    // SELECTOBJECT 0
    0x04, 0x00, 0x00, 0x00, 0x2D, 0x01, 0x00, 0x00,
    // CREATEPENINDIRECT solid, width 0, blue
    0x08, 0x00, 0x00, 0x00, 0xFA, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0xFF, 0x00,
    // SELECTOBJECT 1
    0x04, 0x00, 0x00, 0x00, 0x2D, 0x01, 0x01, 0x00,
    // POLYGON of 4 points: (10,10) (50,10) (50,50) (10,50)
    0x0C, 0x00, 0x00, 0x00, 0x24, 0x03, 0x04, 0x00, 0x0A, 0x00, 0x0A, 0x00, 0x32, 0x00,
    0x0A, 0x00, 0x32, 0x00, 0x32, 0x00, 0x0A, 0x00, 0x32, 0x00,
    // POLYLINE of 2 points: (60,20) (90,20)
    0x08, 0x00, 0x00, 0x00, 0x25, 0x03, 0x02, 0x00, 0x3C, 0x00, 0x14, 0x00, 0x5A, 0x00,
    0x14, 0x00,
    // EOF
    0x03, 0x00, 0x00, 0x00, 0x00, 0x00};

constexpr int kPolygonRecord = 22 + 18 + 10 + 10 + 14 + 8 + 16 + 8;

QByteArray Bytes(const std::vector<unsigned char>& v)
{
    return QByteArray(reinterpret_cast<const char*>(v.data()), int(v.size()));
}

// The caller's mapping: the 100-unit box onto 50 by 50 pixels.
void HalfSize(CDC& dc)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(0, 0);
    dc.SetWindowExt(100, 100);
    dc.SetViewportOrg(0, 0);
    dc.SetViewportExt(50, 50);
}

} // namespace

TEST(CMetaFileTest, HandMadePictureLoadsWithItsBox)
{
    MetaFileError error = MetaFileError::BadKey;
    auto mf = CMetaFile::FromPlaceableBytes(Bytes(kPicture), &error);
    ASSERT_TRUE(mf) << MetaFileErrorText(error);
    EXPECT_EQ(error, MetaFileError::None);
    EXPECT_EQ(CRect(mf->GetBoundingBox()), CRect(0, 0, 100, 100));
    EXPECT_EQ(mf->GetUnitsPerInch(), 1440);
    EXPECT_EQ(mf->GetObjectCount(), 2);
    EXPECT_EQ(mf->RecordOffsets().size(), 8u);
}

TEST(CMetaFileTest, PlaysIntoTheExpectedPixels)
{
    auto mf = CMetaFile::FromPlaceableBytes(Bytes(kPicture), nullptr);
    ASSERT_TRUE(mf);
    MemoryCanvas canvas(50, 50);
    HalfSize(canvas.dc);
    CPen* pen = canvas.dc.GetCurrentPen();
    ASSERT_TRUE(PlayMetaFile(canvas.dc.GetSafeHdc(), mf.get()));
    const CDC& dc = canvas.dc;
    canvas.dc.SetMapMode(MM_TEXT);
    const COLORREF blue = RGB(0, 0, 255), red = RGB(255, 0, 0), white = RGB(255, 255, 255);
    // The square (5,5)-(25,25) in pixels: blue outline, red inside.
    EXPECT_EQ(dc.GetPixel(5, 5), blue);
    EXPECT_EQ(dc.GetPixel(25, 25), blue);
    EXPECT_EQ(dc.GetPixel(15, 5), blue);
    EXPECT_EQ(dc.GetPixel(15, 15), red);
    EXPECT_EQ(dc.GetPixel(24, 24), red);
    EXPECT_EQ(dc.GetPixel(26, 15), white);
    EXPECT_EQ(dc.GetPixel(4, 15), white);
    // The polyline (30,10)-(45,10), its end point left out.
    EXPECT_EQ(dc.GetPixel(30, 10), blue);
    EXPECT_EQ(dc.GetPixel(44, 10), blue);
    EXPECT_EQ(dc.GetPixel(45, 10), white);
    EXPECT_EQ(dc.GetPixel(37, 11), white);
    // The context's own pen is back once the picture has played.
    EXPECT_EQ(canvas.dc.GetCurrentPen(), pen);
}

namespace {

struct Seen {
    std::vector<WORD> functions;
};

// Counts the records and turns the polyline down by 10 units before playing.
int Inspect(HDC hdc, HANDLETABLE* handles, METARECORD* record, int objects, LPARAM data)
{
    reinterpret_cast<Seen*>(data)->functions.push_back(record->rdFunction);
    if (record->rdFunction == META_POLYLINE) {
        record->rdParm[2] = WORD(record->rdParm[2] + 10);
        record->rdParm[4] = WORD(record->rdParm[4] + 10);
    }
    PlayMetaFileRecord(hdc, handles, record, UINT(objects));
    return 1;
}

} // namespace

TEST(CMetaFileTest, EnumerationHandsOverChangeableRecords)
{
    auto mf = CMetaFile::FromPlaceableBytes(Bytes(kPicture), nullptr);
    ASSERT_TRUE(mf);
    MemoryCanvas canvas(50, 50);
    HalfSize(canvas.dc);
    Seen seen;
    ASSERT_TRUE(EnumMetaFile(canvas.dc.GetSafeHdc(), mf.get(), Inspect, reinterpret_cast<LPARAM>(&seen)));
    const std::vector<WORD> expected = {META_SETWINDOWORG, META_SETWINDOWEXT, META_CREATEBRUSHINDIRECT,
                                        META_SELECTOBJECT, META_CREATEPENINDIRECT, META_SELECTOBJECT,
                                        META_POLYGON, META_POLYLINE};
    EXPECT_EQ(seen.functions, expected);
    canvas.dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(canvas.dc.GetPixel(35, 10), RGB(255, 255, 255));
    EXPECT_EQ(canvas.dc.GetPixel(35, 15), RGB(0, 0, 255));
    // The stored picture is unchanged by what the callback did.
    EXPECT_EQ(mf->Bits().mid(kPolygonRecord - 22 + 24 + 10, 2), Bytes({0x14, 0x00}));
}

TEST(CMetaFileTest, DamagedFilesAreRefused)
{
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        MetaFileError error;
    };
    std::vector<Case> cases;
    {
        auto b = kPicture;
        b[0] = 0xD8;
        cases.push_back({"bad key", b, MetaFileError::BadKey});
    }
    cases.push_back({"short file", std::vector<unsigned char>(kPicture.begin(), kPicture.begin() + 30),
                     MetaFileError::TooShort});
    cases.push_back({"cut inside a record",
                     std::vector<unsigned char>(kPicture.begin(), kPicture.begin() + 80),
                     MetaFileError::BadRecord});
    {
        // A stated size past the file does not excuse a record cut short.
        auto b = std::vector<unsigned char>(kPicture.begin(), kPicture.end() - 10);
        b[22 + 6] = 0x4C;
        cases.push_back({"stated size past a cut record", b, MetaFileError::BadRecord});
    }
    {
        auto b = kPicture;
        b[kPolygonRecord] = 0x40; // the polygon claims 64 words
        cases.push_back({"record running past the end", b, MetaFileError::BadRecord});
    }
    {
        auto b = kPicture;
        b[kPolygonRecord + 6] = 0x09; // nine points in a record of four
        cases.push_back({"point count larger than its record", b, MetaFileError::BadRecord});
    }
    {
        auto b = kPicture;
        b[kPolygonRecord] = 0x02; // a record shorter than its own header
        cases.push_back({"record too small", b, MetaFileError::BadRecord});
    }
    {
        auto b = kPicture;
        b[24] = 0x05; // header size 5 words
        cases.push_back({"bad metafile header", b, MetaFileError::BadHeader});
    }
    for (const Case& c : cases) {
        MetaFileError error = MetaFileError::None;
        EXPECT_FALSE(CMetaFile::FromPlaceableBytes(Bytes(c.bytes), &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
    EXPECT_FALSE(SetMetaFileBitsEx(10, kPicture.data() + 22));
}

TEST(CMetaFileTest, AStatedSizePastTheFileReadsTheRecordsPresent)
{
    // 11 words more than the file holds, as when the placeable header is
    // counted in the metafile's size; and the same without an end record.
    auto longer = kPicture;
    longer[22 + 6] = 0x41 + 11;
    auto noEnd = std::vector<unsigned char>(kPicture.begin(), kPicture.end() - 6);
    for (const auto& bytes : {longer, noEnd}) {
        MetaFileError error = MetaFileError::BadKey;
        auto mf = CMetaFile::FromPlaceableBytes(Bytes(bytes), &error);
        ASSERT_TRUE(mf) << MetaFileErrorText(error);
        EXPECT_EQ(mf->RecordOffsets().size(), 8u);
        MemoryCanvas canvas(50, 50);
        HalfSize(canvas.dc);
        ASSERT_TRUE(PlayMetaFile(canvas.dc.GetSafeHdc(), mf.get()));
        canvas.dc.SetMapMode(MM_TEXT);
        EXPECT_EQ(canvas.dc.GetPixel(15, 15), RGB(255, 0, 0));
        EXPECT_EQ(canvas.dc.GetPixel(30, 10), RGB(0, 0, 255));
    }
}

TEST(CMetaFileTest, LoadsFromAFileByItsWindowsName)
{
    const QString dir = QString::fromStdString(MakeTempDir());
    QFile file(dir + "/Picture.WMF");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Bytes(kPicture));
    file.close();
    QString winPath = "c:" + dir + "/picture.wmf";
    const QByteArray winName = winPath.replace('/', '\\').toLatin1();
    MetaFileError error;
    EXPECT_TRUE(CMetaFile::FromPlaceableFile(winName.constData(), &error));
    EXPECT_FALSE(CMetaFile::FromPlaceableFile("c:\\no\\such\\file.wmf", &error));
    EXPECT_EQ(error, MetaFileError::CannotOpen);
}

TEST(CMetaFileTest, BitsFormMakesAMetafile)
{
    HMETAFILE mf = SetMetaFileBitsEx(UINT(kPicture.size() - 22), kPicture.data() + 22);
    ASSERT_TRUE(mf);
    EXPECT_EQ(mf->GetSizeInWords(), 65u);
    EXPECT_TRUE(DeleteMetaFile(mf));
}

namespace {

// An ordinary metafile of the given records (each its words after the size
// and function), with its header and end record.
std::vector<unsigned char> MetaFileOf(const std::vector<std::pair<WORD, std::vector<WORD>>>& records)
{
    std::vector<WORD> words = {1, 9, 0x300, 0, 0, 0, 0, 0, 0};
    for (const auto& [function, params] : records) {
        const DWORD size = DWORD(params.size() + 3);
        words.push_back(WORD(size & 0xFFFF));
        words.push_back(WORD(size >> 16));
        words.push_back(function);
        words.insert(words.end(), params.begin(), params.end());
    }
    words.insert(words.end(), {3, 0, 0});
    words[3] = WORD(words.size() & 0xFFFF);
    words[4] = WORD(words.size() >> 16);
    std::vector<unsigned char> bytes;
    for (WORD w : words) {
        bytes.push_back(BYTE(w & 0xFF));
        bytes.push_back(BYTE(w >> 8));
    }
    return bytes;
}

} // namespace

TEST(CMetaFileTest, StretchedBitmapRecordPaints)
{
    // A 2 by 2 bitmap of 24 bits, bottom row first: blue, green / red, white.
    std::vector<WORD> params = {0x0020, 0x00CC, 0, 2, 2, 0, 0, 4, 4, 1, 1};
    const unsigned char dib[] = {
        40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        // bottom row: blue, green (each pixel b, g, r), padded to 8 bytes
        0xFF, 0, 0, 0, 0xFF, 0, 0, 0,
        // top row: red, white
        0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
    for (size_t i = 0; i < sizeof(dib); i += 2)
        params.push_back(WORD(dib[i] | (dib[i + 1] << 8)));
    const std::vector<unsigned char> bits = MetaFileOf({{META_STRETCHDIB, params}});
    HMETAFILE mf = SetMetaFileBitsEx(UINT(bits.size()), bits.data());
    ASSERT_TRUE(mf);
    MemoryCanvas canvas(6, 6, RGB(0, 0, 0));
    ASSERT_TRUE(PlayMetaFile(canvas.dc.GetSafeHdc(), mf));
    EXPECT_EQ(canvas.Picture(), Rows("######",
                                     "#rr..#",
                                     "#rr..#",
                                     "#bbgg#",
                                     "#bbgg#",
                                     "######"));
    DeleteMetaFile(mf);
}

TEST(CMetaFileTest, UnknownRecordsAreSkippedAndTextPlays)
{
    const std::vector<unsigned char> bits = MetaFileOf({
        {0x0626, {1, 2, 3}},                   // an escape record: skipped
        {META_SETBKMODE, {TRANSPARENT}},
        {META_TEXTOUT, {2, 'H' | ('H' << 8), 2, 2}}, // "HH" at (2, 2)
    });
    HMETAFILE mf = SetMetaFileBitsEx(UINT(bits.size()), bits.data());
    ASSERT_TRUE(mf);
    MemoryCanvas canvas(40, 30);
    ASSERT_TRUE(PlayMetaFile(canvas.dc.GetSafeHdc(), mf));
    EXPECT_NE(canvas.Picture().find('#'), std::string::npos);
    DeleteMetaFile(mf);
}

TEST(CMetaFileTest, WidePensKeepTheirEndsAndJoins)
{
    // A pen 8 units wide along (10,10)-(30,10)-(30,30), with the end and
    // join bits above the kind of line, as other writers store them.
    struct Case {
        WORD style;
        bool capPastTheEnd;   // (8, 10): reached by round and square ends
        bool capCorner;       // (7, 7): reached by square ends only
        bool joinCorner;      // (33, 7): reached by mitred joins only
        bool joinNearCorner;  // (33, 8): round and mitred joins
    } cases[] = {
        {0x0000, true, false, false, true},           // round ends and joins
        {0x0100 | 0x1000, true, true, false, false},  // square ends, bevelled joins
        {0x0200 | 0x2000, false, false, true, true},  // flat ends, mitred joins
    };
    for (const Case& c : cases) {
        const std::vector<unsigned char> bits = MetaFileOf({
            {META_CREATEPENINDIRECT, {c.style, 8, 0, 0, 0}},
            {META_SELECTOBJECT, {0}},
            {META_POLYLINE, {3, 10, 10, 30, 10, 30, 30}},
        });
        auto words = bits;
        words[10] = 1; // one object
        HMETAFILE mf = SetMetaFileBitsEx(UINT(words.size()), words.data());
        ASSERT_TRUE(mf) << c.style;
        MemoryCanvas canvas(40, 40);
        ASSERT_TRUE(PlayMetaFile(canvas.dc.GetSafeHdc(), mf));
        auto ink = [&](int x, int y) { return canvas.dc.GetPixel(x, y) == RGB(0, 0, 0); };
        EXPECT_TRUE(ink(12, 13)) << c.style;  // the line is wide
        EXPECT_TRUE(ink(32, 9)) << c.style;   // every join covers this
        EXPECT_EQ(ink(8, 10), c.capPastTheEnd) << c.style;
        EXPECT_EQ(ink(7, 7), c.capCorner) << c.style;
        EXPECT_EQ(ink(33, 7), c.joinCorner) << c.style;
        EXPECT_EQ(ink(33, 8), c.joinNearCorner) << c.style;
        DeleteMetaFile(mf);
    }
}
