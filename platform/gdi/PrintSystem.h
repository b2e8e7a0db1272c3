#pragma once
// The print system (CUPS) asked directly, each question with a short
// timeout, so that a print system that has stopped answering never holds the
// window: which printers there are and which is the default, and the
// submission of a finished document to a queue with the print system's
// answer to it (its job number, or why it refused).

#include <QSizeF>
#include <QString>
#include <QStringList>

namespace gdi {

enum class PrintSystemState {
    Answers, // the print system answered
    Absent,  // no print system runs (nothing listens): no printers
    Silent,  // it runs but did not answer in time
};

struct PrintSystemView {
    PrintSystemState state = PrintSystemState::Absent;
    QString defaultPrinter; // empty when there is none
    QStringList printers;   // every queue
};

[[nodiscard]] PrintSystemView AskPrintSystem();

// What the print system answered to a submitted document.
struct JobAnswer {
    int jobId = 0;              // 0: not taken
    QString error;              // why, when not taken
    bool silent = false;        // not taken because the print system did not answer
    bool printerPaused = false; // taken, but the printer is paused: the job waits
};

// Sends the PDF file to the queue as one job of that name, with the copies
// and the paper (inches, portrait; the print system's own paper of that size
// is asked for).
[[nodiscard]] JobAnswer SubmitPrintFile(const QString& printer, const QString& file, const QString& jobName,
                                        int copies, QSizeF paperInches);

// How long each question may wait, milliseconds (1000 unless changed).
void SetPrintSystemTimeout(int ms);
[[nodiscard]] int PrintSystemTimeout();

// The print system's name for paper of that size (inches, portrait), as its
// media attribute reads ("na_letter_8.5x11in", "iso_a4_210x297mm"...).
[[nodiscard]] QString MediaNameForSize(QSizeF paperInches);

} // namespace gdi
