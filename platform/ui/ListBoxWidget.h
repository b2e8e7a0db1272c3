#pragma once
// The widget of a list box ("LISTBOX") of a window style.

#include "WinTypes.h"

class QWidget;

QWidget* AfxCreateListBoxWidget(DWORD style, QWidget* parent);
