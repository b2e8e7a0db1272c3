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

// Drops the process-wide device mode and the printer chosen in a dialog, so
// that the next question reads the system's default printer again (tests).
void ResetDefaultPrinter();

// Asks the print system again which printer is the default (a print or Print
// Setup is starting, or the system said its printers changed). A printer
// chosen in a print dialog stays the program's printer while it exists. The
// device mode stays when it was chosen in a dialog; a new printer otherwise
// brings its own. Answers false, and changes nothing, when the print system
// does not answer.
bool RefreshDefaultPrinter();

// Whether the print system did not answer when it was last asked.
[[nodiscard]] bool PrintSystemSilent();

// The printer, copies, paper and orientation chosen in a print dialog or in
// Print Setup become the program's printer and device mode, for this print
// and the next. An empty name keeps the printer. paperChosen: the user
// changed the paper there.
bool ChooseDefaultPrinter(const QString& printerName, const DEVMODE& devMode, bool paperChosen);
// Whether the user has chosen a paper in a dialog (printing then keeps it
// rather than the paper the print asks for).
[[nodiscard]] bool IsPrinterPaperChosen();

// The paper code of a sheet of that size (inches, either orientation), 0
// for a size without a code.
[[nodiscard]] short PaperCodeForSize(double widthInches, double heightInches);

// How a print job ended, as the device context that printed it reports it.
struct PrintJobOutcome {
    bool begun = false;
    bool done = false;          // every page went to the printer or file
    bool toFile = false;        // written to a file
    QString outputFile;         // the file written (Linux form)
    QString printer;            // the queue that took it
    int jobId = 0;              // the print system's number for the job
    bool printerPaused = false; // taken, but waiting in a paused queue
    bool silent = false;        // the print system did not answer
    QString error;              // why it failed, in the print system's words
};

// Paper codes and the sheet they name, in inches, portrait. Unknown codes
// answer false.
bool PaperSizeInches(short paperCode, double* width, double* height);
