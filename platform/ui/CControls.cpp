/*
 * Backs the program's control classes with Qt widgets: a class name and style bits pick the
 * widget, and the member functions translate calls into Qt calls on it. AfxCreateControlWidget
 * builds the widget and then stores the style on it as a property, which sorting, radio grouping
 * and prefix handling read later, so the style must be recorded before those run. User actions
 * travel the other way, from Qt signals through Notify or the scroll handlers to the parent
 * window. Changes to list contents, selection and scroll position made by the program run with the
 * widget's signals blocked. Most members first check that the expected widget exists and otherwise
 * return an error value or do nothing.
 */
#include "CControls.h"
#include "ControlWidgets.h"
#include "EditWidget.h"
#include "ListBoxWidget.h"
#include "OwnerDrawWidgets.h"
#include "CWndWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace {

// Dynamic property with the creation style bits. It lives on the widget, not the CWnd object, so
// code that has only a widget, such as the radio group search, can still read it.
const char* const kStyleProperty = "vm_style";
// Dynamic property with the text as the program gave it, prefix markers included, because the text
// shown on the widget has them stripped.
const char* const kTextProperty = "vm_text";

// Answers 0 for a null widget and for one that never had the style property, so such a widget
// counts as having no style bits: no group start, no sorting.
DWORD WidgetStyle(const QWidget* w) { return w ? DWORD(w->property(kStyleProperty).toUInt()) : 0; }

// The code goes through the CWnd object bound to the widget; a widget with no such object sends
// nothing.
void Notify(QWidget* widget, int nCode)
{
    if (CWnd* pWnd = CWnd::FromHandle(widget))
        pWnd->NotifyParent(nCode);
}

// A label shows "&x" as an underlined x in the program's platform; here the
// marker is dropped and "&&" shows one ampersand.
QString StripMnemonic(const QString& text)
{
    // Each marker is skipped and the character after it is copied unconditionally, which is how
    // the second half of "&&" survives. "&Save && exit" becomes "Save & exit". An ampersand at the
    // very end has nothing after it and is kept.
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        out += text[i];
    }
    return out;
}

// A multi-line box holds its line breaks as one character; the program
// counts them as CR LF. Positions convert between the two.
int WinPosition(const QString& text, int qtPos)
{
    // Adds one for each line break before the position. In "a\nb", Qt position 2 (before b) has
    // one break ahead of it and becomes 3. A position beyond the end counts the breaks of the
    // whole text.
    const int stop = std::min(qtPos, int(text.size()));
    int breaks = 0;
    for (int i = 0; i < stop; ++i)
        breaks += text.at(i) == QLatin1Char('\n') ? 1 : 0;
    return qtPos + breaks;
}

// The reverse of WinPosition: walks the text, counting 2 for a break and 1 for other characters,
// until winPos is reached. In "a\nb", 3 gives 2. A position between CR and LF, here 2, also gives
// 2, just after the break. Zero or less gives 0, and a position past the end gives the text
// length.
int QtPosition(const QString& text, int winPos)
{
    int win = 0;
    int i = 0;
    for (; i < int(text.size()) && win < winPos; ++i)
        win += text.at(i) == QLatin1Char('\n') ? 2 : 1;
    return i;
}

// Expands line breaks to CR LF, so that the length of the text agrees with the positions
// WinPosition yields: "a\nb" goes out as four characters.
CString FromMultiline(const QString& text)
{
    QString s = text;
    s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return CString::FromQString(s);
}

// Tells the parent when the popup opens and closes.
class CComboWidget : public QComboBox {
public:
    // Has no Q_OBJECT, so qobject_cast sees it as a plain QComboBox; code that needs Dropped() has
    // to use dynamic_cast.
    explicit CComboWidget(QWidget* parent) : QComboBox(parent) {}
    void showPopup() override
    {
        // Sent before the popup opens, so a handler that fills the list at this moment has its
        // items in place when the popup is laid out. Dropped() still answers false here.
        Notify(this, CBN_DROPDOWN);
        QComboBox::showPopup();
        m_dropped = true;
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        // Qt may call hidePopup when no popup is open; the flag keeps that from sending a close
        // notification without a matching open. The flag is cleared after the notification, so
        // Dropped() is still true inside the handler.
        if (m_dropped)
            Notify(this, CBN_CLOSEUP);
        m_dropped = false;
    }
    [[nodiscard]] bool Dropped() const { return m_dropped; }

private:
    bool m_dropped = false;
};

// Sends the focus notifications of edit, list and combo boxes.
class CFocusNotifier : public QObject {
public:
    // Becomes a child of the control and is deleted with it, so callers create it with new and
    // keep no pointer.
    CFocusNotifier(QWidget* control, int setCode, int killCode)
        : QObject(control), m_control(control), m_set(setCode), m_kill(killCode)
    {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            Notify(m_control, m_set);
        else if (event->type() == QEvent::FocusOut)
            Notify(m_control, m_kill);
        // The event is only observed; returning true would keep it from the control, which would
        // then not show its caret or focus mark.
        return false;
    }

private:
    QWidget* m_control;
    int m_set;
    int m_kill;
};

