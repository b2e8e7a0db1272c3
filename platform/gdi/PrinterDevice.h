#pragma once
// The printer behind a printer device context: its page geometry from a
// device mode, and the print job that writes pages through Qt PrintSupport
// (a PDF file for the layer's own "PDF file" printer or when the document
// names an output file).

#include "DefaultPrinter.h"

#include <QImage>
#include <QPageSize>
#include <QString>

#include <memory>
#include <unordered_map>

class QPainter;
class QPdfWriter;

namespace gdi {

struct PrinterGeometry {
    int dpiX = 600;
    int dpiY = 600;
    double paperWidthInches = 8.5;
    double paperHeightInches = 11.0;
    int physicalWidth = 5100;
    int physicalHeight = 6600;
    int offsetX = 0;
    int offsetY = 0;
    int horzRes = 5100;
    int vertRes = 6600;
};

[[nodiscard]] short PaperCodeFor(QPageSize::PageSizeId id);
// The code of a page size by its size (the print system may name Letter
// "ANSI A" or a size of its own), else by its id.
[[nodiscard]] short PaperCodeFor(const QPageSize& page);
[[nodiscard]] QPageSize PageSizeFor(short code);
// The system printer's name, empty for the stand-in.
[[nodiscard]] QString DefaultPrinterName();

[[nodiscard]] PrinterGeometry ComputePrinterGeometry(const DEVMODE& devMode, bool pdfStandIn,
                                                     const QString& printerName);
void ApplyGeometry(PrinterInfo& info, const PrinterGeometry& g);

// One document being printed: a PDF at the device's own geometry, written to
// the output file, or for a queue to a scratch file that goes to the print
// system when the document is finished.
class PrintJob {
public:
    PrintJob(const PrinterInfo& device, const QString& outputFile, const QString& documentName);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Begins a page; the painter draws in device pixels of the whole sheet
    // shifted so that (0, 0) is the printable area's corner.
    bool StartPage(int offsetX, int offsetY);
    bool EndPage();
    // Ends the document and, for a queue, submits it; the outcome says what
    // the print system answered.
    bool Finish();
    void Abort();
    [[nodiscard]] QPainter* Painter() const { return m_painter.get(); }
    [[nodiscard]] bool InPage() const { return m_inPage; }
    [[nodiscard]] const PrintJobOutcome& Outcome() const { return m_outcome; }
    // The picture to draw for this one: a picture drawn before in the
    // document with the same pixels (a card's panels repeat theirs), which
    // the PDF writer has written once already, else this one, kept for the
    // next.
    [[nodiscard]] QImage Shared(const QImage& image);

private:
    bool Begin();

    PrinterInfo m_device;
    QString m_documentName;
    QString m_file; // the PDF being written
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    PrintJobOutcome m_outcome;
    // The pictures drawn so far, by a hash of their pixels, up to a bound.
    std::unordered_multimap<size_t, QImage> m_pictures;
    size_t m_pictureBytes = 0;
    bool m_begun = false;
    bool m_inPage = false;
};

} // namespace gdi
