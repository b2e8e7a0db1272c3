#include "PrinterDevice.h"
#include "CDC.h"
#include "DcState.h"
#include "PrintSystem.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace {
int g_nStandInBorder = 0;
} // namespace

void SetPdfStandInBorder(int nPixels) { g_nStandInBorder = nPixels > 0 ? nPixels : 0; }
int GetPdfStandInBorder() { return g_nStandInBorder; }

namespace gdi {

namespace {

void ConfigurePrinter(QPrinter& printer, const DEVMODE& dm)
{
    // The page size is the upright one; the orientation turns it.
    printer.setPageSize(PageSizeFor(dm.dmPaperSize));
    printer.setPageOrientation(dm.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);
}

} // namespace

PrinterGeometry ComputePrinterGeometry(const DEVMODE& dm, bool pdfStandIn, const QString& printerName)
{
    PrinterGeometry g;
    double w = 8.5, h = 11.0;
    if (!PaperSizeInches(dm.dmPaperSize, &w, &h)) {
        // Set again so that an unknown paper gives Letter, whatever the failed call left in w and
        // h.
        w = 8.5;
        h = 11.0;
    }
    if (dm.dmOrientation == DMORIENT_LANDSCAPE)
        std::swap(w, h);
    g.paperWidthInches = w;
    g.paperHeightInches = h;
    if (pdfStandIn) {
        // A PDF page has no unprintable border unless a test gives it one.
        const int border = GetPdfStandInBorder();
        g.dpiX = g.dpiY = 600;
        g.physicalWidth = int(std::lround(w * 600));
        g.physicalHeight = int(std::lround(h * 600));
        // At least one pixel stays printable even when the border is wider than the page.
        g.horzRes = std::max(1, g.physicalWidth - 2 * border);
        g.vertRes = std::max(1, g.physicalHeight - 2 * border);
        g.offsetX = g.offsetY = border;
        return g;
    }
    QPrinter printer(QPrinterInfo::printerInfo(printerName), QPrinter::HighResolution);
    ConfigurePrinter(printer, dm);
    g.dpiX = g.dpiY = printer.resolution();
    // paperRect is the whole sheet and pageRect the printable part; the corner of the latter gives
    // the offsets.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    g.physicalWidth = int(std::lround(paper.width()));
    g.physicalHeight = int(std::lround(paper.height()));
    g.offsetX = int(std::lround(page.left()));
    g.offsetY = int(std::lround(page.top()));
    g.horzRes = int(std::lround(page.width()));
    g.vertRes = int(std::lround(page.height()));
    return g;
}

void ApplyGeometry(PrinterInfo& info, const PrinterGeometry& g)
{
    info.dpiX = g.dpiX;
    info.dpiY = g.dpiY;
    info.paperWidthInches = g.paperWidthInches;
    info.paperHeightInches = g.paperHeightInches;
    info.physicalWidth = g.physicalWidth;
    info.physicalHeight = g.physicalHeight;
    info.offsetX = g.offsetX;
    info.offsetY = g.offsetY;
    info.horzRes = g.horzRes;
    info.vertRes = g.vertRes;
}

PrintJob::PrintJob(const PrinterInfo& device, const QString& outputFile, const QString& documentName)
    : m_device(device), m_documentName(documentName)
{
    m_outcome.toFile = !outputFile.isEmpty();
    m_outcome.printer = m_outcome.toFile ? QString() : device.name;
    if (m_outcome.toFile) {
        m_file = outputFile;
    } else {
        // The print system copies the document into its queue: a scratch
        // file of our own is enough.
        QTemporaryFile scratch(QDir::tempPath() + QStringLiteral("/vellumore-print-XXXXXX.pdf"));
        // The QTemporaryFile object ends with this block but its path is needed until the job is
        // over. The destructor removes the file instead. If none can be made, m_file stays empty
        // and Begin fails.
        scratch.setAutoRemove(false);
        if (scratch.open())
            m_file = scratch.fileName();
    }
    m_outcome.outputFile = m_outcome.toFile ? m_file : QString();
}

// Ends a painter left active, then removes the scratch file; a file the user chose is kept.
PrintJob::~PrintJob()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
    if (!m_outcome.toFile && !m_file.isEmpty())
        QFile::remove(m_file);
}

// Opens the document once; later calls just return true. StartPage calls it for the first page,
// and Finish for a document without pages.
bool PrintJob::Begin()
{
    if (m_begun)
        return true;
    if (m_file.isEmpty())
        return false;
    m_writer = std::make_unique<QPdfWriter>(m_file);
    // Makes one painter unit one device pixel, so coordinates computed from the printer's geometry
    // fit the page. It has to be set before painting begins.
    m_writer->setResolution(std::max(1, m_device.dpiX));
    const DEVMODE& dm = m_device.devMode;
    double w = 8.5, h = 11.0;
    if (!PaperSizeInches(dm.dmPaperSize, &w, &h)) {
        w = 8.5;
        h = 11.0;
    }
    // ExactMatch keeps the given measures instead of moving to a near standard size. The margins
    // are zero because StartPage shifts by the printer's offset itself.
    const QPageLayout layout(QPageSize(QSizeF(w, h), QPageSize::Inch, QString(), QPageSize::ExactMatch),
                             dm.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(0, 0, 0, 0));
    m_writer->setPageLayout(layout);
    m_writer->setTitle(m_documentName);
    m_writer->setCreator(QStringLiteral("Vellumore"));
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_writer.get()))
        return false;
    m_begun = true;
    m_outcome.begun = true;
    return true;
}

