// Metafiles that other programs wrote (data/wmf, see its README): each opens
// with the program's reader, and the player's drawing agrees with the source
// drawing (rsvg-convert) at least as well as libwmf's wmf2gd does.

#include "CMetaFile.h"
#include "InkMasks.h"
#include "SvgToMetaFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Scores two drawings of each fixture, the player's and wmf2gd's, against an ink mask of the SVG
// source drawn by rsvg-convert. The file's bounding box sets the picture size, and the source is
// drawn or fitted to that size so that the masks line up. The test is relative: there is no fixed
// score to reach, only libwmf's to equal or beat. The list, the fixtures and the installed SVG
// sources must all be present.
const QString kFixtures = QStringLiteral(VM_TEST_DATA_DIR "/wmf");
const QString kSources = QStringLiteral("/usr/share/openclipart/svg");
constexpr int kSide = 240;

struct Fixture {
    QString file;
    QString source;
    bool page = true; // the box is the source's page, else the figures are fitted
};

std::vector<Fixture> Fixtures()
{
    std::vector<Fixture> out;
    QFile list(kFixtures + "/sources.txt");
    // A list that can't be opened gives no fixtures, which the test's minimum of ten then reports.
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split('\t');
        // Lines without exactly three tab-separated fields are skipped; a third field other than
        // "page" means the figures are fitted.
        if (f.size() == 3)
            out.push_back({f[0], f[1], f[2] == "page"});
    }
    return out;
}

// Where the points of the file's figures lie in a picture of the given size
// that its box fills: read from the records, not from any drawing of them.
QRect FigureBox(const CMetaFile& mf, QSize size)
{
    const QByteArray& bits = mf.Bits();
    // Reads a little-endian 16-bit word at a byte offset: bytes 34 12 give 0x1234. The BYTE casts
    // keep a char of 0x80 or more from being sign-extended into the high bits.
    auto word = [&](int at) { return WORD(BYTE(bits[at]) | (BYTE(bits[at + 1]) << 8)); };
    const RECT box = mf.GetBoundingBox();
    // Divides by the box's sides, so the caller must have ruled out an empty box. A box 2000 wide
    // in a picture 240 wide gives 0.12, which puts a point 1000 from the left edge at 120.
    const double sx = double(size.width()) / (box.right - box.left);
    const double sy = double(size.height()) / (box.bottom - box.top);
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (int at : mf.RecordOffsets()) {
        const WORD function = word(at + 4);
        int first = 0, count = 0;
        if (function == META_POLYGON || function == META_POLYLINE) {
            // A record has its size in 4 bytes, its function in 2, then its parameters: here the
            // point count at 6 and the points from 8.
            first = at + 8;
            count = word(at + 6);
        } else if (function == META_POLYPOLYGON) {
            const int polys = word(at + 6);
            for (int i = 0; i < polys; ++i)
                count += word(at + 8 + 2 * i);
            // The points follow the table of counts: two polygons of 4 points each give count 8
            // and points starting at byte 12.
            first = at + 8 + 2 * polys;
        }
        for (int i = 0; i < count; ++i) {
            // A point is two signed words, 4 bytes in all; without the SHORT cast a coordinate of
            // -1 would be read as 65535.
            const double x = (SHORT(word(first + 4 * i)) - box.left) * sx;
            const double y = (SHORT(word(first + 4 * i + 2)) - box.top) * sy;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // No point was found, so the starting extremes are still crossed; the whole picture stands in
    // for the box.
    if (right < left)
        return QRect(QPoint(0, 0), size);
    return QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom)));
}

