#include "BenchSupport.h"

#include "CDC.h"
#include "CDrawContext.h"
#include "CProject.h"
#include "MessageBox.h"
#include "Profile.h"
#include "WizardAnswers.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace {
QTemporaryDir& ArtDir()
{
    static QTemporaryDir dir;
    return dir;
}
} // namespace

BenchView& BenchView::Get()
{
    static BenchView* view = new BenchView; // lives for the run
    return *view;
}

BenchView::BenchView()
{
    m_folder = ArtDir().path().toStdString();
    m_art = sample::WriteArt(m_folder);
    AfxSetMessageBoxHandler(nullptr);
    WriteProfileInt("Settings", "FitToPage", 0);
    WriteProfileInt("Settings", "Reduction", 100000);
    WriteProfileString("Settings", "CurrentFile", "");
    WriteProfileInt("Preference", "SnapTo", 0);
    WriteProfileInt("Preference", "WarnMissingClipart", 0);
    CMainView::ResetFirstPaint();
    // The size of a window on a common screen: 1200 x 900 pixels of view.
    m_host = new QWidget;
    m_host->resize(1300, 1000);
    m_parent = new CWnd;
    m_parent->Attach(m_host);
    m_view = new CMainView;
    m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 900), m_parent, 1);
    // Without a start-up file the first paint runs the new-card wizard: it
    // is answered with a card built from scratch.
    QueueConstructedCard();
    m_view->OnInitialUpdate();
    m_host->show();
    PumpPosted();
}

void BenchView::NewCard(const std::function<void(CContainer&)>& fill)
{
    m_view->NewDefaultCard();
    CProject* front = m_view->GetCurrentPage();
    front->DeleteAllElements();
    fill(*front);
    m_view->ClearModified();
}

void BenchView::SetResolution(double dpi)
{
    m_view->SetPixelsPerInch(96, 96);
    m_view->ApplyZoomFactor(dpi / 96.0);
}

void MakePageBitmap(CMainView* view, CBitmap& bitmap)
{
    const CDoubleRect extent = view->GetCurrentPage()->GetPageExtent();
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    bitmap.DeleteObject();
    bitmap.CreateCompatibleBitmap(&screen, std::max(1, int(extent.right + 0.5)), std::max(1, int(extent.bottom + 0.5)));
}

void RenderPageInto(CMainView* view, CBitmap& bitmap)
{
    CDC memDC;
    memDC.CreateCompatibleDC(nullptr);
    CBitmap* old = memDC.SelectObject(&bitmap);
    {
        CDrawContext ctx(&memDC);
        ctx.SetDrawingOn(TRUE);
        ctx.SetDrawMargins(TRUE);
        const QImage& image = bitmap.Image();
        CPen pen(PS_SOLID, 0, RGB(255, 255, 255));
        CPen* oldPen = memDC.SelectObject(&pen);
        memDC.Rectangle(-1, -1, image.width(), image.height());
        memDC.SelectObject(oldPen);
        ctx.DrawElement(view->GetCurrentPage());
        ctx.SetDC(&memDC);
    }
    memDC.SelectObject(old);
}

void BenchRemoveFiles() { ArtDir().remove(); }