// Auto radio buttons of one group (from a WS_GROUP control to the next)
// exclude each other; Qt's own exclusion would span the whole dialog.
void CheckRadioInGroup(QAbstractButton* button)
{
    // Runs on a click, not on SetCheck. With siblings A (WS_GROUP), B, C and D (WS_GROUP), a click
    // on C walks back to A, unchecks A and B, and stops at D.
    QWidget* parent = button->parentWidget();
    if (!parent)
        return;
    // The direct children come in creation order, which stands in for the dialog's control order
    // that groups are defined by. Restacking or creating controls in another order changes the
    // groups.
    const auto siblings = parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    int self = int(siblings.indexOf(button));
    int first = self;
    // Stops at the nearest control with WS_GROUP, which may be the button itself, or at the first
    // child if none has it.
    while (first > 0 && !(WidgetStyle(siblings[first]) & WS_GROUP))
        --first;
    for (int i = first; i < siblings.size(); ++i) {
        // The first control is exempt because it normally carries WS_GROUP itself; the next one
        // with that bit begins another group.
        if (i > first && (WidgetStyle(siblings[i]) & WS_GROUP))
            break;
        auto* radio = qobject_cast<QRadioButton*>(siblings[i]);
        if (radio && radio != button && (WidgetStyle(radio) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            radio->setChecked(false);
    }
    // Qt toggles a non-exclusive radio button on each click, so clicking one already checked has
    // just turned it off; this turns it on again.
    button->setChecked(true);
}

// The low style bits choose the widget class. Buttons share the focus and click wiring at the end;
// a group box returns early because it is not a QAbstractButton and has no click to report.
QWidget* CreateButton(DWORD style, const QString& text, QWidget* parent)
{
    const DWORD type = style & BS_TYPEMASK;
    QAbstractButton* button = nullptr;
    switch (type) {
    case BS_GROUPBOX: {
        auto* box = new QGroupBox(StripMnemonic(text), parent);
        box->setFlat(false);
        return box;
    }
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
        auto* check = new QCheckBox(text, parent);
        check->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        button = check;
        break;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        auto* radio = new QRadioButton(text, parent);
        // Needed for unchecking as well as for group bounds: Qt refuses to uncheck the checked
        // button of an exclusive set, so CheckRadioInGroup could not clear the siblings.
        radio->setAutoExclusive(false);
        if (type == BS_AUTORADIOBUTTON) {
            // Clicking an auto radio button always leaves it checked.
            QObject::connect(radio, &QAbstractButton::clicked, radio, [radio]() { CheckRadioInGroup(radio); });
        }
        button = radio;
        break;
    }
    case BS_OWNERDRAW:
        button = new COwnerDrawButton(parent);
        button->setText(text);
        break;
    default: {
        auto* push = new QPushButton(text, parent);
        // Inside a dialog Qt makes push buttons auto-default, which lets a focused one take over
        // the Enter key. Turned off, the default role stays with the BS_DEFPUSHBUTTON style.
        push->setAutoDefault(false);
        push->setDefault(type == BS_DEFPUSHBUTTON);
        button = push;
        break;
    }
    }
    // Without WS_TABSTOP the Tab key skips the button, but a click still gives it the focus.
    button->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    // Connected after the auto radio handler. Qt calls slots in connection order, so when the
    // parent receives BN_CLICKED the group is already settled and GetCheck gives the new state.
    QObject::connect(button, &QAbstractButton::clicked, button, [button]() { Notify(button, BN_CLICKED); });
    return button;
}

// Keeps the given text in a property and shows a version without prefix markers, unless
// SS_NOPREFIX asks for the text as it is. AfxGetControlText reads the property, so "&Name" is
// displayed as "Name" but read back as "&Name".
QWidget* CreateStatic(DWORD style, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setProperty(kTextProperty, text);
    label->setText((style & SS_NOPREFIX) ? text : StripMnemonic(text));
    // Qt's default is to guess the format, and a text that looks like markup would be rendered as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    // The type is a number in the low bits, not a set of flags, so it is masked out and compared
    // as a whole. Types other than center and right are aligned left.
    const DWORD type = style & SS_TYPEMASK;
    Qt::Alignment align = Qt::AlignTop;
    if (type == SS_CENTER)
        align |= Qt::AlignHCenter;
    else if (type == SS_RIGHT)
        align |= Qt::AlignRight;
    else
        align |= Qt::AlignLeft;
    label->setAlignment(align);
    // Only these three types wrap; the remaining text types stay on one line per line break.
    label->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
    AfxWatchControlPaint(label);
    if (type == SS_BLACKFRAME || type == SS_BLACKRECT)
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Tested last: setFrameStyle replaces the earlier value, so a sunken label with a black frame
    // type ends up sunken.
    if (style & SS_SUNKEN)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

QWidget* CreateComboBox(DWORD style, QWidget* parent)
{
    auto* combo = new CComboWidget(parent);
    const DWORD type = style & CBS_TYPEMASK;
    // The drop-down list type is the one without an edit field. Code elsewhere tells the types
    // apart by isEditable() or lineEdit().
    combo->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
    // Otherwise Qt would add typed text to the list when Enter is pressed.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(20);
    if (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))
        combo->setItemDelegate(new COwnerDrawDelegate(combo, ODT_COMBOBOX));
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so a selection made by
    // the program sends no CBN_SELCHANGE. It also fires when the user picks the current item
    // again.
    QObject::connect(combo, qOverload<int>(&QComboBox::activated), combo, [combo](int) {
        Notify(combo, CBN_SELCHANGE);
        Notify(combo, CBN_SELENDOK);
    });
    // A combo without an edit field has no line edit. The signal textEdited follows typing, not
    // setEditText, so text set by the program is not reported as an edit.
    if (QLineEdit* edit = combo->lineEdit())
        QObject::connect(edit, &QLineEdit::textEdited, combo, [combo]() { Notify(combo, CBN_EDITCHANGE); });
    new CFocusNotifier(combo, CBN_SETFOCUS, CBN_KILLFOCUS);
    return combo;
}

QWidget* CreateScrollBar(DWORD style, QWidget* parent)
{
    const bool vertical = (style & SBS_VERT) != 0;
    auto* bar = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, parent);
    // Scroll messages go to the window that owns the parent widget, with the bar's own object as
    // the last argument. The cast is unchecked: the object bound to the bar must be a CScrollBar.
    // The lambda captures by value because it outlives this function inside the connections.
    auto send = [bar, vertical](UINT code, int pos) {
        QWidget* parentWidget = bar->parentWidget();
        CWnd* owner = parentWidget ? CWnd::FromHandle(parentWidget) : nullptr;
        auto* self = static_cast<CScrollBar*>(CWnd::FromHandle(bar));
        if (!owner)
            return;
        if (vertical)
            owner->OnVScroll(code, UINT(pos), self);
        else
            owner->OnHScroll(code, UINT(pos), self);
    };
    // Qt emits this before the new position reaches value(), so the owner gets the position from
    // before the step. The line, page and end codes have the same numbers for both directions, so
    // one switch serves horizontal bars too.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar, send](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: send(SB_LINEDOWN, bar->value()); break;
        case QAbstractSlider::SliderSingleStepSub: send(SB_LINEUP, bar->value()); break;
        case QAbstractSlider::SliderPageStepAdd: send(SB_PAGEDOWN, bar->value()); break;
        case QAbstractSlider::SliderPageStepSub: send(SB_PAGEUP, bar->value()); break;
        case QAbstractSlider::SliderToMinimum: send(SB_TOP, bar->value()); break;
        case QAbstractSlider::SliderToMaximum: send(SB_BOTTOM, bar->value()); break;
        // Dragging arrives here as a move action as well; it is left to sliderMoved below, so one
        // drag step is not sent twice.
        default: break;
        }
    });
    QObject::connect(bar, &QAbstractSlider::sliderMoved, bar, [send](int pos) { send(SB_THUMBTRACK, pos); });
    // The owner first gets the final thumb position and then the end of scrolling; a handler that
    // acts on SB_ENDSCROLL may rely on that order.
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [bar, send]() {
        send(SB_THUMBPOSITION, bar->sliderPosition());
        send(SB_ENDSCROLL, bar->value());
    });
    return bar;
}

