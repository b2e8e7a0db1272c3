// The widget of a list box: single or extended selection, owner-drawn
// items, and the notifications a notifying list sends its parent.
#include "ListBoxWidget.h"
#include "ControlWidgets.h"
#include "CWnd.h"
#include "WinUser.h"

#include <QListWidget>

QWidget* AfxCreateListBoxWidget(DWORD style, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setSelectionMode((style & LBS_EXTENDEDSEL) ? QAbstractItemView::ExtendedSelection
                                                     : QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    list->setFrameStyle((style & WS_BORDER) ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
    list->setUniformItemSizes(!(style & LBS_OWNERDRAWVARIABLE));
    AfxWatchControlPaint(list->viewport());
    if (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))
        AfxDrawItemsByOwner(list, ODT_LISTBOX);
    if (style & LBS_NOTIFY) {
        // The selection has changed once the item clicked is selected: the
        // current row moves before that, when the list still answers no
        // selection to a handler that asks.
        QObject::connect(list, &QListWidget::itemSelectionChanged, list,
                         [list]() { AfxNotifyParent(list, LBN_SELCHANGE); });
        QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                         [list](QListWidgetItem*) { AfxNotifyParent(list, LBN_DBLCLK); });
        AfxNotifyFocus(list, LBN_SETFOCUS, LBN_KILLFOCUS);
    }
    return list;
}
