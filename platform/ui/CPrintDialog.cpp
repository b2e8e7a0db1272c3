#include "CPrintDialog.h"
#include "CUiSeam.h"
#include "CWinApp.h"
#include "DefaultPrinter.h"
#include "MessageBox.h"
#include "ModalOwner.h"
#include "PrinterDevice.h"
#include "WinPath.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>

#include <algorithm>
#include <memory>

IMPLEMENT_DYNAMIC(CPrintDialog, CWnd)

const char* const kPrintSystemSilentText =
    "The print system does not answer, so nothing can be printed now. Try again in a moment.";

namespace {

QWidget* OwnerWidget(CWnd* pParent) { return AfxSafeOwnerWidget(pParent); }

// A printer for the Qt dialogs: the program's printer, or PDF output for the
// "PDF file" printer.
std::unique_ptr<QPrinter> MakePrinter(const PrinterInfo& info)
{
    if (!info.exists || info.isPdfStandIn) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        return printer;
    }
    return std::make_unique<QPrinter>(QPrinterInfo::printerInfo(info.name), QPrinter::HighResolution);
}

// The printer's own page size for the paper code, found by its size: a
// print system may call Letter "ANSI A", or list a size under a name of its
// own.
QPageSize PageSizeOn(const QPrinter& printer, short code)
{
    const QPrinterInfo info(printer);
    if (!info.isNull())
        for (const QPageSize& size : info.supportedPageSizes())
            if (gdi::PaperCodeFor(size) == code)
                return size;
    return gdi::PageSizeFor(code);
}

void Propose(QPrinter& printer, const DEVMODE& mode)
{
    printer.setPageSize(PageSizeOn(printer, mode.dmPaperSize));
    printer.setPageOrientation(mode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    printer.setCopyCount(std::max<int>(1, mode.dmCopies));
}

// The paper and orientation the dialog left on the printer, over the mode.
DEVMODE Chosen(const QPrinter& printer, DEVMODE mode)
{
    const QPageLayout layout = printer.pageLayout();
    const short code = gdi::PaperCodeFor(layout.pageSize());
    if (code < 256)
        mode.dmPaperSize = code;
    mode.dmOrientation = layout.orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    return mode;
}

// Runs a Qt dialog modally. Once it is up, a test's seam entry answers (its
// action may work the dialog's controls first); without one the user does.
// Answers whether it was accepted; a path the seam answered with comes back
// in answerPath (the dialog is then left unread).
bool RunQtDialog(QDialog& dialog, CPrintDialog* owner, CString& answerPath)
{
    CSeamRequest request;
    request.kind = SeamKind::PrintDialog;
    request.pDialog = owner;
    bool answeredWithPath = false;
    // Marks the dialog as one the seam is being asked about.
    dialog.setProperty("vmSeamAsking", true);
    QTimer::singleShot(0, &dialog, [&]() {
        int answer = IDCANCEL;
        if (!CUiSeam::Answer(request, answer)) {
            dialog.setProperty("vmSeamAsking", false); // the user answers
            return;
        }
        if (answer == IDOK && !request.answerPath.IsEmpty()) {
            answerPath = request.answerPath;
            answeredWithPath = true;
            dialog.reject();
        } else if (dialog.isVisible()) {
            if (answer == IDOK)
                dialog.accept();
            else
                dialog.reject();
        }
    });
    int result = QDialog::Rejected;
    {
        const CModalScope modal(&dialog, dialog.parentWidget());
        result = dialog.exec();
    }
    dialog.setProperty("vmSeamAsking", false);
    return answeredWithPath || result == QDialog::Accepted;
}

} // namespace

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : m_bPrintSetupOnly(bPrintSetupOnly), m_pParentWnd(pParentWnd)
{
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
}

int CPrintDialog::DoModal()
{
    // The printer is read again now: the system's default may have changed,
    // or the print system started, since the program last asked.
    if (!RefreshDefaultPrinter()) {
        AfxMessageBox(kPrintSystemSilentText, MB_OK | MB_ICONEXCLAMATION);
        return IDCANCEL;
    }
    return m_bPrintSetupOnly ? RunPageSetup() : RunPrint();
}

int CPrintDialog::RunPrint()
{
    const PrinterInfo info = GetDefaultPrinterInfo();
    std::unique_ptr<QPrinter> printer = MakePrinter(info);
    printer->setDocName(QString::fromLocal8Bit(m_strDocName.GetString()));
    if (printer->outputFormat() == QPrinter::PdfFormat && !m_strDefaultFile.IsEmpty())
        printer->setOutputFileName(AfxResolveWinPath(m_strDefaultFile));
    Propose(*printer, info.devMode);
    if (m_pd.Flags & PD_PAGENUMS) {
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(m_pd.nFromPage, m_pd.nToPage);
    }
    QPrintDialog dialog(printer.get(), OwnerWidget(m_pParentWnd));
    dialog.setMinMax(m_pd.nMinPage, m_pd.nMaxPage);
    if (m_pd.Flags & PD_NOPAGENUMS)
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    m_pQtPrint = &dialog;
    CString answerPath;
    const bool accepted = RunQtDialog(dialog, this, answerPath);
    m_pQtPrint = nullptr;
    if (!accepted)
        return IDCANCEL;
    if (!answerPath.IsEmpty()) {
        m_strPrintToFile = answerPath;
        return IDOK;
    }
    m_pd.nCopies = WORD(std::max(1, printer->copyCount()));
    m_pd.Flags &= ~PD_PAGENUMS;
    if (printer->printRange() == QPrinter::PageRange) {
        m_pd.Flags |= PD_PAGENUMS;
        m_pd.nFromPage = WORD(printer->fromPage());
        m_pd.nToPage = WORD(printer->toPage());
    }
    DEVMODE mode = Chosen(*printer, info.devMode);
    mode.dmCopies = short(m_pd.nCopies);
    const bool paperChanged = mode.dmPaperSize != info.devMode.dmPaperSize;
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        m_strPrintToFile = AfxLinuxPathToWin(printer->outputFileName());
        ChooseDefaultPrinter(QString(), mode, paperChanged);
    } else {
        m_strPrintToFile.Empty();
        ChooseDefaultPrinter(printer->printerName(), mode, paperChanged);
    }
    return IDOK;
}

// Print Setup: what it chooses becomes the printer's paper and orientation.
int CPrintDialog::RunPageSetup()
{
    const PrinterInfo info = GetDefaultPrinterInfo();
    std::unique_ptr<QPrinter> printer = MakePrinter(info);
    Propose(*printer, info.devMode);
    QPageSetupDialog dialog(printer.get(), OwnerWidget(m_pParentWnd));
    m_pQtSetup = &dialog;
    CString answerPath;
    const bool accepted = RunQtDialog(dialog, this, answerPath);
    m_pQtSetup = nullptr;
    if (!accepted)
        return IDCANCEL;
    if (!answerPath.IsEmpty())
        return IDOK;
    const DEVMODE mode = Chosen(*printer, info.devMode);
    ChooseDefaultPrinter(QString(), mode, mode.dmPaperSize != info.devMode.dmPaperSize);
    return IDOK;
}
