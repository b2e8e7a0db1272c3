#pragma once
// The one event filter through which the widgets of window objects hand
// their events to the objects' handlers (CWnd::DispatchEvent). A scroll area
// (a multi-line edit box, a list box) receives its mouse on its viewport:
// those events are handed to the area's object as its own, so a handler of
// the control sees every press, release, double click and move over it, and
// they no longer travel on to the control's parent as well.

#include <QObject>

class QWidget;

class CWndEventFilter : public QObject {
public:
    static CWndEventFilter* Instance();
    void Watch(QWidget* widget);
    void Unwatch(QWidget* widget);
    bool eventFilter(QObject* watched, QEvent* event) override;
};
