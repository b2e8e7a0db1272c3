#include "CPaintDC.h"
#include "CWnd.h"
#include "FastPaths.h"

#include <QImage>
#include <QPainter>
#include <QPaintDevice>
#include <QWidget>

namespace {

QImage* MakeClientImage(CWnd* pWnd)
{
    QWidget* w = pWnd ? pWnd->m_hWnd : nullptr;
    const QSize size = w ? w->size().expandedTo(QSize(1, 1)) : QSize(1, 1);
    auto* image = new QImage(size, QImage::Format_RGB32);
    image->fill(Qt::white);
    return image;
}

CDC* CreatePainterDC(QPainter* painter)
{
    auto* dc = new CDC;
    QPaintDevice* device = painter ? painter->device() : nullptr;
    dc->AttachPainter(painter, device ? device->width() : 1, device ? device->height() : 1);
    return dc;
}

void ReleasePainterDC(CDC* dc) { delete dc; }

const bool g_painterDC = (AfxSetPainterDC(&CreatePainterDC, &ReleasePainterDC), true);

} // namespace

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd)
{
    CRect client;
    if (pWnd)
        pWnd->GetClientRect(&client);
    m_ps.rcPaint = client;
    QPainter* painter = pWnd ? pWnd->CurrentPainter() : nullptr;
    if (painter) {
        AttachPainter(painter, client.Width(), client.Height());
        return;
    }
    // Asked for outside a paint: draw where nobody sees it rather than fail.
    m_pImage = MakeClientImage(pWnd);
    AttachImage(m_pImage);
}

CPaintDC::~CPaintDC()
{
    DeleteDC();
    delete m_pImage;
}

CClientDC::CClientDC(CWnd* pWnd) : m_pWnd(pWnd)
{
    QWidget* w = pWnd ? pWnd->m_hWnd : nullptr;
    if (gdi::UseFast(gdi::kFastClientSurface) && w && w->isVisible()) {
        // A shown window's picture is got only when something draws on it or
        // reads it: a context taken for its device's measures costs nothing.
        // (A hidden window's blank picture is taken at once.)
        const QSize size = w->size().expandedTo(QSize(1, 1));
        AttachImageOnDemand([this] { return Surface(); }, size.width(), size.height());
        return;
    }
    AttachImage(Surface());
}

QImage* CClientDC::Surface()
{
    if (QImage* surface = m_pWnd ? m_pWnd->AcquireClientSurface() : nullptr) {
        m_bSurface = true;
        return surface;
    }
    // A control draws itself; drawing on it from outside only measures.
    m_pImage = MakeClientImage(m_pWnd);
    return m_pImage;
}

CClientDC::~CClientDC()
{
    DeleteDC();
    if (m_pImage) {
        delete m_pImage;
        return;
    }
    if (m_bSurface && m_pWnd && m_pWnd->m_hWnd)
        m_pWnd->m_hWnd->update();
}
