#include "BenchSupport.h"

#include "CDC.h"
#include "CDrawContext.h"
#include "CGreetingCardProject.h"
#include "CNewProjectParams.h"
#include "CPageView.h"
#include "CProject.h"
#include "CUiSeam.h"
#include "DefaultPrinter.h"
#include "MessageBox.h"
#include "Profile.h"
#include "WinPath.h"
#include "WizardAnswers.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// The art lies in a folder of its own whose whole path is in lower case, as
// the editor's own art folder's is: the card keeps its pictures' names in
// lower case, and a temporary folder's random name of mixed case would have
// every picture looked for by reading the whole temporary folder, a cost
// that depends on what else this machine keeps there, not on the card.
class ArtFolder {
public:
    ArtFolder()
    {
        const QString base = QDir::tempPath() + QStringLiteral("/vm-bench-art-") + QString::number(getpid());
        for (int n = 0; n < 1000; ++n) {
            const QString candidate = base + QLatin1Char('-') + QString::number(n);
            if (::mkdir(QFile::encodeName(candidate).constData(), 0700) == 0) {
                m_path = candidate;
                break;
            }
        }
    }
    ~ArtFolder() { Remove(); }
    ArtFolder(const ArtFolder&) = delete;
    ArtFolder& operator=(const ArtFolder&) = delete;

    [[nodiscard]] const QString& path() const { return m_path; }
    void Remove()
    {
        if (!m_path.isEmpty())
            QDir(m_path).removeRecursively();
    }

private:
    QString m_path;
};

ArtFolder& ArtDir()
{
    static ArtFolder dir;
    return dir;
}
} // namespace

BenchView& BenchView::Get()
{
    static BenchView* view = new BenchView; // lives for the run
    return *view;
}

BenchView::BenchView()
{
    m_folder = ArtDir().path().toStdString();
    m_art = sample::WriteArt(m_folder);
    AfxSetMessageBoxHandler(nullptr);
    WriteProfileInt("Settings", "FitToPage", 0);
    WriteProfileInt("Settings", "Reduction", 100000);
    WriteProfileString("Settings", "CurrentFile", "");
    WriteProfileInt("Preference", "SnapTo", 0);
    WriteProfileInt("Preference", "WarnMissingClipart", 0);
    CMainView::ResetFirstPaint();
    // The size of a window on a common screen: 1200 x 900 pixels of view.
    m_host = new QWidget;
    m_host->resize(1300, 1000);
    m_parent = new CWnd;
    m_parent->Attach(m_host);
    m_view = new CMainView;
    m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 900), m_parent, 1);
    // Without a start-up file the first paint runs the new-card wizard: it
    // is answered with a card built from scratch.
    QueueConstructedCard();
    m_view->OnInitialUpdate();
    m_host->show();
    PumpPosted();
}

void BenchView::NewCard(const std::function<void(CContainer&)>& fill)
{
    m_view->NewDefaultCard();
    CProject* front = m_view->GetCurrentPage();
    front->DeleteAllElements();
    fill(*front);
    m_view->ClearModified();
}

void BenchView::SetResolution(double dpi)
{
    m_view->SetPixelsPerInch(96, 96);
    m_view->ApplyZoomFactor(dpi / 96.0);
    // The page's top left in view, whatever a case before scrolled to.
    m_view->ScrollToPosition(CPoint(0, 0));
}

void MakePageBitmap(CMainView* view, CBitmap& bitmap)
{
    const CDoubleRect extent = view->GetCurrentPage()->GetPageExtent();
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    bitmap.DeleteObject();
    bitmap.CreateCompatibleBitmap(&screen, std::max(1, int(extent.right + 0.5)), std::max(1, int(extent.bottom + 0.5)));
}

