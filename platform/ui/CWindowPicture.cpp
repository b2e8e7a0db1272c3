/*
 * Lends a rectangle of a window's backing store as a QImage that points straight into the store's
 * pixels, and takes it back when those pixels may change under it. Lend records the image, the
 * rectangle and the store's address, size and stride; later calls compare these with the live
 * store to learn whether the pointer still holds. While a loan runs, an event filter on the
 * widget, its window and the window handle calls End when something would disturb the part, and
 * EndWithin does so for paints announced from outside. The borrowed QImage object must outlive the
 * loan, since just its address is kept.
 */
#include "CWindowPicture.h"

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

// Every picture lent now, for the paints that cover a widget whole.
std::vector<CWindowPicture*>& Lenders()
{
    static std::vector<CWindowPicture*> lenders;
    return lenders;
}

QImage* StoreImage(QWidget* window)
{
    QBackingStore* store = window ? window->backingStore() : nullptr;
    // A paint device that is not a QImage gives null here, so Lend refuses such a window.
    return store ? dynamic_cast<QImage*>(store->paintDevice()) : nullptr;
}

QImage WhiteImage(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    return image;
}

} // namespace

CWindowPicture::CWindowPicture(QWidget* widget) : m_widget(widget) {}

CWindowPicture::~CWindowPicture() { End(false); }

bool CWindowPicture::StoreUnchanged() const
{
    // Both are QPointers and turn null when their object is deleted; a widget that has been moved
    // into another window fails here too.
    if (!m_widget || !m_window || m_widget->window() != m_window)
        return false;
    const QImage* store = StoreImage(m_window);
    // The pixel address alone would not do, since a new buffer may land at the old address with
    // another size or stride. constBits is used because bits() may detach the image and so change
    // the very address being compared.
    return store && static_cast<const QPaintDevice*>(store) == m_store && store->constBits() == m_bits && store->size() == m_storeSize &&
           store->bytesPerLine() == m_stride;
}

bool CWindowPicture::OnlyTheWidgetOver() const
{
    if (!m_widget || !m_window)
        return false;
    const QPoint at = m_widget->mapTo(m_window, QPoint(0, 0));
    // geometry() is in the coordinates of the parent, so origin must be the parent's own place in
    // the window for the comparison with m_inWindow.
    auto over = [&](QObject* object, QPoint origin) {
        auto* w = qobject_cast<QWidget*>(object);
        return w && !w->isWindow() && w->isVisible() && w->geometry().translated(origin).intersects(m_inWindow);
    };
    for (QObject* child : m_widget->children()) {
        if (over(child, at))
            return false;
    }
    // Whatever else shares a parent with the widget or one of its
    // parents, above or below it, may be painted across the part.
    for (QWidget* w = m_widget; w && w != m_window; w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        if (!parent)
            return false;
        const QPoint origin = parent == m_window ? QPoint(0, 0) : parent->mapTo(m_window, QPoint(0, 0));
        for (QObject* sibling : parent->children()) {
            if (sibling != w && over(sibling, origin))
                return false;
        }
    }
    return true;
}

bool CWindowPicture::Lend(QImage* image, const QRect& rect)
{
    if (m_image) {
        // The part lent before is given up as it stands: the caller draws
        // the new one whole.
        Watch(false);
        Lenders().erase(std::remove(Lenders().begin(), Lenders().end(), this), Lenders().end());
        m_image = nullptr;
    }
    QWidget* window = m_widget ? m_widget->window() : nullptr;
    if (!image || !window || !m_widget->isVisible() || rect.isEmpty() ||
        !m_widget->rect().contains(rect))
        return false;
    QImage* store = StoreImage(window);
    if (!store || store->isNull() || store->format() != QImage::Format_RGB32 || store->devicePixelRatio() != 1.0 ||
        store->size() != window->size())
        return false;
    const QRect inWindow = rect.translated(m_widget->mapTo(window, QPoint(0, 0)));
    if (!store->rect().contains(inWindow))
        return false;
    // OnlyTheWidgetOver reads these two, so they are set before it is asked. If it refuses,
    // m_image is still null and nothing counts as lent.
    m_window = window;
    m_inWindow = inWindow;
    if (!OnlyTheWidgetOver())
        return false;
    // bits() detaches a shared image first, so the address is taken from the store's own pixels.
    // With a stride of 3200, a part at (10, 5) begins 5 * 3200 + 10 * 4 = 16040 bytes in.
    uchar* bits = store->bits();
    const qsizetype stride = store->bytesPerLine();
    *image = QImage(bits + inWindow.top() * stride + inWindow.left() * 4, rect.width(), rect.height(), stride,
                    QImage::Format_RGB32);
    m_image = image;
    m_rect = rect;
    m_store = store;
    m_bits = bits;
    m_lost = false;
    m_storeSize = store->size();
    m_stride = stride;
    Lenders().push_back(this);
    Watch(true);
    return true;
}

