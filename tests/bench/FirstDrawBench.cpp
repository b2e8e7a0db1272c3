// What a user feels beyond the warm page: the realistic page rendered with
// every drawing cache emptied (as when a card is opened) beside antialiased
// QPainter fitting every text; the first Redraw of a card in a new process;
// pages of texts that all differ, in the realistic page's cells; and the
// page's white fill through the drawing layer beside filling a QImage.
//
// Cold is a card opened in a running editor: every cache of the program's
// own (fonts, fitted texts, text runs, pictures, the folder names read to
// find a file) is emptied before each render, while what Qt keeps
// process-wide (its font engines and glyph caches) stays warm on both sides,
// as the editor's own windows keep it; the reference fits and lays out every
// text afresh each time.

#include "BenchSupport.h"
#include "ReferencePage.h"

#include "CDC.h"
#include "FastPaths.h"
#include "WinPath.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

void BM_PageRenderCold(benchmark::State& state)
{
    BenchView& b = BenchView::Get();
    b.NewCard([&](CContainer& page) { sample::AddRealisticPage(page, b.art()); });
    b.SetResolution(double(state.range(0)));
    CBitmap bitmap;
    MakePageBitmap(b.view(), bitmap);
    RenderPageInto(b.view(), bitmap);
    for (auto _ : state) {
        state.PauseTiming();
        gdi::ClearDrawingCaches();
        state.ResumeTiming();
        RenderPageInto(b.view(), bitmap);
    }
}

void BM_PageQPainterFitting(benchmark::State& state)
{
    const ReferencePage page(double(state.range(0)), QImage(AfxWinPathToLinux(BenchView::Get().art().jpeg)));
    QImage image(page.Size(), QImage::Format_RGB32);
    page.DrawFittingTexts(image);
    for (auto _ : state)
        page.DrawFittingTexts(image);
}

void BM_FirstRedraw(benchmark::State& state)
{
    const std::string argument = "--first-redraw=" + std::to_string(state.range(0));
    for (auto _ : state) {
        const double ms = TimeFirstInNewProcess(argument.c_str());
        if (ms < 0) {
            state.SkipWithError("the child's Redraw failed");
            break;
        }
        state.SetIterationTime(ms / 1e3);
    }
}

void BM_UniqueTexts(benchmark::State& state)
{
    BenchView& b = BenchView::Get();
    b.NewCard([&](CContainer& page) { sample::AddUniqueElements(page, b.art(), int(state.range(0))); });
    b.SetResolution(double(state.range(1)));
    CBitmap bitmap;
    MakePageBitmap(b.view(), bitmap);
    RenderPageInto(b.view(), bitmap);
    for (auto _ : state)
        RenderPageInto(b.view(), bitmap);
}

// The white page as a full redraw clears it: a rectangle of the page's size
// in a white pen and the default white brush.
void BM_PageFill(benchmark::State& state)
{
    BenchView& b = BenchView::Get();
    b.NewCard([](CContainer&) {});
    b.SetResolution(double(state.range(0)));
    CBitmap bitmap;
    MakePageBitmap(b.view(), bitmap);
    CDC memDC;
    memDC.CreateCompatibleDC(nullptr);
    CBitmap* old = memDC.SelectObject(&bitmap);
    const QImage& image = bitmap.Image();
    CPen pen(PS_SOLID, 0, RGB(255, 255, 255));
    CPen* oldPen = memDC.SelectObject(&pen);
    for (auto _ : state) {
        memDC.Rectangle(-1, -1, image.width(), image.height());
        benchmark::ClobberMemory();
    }
    memDC.SelectObject(oldPen);
    memDC.SelectObject(old);
}

void BM_QImageFill(benchmark::State& state)
{
    const ReferencePage page(double(state.range(0)), QImage());
    QImage image(page.Size(), QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        benchmark::ClobberMemory();
    }
}

void PerDpi(benchmark::internal::Benchmark* b)
{
    for (int dpi : {96, 300, 600})
        b->Arg(dpi);
}

} // namespace

BENCHMARK(BM_PageRenderCold)->Apply(PerDpi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageQPainterFitting)->Apply(PerDpi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstRedraw)->Arg(96)->Arg(600)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_UniqueTexts)
    ->ArgsProduct({{100, 1000}, {96, 300}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PageFill)->Apply(PerDpi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QImageFill)->Apply(PerDpi)->Unit(benchmark::kMillisecond)->UseRealTime();
