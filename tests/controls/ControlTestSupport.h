#pragma once
// A shown top-level window for controls under test, and drawing an owner-
// drawn control into a picture through its DrawItem.

#include "CBitmap.h"
#include "CDC.h"
#include "CWnd.h"

#include <QImage>
#include <QWidget>

class CTestHostWnd : public CWnd {
public:
    CTestHostWnd(int cx = 400, int cy = 300)
    {
        CreateEx(0, nullptr, "host", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, cx, cy), nullptr, 0);
        m_hWnd->resize(cx, cy);
        m_hWnd->show();
    }
    ~CTestHostWnd() override { DestroyWindow(); }
};

// Draws the control's item of that rectangle into a fresh picture.
template <class Control>
QImage DrawToImage(Control& control, int cx, int cy, UINT state = 0)
{
    QImage image(cx, cy, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    CDC dc;
    dc.AttachImage(&image);
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.rcItem = CRect(0, 0, cx, cy);
    dis.pDC = &dc;
    dis.hwndItem = control.m_hWnd;
    control.DrawItem(&dis);
    dc.DeleteDC();
    return image;
}

inline COLORREF PixelAt(const QImage& image, int x, int y) { return PixelToColor(image.pixel(x, y)); }

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

// A mouse event as the window system delivers it to the widget.
inline void SendMouse(QWidget* widget, QEvent::Type type, CPoint point, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF local(point.x, point.y);
    const QPointF global = widget->mapToGlobal(local);
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : button,
                      type == QEvent::MouseMove ? Qt::MouseButtons(button) : buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void SendKey(QWidget* widget, int key, const QString& text)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &event);
}

#include <ostream>
inline std::ostream& operator<<(std::ostream& os, const CRect& r)
{
    return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline std::ostream& operator<<(std::ostream& os, const CPoint& p) { return os << "(" << p.x << ", " << p.y << ")"; }
