#pragma once
// The system's default printer as the program sees it: one process-wide copy
// of its device mode (paper, orientation, TrueType option) that the program
// may change and that every printer device context made afterwards uses, and
// the page geometry that follows from it. When the machine has no printer the
// layer's own "PDF file" printer stands in (US Letter, 600 dots per inch), so
// the program always has a default printer; tests switch the stand-in off to
// see the program's no-printer path.

#include "GdiTypes.h"

#include <QString>

constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;
constexpr short DMPAPER_LETTER = 1;
constexpr short DMPAPER_LEGAL = 5;
constexpr short DMPAPER_A4 = 9;
constexpr short DMPAPER_ENV_10 = 20;
constexpr short DMTT_BITMAP = 1;
constexpr short DMTT_DOWNLOAD = 2;
constexpr short DMTT_SUBDEV = 3;
constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_TTOPTION = 0x00004000;

// The fields of the platform's device mode that the program reads or writes.
struct DEVMODE {
    char dmDeviceName[32] = {};
    DWORD dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_TTOPTION;
    short dmOrientation = DMORIENT_PORTRAIT;
    short dmPaperSize = DMPAPER_LETTER;
    short dmCopies = 1;
    short dmPrintQuality = 600;
    short dmYResolution = 600;
    short dmTTOption = DMTT_DOWNLOAD;
};

// What the default printer answers, in its current device mode.
struct PrinterInfo {
    bool exists = false;          // false only without printer and stand-in
    bool isPdfStandIn = false;    // the layer's "PDF file" printer
    QString name;                 // the printer's name; "PDF file" for the stand-in
    DEVMODE devMode;
    int dpiX = 0;                 // LOGPIXELSX
    int dpiY = 0;                 // LOGPIXELSY
    double paperWidthInches = 0;  // the sheet, in the current orientation
    double paperHeightInches = 0;
    int physicalWidth = 0;        // PHYSICALWIDTH: the sheet in device pixels
    int physicalHeight = 0;       // PHYSICALHEIGHT
    int offsetX = 0;              // PHYSICALOFFSETX: the printable area's left
    int offsetY = 0;              // PHYSICALOFFSETY: and top, in device pixels
    int horzRes = 0;              // HORZRES: the printable area's width
    int vertRes = 0;              // VERTRES: and height
};

// The default printer with the process-wide device mode applied.
[[nodiscard]] PrinterInfo GetDefaultPrinterInfo();

// Whether a default printer exists (the stand-in counts while it is on).
[[nodiscard]] bool HasDefaultPrinter();

// The process-wide device mode of the default printer; both answer false, and
// change nothing, when there is no default printer.
bool GetDefaultPrinterDevMode(DEVMODE* devMode);
bool SetDefaultPrinterDevMode(const DEVMODE& devMode);

// Switches the "PDF file" stand-in on (the default) or off. Off, a machine
// without a printer has no default printer at all. The device mode is read
// again from the printer after a switch.
void SetPdfPrinterStandIn(bool enabled);
[[nodiscard]] bool IsPdfPrinterStandInEnabled();

// A test seam: the stand-in reports an unprintable border of that many
// device pixels on every side of the sheet (0, its own, by default), as a
// real printer reports its printing offset.
void SetPdfStandInBorder(int nPixels);
[[nodiscard]] int GetPdfStandInBorder();

// Drops the process-wide device mode so that the next question reads the
// system's default printer again (tests, and a changed system printer).
void ResetDefaultPrinter();

// Paper codes and the sheet they name, in inches, portrait. Unknown codes
// answer false.
bool PaperSizeInches(short paperCode, double* width, double* height);