bool CWindowPicture::IsLentAt(const QImage* image, const QRect& rect)
{
    // Check also returns true when it finds that the image has left the store, and then clears
    // m_image; hence the second test.
    return m_image != nullptr && m_image == image && m_rect == rect && Check() && m_image != nullptr;
}

bool CWindowPicture::Check()
{
    // A loss is reported once: the first call after it returns false and clears the mark, the next
    // returns true.
    if (!m_image) {
        const bool lost = m_lost;
        m_lost = false;
        return !lost;
    }
    const uchar* at = m_bits + m_inWindow.top() * m_stride + m_inWindow.left() * 4;
    if (m_image->constBits() != at) {
        // The image has taken pixels of its own (a copy of it was kept
        // when it was drawn on): they are the page's, and nothing is lent.
        m_image = nullptr;
        End(false);
        return true;
    }
    if (StoreUnchanged())
        return true;
    // Gone without notice: nothing of it may be read.
    *m_image = WhiteImage(m_rect.size());
    // With m_image cleared, End just removes the filters and the list entry and leaves the white
    // image alone.
    m_image = nullptr;
    End(false);
    m_lost = false;
    return false;
}

void CWindowPicture::End(bool keep)
{
    if (m_image) {
        const uchar* at = m_bits + m_inWindow.top() * m_stride + m_inWindow.left() * 4;
        if (m_image->constBits() == at) {
            if (keep && StoreUnchanged()) {
                *m_image = m_image->copy();
            } else {
                *m_image = WhiteImage(m_rect.size());
                // A caller that asked to keep the pixels learns from the next Check that they are
                // gone; one that gave them up is told nothing.
                m_lost = keep;
            }
        }
        m_image = nullptr;
    }
    Watch(false);
    Lenders().erase(std::remove(Lenders().begin(), Lenders().end(), this), Lenders().end());
}

bool CWindowPicture::Shows(QPainter* painter, const QRect& rect)
{
    if (!m_image || !painter || rect != m_rect || painter->device() != m_widget || !Check() || !m_image)
        return false;
    QPaintEngine* engine = painter->paintEngine();
    return engine && engine->paintDevice() == m_store &&
           m_widget->mapTo(m_window, QPoint(0, 0)) + m_rect.topLeft() == m_inWindow.topLeft();
}

void CWindowPicture::EndWithin(QWidget* widget)
{
    if (!widget)
        return;
    // A copy is walked, because End erases the lender from the list.
    const std::vector<CWindowPicture*> lenders = Lenders();
    for (CWindowPicture* lender : lenders) {
        if (!lender->m_window || lender->m_window != widget->window())
            continue;
        const QRect area(widget->mapTo(lender->m_window, QPoint(0, 0)), widget->size());
        if (area.intersects(lender->m_inWindow))
            lender->End(true);
    }
}

void CWindowPicture::Watch(bool on)
{
    if (on == m_watching)
        return;
    m_watching = on;
    QObject* watched[3] = {m_widget.data(), m_window.data(), m_window ? m_window->windowHandle() : nullptr};
    for (QObject* object : watched) {
        if (!object)
            continue;
        if (on)
            object->installEventFilter(this);
        else
            object->removeEventFilter(this);
    }
    // Cleared after the loop, which needs it to find the window and its handle.
    if (!on)
        m_window = nullptr;
}

bool CWindowPicture::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_image)
        return false;
    switch (event->type()) {
    case QEvent::UpdateRequest:
    case QEvent::Expose:
        // A paint of the window: it leaves the part as it is when nothing
        // but the widget, which paints around it, lies over it.
        if (!OnlyTheWidgetOver() || !StoreUnchanged())
            End(true);
        break;
    case QEvent::Move:
        // The widget's pixels may have been carried to its new place
        // already, across the part: they are drawn again.
        if (watched == m_widget.data()) {
            End(false);
            // Set after End, which writes false into it when the pixels are not to be kept.
            m_lost = true;
        }
        break;
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::ParentAboutToChange:
    case QEvent::WindowStateChange:
    case QEvent::ScreenChangeInternal:
    case QEvent::PlatformSurface:
        End(true);
        break;
    default:
        break;
    }
    return false;
}
