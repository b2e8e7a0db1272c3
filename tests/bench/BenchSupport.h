#pragma once
// One editing view in a shown window, shared by the benchmarks of a run, with
// a card whose front panel holds the page under measurement.

#include "CMainView.h"
#include "SamplePages.h"

#include <QWidget>

#include <functional>
#include <string>

class BenchView {
public:
    // The run's view, made on first use.
    static BenchView& Get();

    CMainView* view() const { return m_view; }
    const sample::Art& art() const { return m_art; }
    const std::string& folder() const { return m_folder; }

    // A new quarter-fold card whose front holds what fill puts there; it is
    // the current page.
    void NewCard(const std::function<void(CContainer&)>& fill);
    // The current page's scale for dpi page pixels per inch (the view at zoom
    // dpi / 96 on a 96 pixels-per-inch screen), page origin and scroll sizes set.
    void SetResolution(double dpi);

private:
    BenchView();

    QWidget* m_host = nullptr;
    CWnd* m_parent = nullptr;
    CMainView* m_view = nullptr;
    sample::Art m_art;
    std::string m_folder;
};

// Renders the current page as a full redraw does, without the view: the
// bitmap (made by the caller, of the page's size) is cleared white and the
// page drawn into it.
void RenderPageInto(CMainView* view, CBitmap& bitmap);
// A bitmap of the current page's pixel size.
void MakePageBitmap(CMainView* view, CBitmap& bitmap);
// Removes the run's pictures and card files.
void BenchRemoveFiles();

// File > Print of the view's card to the "PDF file" printer (600 dots per
// inch) while it lives: the page view, the printer and a feed that needs no
// offset are set up, and put back when it ends.
class PdfPrinting {
public:
    explicit PdfPrinting(CMainView* view);
    ~PdfPrinting();
    PdfPrinting(const PdfPrinting&) = delete;
    PdfPrinting& operator=(const PdfPrinting&) = delete;

    // Prints the current card through the view's own command, its two
    // sheets' instruction and file dialogs answered (anything else asked is
    // cancelled). The command's time in milliseconds, or a negative number
    // when it did not write both sheets; sizes gets each file's bytes.
    double PrintTwoSheets(long long sizes[2]);

private:
    CMainView* m_view;
    class CPageView* m_oldPageView;
};

// When the arguments ask for it (--first-redraw=DPI, --first-print), the
// first Redraw of the realistic card, or the first print of the realistic
// half-fold card, in this new process: its time in milliseconds is written
// on the standard output and true returned.
bool RunFirstInProcess(int argc, char** argv);
// The same in a new process of this program; its time in milliseconds, or a
// negative number when the child failed.
double TimeFirstInNewProcess(const char* argument);
// A new half-fold card, made the view's, each of whose panels (front, inside
// and back) fill has filled.
void HalfFoldCard(CMainView* view, const std::function<void(CProject&)>& fill);
