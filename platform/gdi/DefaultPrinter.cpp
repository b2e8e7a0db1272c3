#include "DefaultPrinter.h"
#include "PrinterDevice.h"
#include "PrintSystem.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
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
    QString chosenPrinter;   // chosen in a print dialog; empty: the system's default
    bool modeChosen = false; // the device mode was chosen in a dialog
    bool paperChosen = false; // and the user changed the paper there
    bool silent = false;     // the print system did not answer when last asked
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

// The printer the program prints to, as the print system now answers: the
// one chosen in a dialog while it exists, else the default. Empty without
// printers (and when the print system does not answer).
QString PrinterToUse(const State& s, const gdi::PrintSystemView& view)
{
    if (view.state != gdi::PrintSystemState::Answers)
        return {};
    if (!s.chosenPrinter.isEmpty() && view.printers.contains(s.chosenPrinter))
        return s.chosenPrinter;
    return view.defaultPrinter;
}

// Makes the printer (or the stand-in, for an empty name) the program's. The
// device mode stays when asked to; otherwise the printer's own paper is
// taken.
void Take(State& s, const QString& name, bool keepMode)
{
    DEVMODE dm = keepMode && s.devMode ? *s.devMode : DEVMODE();
    s.exists = false;
    s.isStandIn = false;
    if (!name.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (!info.isNull()) {
            s.exists = true;
            s.printerName = info.printerName();
            if (!keepMode) {
                const QSizeF size = info.defaultPageSize().size(QPageSize::Inch);
                const short code = PaperCodeForSize(size.width(), size.height());
                if (code != 0)
                    dm.dmPaperSize = code;
            }
            QPrinter printer(info, QPrinter::HighResolution);
            dm.dmPrintQuality = short(printer.resolution());
            dm.dmYResolution = dm.dmPrintQuality;
        }
    }
    if (!s.exists && s.standIn) {
        s.exists = true;
        s.isStandIn = true;
        s.printerName = QStringLiteral("PDF file");
        dm.dmPrintQuality = dm.dmYResolution = 600;
    }
    if (!s.exists) {
        s.devMode.reset();
        return;
    }
    CopyName(dm, s.printerName);
    s.devMode = dm;
}

// Reads the default printer (or the stand-in) into the state on first use.
void Load(State& s)
{
    if (s.devMode)
        return;
    const gdi::PrintSystemView view = gdi::AskPrintSystem();
    s.silent = view.state == gdi::PrintSystemState::Silent;
    Take(s, PrinterToUse(s, view), false);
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

short PaperCodeFor(const QPageSize& page)
{
    const QSizeF size = page.size(QPageSize::Inch);
    const short code = PaperCodeForSize(size.width(), size.height());
    return code != 0 ? code : PaperCodeFor(page.id());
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
    s.exists = false;
}

bool IsPdfPrinterStandInEnabled()
{
    return TheState().standIn;
}

void ResetDefaultPrinter()
{
    State& s = TheState();
    s.devMode.reset();
    s.exists = false;
    s.chosenPrinter.clear();
    s.modeChosen = false;
    s.paperChosen = false;
}

bool RefreshDefaultPrinter()
{
    State& s = TheState();
    const gdi::PrintSystemView view = gdi::AskPrintSystem();
    s.silent = view.state == gdi::PrintSystemState::Silent;
    if (s.silent)
        return false;
    const QString name = PrinterToUse(s, view);
    const bool same = s.devMode && s.exists && (name.isEmpty() ? s.isStandIn : (!s.isStandIn && name == s.printerName));
    if (!same)
        Take(s, name, s.modeChosen);
    return true;
}

bool PrintSystemSilent() { return TheState().silent; }

bool ChooseDefaultPrinter(const QString& printerName, const DEVMODE& devMode, bool paperChosen)
{
    State& s = TheState();
    Load(s);
    if (!printerName.isEmpty() && (s.isStandIn || printerName != s.printerName)) {
        s.chosenPrinter = printerName;
        Take(s, printerName, true);
    }
    if (!s.exists)
        return false;
    DEVMODE dm = devMode;
    dm.dmPrintQuality = s.devMode->dmPrintQuality;
    dm.dmYResolution = s.devMode->dmYResolution;
    CopyName(dm, s.printerName);
    s.devMode = dm;
    s.modeChosen = true;
    s.paperChosen = s.paperChosen || paperChosen;
    return true;
}

bool IsPrinterPaperChosen() { return TheState().paperChosen; }

short PaperCodeForSize(double widthInches, double heightInches)
{
    if (widthInches > heightInches)
        std::swap(widthInches, heightInches);
    // Within half a millimetre: the print system's sizes are rounded to
    // points or hundredths of a millimetre.
    constexpr double kNear = 0.5 / 25.4;
    for (const PaperEntry& e : kPapers) {
        double w = 0, h = 0;
        if (PaperSizeInches(e.code, &w, &h) && std::fabs(w - widthInches) <= kNear &&
            std::fabs(h - heightInches) <= kNear)
            return e.code;
    }
    return 0;
}
