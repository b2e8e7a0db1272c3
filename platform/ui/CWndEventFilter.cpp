/*
 * Hands the Qt events of watched widgets to the window objects that stand behind them. Watch puts
 * the one shared filter on a widget and, for a scroll area, on its viewport too; eventFilter then
 * looks the object up from the widget on each event, so no list of watched widgets is kept here.
 */
#include "CWndEventFilter.h"

#include "CWnd.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QWidget>

namespace {

QWidget* ViewportOf(QWidget* widget)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    return area != nullptr ? area->viewport() : nullptr;
}

bool IsMouseEvent(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

// The window object of the scroll area whose viewport this is.
CWnd* AreaOfViewport(QWidget* widget)
{
    QWidget* parent = widget->parentWidget();
    // Only the viewport itself qualifies; another child of a scroll area is looked up as its own
    // window.
    if (parent == nullptr || ViewportOf(parent) != widget)
        return nullptr;
    return CWnd::FromHandlePermanent(parent);
}

} // namespace

CWndEventFilter* CWndEventFilter::Instance()
{
    // Made at the first call and held by pointer, so it is not destroyed with the static objects
    // at exit.
    static CWndEventFilter* filter = new CWndEventFilter;
    return filter;
}

void CWndEventFilter::Watch(QWidget* widget)
{
    widget->installEventFilter(this);
    if (QWidget* viewport = ViewportOf(widget)) {
        viewport->installEventFilter(this);
        // The control has seen the event; the platform's controls do not pass
        // their mouse on to their parents.
        viewport->setAttribute(Qt::WA_NoMousePropagation);
    }
}

void CWndEventFilter::Unwatch(QWidget* widget)
{
    widget->removeEventFilter(this);
    if (QWidget* viewport = ViewportOf(widget))
        viewport->removeEventFilter(this);
}

bool CWndEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    if (IsMouseEvent(event)) {
        // The area's answer is final: true stops the event before the viewport handles it, false
        // lets it go on.
        if (CWnd* area = AreaOfViewport(widget))
            return area->DispatchEvent(event);
    }
    CWnd* pWnd = CWnd::FromHandlePermanent(widget);
    return pWnd != nullptr && pWnd->DispatchEvent(event);
}
