#pragma once
// The system's notices to the program's windows: a change of the desktop's
// settings (WM_WININICHANGE) or of a printer's device mode
// (WM_DEVMODECHANGE) is sent to every window of the program, top-level
// windows first and then their descendants.

#include "WinTypes.h"

void AfxBroadcastSystemChange(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Watches the desktop's settings (the application's palette and font) and
// broadcasts WM_WININICHANGE when they change. Safe to call more than once.
void AfxWatchSystemSettings();
