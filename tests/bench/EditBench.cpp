// One step of a drag as the mouse tools make it: on a page of 100 elements
// at 150 %, the selected element follows the pointer and only what it
// leaves and reaches is drawn again. Beside it, a full redraw of the same
// page, which the step must stay well under.

#include "BenchSupport.h"
#include "ReferencePage.h"

#include "CMainView.h"
#include "CProject.h"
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
