// File > Print of a half-fold card to the "PDF file" printer (600 dots per
// inch): both sheets, through the view's own command, the instruction and
// file dialogs answered through the UI seam. One card's panels each hold a
// banded and a ringed fill with a shadow of eight steps, the costly case for
// a printer; another's the realistic page, printed warm and as the first
// thing a new process does. The target is the command's wall time (the file
// is written too); the counters give the size of each sheet's file in bytes.

#include "BenchSupport.h"

#include "CPolygon.h"
#include "CProject.h"
#include "CShading.h"
#include "CShadow.h"

#include <benchmark/benchmark.h>

namespace {

void AddGradedSquare(CProject& page, double x, double y, int kind)
{
    auto* square = new CSquare;
    square->SetFrameRect(CDoubleRect(x, y, x + 2.5, y + 2.5));
    CShading graded;
    graded.m_nKind = kind;
    graded.m_clrStart = RGB(220, 40, 40);
    graded.m_clrEnd = RGB(40, 40, 220);
    graded.m_nBands = 20;
    square->SetFillShading(graded);
    CShadow shadow;
    shadow.m_bOn = TRUE;
    shadow.m_nSteps = 8;
    shadow.m_clrStart = RGB(96, 96, 96);
    shadow.m_clrEnd = RGB(224, 224, 224);
    square->SetShadow(shadow);
    page.AddElement(square);
}

// Both sheets of a half-fold card whose panels fill fills, printed once an
// iteration.
void PrintEachIteration(benchmark::State& state, const std::function<void(CProject&)>& fill)
{
    CMainView* view = BenchView::Get().view();
    PdfPrinting printing(view);
    HalfFoldCard(view, fill);
    long long sizes[2] = {0, 0};
    for (auto _ : state) {
        const double ms = printing.PrintTwoSheets(sizes);
        if (ms < 0) {
            state.SkipWithError("the print did not write both sheets");
            break;
        }
        state.SetIterationTime(ms / 1e3);
    }
    state.counters["sheet1_bytes"] = benchmark::Counter(double(sizes[0]));
    state.counters["sheet2_bytes"] = benchmark::Counter(double(sizes[1]));
}

void BM_PrintHalfFoldGradedCard(benchmark::State& state)
{
    PrintEachIteration(state, [](CProject& page) {
        AddGradedSquare(page, 0.75, 0.75, SHADING_BANDS);
        AddGradedSquare(page, 0.75, 4.25, SHADING_RINGS);
    });
}

// The realistic page on each panel: texts, headlines, graded polygons,
// metafiles and the JPEG.
void BM_PrintHalfFoldRealisticCard(benchmark::State& state)
{
    const sample::Art& art = BenchView::Get().art();
    PrintEachIteration(state, [&](CProject& page) { sample::AddRealisticPage(page, art); });
}

// The same print as the first thing a new process draws.
void BM_PrintHalfFoldRealisticCardFirst(benchmark::State& state)
{
    for (auto _ : state) {
        const double ms = TimeFirstInNewProcess("--first-print");
        if (ms < 0) {
            state.SkipWithError("the child's print failed");
            break;
        }
        state.SetIterationTime(ms / 1e3);
    }
}

} // namespace

BENCHMARK(BM_PrintHalfFoldGradedCard)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PrintHalfFoldRealisticCard)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PrintHalfFoldRealisticCardFirst)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
