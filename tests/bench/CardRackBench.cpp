// The card rack over an occasion of 750 designs whose fronts carry a
// print-size JPEG background (2550 x 3300 pixels) with a stamp: the occasion
// activated (its database read and its eight places drawn), the eight places
// drawn from the stamps and from the whole pictures, and a database of 750
// plain cards read alone. Decoded pictures are not kept between drawings
// here, so every drawing reads its pictures as a first showing does.

#include "BenchSupport.h"

#include "CDC.h"

#include "CCardRackSheet.h"
#include "CClipart.h"
#include "CTemplateFilter.h"
#include "CUiSeam.h"
#include "CardLibrary.h"
#include "FastPaths.h"
#include "ImageLibrary.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "WinPath.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

namespace {

constexpr int kDesigns = 750;

// The program folder of the run's library, written on first use.
struct RackLibrary {
    CString program;
    CString occasion; // the database of the stamped designs
    CString plain;    // the database of the plain cards
    bool stamped = false;
};

void WriteBackground(const QString& path)
{
    QImage image(2550, 3300, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient shade(0, 0, 2550, 3300);
    shade.setColorAt(0, QColor(250, 220, 180));
    shade.setColorAt(1, QColor(90, 40, 120));
    painter.fillRect(image.rect(), shade);
    for (int i = 0; i < 40; ++i) {
        painter.setBrush(QColor((i * 53) % 256, (i * 97) % 256, (i * 31) % 256));
        painter.drawEllipse(QPoint((i * 389) % 2550, (i * 613) % 3300), 120 + i * 7, 90 + i * 5);
    }
    painter.end();
    image.save(path, "JPG", 90);
}

RackLibrary& Library()
{
    static RackLibrary* library = [] {
        auto* lib = new RackLibrary; // lives for the run
        CMainView* view = BenchView::Get().view();
        const QString root = QString::fromStdString(BenchView::Get().folder()) + "/rack";
        QDir().mkpath(root);
        lib->program = AfxLinuxPathToWin(root);
        const QString jpeg = root + "/background.jpg";
        WriteBackground(jpeg);
        lib->stamped = ImageWriteStamp(AfxLinuxPathToWin(jpeg), 128) == IMAGE_SUCCESS;

        const CString everyday = lib->program + "\\Template\\Greets\\Everyday";
        WriteRawFile(everyday + "\\name.txt", "Everyday Cards\r\n");
        const CString folder = everyday + "\\Birthday";
        QDir().mkpath(AfxWinPathToLinux(folder));
        WriteRawFile(folder + "\\name.txt", "Birthday\r\n1\r\nAll\r\n");
        view->FreeTemplates();
        int i = 0;
        for (const CDesignSpec& spec : NumberedDesigns("Birthday", kDesigns, 0, "Warm")) {
            CProject* card = MakeDesign(view, spec);
            CProject* front = card->GetPage(kCardFront);
            auto* picture = new CClipart(AfxLinuxPathToWin(jpeg));
            picture->SetFrameRect(front->GetFrameRect());
            front->SetBackgroundPicture(picture);
            view->m_arTemplates.SetAtGrow(i++, card);
        }
        view->m_nTemplates = i;
        lib->occasion = folder + "\\Greets.tpl";
        view->SaveTemplates(lib->occasion);
        view->FreeTemplates();

        // Outside the rack's folders: it is read alone.
        const CString plain = lib->program + "\\Plain";
        WriteOccasion(view, plain, "", NumberedDesigns("Plain", kDesigns, 0, "Warm"));
        lib->plain = plain + "\\Greets.tpl";
        return lib;
    }();
    return *library;
}

// The rack of quarter-fold cards over the run's library; measure runs while
// it is up, on its active occasion, and the rack is then cancelled.
bool RunRack(benchmark::State& state, const std::function<void(COccastionPage&)>& measure)
{
    RackLibrary& lib = Library();
    if (!lib.stamped) {
        state.SkipWithError("the background got no stamp");
        return false;
    }
    const CString program = g_strProgramDir;
    g_strProgramDir = lib.program;
    WriteProfileString("Debug", "SKU", "Everyday");
    WriteProfileInt("Preference", "Thumb", 1);
    bool ran = false;
    {
        gdi::ScopedFastPaths uncached(gdi::FastPaths() & ~unsigned(gdi::kFastPictures));
        CCardRackSheet sheet("Card Rack: Choose a ready-made card design", nullptr, 0);
        sheet.m_nFold = 0;
        if (sheet.AddOccasionPages() == 1) {
            CUiSeam::QueueAction(
                [&](CSeamRequest& r) {
                    if (COccastionPage* page = static_cast<CCardRackSheet*>(r.pDialog)->ActiveOccasion()) {
                        measure(*page);
                        ran = true;
                    }
                    return IDCANCEL;
                },
                SeamKind::Dialog);
            sheet.DoModal();
        }
    }
    BenchView::Get().view()->FreeTemplates();
    CUiSeam::Reset();
    g_strProgramDir = program;
    if (!ran)
        state.SkipWithError("the rack showed no occasion");
    return ran;
}

// Draws the places that show a design as their owner-drawn paint does, each
// into a picture of its size; the number drawn.
int DrawPlaces(COccastionPage& page)
{
    int drawn = 0;
    for (CThumbButton& place : page.m_places) {
        if (place.m_pProject == nullptr || !place.m_hWnd)
            continue;
        CRect client;
        place.GetClientRect(&client);
        QImage image(std::max(1, client.Width()), std::max(1, client.Height()), QImage::Format_RGB32);
        CDC dc;
        dc.AttachImage(&image);
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_BUTTON;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.rcItem = CRect(0, 0, image.width(), image.height());
        dis.pDC = &dc;
        dis.hwndItem = place.m_hWnd;
        place.DrawItem(&dis);
        dc.DeleteDC();
        ++drawn;
    }
    return drawn;
}

void BM_RackActivateOccasion(benchmark::State& state)
{
    CMainView* view = BenchView::Get().view();
    RunRack(state, [&](COccastionPage& page) {
        for (auto _ : state) {
            page.ClearButtons();
            view->FreeTemplates(); // read again, as when another occasion was shown
            page.OnSetActive();
            DrawPlaces(page);
        }
        state.counters["designs"] = view->GetTemplateCount();
        state.counters["drawn"] = DrawPlaces(page);
    });
}

// Arg 1: from the stamps; 0: from the whole pictures.
void BM_RackDrawThumbnails(benchmark::State& state)
{
    RunRack(state, [&](COccastionPage& page) {
        for (CThumbButton& place : page.m_places)
            place.m_bUseStamp = int(state.range(0));
        for (auto _ : state)
            DrawPlaces(page);
        state.counters["drawn"] = DrawPlaces(page);
    });
}

void BM_RackReadPlainCards(benchmark::State& state)
{
    CMainView* view = BenchView::Get().view();
    const CString path = Library().plain;
    for (auto _ : state) {
        view->FreeTemplates();
        view->LoadTemplates(CTemplateFilter(RUNTIME_CLASS(CGreetingCardProject), "", 0), path);
    }
    state.counters["designs"] = view->GetTemplateCount();
    view->FreeTemplates();
}

} // namespace

BENCHMARK(BM_RackActivateOccasion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RackDrawThumbnails)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RackReadPlainCards)->Unit(benchmark::kMillisecond)->UseRealTime();