// Expects a list already in order, ignoring case. Equal texts are passed over, so a duplicate
// lands after the existing one: "bear" into apple, Bear, cat gives index 2.
int SortedIndex(const QStringList& items, const QString& text)
{
    int i = 0;
    while (i < items.size() && QString::compare(items[i], text, Qt::CaseInsensitive) <= 0)
        ++i;
    return i;
}

// Searches circularly, ignoring case, for an equal text or for one that begins with the given
// text. Answers -1 if nothing matches or the list is empty.
int FindInList(const QStringList& items, int nStartAfter, const QString& text, bool exact)
{
    const int count = int(items.size());
    if (count == 0)
        return -1;
    // With 5 items and nStartAfter 3 the order is 4, 0, 1, 2, 3, so the item named by nStartAfter
    // is tried last. A start of -1 or one out of range begins at 0. After the last item start
    // equals count, and the modulo below brings it back to 0.
    const int start = (nStartAfter < 0 || nStartAfter >= count) ? 0 : nStartAfter + 1;
    for (int n = 0; n < count; ++n) {
        const int i = (start + n) % count;
        const bool hit = exact ? QString::compare(items[i], text, Qt::CaseInsensitive) == 0
                               : items[i].startsWith(text, Qt::CaseInsensitive);
        if (hit)
            return i;
    }
    return -1;
}

// Copies the texts in row order, so an index found in the copy is a row of the list. The copy
// costs time in proportion to the list, for each sorted insertion and each search.
QStringList ListItems(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// The combo-box counterpart of ListItems, used by the same search and sort helpers.
QStringList ComboItems(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

// --- helpers the controls of their own files share (ControlWidgets.h) ----------

void AfxNotifyParent(QWidget* control, int nCode) { Notify(control, nCode); }

void AfxDrawItemsByOwner(QAbstractItemView* view, UINT ctlType) { view->setItemDelegate(new COwnerDrawDelegate(view, ctlType)); }

// The new object is not leaked: it hangs itself under the control, which deletes it.
void AfxNotifyFocus(QWidget* control, int setCode, int killCode) { new CFocusNotifier(control, setCode, killCode); }

// The kind is compared without regard to case, and a null kind or text counts as empty. A kind
// that is not recognised yields a plain window widget rather than null. List boxes, combo boxes
// and scroll bars take no text.
QWidget* AfxCreateControlWidget(const char* kind, DWORD dwStyle, const char* text, QWidget* parent)
{
    const QString qtext = AfxToQt(text ? text : "");
    const QString k = QString::fromLatin1(kind ? kind : "").toUpper();
    QWidget* widget = nullptr;
    if (k == QLatin1String("BUTTON"))
        widget = CreateButton(dwStyle, qtext, parent);
    else if (k == QLatin1String("STATIC"))
        widget = CreateStatic(dwStyle, qtext, parent);
    else if (k == QLatin1String("EDIT"))
        widget = AfxCreateEditWidget(dwStyle, qtext, parent);
    else if (k == QLatin1String("LISTBOX"))
        widget = AfxCreateListBoxWidget(dwStyle, parent);
    else if (k == QLatin1String("COMBOBOX"))
        widget = CreateComboBox(dwStyle, parent);
    else if (k == QLatin1String("SCROLLBAR"))
        widget = CreateScrollBar(dwStyle, parent);
    else
        widget = new CWndWidget(nullptr, parent);
    // Set after the widget is built, so the creation functions must use their style argument;
    // WidgetStyle answers correctly from here on.
    widget->setProperty(kStyleProperty, uint(dwStyle));
    widget->setEnabled(!(dwStyle & WS_DISABLED));
    return widget;
}

// Tries each widget kind in turn and answers false for one it does not know, leaving the text to
// the caller. Button text keeps its "&", since Qt handles it there as a mnemonic itself.
bool AfxSetControlText(QWidget* widget, const CString& text)
{
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        const QString s = text.ToQString();
        label->setProperty(kTextProperty, s);
        // The stored style decides about the prefix again, so a later text is treated just as the
        // one at creation.
        label->setText((WidgetStyle(label) & SS_NOPREFIX) ? s : StripMnemonic(s));
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text.ToQString());
        return true;
    }
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        box->setProperty(kTextProperty, text.ToQString());
        box->setTitle(StripMnemonic(text.ToQString()));
        return true;
    }
    if (AfxSetEditWidgetText(widget, text))
        return true;
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Without an edit field the text can only select an item. The match covers the whole text
        // and ignores case; if no item matches, findText gives -1 and the selection is cleared.
        if (combo->isEditable())
            combo->setEditText(text.ToQString());
        else
            combo->setCurrentIndex(combo->findText(text.ToQString(), Qt::MatchFixedString));
        return true;
    }
    return false;
}

