// The main road of drawing and files measured on card pages built with the
// program's own classes, beside references drawn directly with QPainter and a
// plain memset of the page bitmap (the floor). scripts/bench.sh prints the
// figures as one table with their ratios.

#include "BenchSupport.h"
#include "ReferencePage.h"

#include "CDC.h"
#include "CFilename.h"
#include "CProject.h"
#include "WinPath.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cstring>

namespace {

void RealisticCard()
{
    BenchView& b = BenchView::Get();
    b.NewCard([&](CContainer& page) { sample::AddRealisticPage(page, b.art()); });
}

void CardOf(int count)
{
    BenchView& b = BenchView::Get();
    b.NewCard([&](CContainer& page) { sample::AddElements(page, b.art(), count); });
}

QImage Photo()
{
    return QImage(AfxWinPathToLinux(BenchView::Get().art().jpeg));
}

// --- the realistic page -------------------------------------------------------------

void BM_PageRender(benchmark::State& state)
{
    RealisticCard();
    BenchView& b = BenchView::Get();
    b.SetResolution(double(state.range(0)));
    CBitmap bitmap;
    MakePageBitmap(b.view(), bitmap);
    RenderPageInto(b.view(), bitmap);
    for (auto _ : state)
        RenderPageInto(b.view(), bitmap);
}

void BM_PageRedraw(benchmark::State& state)
{
    RealisticCard();
    BenchView& b = BenchView::Get();
    b.SetResolution(double(state.range(0)));
    b.view()->Redraw(FALSE, nullptr);
    for (auto _ : state)
        b.view()->Redraw(FALSE, nullptr);
}

// A full Redraw of a page larger than the window, and the rest of the page
// drawn after it, as a scroll over all of it would bring.
void BM_PageRedrawThenRest(benchmark::State& state)
{
    RealisticCard();
    BenchView& b = BenchView::Get();
    b.SetResolution(double(state.range(0)));
    CMainView* view = b.view();
    view->Redraw(FALSE, nullptr);
    for (auto _ : state) {
        view->Redraw(FALSE, nullptr);
        benchmark::DoNotOptimize(view->GetWholePagePicture());
    }
}

void BM_PageQPainter(benchmark::State& state, bool antialiased)
{
    const ReferencePage page(double(state.range(0)), Photo());
    QImage image(page.Size(), QImage::Format_RGB32);
    page.Draw(image, antialiased);
    for (auto _ : state)
        page.Draw(image, antialiased);
}

void BM_PageQPainterPlain(benchmark::State& state) { BM_PageQPainter(state, false); }
void BM_PageQPainterAA(benchmark::State& state) { BM_PageQPainter(state, true); }

void BM_PageMemset(benchmark::State& state)
{
    const ReferencePage page(double(state.range(0)), QImage());
    QImage image(page.Size(), QImage::Format_RGB32);
    for (auto _ : state) {
        std::memset(image.bits(), 0xFF, size_t(image.sizeInBytes()));
        benchmark::ClobberMemory();
    }
}

// --- scaling -------------------------------------------------------------------------

void BM_ScaleRender(benchmark::State& state)
{
    CardOf(int(state.range(0)));
    BenchView& b = BenchView::Get();
    b.SetResolution(double(state.range(1)));
    CBitmap bitmap;
    MakePageBitmap(b.view(), bitmap);
    RenderPageInto(b.view(), bitmap);
    for (auto _ : state)
        RenderPageInto(b.view(), bitmap);
}

// One step of dragging an element on the 100-element page at 150 %: the
// element moves by a few pixels and the union of where it was and where it is
// is redrawn.
void BM_PartialRedraw(benchmark::State& state)
{
    CardOf(100);
    BenchView& b = BenchView::Get();
    CMainView* view = b.view();
    view->OnZoom150();
    CPageElement* moved = view->GetCurrentPage()->GetElementAt(37);
    int step = 0;
    for (auto _ : state) {
        RECT before;
        moved->GetBoundingRect(&before);
        const double dx = (step++ % 2 == 0 ? 3.0 : -3.0) / (96.0 * 1.5);
        moved->SetPosition(CDoublePoint(moved->GetPosition().x + dx, moved->GetPosition().y));
        CRect dirty(before);
        dirty.InflateRect(4, 0);
        view->Redraw(TRUE, &dirty);
    }
}

// --- files -----------------------------------------------------------------------------

CFilename CardPath(const char* name)
{
    return CFilename(AfxLinuxPathToWin(QString::fromStdString(BenchView::Get().folder() + "/" + name)));
}

void BM_CardSave(benchmark::State& state)
{
    if (state.range(0) == 0)
        RealisticCard();
    else
        CardOf(int(state.range(0)));
    CMainView* view = BenchView::Get().view();
    view->OnZoomFitTo();
    const CFilename path = CardPath("saved.crd");
    view->SaveProjectFile(path);
    for (auto _ : state)
        view->SaveProjectFile(path);
}

void BM_CardRead(benchmark::State& state)
{
    if (state.range(0) == 0)
        RealisticCard();
    else
        CardOf(int(state.range(0)));
    CMainView* view = BenchView::Get().view();
    view->OnZoomFitTo();
    const CFilename path = CardPath("read.crd");
    view->SaveProjectFile(path);
    for (auto _ : state)
        view->ReadProjectFile(path);
    // The view holds the card as read; a new one replaces it before the
    // next benchmark.
    view->OnZoomFitTo();
}

constexpr int kDpis[] = {96, 150, 300, 600};

void PerDpi(benchmark::internal::Benchmark* b)
{
    for (int dpi : kDpis)
        b->Arg(dpi);
}

} // namespace

BENCHMARK(BM_PageMemset)->Apply(PerDpi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageQPainterPlain)->Apply(PerDpi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageQPainterAA)->Apply(PerDpi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageRender)->Apply(PerDpi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageRedraw)->Apply(PerDpi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageRedrawThenRest)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScaleRender)
    ->ArgsProduct({{10, 100, 1000}, {96, 300}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PartialRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CardSave)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CardRead)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
