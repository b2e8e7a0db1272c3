// One step of a drag as the mouse tools make it: on a page of 100 elements
// at 150 %, the selected element follows the pointer and only what it
// leaves and reaches is drawn again. Beside it, a full redraw of the same
// page, which the step must stay well under.

#include "BenchSupport.h"
#include "ReferencePage.h"

#include "CMainView.h"
#include "CCmdUI.h"
#include "CProject.h"
#include "CText.h"
#include "WinUser.h"

#include <benchmark/benchmark.h>

namespace {

CMainView* HundredElementsAt150()
{
    BenchView& b = BenchView::Get();
    b.NewCard([&](CContainer& page) { sample::AddElements(page, b.art(), 100); });
    b.view()->OnZoom150();
    return b.view();
}

void BM_MouseDragStep(benchmark::State& state)
{
    CMainView* view = HundredElementsAt150();
    CPageElement* moved = view->GetCurrentPage()->GetElementAt(37);
    RECT bounds;
    moved->GetBoundingRect(&bounds);
    const CPoint start((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    view->DeselectAll();
    view->MousePress(MK_LBUTTON, start);
    view->MouseDrag(MK_LBUTTON, CPoint(start.x + 1, start.y)); // the drag begins
    int step = 0;
    CPoint at = start;
    for (auto _ : state) {
        at = CPoint(start.x + (step++ % 2 == 0 ? 4 : 1), start.y);
        view->MouseDrag(MK_LBUTTON, at);
    }
    view->MouseRelease(0, at);
}
BENCHMARK(BM_MouseDragStep)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullRedrawAt150(benchmark::State& state)
{
    CMainView* view = HundredElementsAt150();
    for (auto _ : state)
        view->Redraw(FALSE, nullptr);
}
BENCHMARK(BM_FullRedrawAt150)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

namespace {

// One idle update of the format bar: every format command asks the
// selection for its state, with 500 texts selected.
void BM_FormatBarIdleUpdate(benchmark::State& state)
{
    BenchView& b = BenchView::Get();
    b.NewCard([](CContainer& page) {
        for (int i = 0; i < 500; ++i) {
            auto* text = new CText;
            text->SetFrameRect(CDoubleRect(0.0, 0.0, 1.0, 0.25));
            text->SetPosition(CDoublePoint(0.25 + (i % 10) * 0.3, 0.25 + (i / 10) * 0.1));
            text->SetText("Words");
            text->SetBold(i % 2);
            page.AddElement(text);
        }
    });
    CMainView* view = b.view();
    view->DeselectAll();
    CProject* page = view->GetCurrentPage();
    for (int i = 0; i < page->GetElementCount(); ++i)
        view->SelectElement(page->GetElementAt(i), MK_SHIFT);
    const UINT commands[] = {32784, 32785, 32786, 32787, 32788, 32789, 32790, 32962};
    for (auto _ : state) {
        for (UINT id : commands) {
            CCmdUI update;
            update.m_nID = id;
            view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &update, nullptr);
            benchmark::DoNotOptimize(update.m_nCheck);
        }
    }
    view->DeselectAll();
}
BENCHMARK(BM_FormatBarIdleUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
