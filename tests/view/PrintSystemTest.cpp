// File > Print through a real print system of the test's own: the queue,
// copies and paper the user chooses reach the job, the default printer is
// read as each print starts, a refused job is said and stops the sheets that
// follow, a paused queue is said, a print to a file beside a CUPS printer
// has the file's geometry, and a print system that has stopped answering
// never holds the window.

#include "PrintTestSupport.h"
#include "PrivatePrintSystem.h"

#include "CPrintDialog.h"
#include "CPrintInsertDlg.h"
#include "PrintSystem.h"
#include "WinPath.h"

#include <QPushButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QSpinBox>
#include <QTest>

#include <functional>

namespace {

class PrintSystemFixture : public PrintViewFixture {
protected:
    void SetUp() override
    {
        PrintViewFixture::SetUp();
        std::string why;
        if (!m_cups.Prepare(&why) || !m_cups.Start(&why))
            GTEST_SKIP() << "no private print system: " << why;
        ASSERT_TRUE(m_cups.AddQueue("One") && m_cups.AddQueue("Two")) << m_cups.Log();
        ASSERT_EQ(m_cups.Run("lpadmin -d One"), 0);
    }
    void TearDown() override
    {
        m_cups.Stop();
        PrintViewFixture::TearDown();
        ResetDefaultPrinter();
    }

    // Works the Qt print dialog while it is up, then presses its OK button.
    static void QueuePrintDialog(std::function<void(QPrintDialog*)> work)
    {
        CUiSeam::QueueAction(
            [work](CSeamRequest& r) {
                QPrintDialog* dialog = static_cast<CPrintDialog*>(r.pDialog)->GetQtPrintDialog();
                EXPECT_NE(dialog, nullptr);
                if (dialog == nullptr)
                    return IDCANCEL;
                work(dialog);
                PressOk(dialog);
                return IDOK;
            },
            SeamKind::PrintDialog);
    }
    static void PressOk(QDialog* dialog)
    {
        auto* box = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        QPushButton* ok = box->button(QDialogButtonBox::Ok);
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    }
    // Moves a combo box to the entry with that text with the arrow keys.
    static void Choose(QComboBox* combo, const QString& text)
    {
        ASSERT_NE(combo, nullptr);
        const int want = combo->findText(text, Qt::MatchContains);
        ASSERT_GE(want, 0) << text.toStdString();
        combo->setFocus();
        while (combo->currentIndex() != want)
            QTest::keyClick(combo, combo->currentIndex() < want ? Qt::Key_Down : Qt::Key_Up);
    }

    // Prints the current card, answering every instruction with OK.
    void PrintSheets(int sheets)
    {
        for (int i = 0; i < sheets; ++i)
            CUiSeam::QueueAnswer(IDOK, SeamKind::Dialog);
        m_view->OnFilePrint();
    }

    PrivatePrintSystem m_cups;
};

std::string Texts()
{
    std::string all;
    for (const AfxMessageBoxCall& call : AfxGetMessageBoxLog())
        all += std::string(call.text.GetString()) + "|";
    return all;
}

} // namespace

TEST_F(PrintSystemFixture, TheQueueCopiesAndPaperChosenReachTheJobAndStayForTheNextPrint)
{
    // A card of one sheet through the print dialog: queue Two, 3 copies.
    MakeCard(1);
    QueuePrintDialog([](QPrintDialog* dialog) {
        Choose(dialog->findChild<QComboBox*>("printers"), "Two");
        auto* copies = dialog->findChild<QSpinBox*>("copies");
        ASSERT_NE(copies, nullptr);
        copies->setFocus();
        QTest::keyClick(copies, Qt::Key_Up);
        QTest::keyClick(copies, Qt::Key_Up);
    });
    m_view->OnFilePrint();
    // Print Setup: A4 paper.
    CUiSeam::QueueAction(
        [](CSeamRequest& r) {
            QPageSetupDialog* dialog = static_cast<CPrintDialog*>(r.pDialog)->GetQtPageSetupDialog();
            EXPECT_NE(dialog, nullptr);
            if (dialog != nullptr) {
                Choose(dialog->findChild<QComboBox*>("pageSizeCombo"), "A4");
                PressOk(dialog);
            }
            return IDOK;
        },
        SeamKind::PrintDialog);
    CPrintDialog setup(TRUE);
    ASSERT_EQ(setup.DoModal(), IDOK);
    DEVMODE mode;
    ASSERT_TRUE(GetDefaultPrinterDevMode(&mode));
    EXPECT_EQ(mode.dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(GetDefaultPrinterInfo().name, "Two");
    // A card of two sheets, without a dialog, takes what was chosen.
    MakeCard(3);
    PrintSheets(2);

    const auto jobs = m_cups.Jobs();
    ASSERT_EQ(jobs.size(), 3u) << Texts() << m_cups.Log();
    const char* names[] = {"Untitled", "Untitled - sheet 1 of 2", "Untitled - sheet 2 of 2"};
    for (size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(jobs[i].name, names[i]);
        EXPECT_EQ(jobs[i].printer, "Two");
        EXPECT_EQ(jobs[i].copies, 3);
        EXPECT_EQ(jobs[i].media, i == 0 ? "na_letter_8.5x11in" : "iso_a4_210x297mm");
    }
    EXPECT_TRUE(AfxGetMessageBoxLog().empty()) << Texts();
}

TEST_F(PrintSystemFixture, TheDefaultPrinterIsReadAsEachPrintStarts)
{
    // The view opened while no print system ran: the stand-in was the
    // printer. The print system's default is what prints now, and a new
    // default the next time.
    MakeCard(3);
    PrintSheets(2);
    ASSERT_EQ(m_cups.Run("lpadmin -d Two"), 0);
    // The system's notice of a printer change reads it at once.
    m_view->SendMessage(WM_DEVMODECHANGE);
    EXPECT_EQ(GetDefaultPrinterInfo().name, "Two");
    PrintSheets(2);
    const auto jobs = m_cups.Jobs();
    ASSERT_EQ(jobs.size(), 4u) << Texts() << m_cups.Log();
    EXPECT_EQ(jobs[0].printer, "One");
    EXPECT_EQ(jobs[1].printer, "One");
    EXPECT_EQ(jobs[2].printer, "Two");
    EXPECT_EQ(jobs[3].printer, "Two");
    EXPECT_EQ(jobs[0].media, "na_letter_8.5x11in");
}

TEST_F(PrintSystemFixture, ARefusedSheetIsSaidAndNoFurtherSheetIsAsked)
{
    ASSERT_EQ(m_cups.Run("cupsreject One"), 0);
    MakeCard(3);
    PrintSheets(2);
    int instructions = 0;
    for (const CSeamRequest& r : CUiSeam::Requests())
        instructions += r.kind == SeamKind::Dialog ? 1 : 0;
    EXPECT_EQ(instructions, 1) << "no second sheet asked for";
    ASSERT_EQ(AfxGetMessageBoxLog().size(), 1u) << Texts();
    EXPECT_NE(Texts().find("The printer could not print this sheet."), std::string::npos) << Texts();
    EXPECT_TRUE(m_cups.Jobs().empty());
    EXPECT_EQ(g_pPrintProject, nullptr);
}

TEST_F(PrintSystemFixture, APausedQueueIsSaidAndHoldsTheSheet)
{
    ASSERT_EQ(m_cups.Run("cupsdisable One"), 0);
    MakeCard(1);
    QueuePrintDialog([](QPrintDialog*) {});
    m_view->OnFilePrint();
    ASSERT_EQ(AfxGetMessageBoxLog().size(), 1u) << Texts();
    EXPECT_NE(Texts().find("The printer One is paused"), std::string::npos) << Texts();
    const auto jobs = m_cups.Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].state, IPP_JSTATE_PENDING);
}

