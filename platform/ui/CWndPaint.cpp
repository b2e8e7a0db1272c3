// A window's invalidation and painting: the parts of its client area that
// wait for a paint, the paint itself through OnPaint, and the picture that
// drawing outside a paint goes to.

#include "CWnd.h"

#include "CWindowPicture.h"
#include "CWndWidget.h"
#include "FastPaths.h"
#include "MessageBox.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QVariant>
#include <QWindow>


QRect CWnd::ClientArea() const
{
    CRect client;
    GetClientRect(&client);
    return QRect(client.left, client.top, client.Width(), client.Height());
}

void CWnd::MarkForPaint(const QRect& area)
{
    // The scroll bars lie outside the client area: invalidating it leaves
    // them as they are, as the platform's non-client area.
    const QRect part = area & ClientArea();
    if (part.isEmpty())
        return;
    m_pendingPaint += part;
    m_hWnd->update(part);
}

void CWnd::Invalidate(BOOL bErase)
{
    DropClientSurface();
    if (bErase)
        m_bErasePending = true;
    if (m_hWnd)
        MarkForPaint(ClientArea());
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    if (!m_hWnd)
        return;
    if (!lpRect) {
        Invalidate(bErase);
        return;
    }
    DropClientSurface();
    if (bErase)
        m_bErasePending = true;
    const CRect r(*lpRect);
    MarkForPaint(QRect(r.left, r.top, r.Width(), r.Height()));
}

// A paint may ask for another (a window's first paint opening a card, say),
// which comes once it is over.
bool CWnd::IsPaintUnderWay() { return AfxIsPaintUnderWay(); }

void CWnd::UpdateWindow()
{
    if (!m_hWnd || !m_hWnd->isVisible())
        return;
    // A top-level window shown a moment ago is not on the screen until the
    // window system has mapped it, and a paint before that shows nothing.
    // The first time, its show and expose events are taken first (no user
    // input), so the paint reaches the screen now, as the platform's update
    // does. Later (a minimised window, say) nothing is waited for.
    QWindow* window = m_hWnd->isWindow() ? m_hWnd->windowHandle() : nullptr;
    if (window && !window->isExposed() && !m_hWnd->property("vm_was_exposed").toBool()) {
        QElapsedTimer waited;
        waited.start();
        while (!window->isExposed() && waited.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        m_hWnd->setProperty("vm_was_exposed", true);
    }
    // What was invalidated is painted now, and with it whatever else of the
    // window waits for a paint; without anything invalidated, the whole
    // client area.
    const QRegion area = m_pendingPaint.isEmpty() ? QRegion(ClientArea()) : m_pendingPaint;
    m_pendingPaint = QRegion();
    // Within a paint the window system cannot paint again: what is asked
    // for is painted as soon as the paint under way is over.
    if (AfxIsPaintUnderWay()) {
        m_pendingPaint = area;
        m_hWnd->update(area);
        return;
    }
    m_hWnd->repaint(area);
}

namespace {

// Copies what a shown widget's backing store holds for it; false when there
// is no raster backing store at one device pixel per pixel to read.
bool CopyFromBackingStore(QWidget* widget, QImage& out)
{
    if (!gdi::UseFast(gdi::kFastClientSurface) || !widget->isVisible() || !widget->testAttribute(Qt::WA_Mapped))
        return false;
    QBackingStore* store = widget->backingStore();
    auto* image = store ? dynamic_cast<QImage*>(store->paintDevice()) : nullptr;
    if (!image || image->isNull() || image->devicePixelRatio() != 1.0)
        return false;
    const QRect part(widget->mapTo(widget->window(), QPoint(0, 0)), out.size());
    if (!image->rect().contains(part))
        return false;
    out = image->copy(part).convertToFormat(QImage::Format_RGB32);
    return true;
}

} // namespace

QImage* CWnd::AcquireClientSurface()
{
    if (!m_hWnd || !dynamic_cast<CWndWidget*>(m_hWnd))
        return nullptr;
    const QSize size = m_hWnd->size().expandedTo(QSize(1, 1));
    const bool shown = m_hWnd->isVisible();
    // A picture taken while hidden holds nothing of what the shown window
    // shows: once shown, the window's picture is taken anew.
    if (m_pClientSurface && m_pClientSurface->size() == size && !(m_bSurfaceWhileHidden && shown))
        return m_pClientSurface.get();
    // The surface starts as what the window shows now: a shown window's
    // pixels are taken from its backing store, without painting, or else it
    // is painted onto it. A hidden window shows nothing and is not painted:
    // drawing on it is lost, and its first paint comes when it is shown.
    auto surface = std::make_unique<QImage>(size, QImage::Format_RGB32);
    DropClientSurface();
    if (!CopyFromBackingStore(m_hWnd, *surface)) {
        surface->fill(m_hWnd->palette().color(QPalette::Window));
        if (shown)
            m_hWnd->render(surface.get(), QPoint(), QRegion(), QWidget::DrawWindowBackground);
    }
    m_pClientSurface = std::move(surface);
    m_bSurfaceWhileHidden = !shown;
    return m_pClientSurface.get();
}

void CWnd::DropClientSurface()
{
    m_pClientSurface.reset();
    m_bSurfaceWhileHidden = false;
}

void CWnd::PaintFromWidget(const QRegion& area)
{
    const AfxPaintScope inPaint;
    m_pendingPaint -= area;
    // The first paint of a window shown after its picture was taken is a
    // real one.
    if (m_bSurfaceWhileHidden)
        DropClientSurface();
    QPainter painter(m_hWnd);
    if (m_pClientSurface) {
        // A picture of the client area: the corner between two scroll bars
        // keeps what lies behind the window.
        ++m_nSurfacePaints;
        CWindowPicture::EndWithin(m_hWnd);
        const QRect client = ClientArea();
        painter.drawImage(client.topLeft(), *m_pClientSurface, client);
        return;
    }
    m_pPainter = &painter;
    // The background is erased first when an invalidation asked for it.
    if (m_bErasePending) {
        m_bErasePending = false;
        CDC* pDC = AfxCreatePainterDC(&painter);
        if (pDC) {
            OnEraseBkgnd(pDC);
            AfxReleasePainterDC(pDC);
        }
    }
    m_bDefault = false;
    OnPaint();
    m_pPainter = nullptr;
}
