// The shipped clip-art against its sources: every picture the build made is
// drawn by the program's player and compared with its SVG source drawn by
// rsvg-convert at 96 dots to the inch, and read by libwmf's wmf2gd.

#include "CMetaFile.h"
#include "InkMasks.h"
#include "SvgToMetaFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <thread>

namespace {

const QString kProgramDir = QString::fromUtf8(VM_PROGRAM_DIR);
const QString kSourceDir = QString::fromUtf8(VM_SOURCE_DIR);
const QString kSources = QStringLiteral("/usr/share/openclipart/svg");
// Every source is drawn at 96 dots to the inch scaled to fit this many
// pixels on its longer side (some are several thousand at their own size),
// and the picture at the same size.
constexpr int kSide = 320;
constexpr double kAlike = 0.98;

struct Picture {
    QString source;
    QString name;
    double agreement = 0;
    ToolRun svg;
    ToolRun libwmf;
};

std::vector<Picture> Library()
{
    std::vector<Picture> out;
    QFile list(kSourceDir + "/content/clipart/clipart.list");
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList f = line.split('\t');
        if (f.size() >= 2)
            out.push_back({f[0], f[1]});
    }
    return out;
}

// Runs job(i) for every i below count on a few threads.
template <typename Job>
void InParallel(size_t count, Job job)
{
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            for (size_t i = next++; i < count; i = next++)
                job(i);
        });
    for (std::thread& w : workers)
        w.join();
}

} // namespace

TEST(ClipartLikenessTest, ShippedPicturesLookLikeTheirSourcesAndLibwmfReadsThem)
{
    ASSERT_TRUE(HaveTool("wmf2gd")) << "libwmf-bin is installed by scripts/deps.sh --tests";
    ASSERT_TRUE(HaveTool("rsvg-convert")) << "librsvg2-bin is installed by scripts/deps.sh --tests";
    QFile notesFile(kSourceDir + "/content/clipart/NOTES.md");
    ASSERT_TRUE(notesFile.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString notes = QString::fromUtf8(notesFile.readAll());
    std::vector<Picture> pictures = Library();
    ASSERT_GE(pictures.size(), 300u);
    const QDir clipart(kProgramDir + "/clipart");
    const QString tmp = QString::fromStdString(MakeTempDir());

    // The independent renderers first, a few at a time.
    InParallel(pictures.size(), [&](size_t i) {
        Picture& p = pictures[i];
        if (!clipart.exists(p.name))
            return;
        p.svg = RunTool("rsvg-convert", {"-b", "white", "-a", "-w", QString::number(kSide), "-h", QString::number(kSide),
                                         "-o", tmp + "/" + p.name + ".svg.png", kSources + "/" + p.source});
        p.libwmf = RunTool("wmf2gd", {"-o", tmp + "/" + p.name + ".libwmf.png", clipart.filePath(p.name)});
    });

    int alike = 0, drawn = 0;
    for (Picture& p : pictures) {
        SCOPED_TRACE(p.name.toStdString());
        if (!clipart.exists(p.name)) {
            EXPECT_TRUE(notes.contains(p.name)) << "left out of the library without a note";
            continue;
        }
        ++drawn;
        EXPECT_TRUE(p.libwmf.ran) << p.libwmf.errors.toStdString();
        EXPECT_EQ(Wmf2gdComplaints(p.libwmf.errors).toStdString(), "");
        ASSERT_TRUE(p.svg.ran) << p.svg.errors.toStdString();
        const QImage source = ReadOnWhite(tmp + "/" + p.name + ".svg.png");
        ASSERT_FALSE(source.isNull());
        QFile file(clipart.filePath(p.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QImage ours = DrawMetaFile(file.readAll(), source.size());
        ASSERT_FALSE(ours.isNull()) << "the program's reader refuses it";
        p.agreement = InkAgreement(InkOf(ours), InkOf(source));
        if (p.agreement >= kAlike)
            ++alike;
        else
            EXPECT_TRUE(notes.contains(p.name)) << "agrees " << p.agreement << " with its source, without a note";
    }
    std::printf("%d of %d pictures agree with their sources at %.2f or better\n", alike, drawn, kAlike);
    EXPECT_GE(alike, drawn * 95 / 100 + (drawn * 95 % 100 ? 1 : 0));
}

TEST(ClipartLikenessTest, PicturesAreNoLargerThanInkscapesForTheSameSources)
{
    // The sizes of Inkscape's metafiles for the same sources, kept in the
    // tests (see data/wmf/README.md).
    QFile sizes(QStringLiteral(VM_TEST_DATA_DIR "/inkscape-sizes.txt"));
    ASSERT_TRUE(sizes.open(QIODevice::ReadOnly | QIODevice::Text));
    const QDir clipart(kProgramDir + "/clipart");
    qint64 theirs = 0, ours = 0;
    int compared = 0;
    QTextStream in(&sizes);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split('\t');
        if (f.size() != 2 || f[0].startsWith('#') || !clipart.exists(f[0]))
            continue;
        theirs += f[1].toLongLong();
        ours += QFileInfo(clipart.filePath(f[0])).size();
        ++compared;
    }
    ASSERT_GE(compared, 300);
    std::printf("%d pictures: %lld bytes, Inkscape's %lld (%.3f)\n", compared, ours, theirs, double(ours) / theirs);
    EXPECT_LE(ours, theirs);
}
