// The clip-art converter on drawings of our own: the records it writes for
// a filled path with a hole, a stroke, a gradient, a transform and text, and
// the pixels the program's player draws from them.

#include "CMetaFile.h"
#include "SvgToMetaFile.h"

#include <QImage>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

QByteArray Svg(const char* body)
{
    return QByteArray("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100' width='100' height='100'>") +
           body + "</svg>";
}

struct Record {
    WORD function;
    std::vector<WORD> params;
};

std::vector<Record> Records(const QByteArray& metafile)
{
    std::vector<Record> out;
    auto mf = CMetaFile::FromPlaceableBytes(metafile, nullptr);
    if (!mf)
        return out;
    const QByteArray& bits = mf->Bits();
    auto word = [&](int at) { return WORD(BYTE(bits[at]) | (BYTE(bits[at + 1]) << 8)); };
    for (int offset : mf->RecordOffsets()) {
        const DWORD size = DWORD(word(offset)) | (DWORD(word(offset + 2)) << 16);
        Record r{word(offset + 4), {}};
        for (DWORD i = 3; i < size; ++i)
            r.params.push_back(word(offset + 2 * int(i)));
        out.push_back(r);
    }
    return out;
}

// The drawing records, with the point counts of each: a polygon "P5",
// a poly-polygon "PP5,5", a polyline "L2".
std::vector<std::string> Figures(const std::vector<Record>& records)
{
    std::vector<std::string> out;
    for (const Record& r : records) {
        if (r.function == META_POLYGON)
            out.push_back("P" + std::to_string(r.params[0]));
        if (r.function == META_POLYLINE)
            out.push_back("L" + std::to_string(r.params[0]));
        if (r.function == META_POLYPOLYGON) {
            std::string s = "PP";
            for (WORD i = 0; i < r.params[0]; ++i)
                s += (i ? "," : "") + std::to_string(r.params[1 + i]);
            out.push_back(s);
        }
    }
    return out;
}

COLORREF LastBrushColour(const std::vector<Record>& records)
{
    COLORREF colour = 0xFFFFFFFF;
    for (const Record& r : records) {
        if (r.function == META_CREATEBRUSHINDIRECT && r.params[0] == 0)
            colour = COLORREF(r.params[1]) | (COLORREF(r.params[2]) << 16);
    }
    return colour;
}

TEST(ClipartConverterTest, RecordsOfEachKindOfDrawing)
{
    struct Case {
        const char* name;
        const char* body;
        std::vector<std::string> figures;
    } cases[] = {
        {"path with a hole", "<path d='M10 10 H90 V90 H10 Z M30 30 H70 V70 H30 Z' fill='#ff0000' fill-rule='evenodd'/>",
         {"PP5,5"}},
        {"stroke", "<polyline points='10,50 90,50' stroke='#0000ff' stroke-width='4' fill='none'/>", {"L2"}},
        {"filled and stroked", "<rect x='10' y='10' width='20' height='20' fill='#00ff00' stroke='#000000'/>",
         {"P5", "L5"}},
        {"transform", "<g transform='translate(50,0)'><rect x='0' y='0' width='10' height='10' fill='#000'/></g>",
         {"P5"}},
    };
    for (const Case& c : cases) {
        const SvgConversion result = ConvertSvg(Svg(c.body));
        ASSERT_TRUE(result.error.isEmpty()) << c.name << ": " << result.error.toStdString();
        EXPECT_EQ(Figures(Records(result.metafile)), c.figures) << c.name;
    }
}

TEST(ClipartConverterTest, PlacesAndColoursAsDrawn)
{
    // The box is 2000 units for 100: a point of the drawing is 20 units.
    const SvgConversion moved =
        ConvertSvg(Svg("<g transform='translate(50,0)'><rect x='0' y='0' width='10' height='10' fill='#000'/></g>"));
    const std::vector<Record> records = Records(moved.metafile);
    auto mf = CMetaFile::FromPlaceableBytes(moved.metafile, nullptr);
    ASSERT_TRUE(mf);
    EXPECT_EQ(CRect(mf->GetBoundingBox()), CRect(0, 0, 2000, 2000));
    EXPECT_EQ(mf->GetUnitsPerInch(), 1000);
    for (const Record& r : records) {
        if (r.function == META_POLYGON) {
            EXPECT_EQ(r.params[1], 1000); // x of the first corner
            EXPECT_EQ(r.params[2], 0);
            EXPECT_EQ(r.params[3], 1200);
        }
    }

    // A gradient fills with the mean of its stops.
    const SvgConversion graded = ConvertSvg(
        Svg("<defs><linearGradient id='g'><stop offset='0' stop-color='#ff0000'/><stop offset='1' "
            "stop-color='#0000ff'/></linearGradient></defs><rect width='100' height='100' fill='url(#g)'/>"));
    const COLORREF mean = LastBrushColour(Records(graded.metafile));
    EXPECT_NEAR(GetRValue(mean), 128, 1);
    EXPECT_EQ(GetGValue(mean), 0);
    EXPECT_NEAR(GetBValue(mean), 128, 1);

    // Text becomes filled outlines.
    const SvgConversion text = ConvertSvg(Svg("<text x='10' y='60' font-size='40' fill='#000'>Hi</text>"));
    ASSERT_TRUE(text.error.isEmpty()) << text.error.toStdString();
    EXPECT_GE(text.figures, 2);
    EXPECT_GT(DrawnPixels(text.metafile), 20);
}

TEST(ClipartConverterTest, PixelsInTheRingOutsideAndInTheHole)
{
    const SvgConversion ring =
        ConvertSvg(Svg("<path d='M10 10 H90 V90 H10 Z M30 30 H70 V70 H30 Z' fill='#ff0000' fill-rule='evenodd'/>"));
    const QImage image = DrawMetaFile(ring.metafile, 100);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(20, 20) & 0xFFFFFF, 0xFF0000u); // the ring
    EXPECT_EQ(image.pixel(50, 50) & 0xFFFFFF, 0xFFFFFFu); // the hole
    EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);   // outside
    EXPECT_EQ(image.pixel(95, 50) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(ClipartConverterTest, DrawingsThatGiveNothingAreRefused)
{
    EXPECT_FALSE(ConvertSvg("not a drawing").error.isEmpty());
    EXPECT_FALSE(ConvertSvg(Svg("")).error.isEmpty());
    EXPECT_FALSE(ConvertSvg(Svg("<rect width='10' height='10' fill='none'/>")).error.isEmpty());
    EXPECT_EQ(DrawnPixels(QByteArray("junk")), -1);
}

} // namespace
