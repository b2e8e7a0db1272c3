/*
 * Sends a system notice to the program's window objects, and raises one itself when the
 * application's palette or font changes. AfxWatchSystemSettings installs SettingsWatcher on the
 * application object, and its filter calls AfxBroadcastSystemChange.
 */
#include "SystemNotifications.h"

#include "CWnd.h"
#include "WinUser.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace {

class SettingsWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter on the application sees other objects' events too; only those sent to the
        // application itself count.
        if (watched == qApp &&
            (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ApplicationFontChange))
            AfxBroadcastSystemChange(WM_WININICHANGE);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void AfxBroadcastSystemChange(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!qApp)
        return;
    // Collected first: a window may come or go while it handles the notice.
    std::vector<QPointer<QWidget>> widgets;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* top : tops)
        widgets.emplace_back(top);
    for (QWidget* top : tops) {
        for (QWidget* child : top->findChildren<QWidget*>())
            widgets.emplace_back(child);
    }
    for (const QPointer<QWidget>& widget : widgets) {
        // Destroyed by an earlier window's handler.
        if (widget.isNull())
            continue;
        if (CWnd* wnd = CWnd::FromHandlePermanent(widget.data()))
            wnd->SendMessage(message, wParam, lParam);
    }
}

void AfxWatchSystemSettings()
{
    static SettingsWatcher* watcher = nullptr;
    // A call before the application exists leaves the pointer null, so a later call can still
    // install the watcher.
    if (watcher != nullptr || !qApp)
        return;
    watcher = new SettingsWatcher;
    watcher->setParent(qApp);
    qApp->installEventFilter(watcher);
}