// Gives equal pictures one common QImage. Qt's PDF engine knows a repeated picture by its
// cacheKey, so it is then written to the file once. The hash only narrows the search; the full
// comparison decides.
QImage PrintJob::Shared(const QImage& image)
{
    // The pictures kept for a document: at most this many bytes of them.
    constexpr size_t kMostPictureBytes = size_t(128) << 20;
    const size_t bytes = size_t(image.sizeInBytes());
    size_t key = qHashBits(image.constBits(), bytes);
    key ^= qHash(image.width()) * 31 + qHash(image.height()) * 17 + qHash(int(image.format()));
    const auto found = m_pictures.equal_range(key);
    for (auto it = found.first; it != found.second; ++it)
        if (it->second == image)
            return it->second;
    // Nothing is evicted: once the bound is reached, new pictures are returned without being kept.
    // At 1000 x 1000 pixels of 32 bits, 33 pictures fit.
    if (m_pictureBytes + bytes <= kMostPictureBytes) {
        m_pictures.emplace(key, image);
        m_pictureBytes += bytes;
    }
    return image;
}

bool PrintJob::StartPage(int offsetX, int offsetY)
{
    if (m_inPage)
        return false;
    // A new document already has its first page, so newPage is called only from the second on.
    if (!m_begun) {
        if (!Begin())
            return false;
    } else if (!m_writer->newPage()) {
        return false;
    }
    // One painter serves all pages, so the clip and transform of the page before must be cleared.
    // The shift puts the origin at the corner of the printable area.
    m_painter->setClipping(false);
    m_painter->resetTransform();
    m_painter->translate(offsetX, offsetY);
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, false);
    m_inPage = true;
    return true;
}

bool PrintJob::EndPage()
{
    if (!m_inPage)
        return false;
    // Only marks the page closed. The break itself is made by the next StartPage, so no blank page
    // trails the document.
    m_inPage = false;
    return true;
}

// The order matters: ending the painter and destroying the writer completes the PDF, and only then
// can it be submitted.
bool PrintJob::Finish()
{
    if (m_inPage)
        EndPage();
    // A document without pages still makes its (empty) file, as a printer
    // would take an empty job.
    if (!Begin() || !m_painter->end())
        return false;
    m_writer.reset();
    if (m_outcome.toFile) {
        m_outcome.done = true;
        return true;
    }
    // Not swapped for landscape, since SubmitPrintFile takes the paper upright.
    double w = 8.5, h = 11.0;
    if (!PaperSizeInches(m_device.devMode.dmPaperSize, &w, &h)) {
        w = 8.5;
        h = 11.0;
    }
    const JobAnswer answer =
        SubmitPrintFile(m_device.name, m_file, m_documentName, m_device.devMode.dmCopies, QSizeF(w, h));
    m_outcome.jobId = answer.jobId;
    m_outcome.error = answer.error;
    m_outcome.silent = answer.silent;
    m_outcome.printerPaused = answer.printerPaused;
    m_outcome.done = answer.jobId > 0;
    return m_outcome.done;
}

void PrintJob::Abort()
{
    m_inPage = false;
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_writer.reset();
    // Removes the file even when the user chose it, as it holds an incomplete document. Clearing
    // the name keeps the destructor from removing it again.
    if (!m_file.isEmpty())
        QFile::remove(m_file);
    m_file.clear();
}

} // namespace gdi

// --- The print-job members of the device context ---------------------------

int CDC::StartDoc(const DOCINFO* info)
{
    // Fails without a printer or while another document is open.
    if (!m_printer || m_printJob)
        return -1;
    const QString output = info && info->lpszOutput ? QString::fromLocal8Bit(info->lpszOutput) : QString();
    const QString name = info && info->lpszDocName ? TextFromCp1252(info->lpszDocName, -1) : QString();
    m_lastJob = PrintJobOutcome();
    if (m_printerInfo.isPdfStandIn && output.isEmpty())
        return -1; // the PDF printer needs the file the print dialog chose
    m_printJob = std::make_unique<gdi::PrintJob>(m_printerInfo, output, name);
    m_bPrinting = TRUE;
    // Counts documents within this process; the print system's own job number comes later, in
    // m_lastJob.
    static int jobId = 0;
    return ++jobId;
}

int CDC::StartDoc(LPCSTR documentName)
{
    DOCINFO info;
    info.lpszDocName = documentName;
    return StartDoc(&info);
}

int CDC::StartPage()
{
    if (!m_printJob)
        return -1;
    if (!m_printJob->StartPage(m_printerInfo.offsetX, m_printerInfo.offsetY))
        return -1;
    m_painter = m_printJob->Painter();
    // The job has just turned the painter's clipping off, so the clip remembered for it starts
    // afresh too.
    m_painterClip = PainterClip();
    // Every page begins with the context's default state, as a printer's does.
    return 1;
}

int CDC::EndPage()
{
    if (!m_printJob || !m_printJob->EndPage())
        return -1;
    return 1;
}

// The job is destroyed and the context freed for a new document even when Finish fails; m_lastJob
// then tells why.
int CDC::EndDoc()
{
    if (!m_printJob)
        return -1;
    const bool ok = m_printJob->Finish();
    m_lastJob = m_printJob->Outcome();
    m_painter = nullptr;
    m_printJob.reset();
    m_bPrinting = FALSE;
    return ok ? 1 : -1;
}

int CDC::AbortDoc()
{
    if (!m_printJob)
        return -1;
    m_printJob->Abort();
    m_lastJob = m_printJob->Outcome();
    // An aborted job never counts as done, whatever its outcome held.
    m_lastJob.done = false;
    m_painter = nullptr;
    m_printJob.reset();
    m_bPrinting = FALSE;
    return 1;
}