// The counterpart of AfxSetControlText. On false the caller's string is left as it was.
bool AfxGetControlText(const QWidget* widget, CString& text)
{
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        // Reads the stored text, because the visible one has lost its prefix markers.
        text = CString::FromQString(label->property(kTextProperty).toString());
        return true;
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        text = CString::FromQString(button->text());
        return true;
    }
    if (auto* box = qobject_cast<const QGroupBox*>(widget)) {
        text = CString::FromQString(box->property(kTextProperty).toString());
        return true;
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        text = CString::FromQString(edit->text());
        return true;
    }
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) {
        text = FromMultiline(edit->toPlainText());
        return true;
    }
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) {
        text = CString::FromQString(combo->currentText());
        return true;
    }
    return false;
}

// The wrapper GetDlgItem hands out for a control nobody bound: an object
// of the control's own class, so the program may use it as one.
CWnd* AfxCreateWrapperFor(QWidget* widget)
{
    // A group box is a button by class name though not a QAbstractButton in Qt, so it is tested
    // separately. The object is new and not yet bound to the widget; the caller takes both tasks,
    // binding and ownership.
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QGroupBox*>(widget))
        return new CButton;
    if (qobject_cast<QLabel*>(widget))
        return new CStatic;
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
        return new CEdit;
    if (qobject_cast<QListWidget*>(widget))
        return new CListBox;
    if (qobject_cast<QComboBox*>(widget))
        return new CComboBox;
    if (qobject_cast<QScrollBar*>(widget))
        return new CScrollBar;
    return new CWnd;
}

DWORD AfxWidgetStyle(const QWidget* widget) { return WidgetStyle(widget); }

// CStatic

BOOL CStatic::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, "STATIC", lpszText, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// Depends on m_dwStyle being set beforehand, since the style picks the widget's form. The text
// passed is empty; the same holds for the other controls' CreateWidget functions.
QWidget* CStatic::CreateWidget(QWidget* parent) { return AfxCreateControlWidget("STATIC", m_dwStyle, "", parent); }

// CButton

BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, "BUTTON", lpszCaption, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

QWidget* CButton::CreateWidget(QWidget* parent) { return AfxCreateControlWidget("BUTTON", m_dwStyle, "", parent); }

// Check boxes come first because only they know the third state; a generic button is either
// checked or not. No widget counts as unchecked.
int CButton::GetCheck() const
{
    auto* check = qobject_cast<QCheckBox*>(m_hWnd);
    if (check)
        return check->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
               : check->isChecked()                         ? BST_CHECKED
                                                            : BST_UNCHECKED;
    auto* button = qobject_cast<QAbstractButton*>(m_hWnd);
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

// Sets this button alone. For radio buttons the others of the group stay as they are, since the
// group is cleared only on a click, and no BN_CLICKED is sent.
void CButton::SetCheck(int nCheck)
{
    if (auto* check = qobject_cast<QCheckBox*>(m_hWnd)) {
        check->setCheckState(nCheck == BST_INDETERMINATE ? Qt::PartiallyChecked
                             : nCheck                    ? Qt::Checked
                                                         : Qt::Unchecked);
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd)) {
        // Qt ignores a check mark on a button that is not checkable, so a push button is made
        // checkable first and stays so afterwards.
        if (!button->isCheckable())
            button->setCheckable(true);
        button->setChecked(nCheck != 0);
    }
}

// Packs the check state in the low bits and adds 4 while the button is held down and 8 while it
// has the focus: checked, held and focused gives 1 + 4 + 8 = 13.
UINT CButton::GetState() const
{
    auto* button = qobject_cast<QAbstractButton*>(m_hWnd);
    if (!button)
        return 0;
    UINT state = UINT(GetCheck());
    if (button->isDown())
        state |= 0x0004;
    if (button->hasFocus())
        state |= 0x0008;
    return state;
}

void CButton::SetState(BOOL bHighlight)
{
    if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd))
        button->setDown(bHighlight != 0);
}

