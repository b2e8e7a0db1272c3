// The metafile player on metafiles that other programs wrote (the fixtures
// of tests/content/data/wmf): the program's reading and playing of one
// picture into a bitmap beside libwmf's wmf2gd drawing the same file to a PNG
// (a process of its own, as a user would run it). Each fixture's pair shows
// the ratio; the "all" pair plays every fixture once an iteration.

#include "CMetaFile.h"
#include "CDC.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kSide = 240;

const QStringList& Fixtures()
{
    static const QStringList files = [] {
        QStringList out;
        const QDir dir(QStringLiteral(VM_WMF_FIXTURES));
        for (const QString& name : dir.entryList({"*.wmf"}, QDir::Files, QDir::Name))
            out << dir.filePath(name);
        return out;
    }();
    return files;
}

// Reads the file and plays it over a white bitmap, its box filling it.
bool LoadAndPlay(const QString& file)
{
    const QByteArray name = file.toLocal8Bit();
    MetaFileError error = MetaFileError::None;
    auto mf = CMetaFile::FromPlaceableFile(name.constData(), &error);
    if (!mf)
        return false;
    const RECT box = mf->GetBoundingBox();
    const double bw = box.right - box.left, bh = box.bottom - box.top;
    const double k = kSide / std::max(bw, bh);
    QImage image(std::max(1, int(bw * k)), std::max(1, int(bh * k)), QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc;
    dc.AttachImage(&image);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(box.left, box.top);
    dc.SetWindowExt(box.right - box.left, box.bottom - box.top);
    dc.SetViewportExt(image.width(), image.height());
    PlayMetaFile(dc.GetSafeHdc(), mf.get());
    dc.DeleteDC();
    return true;
}

// Runs wmf2gd on the file; false when it did not finish. Whether it drew
// the file (some it does not) is in *drew.
bool Wmf2gd(const QString& file, const QString& out, bool* drew)
{
    QProcess process;
    process.start(QStringLiteral("wmf2gd"), {QString("--maxwidth=%1").arg(kSide), QString("--maxheight=%1").arg(kSide),
                                             "--maxpect", "-o", out, file});
    if (!process.waitForFinished(60000))
        return false;
    *drew = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return true;
}

// The fixtures a benchmark covers: one, or all for -1.
QStringList Chosen(const benchmark::State& state)
{
    const int i = int(state.range(0));
    return i < 0 ? Fixtures() : QStringList{Fixtures().value(i)};
}

void Label(benchmark::State& state, const char* note = "")
{
    const int i = int(state.range(0));
    state.SetLabel((i < 0 ? std::string("every fixture once")
                          : QFileInfo(Fixtures().value(i)).fileName().toStdString()) +
                   note);
}

void BM_MetafilePlayer(benchmark::State& state)
{
    const QStringList files = Chosen(state);
    if (files.isEmpty() || files.first().isEmpty()) {
        state.SkipWithError("no fixtures");
        return;
    }
    for (auto _ : state)
        for (const QString& f : files)
            if (!LoadAndPlay(f))
                state.SkipWithError("the program's reader refuses a fixture");
    state.SetItemsProcessed(state.iterations() * files.size());
    Label(state);
}

void BM_Wmf2gd(benchmark::State& state)
{
    const QStringList files = Chosen(state);
    if (QStandardPaths::findExecutable("wmf2gd").isEmpty() || files.isEmpty() || files.first().isEmpty()) {
        state.SkipWithError("wmf2gd (libwmf-bin) or the fixtures are missing");
        return;
    }
    QTemporaryDir dir;
    const QString out = dir.filePath("out.png");
    bool drewAll = true;
    for (auto _ : state) {
        for (const QString& f : files) {
            bool drew = false;
            if (!Wmf2gd(f, out, &drew))
                state.SkipWithError("wmf2gd did not finish");
            drewAll = drewAll && drew;
        }
    }
    state.SetItemsProcessed(state.iterations() * files.size());
    Label(state, drewAll ? "" : " (wmf2gd fails on it)");
}

void PerFixture(benchmark::internal::Benchmark* b)
{
    b->Arg(-1);
    for (int i = 0; i < Fixtures().size(); ++i)
        b->Arg(i);
}

} // namespace

BENCHMARK(BM_MetafilePlayer)->Apply(PerFixture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Wmf2gd)->Apply(PerFixture)->Unit(benchmark::kMillisecond)->UseRealTime();
