#pragma once
// The widget of an edit box ("EDIT") of a window style: one line or several,
// and the text the program gives it.

#include "CString.h"
#include "WinTypes.h"

class QString;
class QWidget;

QWidget* AfxCreateEditWidget(DWORD style, const QString& text, QWidget* parent);
// The text of an edit box widget; false for any other widget. A one-line box
// shows a new text from its first character, with the caret before it.
bool AfxSetEditWidgetText(QWidget* widget, const CString& text);
// A multi-line box holds its line breaks as one character, the program's
// texts as CR LF.
QString AfxToMultiline(const CString& text);
