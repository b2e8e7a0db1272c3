#pragma once
// What the control widgets of their own source files share with the others
// (CControls.cpp): the parent's notifications, owner-drawn items and the
// focus notifications.

#include "WinTypes.h"

class QAbstractItemView;
class QWidget;

// WM_COMMAND with the code to the parent window of the control.
void AfxNotifyParent(QWidget* control, int nCode);
// The items are drawn by the program (WM_DRAWITEM to the parent).
void AfxDrawItemsByOwner(QAbstractItemView* view, UINT ctlType);
// The parent hears setCode when the control takes the focus, killCode when
// it loses it.
void AfxNotifyFocus(QWidget* control, int setCode, int killCode);
