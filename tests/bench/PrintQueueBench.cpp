// File > Print of a one-sheet card through the print dialog, from the command
// to the print system's answer: to a queue of a print system of the run's own
// (cupsd with a PDF queue) and, as the reference, to the "PDF file" printer.
// The realistic front panel is what is printed.

#include "BenchSupport.h"
#include "PrivatePrintSystem.h"

#include "CGreetingCardProject.h"
#include "CNewProjectParams.h"
#include "CPageView.h"
#include "CUiSeam.h"
#include "DefaultPrinter.h"
#include "WinPath.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// No benchmark reaches the machine's print system.
const bool g_noMachinePrintSystem = [] {
    setenv("CUPS_SERVER", "/nonexistent/vellumore-bench-cups.sock", 1);
    return true;
}();

void MakeRealisticCard(BenchView& b)
{
    auto* card = new CGreetingCardProject(0);
    CNewProjectParams params(1);
    card->InitNewProject(&params);
    card->CompleteCard();
    CProject* front = card->GetPage(kCardFront);
    front->DeleteAllElements();
    sample::AddRealisticPage(*front, b.art(), false);
    card->GoToPage(kCardFront);
    b.view()->ReplaceProject(card);
    b.view()->RefreshAll();
}

// One print: the print dialog answered with OK (to its printer) or with a file.
bool PrintOnce(CMainView* view, const std::string& file)
{
    CUiSeam::Reset();
    const CString path = AfxLinuxPathToWin(QString::fromStdString(file));
    CUiSeam::QueueAction(
        [path](CSeamRequest& r) {
            r.answerPath = path;
            return IDOK;
        },
        SeamKind::PrintDialog);
    CUiSeam::QueueAnswer(IDCANCEL, SeamKind::Any);
    view->OnFilePrint();
    const bool asked = CUiSeam::Pending() == 1;
    CUiSeam::Reset();
    return asked;
}

void BM_FilePrintToQueueAndToPdfPrinter(benchmark::State& state)
{
    const bool toQueue = state.range(0) != 0;
    BenchView& b = BenchView::Get();
    CMainView* view = b.view();
    CPageView* const oldPageView = g_pPageView;
    SetPageView(view);
    PrivatePrintSystem cups;
    std::string why;
    if (toQueue && !(cups.Prepare(&why) && cups.Start(&why) && cups.AddQueue("Bench") &&
                     cups.Run("lpadmin -d Bench") == 0)) {
        state.SkipWithError(("no private print system: " + why).c_str());
        SetPageView(oldPageView);
        return;
    }
    SetPdfPrinterStandIn(true);
    ResetDefaultPrinter();
    MakeRealisticCard(b);
    const std::string file = b.folder() + "/bench-print.pdf";
    int jobs = 0;
    for (auto _ : state) {
        // To the queue the dialog's OK prints to its printer; to the PDF
        // printer it names the file.
        if (!PrintOnce(view, toQueue ? std::string() : file)) {
            state.SkipWithError("the print dialog was not asked");
            break;
        }
        ++jobs;
    }
    if (toQueue && int(cups.Jobs().size()) != jobs)
        state.SkipWithError("not every job reached the queue");
    state.SetLabel(toQueue ? "private CUPS queue" : "PDF file printer");
    std::remove(file.c_str());
    cups.Stop();
    ResetDefaultPrinter();
    SetPageView(oldPageView);
}

} // namespace

BENCHMARK(BM_FilePrintToQueueAndToPdfPrinter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