// Replaces the low byte, the button's own style, and keeps the higher bits such as WS_GROUP and
// WS_TABSTOP. The widget's copy is changed along with m_dwStyle because the radio search reads
// that one. The widget class stays: a push button can gain or lose the default mark but not turn
// into a check box.
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw)
{
    m_dwStyle = (m_dwStyle & ~0xFFu) | (nStyle & 0xFF);
    if (m_hWnd)
        m_hWnd->setProperty(kStyleProperty, uint((WidgetStyle(m_hWnd) & ~0xFFu) | (nStyle & 0xFF)));
    if (auto* push = qobject_cast<QPushButton*>(m_hWnd))
        push->setDefault((nStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    if (bRedraw && m_hWnd)
        m_hWnd->update();
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

// CEdit

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, "EDIT", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

QWidget* CEdit::CreateWidget(QWidget* parent) { return AfxCreateControlWidget("EDIT", m_dwStyle, "", parent); }

// Positions are in the program's count, with a negative end meaning the end of the text. A
// negative start removes the selection and leaves the caret where it is.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL)
{
    if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd)) {
        const int len = int(edit->text().size());
        if (nStartChar < 0) {
            edit->deselect();
            return;
        }
        const int end = (nEndChar < 0 || nEndChar > len) ? len : nEndChar;
        const int start = nStartChar > len ? len : nStartChar;
        // Qt wants a start and a length: 2 and -1 in a text of 5 gives start 2, length 3. An end
        // before the start gives a negative length, which Qt selects backwards.
        edit->setSelection(start, end - start);
        return;
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_hWnd)) {
        // Positions count a line break as two characters (CR LF), as the
        // text of the box does.
        const QString text = edit->toPlainText();
        QTextCursor cursor = edit->textCursor();
        const int len = int(text.size());
        // For a negative start the present caret is used unconverted, as it is already a Qt
        // position; the anchor and the caret then both end up there, which leaves nothing
        // selected.
        const int start = nStartChar < 0 ? cursor.position() : std::min(QtPosition(text, nStartChar), len);
        const int end = (nEndChar < 0) ? len : std::min(QtPosition(text, nEndChar), len);
        // The first call drops the old selection and sets the anchor, the second drags the caret
        // to the end. The cursor is a copy, so the box changes only with setTextCursor.
        cursor.setPosition(start);
        cursor.setPosition(nStartChar < 0 ? start : end, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }
}

// With no selection both results are the caret position, and with no edit widget both are 0. A
// single-line text has no breaks, so only the multi-line branch converts.
void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    nStartChar = nEndChar = 0;
    if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd)) {
        if (edit->hasSelectedText()) {
            nStartChar = edit->selectionStart();
            nEndChar = nStartChar + int(edit->selectedText().size());
        } else {
            nStartChar = nEndChar = edit->cursorPosition();
        }
        return;
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_hWnd)) {
        const QString text = edit->toPlainText();
        const QTextCursor cursor = edit->textCursor();
        nStartChar = WinPosition(text, cursor.selectionStart());
        nEndChar = WinPosition(text, cursor.selectionEnd());
    }
}

// Both Qt calls replace the selected text, or insert at the caret when nothing is selected. Text
// for the multi-line box is first converted by AfxToMultiline.
void CEdit::ReplaceSel(LPCSTR lpszNewText, BOOL)
{
    if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd)) {
        edit->insert(AfxToQt(lpszNewText));
        return;
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_hWnd))
        edit->insertPlainText(AfxToMultiline(lpszNewText));
}

// Records the limit as a property on the widget without cutting text already there. GetLimitText
// reads it back.
void CEdit::LimitText(int nChars)
{
    if (m_hWnd)
        m_hWnd->setProperty("vm_limit", nChars);
}

int CEdit::GetLimitText() const
{
    const int limit = m_hWnd ? m_hWnd->property("vm_limit").toInt() : 0;
    // A limit never set reads as 0, and zero or a negative one counts as no limit given; both
    // answer the default.
    return limit > 0 ? limit : 30000;
}

// FALSE tells the caller that the window is missing or is neither kind of edit widget.
BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd))
        edit->setReadOnly(bReadOnly);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(m_hWnd))
        edit->setReadOnly(bReadOnly);
    else
        return FALSE;
    return TRUE;
}

// Counts paragraphs, that is line breaks plus one, not the rows that wrapping makes. Even an empty
// multi-line box has one.
int CEdit::GetLineCount() const
{
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_hWnd))
        return edit->document()->blockCount();
    return m_hWnd ? 1 : 0;
}

void CEdit::Clear()
{
    if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd))
        edit->del();
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(m_hWnd))
        edit->textCursor().removeSelectedText();
}

void CEdit::Copy()
{
    if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd))
        edit->copy();
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(m_hWnd))
        edit->copy();
}

void CEdit::Cut()
{
    if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd))
        edit->cut();
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(m_hWnd))
        edit->cut();
}

// Replaces the selection, if there is one. Qt ignores the call while the box is read-only.
void CEdit::Paste()
{
    if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd))
        edit->paste();
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(m_hWnd))
        edit->paste();
}

// TRUE means that an edit widget took the request, not that something was undone; CanUndo answers
// that.
BOOL CEdit::Undo()
{
    if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd)) {
        edit->undo();
        return TRUE;
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_hWnd)) {
        edit->undo();
        return TRUE;
    }
    return FALSE;
}

BOOL CEdit::CanUndo() const
{
    if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd))
        return edit->isUndoAvailable();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_hWnd))
        return edit->document()->isUndoAvailable();
    return FALSE;
}

// Uses Qt's own flag, which editing by the user sets and setting the whole text clears. The
// single-line box keeps it itself, the multi-line box in its document.
BOOL CEdit::GetModify() const
{
    if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd))
        return edit->isModified();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_hWnd))
        return edit->document()->isModified();
    return FALSE;
}

void CEdit::SetModify(BOOL bModified)
{
    if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd))
        edit->setModified(bModified);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(m_hWnd))
        edit->document()->setModified(bModified);
}

// CListBox

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, "LISTBOX", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

QWidget* CListBox::CreateWidget(QWidget* parent) { return AfxCreateControlWidget("LISTBOX", m_dwStyle, "", parent); }

int CListBox::GetCount() const
{
    auto* list = qobject_cast<QListWidget*>(m_hWnd);
    return list ? list->count() : LB_ERR;
}

