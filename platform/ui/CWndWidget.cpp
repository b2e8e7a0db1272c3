#include "CWndWidget.h"

#include "CWnd.h"

#include <QPaintEvent>

CWndWidget::CWndWidget(CWnd* pWnd, QWidget* parent) : QWidget(parent), m_pWnd(pWnd)
{
    // Windows hear every mouse move, with or without a button down.
    setMouseTracking(true);
}

void CWndWidget::paintEvent(QPaintEvent* event)
{
    if (!m_pWnd) {
        QWidget::paintEvent(event);
        return;
    }
    m_pWnd->PaintFromWidget(event->region());
}