TEST_F(PrintSystemFixture, PrintToFileBesideACupsPrinterGivesTheSamePageAsWithoutOne)
{
    MakeCard(1);
    AddMarker(m_view->GetProject()->GetCurrentPage(), 0.5, 0.5, 1, RGB(255, 0, 0));
    auto printToFile = [this](const std::string& path) {
        QueuePrintDialog([path](QPrintDialog* dialog) {
            Choose(dialog->findChild<QComboBox*>("printers"), "Print to File");
            auto* name = dialog->findChild<QLineEdit*>("filename");
            ASSERT_NE(name, nullptr);
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, QString::fromStdString(path));
        });
        m_view->OnFilePrint();
    };
    // Without queues the "PDF file" printer prints: the reference.
    ASSERT_EQ(m_cups.Run("lpadmin -x One") + m_cups.Run("lpadmin -x Two"), 0);
    printToFile(m_dir + "/without.pdf");
    ASSERT_TRUE(m_cups.AddQueue("One") && m_cups.Run("lpadmin -d One") == 0);
    printToFile(m_dir + "/beside.pdf");
    EXPECT_TRUE(AfxGetMessageBoxLog().empty()) << Texts();
    EXPECT_TRUE(m_cups.Jobs().empty());
    const PdfInfo without = ReadPdfInfo(m_dir + "/without.pdf");
    const PdfInfo beside = ReadPdfInfo(m_dir + "/beside.pdf");
    ASSERT_EQ(beside.pages, 1);
    EXPECT_NEAR(beside.width, without.width, 1);
    EXPECT_NEAR(beside.height, without.height, 1);
    const QImage a = RasterisePdf(m_dir + "/without.pdf", 1, 20);
    const QImage b = RasterisePdf(m_dir + "/beside.pdf", 1, 20);
    ASSERT_EQ(a.size(), b.size());
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += IsNear(a.pixel(x, y), COLORREF(RGB(qRed(b.pixel(x, y)), qGreen(b.pixel(x, y)), qBlue(b.pixel(x, y)))), 40) ? 0 : 1;
    EXPECT_LT(differing, a.width() * a.height() / 200) << "the same page in the same place";
}

TEST_F(PrintSystemFixture, APrintSystemThatStopsAnsweringNeverHoldsTheWindow)
{
    MakeCard(1);
    m_cups.Pause();
    for (bool setup : {false, true}) {
        SCOPED_TRACE(setup ? "Print Setup" : "File > Print");
        AfxResetMessageBoxLog();
        CUiSeam::Reset();
        QElapsedTimer clock;
        clock.start();
        if (setup) {
            CPrintDialog dialog(TRUE);
            EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        } else {
            m_view->OnFilePrint();
        }
        EXPECT_LT(clock.elapsed(), 2000);
        EXPECT_EQ(Texts(), std::string(kPrintSystemSilentText) + "|");
        EXPECT_EQ(CUiSeam::LastRequest(SeamKind::PrintDialog), nullptr) << "no dialog waits for the print system";
    }
    m_cups.Resume();
    // Answering again, it prints.
    AfxResetMessageBoxLog();
    MakeCard(3);
    PrintSheets(2);
    EXPECT_EQ(m_cups.Jobs().size(), 2u) << Texts();
}
