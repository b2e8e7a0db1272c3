// A supplier database of 750 styles loaded and listed in the paper bar's
// list, and the Text Effects sheet opened on a calendar.
#include "CArtListBox.h"
#include "CCalendarProject.h"
#include "CMainView.h"
#include "CPaperStyle1.h"
#include "CProject.h"
#include "CUiSeam.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "WinPath.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

// A stub that leaves three of the drop target's calls empty. Only the style count has an answer,
// and it is read from the view at each call, so it follows every load.
class CBenchDropTarget : public CArtDropTarget {
public:
    explicit CBenchDropTarget(CMainView* view) : m_view(view) {}
    void SetPaperStyle(int) override {}
    void DropClipart(const CFilename&, CPoint) override {}
    int GetLoadedPaperStyleCount() override { return m_view->m_nPaperStyles; }
    void FocusView() override {}

private:
    CMainView* m_view;
};

// One editing view in a window, as the program has it.
class CBenchView {
public:
    // The order matters: the host widget is attached to m_parent before the view is created as its
    // child, and OnInitialUpdate comes only once the view has its window.
    CBenchView()
    {
        AfxSetMessageBoxHandler(nullptr);
        m_host.resize(800, 700);
        m_parent.Attach(&m_host);
        m_view = new CMainView;
        m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 600), &m_parent, 1);
        m_view->OnInitialUpdate();
    }
    // The view's window goes while its parent is still attached. Detach then ends m_parent's hold
    // on m_host, which is a member and is destroyed on its own.
    ~CBenchView()
    {
        m_view->DestroyWindow();
        m_parent.Detach();
    }
    CMainView* operator->() const { return m_view; }
    CWnd& Parent() { return m_parent; }

private:
    QWidget m_host;
    CWnd m_parent;
    CMainView* m_view = nullptr;
};

void LoadAndListPaperStyles(benchmark::State& state)
{
    QTemporaryDir dir;
    const CString program = g_strProgramDir;
    // The program folder points at a temporary one for the run, and the old value is put back at
    // the end.
    g_strProgramDir = AfxLinuxPathToWin(dir.path());
    CBenchView view;
    for (int i = 0; i < 750; ++i) {
        auto* style = new CPaperStyle1;
        style->m_strName.Format("Style %d", i);
        style->m_strPicturePath.Format("c:\\nowhere\\paper%d.bmp", i);
        // Category 6 and page index 1 are the pair FillFromPapers is asked for below.
        style->m_nCategory = 6;
        style->m_nPageIndex = 1;
        view->m_arPaperStyles[view->m_nPaperStyles++] = style;
    }
    view->SavePaperStyles(g_strProgramDir + "\\bench.sty");
    CArtListBox list;
    list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(0, 0, 60, 400), &view.Parent(), 7);
    CBenchDropTarget target(&*view.operator->());
    CArtDropTarget* previous = g_pArtDropTarget;
    // The target is a local, so the previous pointer is put back before the function returns.
    g_pArtDropTarget = &target;
    for (auto _ : state) {
        view->LoadPaperStyles("bench.sty");
        benchmark::DoNotOptimize(list.FillFromPapers(6, 1));
    }
    state.counters["listed"] = list.GetCount();
    g_pArtDropTarget = previous;
    list.DestroyWindow();
    g_strProgramDir = program;
}
BENCHMARK(LoadAndListPaperStyles)->Unit(benchmark::kMillisecond);

void OpenTextEffectsOnACalendar(benchmark::State& state)
{
    CBenchView view;
    view->NewDefaultCard();
    auto* calendar = new CCalendarProject;
    calendar->SetFrameRect(CDoubleRect(0, 0, 3, 3));
    calendar->SetLayout(6);
    view->GetCurrentPage()->AddElement(calendar);
    view->m_selection.Add(calendar);
    for (auto _ : state) {
        // The Cancel is queued before the command, once an iteration, because each opening of the
        // sheet needs an answer of its own.
        CUiSeam::QueueAnswer(IDCANCEL, SeamKind::Dialog);
        view->OnTextEffects();
    }
    view->DeselectAll();
    CUiSeam::Reset();
}
BENCHMARK(OpenTextEffectsOnACalendar)->Unit(benchmark::kMillisecond);

} // namespace
