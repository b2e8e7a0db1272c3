#pragma once
// The printer behind a printer device context: its page geometry from a
// device mode, and the print job that writes pages through Qt PrintSupport
// (a PDF file for the layer's own "PDF file" printer or when the document
// names an output file).

#include "DefaultPrinter.h"

#include <QPageSize>
#include <QString>

#include <memory>

class QPainter;
class QPrinter;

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
[[nodiscard]] QPageSize PageSizeFor(short code);
// The system printer's name, empty for the stand-in.
[[nodiscard]] QString DefaultPrinterName();

[[nodiscard]] PrinterGeometry ComputePrinterGeometry(const DEVMODE& devMode, bool pdfStandIn,
                                                     const QString& printerName);
void ApplyGeometry(PrinterInfo& info, const PrinterGeometry& g);

// One document being printed: the printer and the painter on its pages.
class PrintJob {
public:
    PrintJob(const DEVMODE& devMode, bool pdfStandIn, const QString& printerName,
             const QString& outputFile, const QString& documentName);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Begins a page; the painter draws in device pixels of the whole sheet
    // shifted so that (0, 0) is the printable area's corner.
    bool StartPage(int offsetX, int offsetY);
    bool EndPage();
    bool Finish();
    void Abort();
    [[nodiscard]] QPainter* Painter() const { return m_painter.get(); }
    [[nodiscard]] bool InPage() const { return m_inPage; }

private:
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QString m_outputFile;
    bool m_begun = false;
    bool m_inPage = false;
    int m_pages = 0;
};

} // namespace gdi
