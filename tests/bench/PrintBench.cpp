// File > Print of a half-fold card to the "PDF file" printer (600 dots per
// inch): both sheets, through the view's own command, the instruction and
// file dialogs answered through the UI seam. Each panel holds a banded and a
// ringed fill with a shadow of eight steps, the costly case for a printer.
// The target is wall time (the file is written too); the counters give the
// size of each sheet's file in bytes.

#include "BenchSupport.h"

#include "CGreetingCardProject.h"
#include "CNewProjectParams.h"
#include "CPageView.h"
#include "CPolygon.h"
#include "CShading.h"
#include "CShadow.h"
#include "CUiSeam.h"
#include "DefaultPrinter.h"
#include "Profile.h"
#include "WinPath.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kHalfFoldPortrait = 3;

void AddGradedSquare(CProject* page, double x, double y, int kind)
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
    page->AddElement(square);
}

CGreetingCardProject* MakeGradedCard(CMainView* view)
{
    auto* card = new CGreetingCardProject(0);
    CNewProjectParams params(kHalfFoldPortrait);
    card->InitNewProject(&params);
    card->CompleteCard();
    for (int panel : {kCardFront, kCardInside, kCardBack}) {
        CProject* page = card->GetPage(panel);
        AddGradedSquare(page, 0.75, 0.75, SHADING_BANDS);
        AddGradedSquare(page, 0.75, 4.25, SHADING_RINGS);
    }
    card->GoToPage(kCardFront);
    view->ReplaceProject(card);
    view->RefreshAll();
    return card;
}

long long FileSize(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// Answers one print of a two-sheet card: for each sheet its instruction
// (OK) and its output file. Anything else asked is cancelled, so that no
// real dialog can open.
void QueueTwoSheets(const std::string sheets[2])
{
    for (int i = 0; i < 2; ++i) {
        CUiSeam::QueueAnswer(IDOK, SeamKind::Dialog);
        const CString path = AfxLinuxPathToWin(QString::fromStdString(sheets[i]));
        CUiSeam::QueueAction(
            [path](CSeamRequest& r) {
                r.answerPath = path;
                return IDOK;
            },
            SeamKind::FileDialog);
    }
    for (int i = 0; i < 4; ++i)
        CUiSeam::QueueAnswer(IDCANCEL, SeamKind::Any);
}

void BM_PrintHalfFoldGradedCard(benchmark::State& state)
{
    BenchView& b = BenchView::Get();
    CMainView* view = b.view();
    // A benchmark with a view of its own may have left no page view behind.
    CPageView* const oldPageView = g_pPageView;
    SetPageView(view);
    SetPdfPrinterStandIn(true);
    SetPdfStandInBorder(0);
    ResetDefaultPrinter();
    // Paper fed at the front, left, face down: no feed offset.
    WriteProfileInt("Print", "Setup", 1);
    WriteProfileInt("Print", "Face", 1);
    MakeGradedCard(view);
    const std::string sheets[2] = {b.folder() + "/print-sheet1.pdf", b.folder() + "/print-sheet2.pdf"};
    long long sizes[2] = {0, 0};
    for (auto _ : state) {
        state.PauseTiming();
        for (const std::string& sheet : sheets)
            std::remove(sheet.c_str());
        CUiSeam::Reset();
        QueueTwoSheets(sheets);
        state.ResumeTiming();
        view->OnFilePrint();
        state.PauseTiming();
        const bool allAnswered = CUiSeam::Pending() == 4;
        CUiSeam::Reset();
        for (int i = 0; i < 2; ++i)
            sizes[i] = FileSize(sheets[i]);
        state.ResumeTiming();
        if (!allAnswered || sizes[0] <= 0 || sizes[1] <= 0) {
            state.SkipWithError("the print did not write both sheets");
            break;
        }
    }
    state.counters["sheet1_bytes"] = benchmark::Counter(double(sizes[0]));
    state.counters["sheet2_bytes"] = benchmark::Counter(double(sizes[1]));
    WriteProfileString("Print", "Setup", nullptr);
    WriteProfileString("Print", "Face", nullptr);
    ResetDefaultPrinter();
    SetPageView(oldPageView);
}

} // namespace

BENCHMARK(BM_PrintHalfFoldGradedCard)->Unit(benchmark::kMillisecond)->UseRealTime();
