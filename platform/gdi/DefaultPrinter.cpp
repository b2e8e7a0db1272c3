#include "DefaultPrinter.h"
#include "PrinterDevice.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

namespace {

struct PaperEntry {
    short code;
    QPageSize::PageSizeId id;
};

constexpr PaperEntry kPapers[] = {
    {DMPAPER_LETTER, QPageSize::Letter},   {3, QPageSize::Tabloid},
    {4, QPageSize::Ledger},                {DMPAPER_LEGAL, QPageSize::Legal},
    {7, QPageSize::Executive},             {8, QPageSize::A3},
    {DMPAPER_A4, QPageSize::A4},           {11, QPageSize::A5},
    {13, QPageSize::B5},                   {DMPAPER_ENV_10, QPageSize::Comm10E},
    {27, QPageSize::DLE},                  {28, QPageSize::C5E},
};

struct State {
    bool standIn = true;
    std::optional<DEVMODE> devMode; // the process-wide copy, read on first use
    QString printerName;
    bool isStandIn = false;
    bool exists = false;
};

State& TheState()
{
    static State state;
    return state;
}

void CopyName(DEVMODE& dm, const QString& name)
{
    std::memset(dm.dmDeviceName, 0, sizeof(dm.dmDeviceName));
    std::strncpy(dm.dmDeviceName, name.toLatin1().constData(), sizeof(dm.dmDeviceName) - 1);
}

// Reads the system's default printer (or the stand-in) into the state.
void Load(State& s)
{
    if (s.devMode)
        return;
    s.exists = false;
    s.isStandIn = false;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    DEVMODE dm;
    if (!info.isNull()) {
        s.exists = true;
        s.printerName = info.printerName();
        const QPageSize page = info.defaultPageSize();
        dm.dmPaperSize = gdi::PaperCodeFor(page.id());
        QPrinter printer(info, QPrinter::HighResolution);
        dm.dmPrintQuality = short(printer.resolution());
        dm.dmYResolution = dm.dmPrintQuality;
    } else if (s.standIn) {
        s.exists = true;
        s.isStandIn = true;
        s.printerName = QStringLiteral("PDF file");
    }
    if (!s.exists)
        return;
    CopyName(dm, s.printerName);
    s.devMode = dm;
}

} // namespace

namespace gdi {

short PaperCodeFor(QPageSize::PageSizeId id)
{
    for (const PaperEntry& e : kPapers)
        if (e.id == id)
            return e.code;
    return 256; // the platform's first user-defined paper code
}

QPageSize PageSizeFor(short code)
{
    for (const PaperEntry& e : kPapers)
        if (e.code == code)
            return QPageSize(e.id);
    return QPageSize(QPageSize::Letter);
}

QString DefaultPrinterName()
{
    State& s = TheState();
    Load(s);
    return s.isStandIn ? QString() : s.printerName;
}

} // namespace gdi

bool PaperSizeInches(short paperCode, double* width, double* height)
{
    if (paperCode == DMPAPER_ENV_10) {
        // 4 1/8 by 9 1/2 inches; Qt's table holds it rounded to 4.12.
        if (width)
            *width = 4.125;
        if (height)
            *height = 9.5;
        return true;
    }
    for (const PaperEntry& e : kPapers) {
        if (e.code != paperCode)
            continue;
        // The size as the paper is defined (A4 in millimetres, Letter in
        // inches) converted exactly; Qt's own inch sizes are rounded.
        const QPageSize page(e.id);
        QSizeF size = page.definitionSize();
        if (page.definitionUnits() == QPageSize::Millimeter)
            size /= 25.4;
        else if (page.definitionUnits() == QPageSize::Point)
            size /= 72.0;
        else if (page.definitionUnits() != QPageSize::Inch)
            size = page.size(QPageSize::Inch);
        if (width)
            *width = size.width();
        if (height)
            *height = size.height();
        return true;
    }
    return false;
}

bool HasDefaultPrinter()
{
    State& s = TheState();
    Load(s);
    return s.exists;
}

bool GetDefaultPrinterDevMode(DEVMODE* devMode)
{
    State& s = TheState();
    Load(s);
    if (!s.exists || !devMode)
        return false;
    *devMode = *s.devMode;
    return true;
}

bool SetDefaultPrinterDevMode(const DEVMODE& devMode)
{
    State& s = TheState();
    Load(s);
    if (!s.exists)
        return false;
    DEVMODE dm = devMode;
    CopyName(dm, s.printerName);
    s.devMode = dm;
    return true;
}

PrinterInfo GetDefaultPrinterInfo()
{
    State& s = TheState();
    Load(s);
    PrinterInfo info;
    if (!s.exists)
        return info;
    info.exists = true;
    info.isPdfStandIn = s.isStandIn;
    info.name = s.printerName;
    info.devMode = *s.devMode;
    gdi::ApplyGeometry(info, gdi::ComputePrinterGeometry(info.devMode, s.isStandIn, s.printerName));
    return info;
}

void SetPdfPrinterStandIn(bool enabled)
{
    State& s = TheState();
    s.standIn = enabled;
    s.devMode.reset();
}

bool IsPdfPrinterStandInEnabled()
{
    return TheState().standIn;
}

void ResetDefaultPrinter()
{
    TheState().devMode.reset();
}
