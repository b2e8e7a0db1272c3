// The clip-art converter on drawings of our own: the records it writes for
// a filled path with a hole, a stroke, a gradient, a transform and text, and
// the pixels the program's player draws from them.

#include "CMetaFile.h"
#include "SvgToMetaFile.h"

#include <QBuffer>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

QByteArray Svg(const char* body)
{
    return QByteArray("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                      "viewBox='0 0 100 100' width='100' height='100'>") +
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

int Count(const std::vector<Record>& records, WORD function)
{
    return int(std::count_if(records.begin(), records.end(), [&](const Record& r) { return r.function == function; }));
}

// A pixel's colour as red, green, blue.
std::vector<int> Rgb(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

void ExpectNear(const std::vector<int>& got, const std::vector<int>& want, int tolerance, const char* what)
{
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(got[i], want[i], tolerance) << what << " channel " << i;
}

// The ink pixels of row y and of column x.
int InkInRow(const QImage& image, int y)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

int InkInColumn(const QImage& image, int x)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

TEST(ClipartConverterTest, RecordsOfEachKindOfDrawing)
{
    struct Case {
        const char* name;
        const char* body;
        std::vector<std::string> figures;
    } cases[] = {
        {"path with a hole", "<path d='M10 10 H90 V90 H10 Z M30 30 H70 V70 H30 Z' fill='#ff0000' fill-rule='evenodd'/>",
         {"PP4,4"}},
        {"stroke", "<polyline points='10,50 90,50' stroke='#0000ff' stroke-width='4' fill='none'/>", {"L2"}},
        {"filled and stroked", "<rect x='10' y='10' width='20' height='20' fill='#00ff00' stroke='#000000'/>",
         {"P4"}},
        {"filled and stroked, open", "<path d='M10 10 H30 V30' fill='#00ff00' stroke='#000000'/>", {"P3", "L3"}},
        {"dashed", "<polyline points='10,50 90,50' stroke='#000' stroke-width='2' stroke-dasharray='10,10' fill='none'/>",
         {"L2", "L2", "L2", "L2"}},
        {"transform", "<g transform='translate(50,0)'><rect x='0' y='0' width='10' height='10' fill='#000'/></g>",
         {"P4"}},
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

TEST(ClipartConverterTest, StrokesKeepTheirWidthEndsAndJoins)
{
    // A line 10 wide from x 20 to 80 across a drawing of 100, drawn at 100
    // pixels: flat ends stop at the end points, square ones go 5 further.
    struct Case {
        const char* cap;
        int inkInRow;
    } cases[] = {{"butt", 60}, {"square", 70}};
    for (const Case& c : cases) {
        const SvgConversion line = ConvertSvg(Svg((std::string("<path d='M20 50 H80' stroke='#000' stroke-width='10' "
                                                               "fill='none' stroke-linecap='") +
                                                   c.cap + "'/>").c_str()));
        ASSERT_TRUE(line.error.isEmpty()) << c.cap;
        const QImage image = DrawMetaFile(line.metafile, 100);
        EXPECT_NEAR(InkInRow(image, 50), c.inkInRow, 1) << c.cap;
        EXPECT_NEAR(InkInColumn(image, 50), 10, 1) << c.cap;
    }
    // A mitred corner reaches its point; a rounded one does not.
    const char* corner = "<path d='M20 80 L50 20 L80 80' stroke='#000' stroke-width='10' fill='none' "
                         "stroke-linejoin='%1'/>";
    const QImage mitre = DrawMetaFile(ConvertSvg(Svg(QString(corner).arg("miter").toLatin1())).metafile, 100);
    const QImage round = DrawMetaFile(ConvertSvg(Svg(QString(corner).arg("round").toLatin1())).metafile, 100);
    EXPECT_NE(mitre.pixel(50, 11) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(round.pixel(50, 11) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(ClipartConverterTest, TranslucentPaintIsMixedWithWhatLiesBeneath)
{
    // Half-transparent blue over red on its left half and over the paper on
    // its right.
    const SvgConversion mixed = ConvertSvg(Svg("<rect width='50' height='100' fill='#ff0000'/>"
                                               "<rect width='100' height='100' fill='#0000ff' fill-opacity='0.5'/>"));
    ASSERT_TRUE(mixed.error.isEmpty());
    const QImage image = DrawMetaFile(mixed.metafile, 100);
    ExpectNear(Rgb(image, 25, 50), {128, 0, 128}, 2, "over red");
    ExpectNear(Rgb(image, 75, 50), {128, 128, 255}, 2, "over paper");
}

TEST(ClipartConverterTest, GradientsBecomeBoundedBandsOfTheirColours)
{
    const char* linear = "<defs><linearGradient id='g'><stop offset='0' stop-color='#ff0000'/><stop offset='1' "
                         "stop-color='#0000ff'/></linearGradient></defs><rect width='100' height='100' fill='url(#g)'/>";
    const SvgConversion graded = ConvertSvg(Svg(linear));
    ASSERT_TRUE(graded.error.isEmpty());
    const QImage image = DrawMetaFile(graded.metafile, 100);
    ExpectNear(Rgb(image, 1, 50), {255, 0, 0}, 12, "left end");
    ExpectNear(Rgb(image, 98, 50), {0, 0, 255}, 12, "right end");
    ExpectNear(Rgb(image, 50, 50), {128, 0, 128}, 12, "middle");
    EXPECT_EQ(image.pixel(50, 5), image.pixel(50, 95)); // bands run across the gradient
    const int brushes = Count(Records(graded.metafile), META_CREATEBRUSHINDIRECT);
    EXPECT_GT(brushes, 8);
    EXPECT_LE(brushes, 26);

    // A radial one: its centre colour in the middle, the outer one in the
    // corners; see-through stops are mixed with the paper.
    const SvgConversion radial = ConvertSvg(
        Svg("<defs><radialGradient id='r' cx='50' cy='50' r='50' gradientUnits='userSpaceOnUse'><stop offset='0' "
            "stop-color='#000000'/><stop offset='1' stop-color='#000000' stop-opacity='0'/></radialGradient></defs>"
            "<rect width='100' height='100' fill='url(#r)'/>"));
    const QImage disc = DrawMetaFile(radial.metafile, 100);
    EXPECT_LT(qRed(disc.pixel(50, 50)), 30);
    EXPECT_GT(qRed(disc.pixel(50, 80)), 100);
    EXPECT_EQ(disc.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);
}

// A petal of a drawing of the library, filled with a gradient turned by its
// transform: cut into the bands of the gradient, every piece lies within
// the petal (a general path intersection gave one piece a spike out to the
// corner of its band, drawn as a line across the picture).
TEST(ClipartConverterTest, GradientBandsStayWithinTheirFigure)
{
    const char* gradient =
        "<linearGradient id='g' gradientUnits='userSpaceOnUse' x1='496.86086999999998' y1='770.32541000000003' "
        "x2='551.89119000000005' y2='770.32541000000003' gradientTransform='matrix(1.8888431249999997 "
        "1.5849300000000002 -1.5849300000000002 1.8888431250000002 1424.0572499999998 -1808.6431068750003)'>"
        "<stop offset='0' stop-color='#ef0079'/><stop offset='1' stop-color='#fcee79' stop-opacity='0.7647'/>"
        "</linearGradient>";
    const char* petal =
        "M 1423.1438350322621 307.79390747977504 C 1391.392646923762 344.75822883174351 1357.123413670631 "
        "381.19553891969963 1314.3537904101559 405.47123872771817 C 1297.5738288891371 414.37982652765004 "
        "1274.9934920905494 423.27546069763093 1257.5448948213743 411.13720178999984 C 1239.8003315219808 "
        "397.48005663933736 1242.1965965021809 371.83991608633141 1246.9124691448869 352.50716092299353 C "
        "1259.823280344187 304.36340357531253 1288.2856548351933 262.01022431641877 1319.3832168800059 "
        "223.73234563863753 C 1361.3633469948559 173.1442422678374 1423.4336505692809 143.35001050096866 "
        "1486.4382189452058 128.4993975993184 C 1482.714462767437 192.34861039715611 1464.684766653862 "
        "257.86086990875583 1423.1438350322621 307.79390747977504 Z";
    const QByteArray svg = QByteArray("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1890 2000' width='1890' "
                                      "height='2000'><defs>") +
                           gradient + "</defs><path fill='url(#g)' d='" + petal + "'/></svg>";
    const SvgConversion graded = ConvertSvg(svg);
    ASSERT_TRUE(graded.error.isEmpty());
    // The petal's box, in the picture's units (here one to a pixel).
    const QRect box(1238, 127, 250, 298);
    int points = 0;
    for (const Record& r : Records(graded.metafile)) {
        size_t first = 0, count = 0;
        if (r.function == META_POLYGON)
            first = 1, count = r.params[0];
        if (r.function == META_POLYPOLYGON) {
            first = 1 + r.params[0];
            for (WORD i = 0; i < r.params[0]; ++i)
                count += r.params[1 + i];
        }
        for (size_t i = 0; i < count; ++i) {
            const QPoint p(short(r.params[first + 2 * i]), short(r.params[first + 2 * i + 1]));
            EXPECT_TRUE(box.contains(p)) << p.x() << "," << p.y();
            ++points;
        }
    }
    EXPECT_GT(points, 20);
}

TEST(ClipartConverterTest, TheBoxIsThePageInCssPixels)
{
    // 72 by 36 points is 96 by 48 CSS pixels: a rectangle of that many user
    // units fills the picture and no more.
    const SvgConversion points = ConvertSvg("<svg xmlns='http://www.w3.org/2000/svg' width='72pt' height='36pt'>"
                                            "<rect width='96' height='48' fill='#000'/>"
                                            "<rect x='96' width='50' height='48' fill='#f00'/></svg>");
    ASSERT_TRUE(points.error.isEmpty());
    auto mf = CMetaFile::FromPlaceableBytes(points.metafile, nullptr);
    ASSERT_TRUE(mf);
    EXPECT_EQ(CRect(mf->GetBoundingBox()), CRect(0, 0, 2000, 1000));
    const QImage image = DrawMetaFile(points.metafile, QSize(96, 48));
    EXPECT_EQ(image.pixel(94, 46) & 0xFFFFFF, 0u);
    EXPECT_EQ(InkInRow(image, 24), 96);
    for (int x = 0; x < 96; ++x)
        EXPECT_NE(image.pixel(x, 24) & 0xFFFFFF, 0xFF0000u) << x;

    // A square view box on a page twice as wide lands in its middle.
    const SvgConversion page = ConvertSvg("<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100' "
                                          "viewBox='0 0 10 10'><rect width='10' height='10' fill='#000'/></svg>");
    const QImage wide = DrawMetaFile(page.metafile, QSize(200, 100));
    EXPECT_NEAR(InkInRow(wide, 50), 100, 1);
    EXPECT_EQ(wide.pixel(40, 50) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(wide.pixel(100, 50) & 0xFFFFFF, 0u);
}

TEST(ClipartConverterTest, PicturesBecomeStretchedBitmaps)
{
    // A 2 by 1 picture, red and blue; and one with a see-through half.
    auto png = [](QRgb left, QRgb right) {
        QImage image(2, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, left);
        image.setPixel(1, 0, right);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes.toBase64();
    };
    auto svg = [](const QByteArray& data) {
        return Svg(("<rect width='100' height='100' fill='#00ff00'/><image width='100' height='100' "
                    "preserveAspectRatio='none' xlink:href='data:image/png;base64," +
                    data + "'/>")
                       .constData());
    };
    const SvgConversion solid = ConvertSvg(svg(png(qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 255))));
    ASSERT_TRUE(solid.error.isEmpty());
    EXPECT_EQ(Count(Records(solid.metafile), META_STRETCHDIB), 1);
    const QImage image = DrawMetaFile(solid.metafile, 100);
    EXPECT_EQ(image.pixel(25, 50) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(75, 50) & 0xFFFFFF, 0x0000FFu);

    const SvgConversion holed = ConvertSvg(svg(png(qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 0))));
    EXPECT_EQ(Count(Records(holed.metafile), META_STRETCHDIB), 2);
    const QImage through = DrawMetaFile(holed.metafile, 100);
    EXPECT_EQ(through.pixel(25, 50) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(through.pixel(75, 50) & 0xFFFFFF, 0x00FF00u); // the green beneath shows
}

TEST(ClipartConverterTest, DrawingsThatGiveNothingAreRefused)
{
    EXPECT_FALSE(ConvertSvg("not a drawing").error.isEmpty());
    EXPECT_FALSE(ConvertSvg(Svg("")).error.isEmpty());
    EXPECT_FALSE(ConvertSvg(Svg("<rect width='10' height='10' fill='none'/>")).error.isEmpty());
    EXPECT_EQ(DrawnPixels(QByteArray("junk")), -1);
    // Clip paths would be drawn over what they hide.
    EXPECT_FALSE(ConvertSvg(Svg("<clipPath id='c'><rect width='10' height='10'/></clipPath>"
                                "<rect width='100' height='100' fill='#000' clip-path='url(#c)'/>"))
                     .error.isEmpty());
}

} // namespace
