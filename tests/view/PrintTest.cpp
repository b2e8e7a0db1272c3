// File > Print: the runs of every fold and current page, the feed offsets,
// where the printed page lands, the test prints, and every way a command
// that prints sheet by sheet can end.

#include "PrintTestSupport.h"

#include "CGreetingCardPrintProject.h"
#include "CPaperStyle1.h"
#include "CCommonDialogs.h"
#include "CPrintDialog.h"
#include "CBitmap.h"
#include "CDC.h"
#include "CDrawContext.h"
#include "CPrintInsertDlg.h"
#include "CPrintParams.h"
#include "Profile.h"
#include "SamplePages.h"
#include "WinPath.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

namespace {

bool FileExists(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

int CountRequests(SeamKind kind)
{
    int n = 0;
    for (const CSeamRequest& r : CUiSeam::Requests())
        n += r.kind == kind ? 1 : 0;
    return n;
}

constexpr double kLetterW = 612;
constexpr double kLetterH = 792;

// What one File > Print did, as seen from the dialogs and the files.
struct RunRecord {
    std::vector<std::string> titles;  // of the instruction dialogs, in order
    std::vector<int> envelopeAsked;   // per run: the envelope's print project
    std::vector<std::string> files;   // the PDF of each run, in order
    bool printDialog = false;
};

class PrintRunFixture : public PrintViewFixture {
protected:
    // Queues answers for up to three sheets and one print dialog, prints and
    // reports what happened.
    RunRecord PrintAndRecord(const std::string& tag)
    {
        auto record = std::make_shared<RunRecord>();
        for (int i = 0; i < 3; ++i) {
            CUiSeam::QueueAction(
                [record](CSeamRequest& r) {
                    auto* dlg = static_cast<CPrintInsertDlg*>(r.pDialog);
                    record->titles.push_back(dlg->m_strTitle.GetString());
                    return IDOK;
                },
                SeamKind::Dialog);
            const CString path = ScratchPath(tag + "-sheet" + std::to_string(i) + ".pdf");
            const std::string linux = LinuxPath(path);
            CUiSeam::QueueAction(
                [record, path, linux](CSeamRequest& r) {
                    record->envelopeAsked.push_back(
                        g_pPrintProject != nullptr && g_pPrintProject->IsKindOf(RUNTIME_CLASS(CGCEnvelopePrintProject)));
                    record->files.push_back(linux);
                    r.answerPath = path;
                    return IDOK;
                },
                SeamKind::FileDialog);
        }
        const CString single = ScratchPath(tag + "-single.pdf");
        const std::string singleLinux = LinuxPath(single);
        CUiSeam::QueueAction(
            [record, single, singleLinux](CSeamRequest& r) {
                record->printDialog = true;
                record->envelopeAsked.push_back(
                    g_pPrintProject != nullptr && g_pPrintProject->IsKindOf(RUNTIME_CLASS(CGCEnvelopePrintProject)));
                record->files.push_back(singleLinux);
                r.answerPath = single;
                return IDOK;
            },
            SeamKind::PrintDialog);
        m_view->OnFilePrint();
        CUiSeam::Reset();
        return *record;
    }
};

// One row: a fold and its current page printed without a test flag.
struct RunRow {
    int fold;
    int page;
    int runs;                          // print runs, one PDF each
    bool printDialog;                  // a single run through the print dialog
    std::vector<std::string> titles;   // instruction dialogs
    int envelope;                      // the envelope's print project asked
    short orientation;                 // asked of the printer
};

const std::string kFrontCard = "Printing - Front of Card";
const std::string kInsideCard = "Printing - Inside of Card";
const std::string kFrontPage = "Printing - Front of Page";
const std::string kBackPage = "Printing - Back of Page";
const std::string kEnvelope = "Printing - Envelope";

std::vector<RunRow> RunRows()
{
    std::vector<RunRow> rows;
    // Folds 0 and 1 print their card in one run; the envelope front (page 3)
    // goes alone after its instruction; the envelope back is not the
    // envelope-front page, so the card prints.
    for (int fold : {0, 1}) {
        const short card = fold == 0 ? 1 : 2;
        for (int page : {0, 1, 2, 4})
            rows.push_back({fold, page, 1, true, {}, 0, card});
        rows.push_back({fold, 3, 1, false, {kEnvelope}, 1, 2});
    }
    // Folds 2 to 5 go sheet by sheet; with the envelope front or back
    // current the envelope prints, with its own instruction.
    for (int fold : {2, 3, 4, 5}) {
        const bool cardFold = fold == 2 || fold == 5;
        const short card = fold == 4 ? 1 : 2;
        for (int page : {0, 1, 2})
            rows.push_back({fold, page, 2, false, {cardFold ? kFrontCard : kFrontPage, cardFold ? kInsideCard : kBackPage},
                            0, card});
        for (int page : {3, 4})
            rows.push_back({fold, page, 1, false, {kEnvelope}, 1, 2});
    }
    return rows;
}

} // namespace

TEST_F(PrintRunFixture, EveryFoldAndPagePrintsTheRunsItNeedsAndATestPrintTakesOneRun)
{
    int n = 0;
    for (const RunRow& row : RunRows()) {
        for (const char* flag : {"", "TestPrint1", "TestPrint"}) {
            SCOPED_TRACE("fold " + std::to_string(row.fold) + " page " + std::to_string(row.page) + " flag " + flag);
            CGreetingCardProject* card = MakeCard(row.fold, true);
            m_view->SwitchToPage(row.page, FALSE);
            ASSERT_TRUE(card->IsCurrentPage(row.page));
            if (*flag)
                WriteProfileInt("PrintConfig", flag, 1);
            const RunRecord got = PrintAndRecord("case" + std::to_string(n++));
            if (*flag)
                WriteProfileInt("PrintConfig", flag, 0);

            const bool test = *flag != '\0';
            const int runs = test ? 1 : row.runs;
            const short orientation = !test ? row.orientation : std::string(flag) == "TestPrint1" ? 1 : 2;
            EXPECT_EQ(got.printDialog, test || row.printDialog);
            EXPECT_EQ(got.titles, test ? std::vector<std::string>{} : row.titles);
            ASSERT_EQ(int(got.files.size()), runs);
            for (int i = 0; i < runs; ++i) {
                EXPECT_EQ(got.envelopeAsked[i], test ? 0 : row.envelope);
                const PdfInfo pdf = ReadPdfInfo(got.files[i]);
                EXPECT_EQ(pdf.pages, 1) << got.files[i];
                EXPECT_DOUBLE_EQ(pdf.width, orientation == 2 ? kLetterH : kLetterW);
                EXPECT_DOUBLE_EQ(pdf.height, orientation == 2 ? kLetterW : kLetterH);
            }
            DEVMODE dm;
            ASSERT_TRUE(GetDefaultPrinterDevMode(&dm));
            EXPECT_EQ(dm.dmOrientation, orientation);
            EXPECT_EQ(dm.dmPaperSize, DMPAPER_LETTER);
            EXPECT_EQ(g_pPrintProject, nullptr);
            EXPECT_EQ(g_nPrintProjectsAlive, 0);
            EXPECT_TRUE(AfxGetMessageBoxLog().empty());
        }
    }
}

TEST_F(PrintRunFixture, CancelInTheSecondInstructionKeepsTheFirstSheetAndLeavesTheCardAndViewAsTheyWere)
{
    CGreetingCardProject* card = MakeCard(3);
    const Bytes before = StoreObject(card);
    const double zoom = m_view->GetZoomFactor();
    const CSize resolution = m_view->GetPixelsPerInch();
    const CDoublePoint origin = m_view->GetPageOrigin();
    const CString first = ScratchPath("first.pdf");
    CUiSeam::QueueAnswer(IDOK, SeamKind::Dialog);
    CUiSeam::QueueFile(first);
    CUiSeam::QueueAnswer(IDCANCEL, SeamKind::Dialog);
    m_view->OnFilePrint();

    EXPECT_EQ(CountRequests(SeamKind::Dialog), 2);
    EXPECT_EQ(CountRequests(SeamKind::FileDialog), 1) << "no second sheet";
    EXPECT_EQ(CountRequests(SeamKind::PrintDialog), 0);
    EXPECT_EQ(ReadPdfInfo(LinuxPath(first)).pages, 1);
    EXPECT_EQ(g_pPrintProject, nullptr);
    EXPECT_EQ(g_nPrintProjectsAlive, 0) << "deleted once";
    EXPECT_EQ(m_view->GetProject(), card);
    EXPECT_EQ(StoreObject(card), before);
    EXPECT_DOUBLE_EQ(m_view->GetZoomFactor(), zoom);
    EXPECT_EQ(m_view->GetPixelsPerInch(), resolution);
    EXPECT_EQ(m_view->GetPageOrigin(), origin);
    EXPECT_TRUE(AfxGetMessageBoxLog().empty()) << "Cancel reports nothing";
}

TEST_F(PrintRunFixture, ASheetThatCannotPrintEndsTheCommandAndIsReported)
{
    struct Case {
        const char* name;
        bool cancelFile;   // Cancel in the file dialog
        bool badPath;      // a file that cannot be written
        size_t messages;   // boxes shown
    };
    const Case cases[] = {
        {"file dialog cancelled", true, false, 0},
        {"job failed", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AfxResetMessageBoxLog();
        MakeCard(2);
        CUiSeam::QueueAnswer(IDOK, SeamKind::Dialog);
        if (c.cancelFile)
            CUiSeam::QueueAnswer(IDCANCEL, SeamKind::FileDialog);
        else
            CUiSeam::QueueFile(AfxLinuxPathToWin(QStringLiteral("/nonexistent-folder/x/sheet.pdf")));
        CUiSeam::QueueAnswer(IDOK, SeamKind::Dialog);
        m_view->OnFilePrint();
        EXPECT_EQ(CountRequests(SeamKind::Dialog), 1) << "the command ended after the first sheet";
        EXPECT_EQ(AfxGetMessageBoxLog().size(), c.messages);
        EXPECT_EQ(g_pPrintProject, nullptr);
        EXPECT_EQ(g_nPrintProjectsAlive, 0);
        CUiSeam::Reset();
    }
}

TEST_F(PrintRunFixture, WithoutAProjectPrintBeepsAndNothingToPrintEndsTheCommand)
{
    m_view->ReplaceProject(nullptr);
    AfxResetMessageBoxLog();
    m_view->OnFilePrint();
    EXPECT_EQ(AfxGetMessageBeepLog().size(), 1u);
    EXPECT_TRUE(CUiSeam::Requests().empty());

    // A card of a fold that lays out no sheet has nothing to print: the card
    // says so and the command ends before any print dialog.
    CGreetingCardProject* card = MakeCard(0);
    card->SetFold(9);
    AfxResetMessageBoxLog();
    m_view->OnFilePrint();
    EXPECT_EQ(AfxGetMessageBoxLog().size(), 1u);
    EXPECT_EQ(CountRequests(SeamKind::PrintDialog), 0);
    EXPECT_EQ(g_pPrintProject, nullptr);
    EXPECT_EQ(g_nPrintProjectsAlive, 0);
}

// --- feed offsets ---------------------------------------------------------------------------------

TEST_F(PrintViewFixture, FeedOffsetYFollowsPaperSetupManualAndFace)
{
    // U = P - E = (600, 1200).
    const CDoublePoint extent(4500, 5400);
    const int px = 5100;
    const int py = 6600;
    struct Row {
        int paper, setup, manual, face, y;
    };
    const Row rows[] = {
        {0, 1, 0, 0, 1200}, {0, 1, 0, 1, 0}, {0, 1, 1, 0, 600}, {0, 1, 1, 1, 600}, {0, 1, 2, 0, 0}, {0, 1, 2, 1, 1200},
        {0, 7, 0, 0, 0}, {0, 7, 0, 1, 1200}, {0, 7, 1, 0, 600}, {0, 7, 1, 1, 600}, {0, 7, 2, 0, 1200}, {0, 7, 2, 1, 0},
        {1, 3, 0, 0, 0}, {1, 3, 0, 1, 0}, {1, 3, 1, 0, 600}, {1, 3, 1, 1, 600}, {1, 3, 2, 0, 1200}, {1, 3, 2, 1, 1200},
        {1, 9, 0, 0, 1200}, {1, 9, 0, 1, 1200}, {1, 9, 1, 0, 600}, {1, 9, 1, 1, 600}, {1, 9, 2, 0, 0}, {1, 9, 2, 1, 0},
        // Every other combination: another setup, the wrong paper for it, a
        // manual value out of range.
        {0, 0, 0, 0, 0}, {0, 3, 0, 0, 0}, {0, 9, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 7, 0, 1, 0}, {0, 2, 0, 0, 0},
        {0, 1, 3, 0, 0}, {1, 9, -1, 0, 0}, {2, 9, 0, 0, 1200},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "paper " << r.paper << " setup " << r.setup << " manual " << r.manual
                                        << " face " << r.face);
        WriteProfileInt("Print", "Paper", r.paper);
        WriteProfileInt("Print", "Setup", r.setup);
        WriteProfileInt("Print", "Manual", r.manual);
        WriteProfileInt("Print", "Face", r.face);
        EXPECT_EQ(ComputeFeedOffsetY(px, py, extent), r.y);
    }
    // Halves truncate toward zero, also when the page is larger than the sheet.
    WriteProfileInt("Print", "Paper", 0);
    WriteProfileInt("Print", "Setup", 1);
    WriteProfileInt("Print", "Manual", 1);
    EXPECT_EQ(ComputeFeedOffsetY(px, 6601, CDoublePoint(0, 6600)), 0);
    EXPECT_EQ(ComputeFeedOffsetY(px, 6600, CDoublePoint(0, 6603)), -1);
}

TEST_F(PrintViewFixture, FeedOffsetXIsTheWidthLeftOverExceptForSetupsOneAndThree)
{
    struct Row {
        int setup, paper, x;
    };
    const Row rows[] = {{0, 0, 600}, {1, 0, 0}, {1, 1, 0}, {3, 1, 0}, {3, 0, 0}, {7, 0, 600}, {9, 1, 600}};
    for (const Row& r : rows) {
        WriteProfileInt("Print", "Setup", r.setup);
        WriteProfileInt("Print", "Paper", r.paper);
        EXPECT_EQ(ComputeFeedOffsetX(5100, 6600, CDoublePoint(4500, 5400)), r.x) << "setup " << r.setup;
    }
    // Setup 0 and a letter page on A4 paper (4961 x 7016 at 600 dpi): the
    // horizontal offset is the negative width difference, the vertical 0.
    WriteProfileInt("Print", "Setup", 0);
    EXPECT_EQ(ComputeFeedOffsetX(4961, 7016, CDoublePoint(5100, 6600)), -139);
    EXPECT_EQ(ComputeFeedOffsetY(4961, 7016, CDoublePoint(5100, 6600)), 0);
}

TEST_F(PrintViewFixture, AnA4PrintPageAsksForA4PaperInEitherOrientation)
{
    struct Row {
        double w, h;
        short code;
    };
    const Row rows[] = {{8.27, 11.69, 9}, {11.69, 8.27, 9}, {8.275, 11.695, 9}, {8.5, 11, 1}, {8.29, 11.69, 1}};
    for (const Row& r : rows) {
        CProject page;
        CPaperStyle1 style;
        style.m_rcPage = CDoubleRect(0, 0, r.w, r.h);
        page.SetPaperStyle(&style);
        EXPECT_EQ(PrintPaperCode(&page), r.code) << r.w << " x " << r.h;
    }
}

// --- where the printed page lands ---------------------------------------------------------------

namespace {

constexpr COLORREF kMarkRed = RGB(255, 0, 0);

class PlacementFixture : public PrintViewFixture {
protected:
    // A plain 8 x 10 inch project with a one-inch red square at (0.5, 0.5)
    // printed in one run; answers the 600 dpi picture of the sheet's corner.
    QImage PrintCorner(const std::string& name)
    {
        auto* project = new CProject;
        CPaperStyle1 style;
        style.m_rcPage = CDoubleRect(0, 0, 8, 10);
        style.m_rcMargins = CDoubleRect(0, 0, 0, 0);
        project->SetPaperStyle(&style);
        project->SetFrameRect(style.m_rcPage);
        project->SetInsets(style.m_rcMargins);
        AddMarker(project, 0.5, 0.5, 1.0, kMarkRed);
        m_view->ReplaceProject(project);
        m_view->RefreshAll();
        const std::string path = QueuePrintDialog(name);
        m_view->OnFilePrint();
        EXPECT_EQ(ReadPdfInfo(path).pages, 1);
        m_lastPdf = path;
        return RasterisePdf(path, 1, 600, 0, 0, 1500, 1500);
    }
    std::string m_lastPdf;
};

// Whether the 600 dpi strip of the last print from x - 150 to x + 150 at
// 0.5 inch from the top holds dark pixels (a line of test text).
bool HasTextAt(const std::string& path, int x)
{
    const QImage strip = RasterisePdf(path, 1, 600, x - 150, 300, 300, 45);
    for (int j = 0; j < strip.height(); ++j)
        for (int i = 0; i < strip.width(); ++i)
            if (qGray(strip.pixel(i, j)) < 100)
                return true;
    return false;
}

// The height of the inked rows of a line of text centred at x whose top is
// half an inch down the sheet (600 pixels per inch), in inches.
double TextInkHeight(const std::string& path, int x)
{
    const QImage strip = RasterisePdf(path, 1, 600, x - 600, 280, 1200, 200);
    int top = -1, bottom = -1;
    for (int j = 0; j < strip.height(); ++j)
        for (int i = 0; i < strip.width(); ++i)
            if (qGray(strip.pixel(i, j)) < 100) {
                top = top < 0 ? j : top;
                bottom = j;
            }
    return top < 0 ? 0.0 : (bottom - top + 1) / 600.0;
}

// The first red pixel along the row or column through the marker.
int FirstRed(const QImage& image, bool horizontal, int across)
{
    const int n = horizontal ? image.width() : image.height();
    for (int i = 0; i < n; ++i) {
        const QRgb p = horizontal ? image.pixel(i, across) : image.pixel(across, i);
        if (IsNear(p, kMarkRed))
            return i;
    }
    return -1;
}

} // namespace

TEST_F(PlacementFixture, ThePageLandsAtTheFeedPlusAlignmentOffsetsFromTheSheetsCorner)
{
    // A printer whose printable area starts 100 pixels in: the page still
    // lands by the sheet's corner. The 8 x 10 page on letter leaves
    // U = (300, 600).
    SetPdfStandInBorder(100);
    ResetDefaultPrinter();
    struct Row {
        const char* name;
        int setup, manual;
        const char* offsetX;
        const char* offsetY;
        int x, y; // the marker's corner in sheet pixels
    };
    const Row rows[] = {
        {"setup 1: no feed offset", 1, 1, "0.0", "0.0", 300, 300 + 300},
        {"setup 0: the width left over", 0, 0, "0.0", "0.0", 300 + 300, 300},
        {"offset x 0.5 inch", 1, 0, "0.5", "0.0", 300 + 300, 300 + 600},
        {"no number reads 0", 1, 0, "wide", "-0.25", 300, 300 + 600 - 150},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WriteProfileInt("Print", "Setup", r.setup);
        WriteProfileInt("Print", "Manual", r.manual);
        WriteProfileString("PrintAlign", "OffsetX", r.offsetX);
        WriteProfileString("PrintAlign", "OffsetY", r.offsetY);
        const QImage corner = PrintCorner(std::string("place-") + std::to_string(&r - rows) + ".pdf");
        ASSERT_FALSE(corner.isNull());
        EXPECT_NEAR(FirstRed(corner, true, r.y + 100), r.x, 2);
        EXPECT_NEAR(FirstRed(corner, false, r.x + 100), r.y, 2);
    }
}

TEST_F(PlacementFixture, TestPrintsDrawOnlyTheirPicture)
{
    struct Row {
        const char* flag;
        bool rectangle; // the 6.75 x 4.75 inch frame of test print 2
    };
    for (const Row& r : {Row{"TestPrint", true}, Row{"TestPrint1", false}}) {
        SCOPED_TRACE(r.flag);
        WriteProfileInt("PrintConfig", r.flag, 1);
        const QImage corner = PrintCorner(std::string("test-") + r.flag + ".pdf");
        WriteProfileInt("PrintConfig", r.flag, 0);
        ASSERT_FALSE(corner.isNull());
        EXPECT_EQ(FirstRed(corner, true, 600), -1) << "the page is not drawn";
        // The frame's left edge runs down the sheet's left side.
        EXPECT_EQ(IsNear(corner.pixel(0, 1000), RGB(0, 0, 0), 100), r.rectangle);
        // "Top of Card" centred at 3.375 inches on the landscape sheet, "Top
        // of Page" at the middle of the portrait one.
        EXPECT_EQ(HasTextAt(m_lastPdf, 2025), r.rectangle);
        EXPECT_EQ(HasTextAt(m_lastPdf, 2550), !r.rectangle);
        // Legible: the 40 units of a 300 dots per inch printer (0.133 inch
        // cell) at this one's 600, from the capital's top to the descender.
        const double ink = TextInkHeight(m_lastPdf, r.rectangle ? 2025 : 2550);
        EXPECT_GT(ink, 0.10);
        EXPECT_LT(ink, 0.14);
    }
}

// --- every fold on paper ------------------------------------------------------------------------

namespace {

constexpr COLORREF kFrontRed = RGB(255, 0, 0);
constexpr COLORREF kInsideGreen = RGB(0, 200, 0);
constexpr COLORREF kBackBlue = RGB(0, 0, 255);
constexpr COLORREF kEnvelopeViolet = RGB(160, 0, 160);

// Where a panel's marker (half an inch square, its corner half an inch in
// from the panel's top-left) lands: the sheet and its centre in inches.
struct MarkAt {
    int sheet;
    COLORREF colour;
    double x, y;
};

struct FoldRow {
    int fold;
    std::vector<MarkAt> marks;
};

} // namespace

TEST_F(PrintRunFixture, EveryFoldPutsEachPanelWhereItsImpositionSaysWithTheTurnsShown)
{
    // No feed offset: setup 1, paper at the front, left, face down.
    WriteProfileInt("Print", "Setup", 1);
    WriteProfileInt("Print", "Face", 1);
    // A mark turned by 180 degrees lands by the far corner of its panel.
    const FoldRow rows[] = {
        {0, {{0, kFrontRed, 5.0, 6.25}, {0, kInsideGreen, 7.75, 4.75}, {0, kBackBlue, 0.75, 6.25}}},
        {1, {{0, kFrontRed, 4.75, 3.5}, {0, kInsideGreen, 6.25, 0.75}, {0, kBackBlue, 0.75, 5.0}}},
        {2, {{0, kFrontRed, 5.5, 0.75}, {0, kBackBlue, 0.75, 0.75}, {1, kInsideGreen, 0.75, 0.75}}},
        {3, {{0, kFrontRed, 6.25, 0.75}, {0, kBackBlue, 0.75, 0.75}, {1, kInsideGreen, 0.75, 0.75}}},
        {4, {{0, kFrontRed, 0.75, 6.25}, {0, kBackBlue, 7.75, 4.75}, {1, kInsideGreen, 0.75, 0.75}}},
        {5, {{0, kFrontRed, 5.5, 0.75}, {0, kBackBlue, 0.75, 0.75}, {1, kInsideGreen, 0.75, 0.75}}},
    };
    const int dpi = 30;
    for (const FoldRow& row : rows) {
        SCOPED_TRACE("fold " + std::to_string(row.fold));
        CGreetingCardProject* card = MakeCard(row.fold);
        AddMarker(card->GetPage(kCardFront), 0.5, 0.5, 0.5, kFrontRed);
        AddMarker(card->GetPage(kCardInside), 0.5, 0.5, 0.5, kInsideGreen);
        AddMarker(card->GetPage(kCardBack), 0.5, 0.5, 0.5, kBackBlue);
        m_view->RefreshAll();
        const RunRecord got = PrintAndRecord("fold" + std::to_string(row.fold));
        ASSERT_EQ(got.files.size(), row.fold >= 2 ? 2u : 1u);
        for (const MarkAt& m : row.marks) {
            const QImage sheet = RasterisePdf(got.files[m.sheet], 1, dpi);
            ASSERT_FALSE(sheet.isNull());
            const int x = int(m.x * dpi);
            const int y = int(m.y * dpi);
            EXPECT_TRUE(IsNear(sheet.pixel(x, y), m.colour))
                << "sheet " << m.sheet << " at " << m.x << ", " << m.y << ": " << std::hex << sheet.pixel(x, y);
        }
    }

    // The envelope goes on its own sheet with its own instruction.
    CGreetingCardProject* card = MakeCard(0);
    AddMarker(card->GetPage(kCardEnvelopeFront), 0.5, 0.5, 0.5, kEnvelopeViolet);
    m_view->SwitchToPage(kCardEnvelopeFront, FALSE);
    const RunRecord envelope = PrintAndRecord("envelope");
    ASSERT_EQ(envelope.files.size(), 1u);
    EXPECT_EQ(envelope.titles, std::vector<std::string>{kEnvelope});
    const QImage sheet = RasterisePdf(envelope.files[0], 1, dpi);
    EXPECT_EQ(sheet.width(), 11 * dpi) << "a landscape sheet";
    EXPECT_TRUE(IsNear(sheet.pixel(int(0.75 * dpi), int(0.75 * dpi)), kEnvelopeViolet));
}

TEST_F(PlacementFixture, APageDrawnTwiceLandsInTheSamePlace)
{
    SetPdfStandInBorder(100);
    ResetDefaultPrinter();
    WriteProfileString("PrintAlign", "OffsetX", "0.5");
    WriteProfileInt("Print", "Setup", 1);
    CProject project;
    CPaperStyle1 style;
    style.m_rcPage = CDoubleRect(0, 0, 8, 10);
    style.m_rcMargins = CDoubleRect(0, 0, 0, 0);
    project.SetPaperStyle(&style);
    project.SetFrameRect(style.m_rcPage);
    project.SetInsets(style.m_rcMargins);
    AddMarker(&project, 0.5, 0.5, 1.0, kMarkRed);
    CPrintParams params;
    std::unique_ptr<CProject> print(project.CreatePrintProject(&params));
    ASSERT_NE(print, nullptr);
    g_pPrintProject = print.get();
    const CDoublePoint placed = print->GetCurrentPage()->GetPosition();

    const std::string path = LinuxPath(ScratchPath("twice.pdf"));
    CDC dc;
    ASSERT_TRUE(dc.CreatePrinterDC());
    DOCINFO doc;
    doc.lpszDocName = "twice";
    doc.lpszOutput = path.c_str();
    ASSERT_GT(dc.StartDoc(&doc), 0);
    ASSERT_GT(dc.StartPage(), 0);
    m_view->PrintPage(&dc);
    m_view->PrintPage(&dc);
    EXPECT_EQ(print->GetCurrentPage()->GetPosition(), placed);
    dc.EndPage();
    dc.EndDoc();
    g_pPrintProject = nullptr;

    // One square, 0.5 inch of alignment and 0.5 inch in: 600 to 1200 (and
    // the sheet's spare inch above it).
    const QImage corner = RasterisePdf(path, 1, 600, 0, 0, 2400, 1500);
    EXPECT_NEAR(FirstRed(corner, true, 1000), 600, 2);
    EXPECT_FALSE(IsNear(corner.pixel(1200 + 100, 1000), kMarkRed)) << "no second copy further on";
}

TEST_F(PlacementFixture, ARangeChosenInThePrintDialogPrintsThePagesAsked)
{
    // 8.5 x 22 inches: two letter tiles, the mark on the second.
    auto* project = new CProject;
    CPaperStyle1 style;
    style.m_rcPage = CDoubleRect(0, 0, 8.5, 22);
    style.m_rcMargins = CDoubleRect(0, 0, 0, 0);
    project->SetPaperStyle(&style);
    project->SetFrameRect(style.m_rcPage);
    project->SetInsets(style.m_rcMargins);
    AddMarker(project, 1, 12, 1, kMarkRed);
    m_view->ReplaceProject(project);
    m_view->RefreshAll();
    const CString file = ScratchPath("range.pdf");
    UINT maxPage = 0;
    CUiSeam::QueueAction(
        [&](CSeamRequest& r) {
            auto* pd = static_cast<CPrintDialog*>(r.pDialog);
            maxPage = pd->m_pd.nMaxPage;
            pd->m_pd.Flags |= PD_PAGENUMS;
            pd->m_pd.nFromPage = 2;
            pd->m_pd.nToPage = 2;
            r.answerPath = file;
            return IDOK;
        },
        SeamKind::PrintDialog);
    m_view->OnFilePrint();
    EXPECT_EQ(maxPage, 2u);
    const std::string path = LinuxPath(file);
    EXPECT_EQ(ReadPdfInfo(path).pages, 1);
    const QImage page = RasterisePdf(path, 1, 30);
    EXPECT_TRUE(IsNear(page.pixel(45, 45), kMarkRed)) << "the second tile";
}

// Graded fills of pictures whose content is an area go to the printer as
// shapes clipped to it; a square's content is only its outline (its area is
// its frame fill's), so its graded fill shows there and nowhere inside.
TEST_F(PrintRunFixture, GradedFillsGoToThePrinterAsShapesInsideTheirOutline)
{
    WriteProfileInt("Print", "Setup", 1);
    WriteProfileInt("Print", "Face", 1);
    CGreetingCardProject* card = MakeCard(3);
    CProject* inside = card->GetPage(kCardInside);
    // A picture of one filled square.
    using namespace sample::detail;
    const CString square = Write(MakeTempDir(), "square.wmf",
                                 Placeable(1000, 1000, {Brush(RGB(20, 140, 60)), Select(0), Rect(0, 0, 1000, 1000)}));
    auto graded = [](int kind) {
        CShading g;
        g.m_nKind = kind;
        g.m_clrStart = RGB(255, 0, 0);
        g.m_clrEnd = RGB(0, 0, 255);
        g.m_nBands = 20;
        return g;
    };
    struct Fill {
        int kind;
        double x, y;
    };
    for (const Fill& f : {Fill{SHADING_BANDS, 1, 1}, Fill{SHADING_RINGS, 1, 4}}) {
        auto* picture = new CClipart(square);
        Place(picture, f.x, f.y, 2, 2, 0);
        picture->SetFillShading(graded(f.kind));
        inside->AddElement(picture);
    }
    CSquare* outlined = AddMarker(inside, 3.3, 1, 1.5, RGB(255, 255, 255));
    outlined->SetBackgroundShading(CShading());
    outlined->SetFillShading(graded(SHADING_BANDS));
    m_view->RefreshAll();
    const RunRecord got = PrintAndRecord("graded");
    ASSERT_EQ(got.files.size(), 2u);
    const std::string& sheet = got.files[1];
    struct stat st {};
    ASSERT_EQ(stat(sheet.c_str(), &st), 0);
    EXPECT_LT(st.st_size, 200 * 1024) << "no page-sized picture";
    const int dpi = 30;
    const QImage image = RasterisePdf(sheet, 1, dpi);
    ASSERT_FALSE(image.isNull());
    auto at = [&](double x, double y) { return image.pixel(int(x * dpi), int(y * dpi)); };
    // Filled all over inside each picture.
    for (const Fill& f : {Fill{SHADING_BANDS, 1, 1}, Fill{SHADING_RINGS, 1, 4}})
        for (double dx = 0.1; dx < 2; dx += 0.2)
            for (double dy = 0.1; dy < 2; dy += 0.2)
                EXPECT_FALSE(IsNear(at(f.x + dx, f.y + dy), RGB(255, 255, 255), 10))
                    << "filled inside at " << f.x + dx << ", " << f.y + dy;
    // The bands run from the start colour at the top to the end colour at
    // the bottom; the rings from the start colour at the corners to the end
    // colour at the centre.
    EXPECT_TRUE(IsNear(at(2.0, 1.1), RGB(255, 0, 0), 60)) << std::hex << at(2.0, 1.1);
    EXPECT_TRUE(IsNear(at(2.0, 2.9), RGB(0, 0, 255), 60)) << std::hex << at(2.0, 2.9);
    EXPECT_TRUE(IsNear(at(2.0, 5.0), RGB(0, 0, 255), 60)) << std::hex << at(2.0, 5.0);
    EXPECT_TRUE(IsNear(at(1.05, 4.05), RGB(255, 0, 0), 60)) << std::hex << at(1.05, 4.05);
    // Outside, and inside the outlined square, the paper stays white.
    for (const CDoublePoint& p : {CDoublePoint(0.8, 2.0), CDoublePoint(3.2, 5.0), CDoublePoint(3.6, 1.3),
                                  CDoublePoint(4.05, 1.75), CDoublePoint(4.5, 2.2)})
        EXPECT_TRUE(IsNear(at(p.x, p.y), RGB(255, 255, 255), 10)) << p.x << ", " << p.y;
}

TEST_F(PrintRunFixture, ThePdfPrinterOffersTheCardsFolderAndName)
{
    // An unsaved card: the folder it would be saved in, "Untitled".
    MakeCard(1);
    QString offered;
    auto askOffered = [&offered](CSeamRequest& r) {
        offered = static_cast<CPrintDialog*>(r.pDialog)->GetQtPrintDialog()->printer()->outputFileName();
        return IDCANCEL;
    };
    CUiSeam::QueueAction(askOffered, SeamKind::PrintDialog);
    m_view->OnFilePrint();
    EXPECT_TRUE(offered.endsWith("/Untitled.pdf")) << offered.toStdString();
    EXPECT_TRUE(QFileInfo(QFileInfo(offered).path()).isDir()) << offered.toStdString();
    EXPECT_NE(QFileInfo(offered).path(), QDir::homePath());

    // A saved card: its own folder and name, in one run and sheet by sheet.
    CGreetingCardProject* card = MakeCard(1);
    ASSERT_TRUE(m_view->SaveProjectFile(CFilename(ScratchPath("Birthday.crd"))));
    CUiSeam::QueueAction(askOffered, SeamKind::PrintDialog);
    m_view->OnFilePrint();
    EXPECT_EQ(offered.toStdString(), m_dir + "/Birthday.pdf");
    card->SetFold(3);
    CString sheetName;
    CUiSeam::QueueAnswer(IDOK, SeamKind::Dialog);
    CUiSeam::QueueAction(
        [&sheetName](CSeamRequest& r) {
            sheetName = static_cast<CFileDialog*>(r.pDialog)->m_ofn.lpstrFile;
            return IDCANCEL;
        },
        SeamKind::FileDialog);
    m_view->OnFilePrint();
    EXPECT_EQ(LinuxPath(sheetName), m_dir + "/Birthday sheet 1.pdf");
}