// Returns the row the item landed on, which in a list with LBS_SORT need not be the last.
int CListBox::AddString(LPCSTR lpszItem)
{
    auto* list = qobject_cast<QListWidget*>(m_hWnd);
    if (!list)
        return LB_ERR;
    const QString text = AfxToQt(lpszItem);
    const int index = (WidgetStyle(list) & LBS_SORT) ? SortedIndex(ListItems(list), text) : list->count();
    // Blocks the list's own signals, since inserting can change the current row. The model's
    // signals are separate and still reach the view, so the new row is displayed.
    QSignalBlocker block(list);
    list->insertItem(index, text);
    return index;
}

// Goes to the given row even in a list with LBS_SORT. A negative index appends, as does one equal
// to the count; a larger one fails.
int CListBox::InsertString(int nIndex, LPCSTR lpszItem)
{
    auto* list = qobject_cast<QListWidget*>(m_hWnd);
    if (!list || nIndex > list->count())
        return LB_ERR;
    const int index = nIndex < 0 ? list->count() : nIndex;
    QSignalBlocker block(list);
    list->insertItem(index, AfxToQt(lpszItem));
    return index;
}

int CListBox::DeleteString(UINT nIndex)
{
    auto* list = qobject_cast<QListWidget*>(m_hWnd);
    if (!list || int(nIndex) >= list->count())
        return LB_ERR;
    QSignalBlocker block(list);
    // takeItem hands the item over to the caller, who has to delete it. The result is the number
    // of items left.
    delete list->takeItem(int(nIndex));
    return list->count();
}

void CListBox::ResetContent()
{
    if (auto* list = qobject_cast<QListWidget*>(m_hWnd)) {
        QSignalBlocker block(list);
        list->clear();
    }
}

int CListBox::GetCurSel() const
{
    auto* list = qobject_cast<QListWidget*>(m_hWnd);
    if (!list)
        return LB_ERR;
    QListWidgetItem* item = list->currentItem();
    // Qt's current item carries the keyboard focus and need not be selected, so both are required
    // before a row is reported.
    if (!item || !item->isSelected())
        return LB_ERR;
    return list->row(item);
}

int CListBox::SetCurSel(int nSelect)
{
    auto* list = qobject_cast<QListWidget*>(m_hWnd);
    if (!list)
        return LB_ERR;
    QSignalBlocker block(list);
    // Any index out of range clears the selection, but only -1, the request to do so, counts as
    // success.
    if (nSelect < 0 || nSelect >= list->count()) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return nSelect == -1 ? 0 : LB_ERR;
    }
    list->setCurrentRow(nSelect);
    // Makes the row selected as well as current, the two conditions GetCurSel checks.
    list->item(nSelect)->setSelected(true);
    list->viewport()->update();
    return nSelect;
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    // Emptied first, so a bad index or a missing list leaves an empty string and not the old
    // contents.
    rString.Empty();
    auto* list = qobject_cast<QListWidget*>(m_hWnd);
    if (list && nIndex >= 0 && nIndex < list->count())
        rString = AfxFromQt(list->item(nIndex)->text());
}

// Measures the text after conversion to the program's string, whose length may differ from Qt's
// character count. A bad index gives 0.
int CListBox::GetTextLen(int nIndex) const
{
    CString s;
    GetText(nIndex, s);
    return s.GetLength();
}

int CListBox::FindString(int nStartAfter, LPCSTR lpszItem) const
{
    auto* list = qobject_cast<QListWidget*>(m_hWnd);
    return list ? FindInList(ListItems(list), nStartAfter, AfxToQt(lpszItem), false) : LB_ERR;
}

int CListBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const
{
    auto* list = qobject_cast<QListWidget*>(m_hWnd);
    return list ? FindInList(ListItems(list), nIndexStart, AfxToQt(lpszFind), true) : LB_ERR;
}

// Finds by beginning, not by whole text. When nothing matches, the present selection is left
// alone.
int CListBox::SelectString(int nStartAfter, LPCSTR lpszItem)
{
    const int index = FindString(nStartAfter, lpszItem);
    if (index < 0)
        return LB_ERR;
    return SetCurSel(index);
}

// The number and the pointer of SetItemDataPtr are kept under different roles, so each must be
// read with its own getter and neither overwrites the other.
int CListBox::SetItemData(int nIndex, DWORD dwItemData)
{
    auto* list = qobject_cast<QListWidget*>(m_hWnd);
    if (!list || nIndex < 0 || nIndex >= list->count())
        return LB_ERR;
    list->item(nIndex)->setData(Qt::UserRole, qulonglong(dwItemData));
    return 0;
}

// An item with no number set gives 0. The error value is also a possible number, so check the
// index first where that matters.
DWORD CListBox::GetItemData(int nIndex) const
{
    auto* list = qobject_cast<QListWidget*>(m_hWnd);
    if (!list || nIndex < 0 || nIndex >= list->count())
        return DWORD(LB_ERR);
    return DWORD(list->item(nIndex)->data(Qt::UserRole).toULongLong());
}

int CListBox::SetItemDataPtr(int nIndex, void* pData)
{
    auto* list = qobject_cast<QListWidget*>(m_hWnd);
    if (!list || nIndex < 0 || nIndex >= list->count())
        return LB_ERR;
    list->item(nIndex)->setData(Qt::UserRole + 1, QVariant::fromValue(pData));
    return 0;
}

void* CListBox::GetItemDataPtr(int nIndex) const
{
    auto* list = qobject_cast<QListWidget*>(m_hWnd);
    if (!list || nIndex < 0 || nIndex >= list->count())
        return nullptr;
    return list->item(nIndex)->data(Qt::UserRole + 1).value<void*>();
}