// The source drawn where the metafile's box puts it in a picture of the
// given size: its page over the whole picture, or its ink where the file's
// figures lie.
InkMask SourceInk(const Fixture& f, const CMetaFile& mf, QSize size, const QString& tmp)
{
    // The size is part of the name because one fixture may be drawn twice, once for each
    // renderer's picture size.
    const QString png = QString("%1/%2.%3x%4.png").arg(tmp, f.file).arg(size.width()).arg(size.height());
    QStringList args = {"-b", "white", "-o", png};
    // Without -a the page is stretched to exactly the asked size. Otherwise the source keeps its
    // proportions within 480 by 480, twice kSide, and its ink is fitted afterwards.
    if (f.page)
        args << "-w" << QString::number(size.width()) << "-h" << QString::number(size.height());
    else
        args << "-a" << "-w" << QString::number(kSide * 2) << "-h" << QString::number(kSide * 2);
    const ToolRun run = RunTool("rsvg-convert", args << kSources + "/" + f.source);
    EXPECT_TRUE(run.ran) << run.errors.toStdString();
    const InkMask ink = InkOf(ReadOnWhite(png));
    if (f.page)
        return ink;
    return FittedTo(ink, FigureBox(mf, size), size.width(), size.height());
}

} // namespace

TEST(ForeignMetafileTest, EveryFixtureOpensAndDrawsAtLeastAsTrulyAsLibwmf)
{
    ASSERT_TRUE(HaveTool("wmf2gd")) << "libwmf-bin is installed by scripts/deps.sh --tests";
    ASSERT_TRUE(HaveTool("rsvg-convert")) << "librsvg2-bin is installed by scripts/deps.sh --tests";
    const std::vector<Fixture> fixtures = Fixtures();
    ASSERT_GE(fixtures.size(), 10u);
    const QString tmp = QString::fromStdString(MakeTempDir());
    int writers[2] = {0, 0};
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.file.toStdString());
        writers[f.file.contains("libreoffice") ? 1 : 0]++;
        QFile file(kFixtures + "/" + f.file);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        MetaFileError error = MetaFileError::None;
        const auto mf = CMetaFile::FromPlaceableBytes(bytes, &error);
        ASSERT_TRUE(mf) << MetaFileErrorText(error);
        const RECT box = mf->GetBoundingBox();
        const double bw = box.right - box.left, bh = box.bottom - box.top;
        ASSERT_GT(bw, 0);
        ASSERT_GT(bh, 0);
        // Scales the longer side to 240 and rounds the other: a box of 2000 by 1000 gives 240 by
        // 120. The minimum of 1 keeps a very thin drawing from getting a side of no pixels.
        const double k = kSide / std::max(bw, bh);
        const QSize size(std::max(1, int(bw * k + 0.5)), std::max(1, int(bh * k + 0.5)));

        const QImage ours = DrawMetaFile(bytes, size);
        ASSERT_FALSE(ours.isNull());
        const QString libPng = tmp + "/" + f.file + ".png";
        const ToolRun lib = RunTool("wmf2gd", {QString("--maxwidth=%1").arg(size.width()),
                                               QString("--maxheight=%1").arg(size.height()), "--maxpect", "-o",
                                               libPng, file.fileName()});
        const QImage theirs = lib.ran ? ReadOnWhite(libPng) : QImage();
        const InkMask source = SourceInk(f, *mf, ours.size(), tmp);
        ASSERT_GT(source.Count(), 0);
        const double ourAgreement = InkAgreement(InkOf(ours), source);
        // wmf2gd may settle on a size other than the one asked for, and then the source is drawn
        // again at that size. If the tool fails it scores 0, so the fixture tests only that our
        // reader and player work.
        const double libAgreement =
            lib.ran ? InkAgreement(InkOf(theirs), theirs.size() == ours.size() ? source
                                                                                : SourceInk(f, *mf, theirs.size(), tmp))
                    : 0.0;
        std::printf("%-44s ours %.3f  libwmf %.3f%s\n", qPrintable(f.file), ourAgreement, libAgreement,
                    lib.ran ? "" : " (wmf2gd failed)");
        EXPECT_GE(ourAgreement, libAgreement);
    }
    // Both groups of fixtures, those with "libreoffice" in the file name and the rest, must be
    // represented.
    EXPECT_GT(writers[0], 0);
    EXPECT_GT(writers[1], 0);
}
