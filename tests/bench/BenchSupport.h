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