// Looks up the item under a point just inside the corner of the viewport. An empty list gives 0,
// not an error.
int CListBox::GetTopIndex() const
{
    auto* list = qobject_cast<QListWidget*>(m_hWnd);
    if (!list)
        return LB_ERR;
    QListWidgetItem* item = list->itemAt(2, 2);
    return item ? list->row(item) : 0;
}

int CListBox::SetTopIndex(int nIndex)
{
    auto* list = qobject_cast<QListWidget*>(m_hWnd);
    if (!list || nIndex < 0 || nIndex >= list->count())
        return LB_ERR;
    list->scrollToItem(list->item(nIndex), QAbstractItemView::PositionAtTop);
    return 0;
}

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const
{
    auto* list = qobject_cast<QListWidget*>(m_hWnd);
    if (!list || nIndex < 0 || nIndex >= list->count())
        return LB_ERR;
    // Qt's right() is left plus width minus 1, while the program's rectangles exclude their right
    // and bottom edges, so these are computed from the size: left 0 and width 80 give 80, not 79.
    // The coordinates are those of the list's viewport, and the result is left untouched on
    // failure.
    const QRect r = list->visualItemRect(list->item(nIndex));
    *lpRect = CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    return 0;
}

// The index is ignored; one height is stored for the whole list. The layout is redone because row
// positions depend on the heights.
int CListBox::SetItemHeight(int, UINT cyItemHeight)
{
    if (!m_hWnd)
        return LB_ERR;
    m_hWnd->setProperty("vm_itemheight", int(cyItemHeight));
    if (auto* list = qobject_cast<QListWidget*>(m_hWnd))
        list->doItemsLayout();
    return 0;
}

// Prefers the height that was set, then the laid-out height of the row, and for a bad index or an
// empty list falls back to the font height.
int CListBox::GetItemHeight(int nIndex) const
{
    if (!m_hWnd)
        return LB_ERR;
    const QVariant h = m_hWnd->property("vm_itemheight");
    if (h.isValid())
        return h.toInt();
    auto* list = qobject_cast<QListWidget*>(m_hWnd);
    if (list && nIndex >= 0 && nIndex < list->count())
        return list->visualItemRect(list->item(nIndex)).height();
    return m_hWnd->fontMetrics().height();
}

// Does nothing by default; an owner-drawn list supplies its own versions of this and of
// MeasureItem.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

// CComboBox

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    RECT closed = rect;
    if (!CreateEx(0, "COMBOBOX", nullptr, dwStyle | WS_CHILD, closed, pParentWnd, nID))
        return FALSE;
    // The rectangle's height is the dropped-down list's; the closed box keeps
    // its own height.
    const CRect r(rect);
    // Has to follow CreateEx, since the size hint comes from the finished widget. With a rectangle
    // 200 high, the list's room, the closed box still gets only the height Qt suggests.
    m_hWnd->setGeometry(r.left, r.top, r.Width(), m_hWnd->sizeHint().height());
    return TRUE;
}

QWidget* CComboBox::CreateWidget(QWidget* parent) { return AfxCreateControlWidget("COMBOBOX", m_dwStyle, "", parent); }

int CComboBox::GetCount() const
{
    auto* combo = qobject_cast<QComboBox*>(m_hWnd);
    return combo ? combo->count() : CB_ERR;
}

int CComboBox::AddString(LPCSTR lpszString)
{
    auto* combo = qobject_cast<QComboBox*>(m_hWnd);
    if (!combo)
        return CB_ERR;
    const QString text = AfxToQt(lpszString);
    const int index = (WidgetStyle(combo) & CBS_SORT) ? SortedIndex(ComboItems(combo), text) : combo->count();
    QSignalBlocker block(combo);
    // Taken before the insertion: adding to an empty combo can make Qt select the new item and
    // overwrite what the user has typed.
    const QString edit = combo->isEditable() ? combo->currentText() : QString();
    const int current = combo->currentIndex();
    combo->insertItem(index, text);
    // Adding an item never selects it, as in the list of the platform.
    if (current < 0)
        combo->setCurrentIndex(-1);
    // Comes after the index is reset, because setting the index to -1 clears the edit field.
    if (combo->isEditable())
        combo->setEditText(edit);
    return index;
}

int CComboBox::InsertString(int nIndex, LPCSTR lpszString)
{
    auto* combo = qobject_cast<QComboBox*>(m_hWnd);
    if (!combo || nIndex > combo->count())
        return CB_ERR;
    const int index = nIndex < 0 ? combo->count() : nIndex;
    QSignalBlocker block(combo);
    // If an item was selected, Qt keeps it selected and shifts its index: current 2 becomes 3
    // after an insertion at 0. Only the state with no selection has to be restored.
    const int current = combo->currentIndex();
    combo->insertItem(index, AfxToQt(lpszString));
    if (current < 0)
        combo->setCurrentIndex(-1);
    return index;
}

int CComboBox::DeleteString(UINT nIndex)
{
    auto* combo = qobject_cast<QComboBox*>(m_hWnd);
    if (!combo || int(nIndex) >= combo->count())
        return CB_ERR;
    QSignalBlocker block(combo);
    combo->removeItem(int(nIndex));
    return combo->count();
}

void CComboBox::ResetContent()
{
    if (auto* combo = qobject_cast<QComboBox*>(m_hWnd)) {
        QSignalBlocker block(combo);
        combo->clear();
    }
}

int CComboBox::GetCurSel() const
{
    auto* combo = qobject_cast<QComboBox*>(m_hWnd);
    if (!combo)
        return CB_ERR;
    return combo->currentIndex() < 0 ? CB_ERR : combo->currentIndex();
}

