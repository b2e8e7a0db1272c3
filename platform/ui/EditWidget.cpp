// The widget of an edit box: a line edit for one line, a plain text box for
// several, with the notifications an edit box sends its parent.
#include "EditWidget.h"
#include "ControlWidgets.h"
#include "CWnd.h"
#include "WinUser.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

void SetLineText(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    // The platform's box shows a new text from its start, where a line
    // edit would scroll to its end.
    edit->setCursorPosition(0);
}

} // namespace

QString AfxToMultiline(const CString& text)
{
    QString s = text.ToQString();
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}

QWidget* AfxCreateEditWidget(DWORD style, const QString& text, QWidget* parent)
{
    if (style & ES_MULTILINE) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setPlainText(text);
        edit->setLineWrapMode((style & WS_HSCROLL) || ((style & ES_AUTOHSCROLL) && !(style & WS_VSCROLL))
                                  ? QPlainTextEdit::NoWrap
                                  : QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setReadOnly(style & ES_READONLY);
        edit->setFrameStyle((style & WS_BORDER) ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
        edit->setTabChangesFocus(true);
        AfxWatchControlPaint(edit->viewport());
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit]() { AfxNotifyParent(edit, EN_CHANGE); });
        AfxNotifyFocus(edit, EN_SETFOCUS, EN_KILLFOCUS);
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    SetLineText(edit, text);
    edit->setFrame(style & WS_BORDER);
    edit->setReadOnly(style & ES_READONLY);
    if (style & ES_PASSWORD)
        edit->setEchoMode(QLineEdit::Password);
    if (style & ES_CENTER)
        edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    else if (style & ES_RIGHT)
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit]() { AfxNotifyParent(edit, EN_CHANGE); });
    AfxWatchControlPaint(edit);
    // The limit holds for typing only; the program's own text may be longer,
    // as on the platform.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& typed) {
        const int limit = edit->property("vm_limit").toInt();
        if (limit > 0 && typed.size() > limit) {
            const int cursor = edit->cursorPosition();
            edit->setText(typed.left(limit));
            edit->setCursorPosition(std::min(cursor, limit));
            QApplication::beep();
        }
    });
    AfxNotifyFocus(edit, EN_SETFOCUS, EN_KILLFOCUS);
    return edit;
}

bool AfxSetEditWidgetText(QWidget* widget, const CString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        SetLineText(edit, text.ToQString());
        return true;
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        edit->setPlainText(AfxToMultiline(text));
        return true;
    }
    return false;
}