void RenderPageInto(CMainView* view, CBitmap& bitmap)
{
    CDC memDC;
    memDC.CreateCompatibleDC(nullptr);
    CBitmap* old = memDC.SelectObject(&bitmap);
    {
        CDrawContext ctx(&memDC);
        ctx.SetDrawingOn(TRUE);
        ctx.SetDrawMargins(TRUE);
        const QImage& image = bitmap.Image();
        CPen pen(PS_SOLID, 0, RGB(255, 255, 255));
        CPen* oldPen = memDC.SelectObject(&pen);
        memDC.Rectangle(-1, -1, image.width(), image.height());
        memDC.SelectObject(oldPen);
        ctx.DrawElement(view->GetCurrentPage());
        ctx.SetDC(&memDC);
    }
    memDC.SelectObject(old);
}

void BenchRemoveFiles() { ArtDir().Remove(); }

// --- printing ------------------------------------------------------------------------

namespace {

constexpr int kHalfFoldPortrait = 3;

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

} // namespace

void HalfFoldCard(CMainView* view, const std::function<void(CProject&)>& fill)
{
    auto* card = new CGreetingCardProject(0);
    CNewProjectParams params(kHalfFoldPortrait);
    card->InitNewProject(&params);
    card->CompleteCard();
    for (int panel : {kCardFront, kCardInside, kCardBack})
        fill(*card->GetPage(panel));
    card->GoToPage(kCardFront);
    view->ReplaceProject(card);
    view->RefreshAll();
}

PdfPrinting::PdfPrinting(CMainView* view) : m_view(view), m_oldPageView(g_pPageView)
{
    // A benchmark with a view of its own may have left no page view behind.
    SetPageView(view);
    SetPdfPrinterStandIn(true);
    SetPdfStandInBorder(0);
    ResetDefaultPrinter();
    // Paper fed at the front, left, face down: no feed offset.
    WriteProfileInt("Print", "Setup", 1);
    WriteProfileInt("Print", "Face", 1);
}

PdfPrinting::~PdfPrinting()
{
    WriteProfileString("Print", "Setup", nullptr);
    WriteProfileString("Print", "Face", nullptr);
    ResetDefaultPrinter();
    SetPageView(m_oldPageView);
}

double PdfPrinting::PrintTwoSheets(long long sizes[2])
{
    const std::string folder = BenchView::Get().folder();
    const std::string sheets[2] = {folder + "/print-sheet1.pdf", folder + "/print-sheet2.pdf"};
    for (const std::string& sheet : sheets)
        std::remove(sheet.c_str());
    CUiSeam::Reset();
    QueueTwoSheets(sheets);
    QElapsedTimer timer;
    timer.start();
    m_view->OnFilePrint();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const bool allAnswered = CUiSeam::Pending() == 4;
    CUiSeam::Reset();
    for (int i = 0; i < 2; ++i)
        sizes[i] = FileSize(sheets[i]);
    return allAnswered && sizes[0] > 0 && sizes[1] > 0 ? ms : -1.0;
}

// --- the first drawing in a process ----------------------------------------------------------

bool RunFirstInProcess(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        double ms = -1;
        if (std::strncmp(arg, "--first-redraw=", 15) == 0) {
            BenchView& b = BenchView::Get();
            b.NewCard([&](CContainer& page) { sample::AddRealisticPage(page, b.art()); });
            b.SetResolution(std::atof(arg + 15));
            QElapsedTimer timer;
            timer.start();
            b.view()->Redraw(FALSE, nullptr);
            ms = double(timer.nsecsElapsed()) / 1e6;
        } else if (std::strcmp(arg, "--first-print") == 0) {
            BenchView& b = BenchView::Get();
            PdfPrinting printing(b.view());
            HalfFoldCard(b.view(), [&](CProject& page) { sample::AddRealisticPage(page, b.art()); });
            long long sizes[2];
            ms = printing.PrintTwoSheets(sizes);
        } else {
            continue;
        }
        std::printf("%.6f\n", ms);
        std::fflush(stdout);
        return true;
    }
    return false;
}

double TimeFirstInNewProcess(const char* argument)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(argument)});
    if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return -1.0;
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    bool ok = false;
    const double ms = lines.isEmpty() ? -1.0 : lines.last().trimmed().toDouble(&ok);
    return ok ? ms : -1.0;
}