// Unlike the list box, clearing with -1 also answers CB_ERR, so that result alone does not mean
// the call failed.
int CComboBox::SetCurSel(int nSelect)
{
    auto* combo = qobject_cast<QComboBox*>(m_hWnd);
    if (!combo)
        return CB_ERR;
    QSignalBlocker block(combo);
    if (nSelect < 0 || nSelect >= combo->count()) {
        combo->setCurrentIndex(-1);
        return CB_ERR;
    }
    combo->setCurrentIndex(nSelect);
    return nSelect;
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    rString.Empty();
    auto* combo = qobject_cast<QComboBox*>(m_hWnd);
    if (combo && nIndex >= 0 && nIndex < combo->count())
        rString = AfxFromQt(combo->itemText(nIndex));
}

int CComboBox::GetLBTextLen(int nIndex) const
{
    CString s;
    GetLBText(nIndex, s);
    return s.GetLength();
}

int CComboBox::FindString(int nStartAfter, LPCSTR lpszString) const
{
    auto* combo = qobject_cast<QComboBox*>(m_hWnd);
    return combo ? FindInList(ComboItems(combo), nStartAfter, AfxToQt(lpszString), false) : CB_ERR;
}

int CComboBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const
{
    auto* combo = qobject_cast<QComboBox*>(m_hWnd);
    return combo ? FindInList(ComboItems(combo), nIndexStart, AfxToQt(lpszFind), true) : CB_ERR;
}

int CComboBox::SelectString(int nStartAfter, LPCSTR lpszString)
{
    const int index = FindString(nStartAfter, lpszString);
    if (index < 0)
        return CB_ERR;
    return SetCurSel(index);
}

int CComboBox::SetItemData(int nIndex, DWORD dwItemData)
{
    auto* combo = qobject_cast<QComboBox*>(m_hWnd);
    if (!combo || nIndex < 0 || nIndex >= combo->count())
        return CB_ERR;
    combo->setItemData(nIndex, qulonglong(dwItemData), Qt::UserRole);
    return 0;
}

// As in the list box, numbers and pointers are stored under separate roles, and an item without a
// number gives 0.
DWORD CComboBox::GetItemData(int nIndex) const
{
    auto* combo = qobject_cast<QComboBox*>(m_hWnd);
    if (!combo || nIndex < 0 || nIndex >= combo->count())
        return DWORD(CB_ERR);
    return DWORD(combo->itemData(nIndex, Qt::UserRole).toULongLong());
}

int CComboBox::SetItemDataPtr(int nIndex, void* pData)
{
    auto* combo = qobject_cast<QComboBox*>(m_hWnd);
    if (!combo || nIndex < 0 || nIndex >= combo->count())
        return CB_ERR;
    combo->setItemData(nIndex, QVariant::fromValue(pData), Qt::UserRole + 1);
    return 0;
}

void* CComboBox::GetItemDataPtr(int nIndex) const
{
    auto* combo = qobject_cast<QComboBox*>(m_hWnd);
    if (!combo || nIndex < 0 || nIndex >= combo->count())
        return nullptr;
    return combo->itemData(nIndex, Qt::UserRole + 1).value<void*>();
}

// Goes through the virtual popup functions, so opening and closing from the program sends the same
// notifications as the user does.
void CComboBox::ShowDropDown(BOOL bShowIt)
{
    if (auto* combo = qobject_cast<QComboBox*>(m_hWnd)) {
        if (bShowIt)
            combo->showPopup();
        else
            combo->hidePopup();
    }
}

BOOL CComboBox::GetDroppedState() const
{
    // CComboWidget has no meta-object of its own, so a dynamic_cast is needed to reach its flag. A
    // null handle or another widget answers FALSE.
    auto* combo = dynamic_cast<CComboWidget*>(m_hWnd);
    return combo && combo->Dropped();
}

BOOL CComboBox::LimitText(int nMaxChars)
{
    auto* combo = qobject_cast<QComboBox*>(m_hWnd);
    // A combo without an edit field has nothing to limit.
    if (!combo || !combo->lineEdit())
        return FALSE;
    // Zero or less lifts the limit back to 32767, the default length of Qt's line edit.
    combo->lineEdit()->setMaxLength(nMaxChars <= 0 ? 32767 : nMaxChars);
    return TRUE;
}

int CComboBox::SetItemHeight(int, UINT cyItemHeight)
{
    if (!m_hWnd)
        return CB_ERR;
    m_hWnd->setProperty("vm_itemheight", int(cyItemHeight));
    return 0;
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

// CScrollBar

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, "SCROLLBAR", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

QWidget* CScrollBar::CreateWidget(QWidget* parent) { return AfxCreateControlWidget("SCROLLBAR", m_dwStyle, "", parent); }

int CScrollBar::GetScrollPos() const
{
    auto* bar = qobject_cast<QScrollBar*>(m_hWnd);
    return bar ? bar->value() : 0;
}

// Returns the previous position. Qt clamps the new one to the range, so set the range first: with
// a range of 0 to 99, position 150 becomes 99.
int CScrollBar::SetScrollPos(int nPos, BOOL)
{
    auto* bar = qobject_cast<QScrollBar*>(m_hWnd);
    if (!bar)
        return 0;
    const int old = bar->value();
    // Keeps a position set from inside a scroll handler from coming back to the owner as another
    // scroll message.
    QSignalBlocker block(bar);
    bar->setValue(nPos);
    return old;
}

void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const
{
    auto* bar = qobject_cast<QScrollBar*>(m_hWnd);
    *lpMinPos = bar ? bar->minimum() : 0;
    *lpMaxPos = bar ? bar->maximum() : 0;
}

// A present position outside the new range is moved to its nearer end, without telling the owner.
// If the maximum is below the minimum, Qt uses the minimum for both.
void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL)
{
    if (auto* bar = qobject_cast<QScrollBar*>(m_hWnd)) {
        QSignalBlocker block(bar);
        bar->setRange(nMinPos, nMaxPos);
    }
}
