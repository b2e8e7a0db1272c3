/*
 * Binds window objects to Qt widgets and turns Qt's events into handler calls such as OnSize or
 * OnKeyDown. The bond runs both ways: m_hWnd points to the widget and a property on the widget
 * points back; AttachWidget makes both ends and ReleaseWidget undoes them. CreateEx makes the
 * widget, attaches it, calls OnCreate and then shows it, while DestroyWindow calls OnDestroy,
 * destroys the bound children, lets go of the widget and ends with PostNcDestroy. Events arrive in
 * DispatchEvent, where m_bDefault says whether Qt is to handle them too. Handlers may delete their
 * object, so code that goes on afterwards first looks at a copy of m_alive.
 */
#include "CWnd.h"
#include "FastPaths.h"
#include "CControls.h"
#include "CDC.h"
#include "CFont.h"
#include "CGdiObject.h"
#include "CPaintDC.h"
#include "CWinApp.h"
#include "CWndEventFilter.h"
#include "ModalOwner.h"
#include "CWndWidget.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QImage>
#include <QApplication>
#include <QEventLoop>
#include <QCoreApplication>
#include <QWindow>
#include <QElapsedTimer>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QBackingStore>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QTimerEvent>
#include <QVariant>
#include <QWheelEvent>

#include <cstdio>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

// The first property holds the CWnd pointer as a void*, the second the control id that GetDlgItem
// searches by.
const char* const kObjectProperty = "vm_cwnd";
const char* const kIdProperty = "vm_ctrlid";

// The object that called SetCapture last; the destructor clears it when that object goes.
CWnd* g_pCapture = nullptr;

// Until AfxSetPainterDC fills these in, AfxCreatePainterDC returns null and AfxReleasePainterDC
// does nothing.
AfxPainterDCFactory g_pfnCreateDC = nullptr;
AfxPainterDCRelease g_pfnReleaseDC = nullptr;

// Joins the held buttons and keys into one bit set: the left button with Shift gives MK_LBUTTON |
// MK_SHIFT. Alt has no bit here and is dropped.
UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    UINT flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (mods & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

} // namespace

CWnd* AfxCreateWrapperFor(QWidget* widget);
DWORD AfxWidgetStyle(const QWidget* widget);

// Translates a Qt key into the virtual key of the keyboard handlers.
UINT AfxVirtualKeyFromQt(int key)
{
    // Letters and digits are consecutive in Qt's key codes and in the virtual keys, so the offset
    // carries over: Key_C lies 2 after Key_A and gives 'A' + 2 = 'C'. Letters come out as capitals
    // whether or not Shift is held.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return UINT('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return UINT('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + UINT(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Backtab: return VK_TAB; // Shift+Tab
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    // 0 means that the key has no counterpart here. DispatchEvent still calls OnKeyDown with it,
    // and the key's text still reaches OnChar.
    default: return 0;
    }
}

// Sorts by the Qt class of the widget. What matches none of the casts, a label or a combo box for
// instance, counts as static.
UINT CtlColorKind(const QWidget* control)
{
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control))
        return CTLCOLOR_EDIT;
    if (qobject_cast<const QListWidget*>(control))
        return CTLCOLOR_LISTBOX;
    if (qobject_cast<const QAbstractButton*>(control))
        return CTLCOLOR_BTN;
    if (qobject_cast<const QScrollBar*>(control))
        return CTLCOLOR_SCROLLBAR;
    return CTLCOLOR_STATIC;
}

// The platform asks a control's parent for its colours on every paint; the
// answer becomes the control's palette (set only when it changes, so the
// repaint it causes finds nothing more to do).
void ApplyControlColours(QWidget* painted)
{
    // A scroll area paints through its viewport, so the paint event names the viewport, while the
    // style property and the palette to change belong to the area around it.
    QWidget* control = painted;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(painted->parentWidget()); area && area->viewport() == painted)
        control = area;
    if (!control->property("vm_style").isValid() || !control->parentWidget())
        return;
    CWnd* parent = CWnd::FromHandlePermanent(control->parentWidget());
    if (!parent)
        return;
    // OnCtlColor takes a device context to set the text colour in. One pixel is enough, as the
    // colour is read back and nothing drawn there is used; the image is declared before dc so that
    // it outlives it.
    QImage scratch(1, 1, QImage::Format_RGB32);
    CDC dc;
    dc.AttachImage(&scratch);
    const QPalette base = control->palette();
    const COLORREF text0 = RGB(base.color(QPalette::Text).red(), base.color(QPalette::Text).green(),
                               base.color(QPalette::Text).blue());
    // Loaded with the present text colour, so a handler that sets none leaves the control's colour
    // as it was.
    dc.SetTextColor(text0);
    HBRUSH brush = parent->OnCtlColor(&dc, CWnd::FromHandle(control), CtlColorKind(control));
    QPalette pal = base;
    const COLORREF text = dc.GetTextColor();
    const QColor textColor(GetRValue(text), GetGValue(text), GetBValue(text));
    pal.setColor(QPalette::Text, textColor);
    pal.setColor(QPalette::WindowText, textColor);
    pal.setColor(QPalette::ButtonText, textColor);
    // A null brush, which is what the default OnCtlColor returns, leaves the background colours of
    // the palette alone.
    if (auto* object = brush ? dynamic_cast<CBrush*>(CGdiObject::FromHandle(brush)) : nullptr) {
        const COLORREF back = object->GetLog().lbColor;
        const QColor backColor(GetRValue(back), GetGValue(back), GetBValue(back));
        pal.setColor(QPalette::Base, backColor);
        pal.setColor(QPalette::Window, backColor);
    }
    dc.DeleteDC();
    if (pal != base)
        control->setPalette(pal);
}

// Asks for the colours before each paint of a control; apart from the
// window objects' filter, so binding and unbinding objects leaves it alone.
class CCtlColorFilter : public QObject {
public:
    static CCtlColorFilter* Instance()
    {
        // One filter without state serves all the watched controls; it is made on first use and
        // not deleted, so it cannot go before a control that still paints.
        static CCtlColorFilter* filter = new CCtlColorFilter;
        return filter;
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            if (auto* widget = qobject_cast<QWidget*>(watched))
                ApplyControlColours(widget);
        }
        // False lets the paint go on to the control, which by now has its new palette.
        return false;
    }
};

// Installing the same filter on a widget again just moves it to the front in Qt, so a repeated
// call does not ask for the colours twice.
void AfxWatchControlPaint(QWidget* inner)
{
    if (inner)
        inner->installEventFilter(CCtlColorFilter::Instance());
}

void AfxSetPainterDC(AfxPainterDCFactory create, AfxPainterDCRelease release)
{
    g_pfnCreateDC = create;
    g_pfnReleaseDC = release;
}

CDC* AfxCreatePainterDC(QPainter* painter) { return g_pfnCreateDC ? g_pfnCreateDC(painter) : nullptr; }

void AfxReleasePainterDC(CDC* pDC)
{
    if (pDC && g_pfnReleaseDC)
        g_pfnReleaseDC(pDC);
}

QString AfxToQt(const char* psz) { return CString(psz).ToQString(); }
CString AfxFromQt(const QString& s) { return CString::FromQString(s); }

CPoint AfxPointFromQt(int x, int y) { return CPoint(x, y); }

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    *m_alive = false;
    if (g_pCapture == this)
        g_pCapture = nullptr;
    if (!m_hWnd)
        return;
    // The pointer is taken first because ReleaseWidget clears m_hWnd. Letting go before the delete
    // keeps the widget's last events from reaching an object that is half destroyed. A temporary
    // wrapper does not own its widget and leaves it alone.
    QWidget* widget = m_hWnd;
    ReleaseWidget();
    if (!m_bTemporary)
        delete widget;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    // An unset property is an invalid QVariant, whose value<void*>() is null, so an unbound widget
    // gives null.
    return static_cast<CWnd*>(hWnd->property(kObjectProperty).value<void*>());
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd))
        return pWnd;
    // A widget made outside the layer (a page of a Qt dialog, say) gets a
    // wrapper that goes with the widget.
    CWnd* pWnd = AfxCreateWrapperFor(hWnd);
    // Set before AttachWidget, which then connects no destroyed handler of its own: the one below
    // both lets go of the widget and deletes the wrapper.
    pWnd->m_bTemporary = true;
    pWnd->AttachWidget(hWnd, hWnd->property(kIdProperty).toUInt(), WS_CHILD | WS_VISIBLE);
    // The widget tells of its end before it sends its last events, so the
    // wrapper lets go of it at once.
    QObject::connect(hWnd, &QObject::destroyed, [pWnd]() {
        pWnd->ReleaseWidget();
        delete pWnd;
    });
    return pWnd;
}

void CWnd::AttachWidget(QWidget* widget, UINT nID, DWORD dwStyle)
{
    m_hWnd = widget;
    // A control made from a template carries its style with it.
    m_dwStyle = widget->property("vm_style").isValid() ? AfxWidgetStyle(widget) : dwStyle;
    // isHidden asks about the widget's own state, so a child that has been shown inside a parent
    // not yet on screen counts as visible.
    if (!widget->isHidden())
        m_dwStyle |= WS_VISIBLE;
    widget->setProperty(kObjectProperty, QVariant::fromValue<void*>(this));
    widget->setProperty(kIdProperty, nID);
    CWndEventFilter::Instance()->Watch(widget);
    if (!m_bTemporary) {
        // Qt may delete the widget by itself, with its parent for instance, and the object must
        // then let go of it. The weak pointer covers the other order, where the object went first.
        std::weak_ptr<bool> alive = m_alive;
        QObject::connect(widget, &QObject::destroyed, widget, [this, alive]() {
            if (auto a = alive.lock(); a && *a)
                ReleaseWidget();
        });
    }
    // Called last, so that an override finds the handle, the style, the id and the event filter in
    // place.
    OnAttached();
}

void CWnd::ReleaseWidget()
{
    if (!m_hWnd)
        return;
    QWidget* widget = m_hWnd;
    m_hWnd = nullptr;
    CWndEventFilter::Instance()->Unwatch(widget);
    // The property is cleared only while it still names this object; it may have been given to
    // another since.
    if (FromHandlePermanent(widget) == this)
        widget->setProperty(kObjectProperty, QVariant());
    if (auto* own = dynamic_cast<CWndWidget*>(widget))
        own->Forget();
    // Drops the handler that AttachWidget connected. For a temporary wrapper the one from
    // FromHandle has to stay, since DestroyWindow counts on it to delete the wrapper along with
    // the widget.
    if (!m_bTemporary)
        QObject::disconnect(widget, &QObject::destroyed, widget, nullptr);
}

QWidget* CWnd::CreateWidget(QWidget* parent) { return new CWndWidget(this, parent); }

BOOL CWnd::Create(LPCSTR /*lpszClassName*/, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, nullptr, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR /*lpszClassName*/, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (m_hWnd)
        return FALSE;
    // Only a WS_CHILD window becomes a Qt child. A top-level one gets no Qt parent and keeps
    // pParentWnd in m_pOwner below, which is what GetParent then answers.
    QWidget* parent = (dwStyle & WS_CHILD) && pParentWnd ? pParentWnd->m_hWnd : nullptr;
    // Stored before CreateWidget runs, so that an override can choose its widget by the style.
    m_dwStyle = dwStyle;
    QWidget* widget = CreateWidget(parent);
    if (!widget)
        return FALSE;
    m_dwExStyle = dwExStyle;
    if (!(dwStyle & WS_CHILD) && pParentWnd)
        m_pOwner = pParentWnd;
    AttachWidget(widget, nID, dwStyle);
    if (lpszWindowName)
        SetWindowText(lpszWindowName);
    const CRect r(rect);
    // An all-zero rectangle leaves position and size to Qt.
    if (!r.IsRectNull())
        widget->setGeometry(r.left, r.top, r.Width(), r.Height());
    if (dwStyle & WS_DISABLED)
        widget->setEnabled(false);
    CREATESTRUCT cs;
    cs.lpszName = lpszWindowName ? lpszWindowName : "";
    cs.style = dwStyle;
    cs.dwExStyle = dwExStyle;
    cs.x = r.left;
    cs.y = r.top;
    cs.cx = r.Width();
    cs.cy = r.Height();
    cs.hwndParent = parent;
    // -1 is the handler's refusal: the window is taken down again and the creation fails.
    if (OnCreate(&cs) == -1) {
        DestroyWindow();
        return FALSE;
    }
    // OnCreate may have destroyed the window without refusing, so the handle is tested again.
    // Showing comes last, when the title, the geometry and whatever OnCreate added are in place.
    if (m_hWnd && (dwStyle & WS_VISIBLE))
        m_hWnd->show();
    return m_hWnd != nullptr;
}

BOOL CWnd::Attach(HWND hWnd)
{
    if (!hWnd || m_hWnd)
        return FALSE;
    const UINT nID = hWnd->property(kIdProperty).toUInt();
    // isVisibleTo asks whether the widget will show once its parent does, so the controls of a
    // dialog not yet shown still get WS_VISIBLE.
    DWORD dwStyle = WS_CHILD | (hWnd->isVisibleTo(hWnd->parentWidget()) ? WS_VISIBLE : 0);
    // A widget has one object at a time. The new object takes over the previous one's style; a
    // temporary wrapper is then deleted, while a permanent object lives on without a widget.
    if (CWnd* previous = FromHandlePermanent(hWnd)) {
        dwStyle = previous->m_dwStyle;
        if (previous->m_bTemporary) {
            previous->ReleaseWidget();
            delete previous;
        } else {
            previous->ReleaseWidget();
        }
    }
    AttachWidget(hWnd, nID, dwStyle);
    return TRUE;
}

HWND CWnd::Detach()
{
    // Read first, because ReleaseWidget clears m_hWnd. The widget itself lives on, bound to no
    // object.
    HWND hWnd = m_hWnd;
    ReleaseWidget();
    return hWnd;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (!pParent)
        return FALSE;
    // For a control without an object GetDlgItem makes a temporary wrapper, which Attach then
    // replaces with this object.
    CWnd* item = pParent->GetDlgItem(int(nID));
    if (!item)
        return FALSE;
    if (item == this)
        return TRUE;
    return Attach(item->m_hWnd);
}

BOOL CWnd::DestroyWindow()
{
    // m_bInDestroy turns away a second call made from within the first, from OnDestroy for
    // instance.
    if (!m_hWnd || m_bInDestroy)
        return FALSE;
    m_bInDestroy = true;
    // This copy of the shared flag outlives the object, so it can still be read after a handler or
    // a child has deleted it.
    std::shared_ptr<bool> alive = m_alive;
    OnDestroy();
    if (!*alive)
        return TRUE;
    // Child windows with objects of their own go first, each through its
    // own destruction (a view deletes itself there).
    if (m_hWnd) {
        const auto children = m_hWnd->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* child : children) {
            CWnd* pChild = FromHandlePermanent(child);
            if (pChild && !pChild->m_bTemporary && pChild != this)
                pChild->DestroyWindow();
        }
    }
    if (!*alive)
        return TRUE;
    // The object lets go before the widget is hidden and deleted, so the events of that do not
    // reach its handlers. Clearing m_bInDestroy lets the same object go through CreateEx and
    // DestroyWindow again.
    QWidget* widget = m_hWnd;
    ReleaseWidget();
    m_bInDestroy = false;
    if (widget) {
        widget->hide();
        // A window destroyed from inside one of its own events goes once that
        // event is over; so does a top-level window while a menu is up, since
        // the menu may belong to it and still be handling the choice.
        if (m_nEventDepth > 0 || (widget->isWindow() && QApplication::activePopupWidget()))
            widget->deleteLater();
        else
            delete widget;
    }
    // A stand-in wrapper (FromHandle's) goes with its widget: it is gone now.
    if (!*alive)
        return TRUE;
    // The last step, since an override may delete the object here; no member is touched
    // afterwards.
    PostNcDestroy();
    return TRUE;
}

int CWnd::GetDlgCtrlID() const { return m_hWnd ? m_hWnd->property(kIdProperty).toInt() : 0; }

int CWnd::SetDlgCtrlID(int nID)
{
    const int old = GetDlgCtrlID();
    if (m_hWnd)
        m_hWnd->setProperty(kIdProperty, nID);
    return old;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    if (!m_hWnd)
        return nullptr;
    // Direct children first, as the dialog manager looks only there; then
    // deeper, for controls that sit inside a Qt container.
    const auto children = m_hWnd->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        QVariant v = child->property(kIdProperty);
        // Widgets without an id property are passed over by the isValid test: toInt would give 0
        // for them and match a search for id 0. The match may be a plain Qt widget, for which
        // FromHandle makes a wrapper.
        if (v.isValid() && v.toInt() == nID)
            return FromHandle(child);
    }
    const auto all = m_hWnd->findChildren<QWidget*>();
    for (QWidget* child : all) {
        QVariant v = child->property(kIdProperty);
        if (v.isValid() && v.toInt() == nID)
            return FromHandle(child);
    }
    return nullptr;
}

CWnd* CWnd::GetParent() const
{
    if (!m_hWnd)
        return nullptr;
    if (QWidget* parent = m_hWnd->parentWidget())
        return FromHandle(parent);
    // A top-level window has no Qt parent, so the owner remembered at creation is answered, or
    // null.
    return m_pOwner;
}

CWnd* CWnd::GetTopLevelParent() const
{
    if (!m_hWnd)
        return nullptr;
    return FromHandle(m_hWnd->window());
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT /*nFlags*/)
{
    const DWORD old = m_dwStyle;
    m_dwStyle = (m_dwStyle & ~dwRemove) | dwAdd;
    // The exclusive or leaves the bits that changed, so the widget is touched only when
    // WS_DISABLED flips. Other bits are just recorded in m_dwStyle. A bit named in both dwRemove
    // and dwAdd ends up set, as adding comes second.
    if (m_hWnd && ((old ^ m_dwStyle) & WS_DISABLED))
        m_hWnd->setEnabled(!(m_dwStyle & WS_DISABLED));
    return old != m_dwStyle;
}

void CWnd::SetWindowText(LPCSTR lpszString)
{
    if (!m_hWnd)
        return;
    const QString text = AfxToQt(lpszString);
    // A true answer means the control has taken the text itself; otherwise it goes into the title
    // and a property, from which GetWindowText reads it back.
    if (AfxSetControlText(m_hWnd, CString(lpszString)))
        return;
    m_hWnd->setWindowTitle(text);
    // Our own widgets keep the text for their painting code.
    m_hWnd->setProperty("vm_text", text);
}

void CWnd::GetWindowText(CString& rString) const
{
    rString.Empty();
    if (!m_hWnd)
        return;
    if (AfxGetControlText(m_hWnd, rString))
        return;
    // A widget that SetWindowText has not given this property answers with its Qt window title.
    QVariant v = m_hWnd->property("vm_text");
    rString = AfxFromQt(v.isValid() ? v.toString() : m_hWnd->windowTitle());
}

int CWnd::GetWindowTextLength() const
{
    CString s;
    GetWindowText(s);
    return s.GetLength();
}

void CWnd::SetDlgItemText(int nID, LPCSTR lpszString)
{
    if (CWnd* item = GetDlgItem(nID))
        item->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so an unknown id gives an empty string and the length 0.
    rString.Empty();
    if (CWnd* item = GetDlgItem(nID))
        item->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    CString s;
    // The same 32 bits are read in two ways: 0xFFFFFFFF is written as -1 when signed and as
    // 4294967295 when not.
    if (bSigned)
        s.Format("%d", int(nValue));
    else
        s.Format("%u", nValue);
    SetDlgItemText(nID, s);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    CString s;
    GetDlgItemText(nID, s);
    s.TrimLeft();
    s.TrimRight();
    const std::string& text = s.str();
    char* end = nullptr;
    long long v = text.empty() ? 0 : std::strtoll(text.c_str(), &end, 10);
    // strtoll leaves end at the first character it cannot use, so the whole text must be a number:
    // " 12 " passes once trimmed, "12a" fails. "-5" gives 4294967291 when bSigned is set, which is
    // -5 seen as a UINT, and fails otherwise. Failure returns 0, which is also a valid value, so
    // lpTrans is needed to tell them apart.
    const bool ok = !text.empty() && end && *end == '\0' && (bSigned || v >= 0);
    if (lpTrans)
        *lpTrans = ok;
    return ok ? UINT(v) : 0;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    if (CWnd* item = GetDlgItem(nIDButton)) {
        // An id that names another kind of control changes nothing. Whatever is not 0 checks the
        // button, so 2 does the same as 1.
        if (auto* button = qobject_cast<QAbstractButton*>(item->m_hWnd))
            button->setChecked(nCheck != 0);
    }
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    if (CWnd* item = GetDlgItem(nIDButton)) {
        if (auto* button = qobject_cast<QAbstractButton*>(item->m_hWnd))
            return button->isChecked() ? 1 : 0;
    }
    return 0;
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    // Both ends belong to the range: with ids 10 to 12 and 11 chosen, the calls are off, on, off.
    // In an exclusive group Qt ignores the unchecking of the checked button and clears it when the
    // new one is checked.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        CheckDlgButton(id, id == nIDCheckButton ? 1 : 0);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    if (!m_hWnd)
        return;
    // A top-level window's rectangle is its client area here: the window
    // system adds its frame outside, so the program's sizes stay the same.
    m_hWnd->setGeometry(x, y, nWidth, nHeight);
    if (bRepaint)
        m_hWnd->update();
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    const CRect r(*lpRect);
    MoveWindow(r.left, r.top, r.Width(), r.Height(), bRepaint);
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    if (!m_hWnd) {
        *lpRect = RECT{};
        return;
    }
    const QPoint tl = m_hWnd->isWindow() ? m_hWnd->pos() : m_hWnd->mapToGlobal(QPoint(0, 0));
    // The right edge of a RECT lies just outside, so it is left + width, where QRect::right()
    // would be one less: a widget at 100 that is 50 wide ends at 150.
    const QSize size = m_hWnd->size();
    *lpRect = CRect(tl.x(), tl.y(), tl.x() + size.width(), tl.y() + size.height());
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    if (!m_hWnd) {
        *lpRect = RECT{};
        return;
    }
    // The window's scroll bars are children lying over it, so their thickness is taken off: 300
    // wide with a vertical bar of 16 leaves 284. isHidden is asked rather than isVisible, so that
    // a bar also counts before the window itself is on screen.
    int w = m_hWnd->width();
    int h = m_hWnd->height();
    if (QScrollBar* v = WindowScrollBar(SB_VERT, false); v && !v->isHidden())
        w -= v->sizeHint().width();
    if (QScrollBar* hb = WindowScrollBar(SB_HORZ, false); hb && !hb->isHidden())
        h -= hb->sizeHint().height();
    *lpRect = CRect(0, 0, w > 0 ? w : 0, h > 0 ? h : 0);
}

QScrollBar* CWnd::WindowScrollBar(int nBar, bool create) const
{
    if (!m_hWnd || (nBar != int(SB_HORZ) && nBar != int(SB_VERT)))
        return nullptr;
    // The name is the sole record of the bar; looking among the direct children keeps the bars of
    // nested windows out of it.
    const QString name = nBar == int(SB_VERT) ? QStringLiteral("vm_vbar") : QStringLiteral("vm_hbar");
    auto* bar = m_hWnd->findChild<QScrollBar*>(name, Qt::FindDirectChildrenOnly);
    // A bar made while its window was being rendered into a picture took
    // that moment's "no updates" and would never paint again: it follows its
    // window whenever it is used.
    if (bar && m_hWnd->updatesEnabled() && !bar->updatesEnabled())
        bar->setUpdatesEnabled(true);
    if (bar || !create)
        return bar;
    bar = new QScrollBar(nBar == int(SB_VERT) ? Qt::Vertical : Qt::Horizontal, m_hWnd);
    bar->setObjectName(name);
    // A new bar stays hidden until SetScrollRange finds something to scroll or ShowScrollBar is
    // called.
    bar->hide();
    QWidget* owner = m_hWnd;
    const bool vertical = nBar == int(SB_VERT);
    // The object is looked up through the widget for each action, not held by pointer, since the
    // widget may have been attached to another object or to none by then. The bar is a child of
    // owner, so owner is there as long as the bar can signal.
    auto send = [owner, vertical](UINT code, int pos) {
        CWnd* pWnd = CWnd::FromHandlePermanent(owner);
        if (!pWnd)
            return;
        if (vertical)
            pWnd->OnVScroll(code, UINT(pos), nullptr);
        else
            pWnd->OnHScroll(code, UINT(pos), nullptr);
    };
    // Qt sends actionTriggered before it changes the value, so value() is still the position
    // before the step. A handler that calls SetScrollPos moves the pending slider position too,
    // and Qt then settles on the handler's choice.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar, send](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: send(SB_LINEDOWN, bar->value()); break;
        case QAbstractSlider::SliderSingleStepSub: send(SB_LINEUP, bar->value()); break;
        case QAbstractSlider::SliderPageStepAdd: send(SB_PAGEDOWN, bar->value()); break;
        case QAbstractSlider::SliderPageStepSub: send(SB_PAGEUP, bar->value()); break;
        default: break;
        }
    });
    QObject::connect(bar, &QAbstractSlider::sliderMoved, bar, [send](int pos) { send(SB_THUMBTRACK, pos); });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar,
                     [bar, send]() { send(SB_THUMBPOSITION, bar->sliderPosition()); });
    return bar;
}

void CWnd::LayoutScrollBars() const
{
    QScrollBar* v = WindowScrollBar(SB_VERT, false);
    QScrollBar* h = WindowScrollBar(SB_HORZ, false);
    // Each bar stops short of the other. In a window of 200 by 100 with bars 16 thick, the
    // vertical one gets (184, 0, 16, 84) and the horizontal one (0, 84, 184, 16), written as x, y,
    // width, height.
    const bool showV = v && !v->isHidden();
    const bool showH = h && !h->isHidden();
    const int vw = showV ? v->sizeHint().width() : 0;
    const int hh = showH ? h->sizeHint().height() : 0;
    if (showV)
        v->setGeometry(m_hWnd->width() - vw, 0, vw, m_hWnd->height() - hh);
    if (showH)
        h->setGeometry(0, m_hWnd->height() - hh, m_hWnd->width() - vw, hh);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL)
{
    QScrollBar* bar = WindowScrollBar(nBar, true);
    if (!bar)
        return 0;
    const int old = bar->value();
    // While the thumb is held down, setValue can emit sliderMoved, which would come back to the
    // handler as SB_THUMBTRACK. The blocker keeps a position set by the program from being
    // reported as scrolling.
    QSignalBlocker block(bar);
    bar->setValue(nPos);
    return old;
}

int CWnd::GetScrollPos(int nBar) const
{
    QScrollBar* bar = WindowScrollBar(nBar, false);
    return bar ? bar->value() : 0;
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL)
{
    QScrollBar* bar = WindowScrollBar(nBar, true);
    if (!bar)
        return;
    QSignalBlocker block(bar);
    // An empty or reversed range becomes the single value nMinPos, and the bar is hidden: (0, 0)
    // hides it, (0, 50) shows it.
    bar->setRange(nMinPos, nMaxPos > nMinPos ? nMaxPos : nMinPos);
    ShowScrollBar(UINT(nBar), nMaxPos > nMinPos);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    QScrollBar* bar = WindowScrollBar(nBar, false);
    *lpMinPos = bar ? bar->minimum() : 0;
    *lpMaxPos = bar ? bar->maximum() : 0;
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    // Hiding a bar that was not made yet does not make one.
    QScrollBar* bar = WindowScrollBar(int(nBar), bShow != 0);
    if (!bar)
        return;
    // True when the state has to flip: hidden and wanted, or shown and not wanted.
    const bool changed = bar->isHidden() == (bShow != 0);
    bar->setVisible(bShow != 0);
    LayoutScrollBars();
    // A bar that comes or goes changes the client area, and the corner
    // between two bars, painted by neither, shows what lies behind it.
    if (changed)
        m_hWnd->update();
}

void CWnd::SetScrollPage(int nBar, int nPage)
{
    // The step is at least 1, so that paging still moves the bar.
    if (QScrollBar* bar = WindowScrollBar(nBar, true))
        bar->setPageStep(nPage > 0 ? nPage : 1);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    if (!m_hWnd)
        return;
    const QPoint p = m_hWnd->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
    lpPoint->x = p.x();
    lpPoint->y = p.y();
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    POINT tl{lpRect->left, lpRect->top};
    POINT br{lpRect->right, lpRect->bottom};
    ClientToScreen(&tl);
    ClientToScreen(&br);
    *lpRect = CRect(tl, br);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    if (!m_hWnd)
        return;
    const QPoint p = m_hWnd->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
    lpPoint->x = p.x();
    lpPoint->y = p.y();
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    POINT tl{lpRect->left, lpRect->top};
    POINT br{lpRect->right, lpRect->bottom};
    ScreenToClient(&tl);
    ScreenToClient(&br);
    *lpRect = CRect(tl, br);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    if (!m_hWnd)
        return;
    QRect area;
    // The window is centred on its owner only while that is visible; otherwise the free area of
    // the primary screen is used.
    CWnd* owner = pAlternateOwner ? pAlternateOwner : GetOwner();
    if (owner && owner->m_hWnd && owner->m_hWnd->isVisible())
        area = QRect(owner->m_hWnd->mapToGlobal(QPoint(0, 0)), owner->m_hWnd->size());
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    const QSize size = m_hWnd->frameGeometry().size();
    // The centre of an area 800 wide at 0 is 399 in QRect's reckoning, so a window 200 wide goes
    // to 399 - 100 = 299.
    QPoint tl(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
    // The point is in screen coordinates so far, while move() takes those of the parent for a
    // child.
    if (!m_hWnd->isWindow())
        tl = m_hWnd->parentWidget()->mapFromGlobal(tl);
    m_hWnd->move(tl);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    if (!m_hWnd)
        return FALSE;
    if (!(nFlags & SWP_NOMOVE))
        m_hWnd->move(x, y);
    if (!(nFlags & SWP_NOSIZE))
        m_hWnd->resize(cx, cy);
    if (!(nFlags & SWP_NOZORDER) && pWndInsertAfter == nullptr)
        m_hWnd->raise();
    // Showing and hiding go through ShowWindow so that WS_VISIBLE in m_dwStyle follows the widget.
    if (nFlags & SWP_SHOWWINDOW)
        ShowWindow((nFlags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (nFlags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    if (!(nFlags & SWP_NOREDRAW))
        m_hWnd->update();
    return TRUE;
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    // isAncestorOf is also true for the widget itself, hence the last test. It stops at window
    // boundaries, so a dialog with a Qt parent is not a child of that parent's window.
    return m_hWnd && pWnd && pWnd->m_hWnd && m_hWnd->isAncestorOf(pWnd->m_hWnd) && pWnd->m_hWnd != m_hWnd;
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    if (!m_hWnd || !lpwndpl)
        return FALSE;
    lpwndpl->flags = 0;
    if (m_hWnd->isMinimized())
        lpwndpl->showCmd = SW_SHOWMINIMIZED;
    else if (m_hWnd->isMaximized())
        lpwndpl->showCmd = SW_SHOWMAXIMIZED;
    else
        lpwndpl->showCmd = SW_SHOWNORMAL;
    // While maximized or minimized, geometry() does not give the rectangle to return to;
    // normalGeometry() does.
    const QRect normal = m_hWnd->isMaximized() || m_hWnd->isMinimized() ? m_hWnd->normalGeometry()
                                                                         : m_hWnd->geometry();
    lpwndpl->rcNormalPosition = CRect(normal.left(), normal.top(), normal.left() + normal.width(),
                                      normal.top() + normal.height());
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    if (!m_hWnd || !lpwndpl)
        return FALSE;
    const CRect r(lpwndpl->rcNormalPosition);
    // The rectangle goes in before the show state, so that a window then shown maximized has it to
    // return to.
    m_hWnd->setGeometry(r.left, r.top, r.Width(), r.Height());
    ShowWindow(int(lpwndpl->showCmd));
    return TRUE;
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    if (!m_hWnd)
        return FALSE;
    // Taken before anything changes, since the return value is the former visibility. It is also
    // false when the widget is shown but a parent is hidden.
    const BOOL wasVisible = m_hWnd->isVisible();
    switch (nCmdShow) {
    case SW_HIDE:
        m_hWnd->hide();
        m_dwStyle &= ~WS_VISIBLE;
        return wasVisible;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        m_hWnd->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        m_hWnd->showMaximized();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        if (m_hWnd->isWindow())
            m_hWnd->showNormal();
        else
            m_hWnd->show();
        break;
    default:
        m_hWnd->show();
        break;
    }
    m_dwStyle |= WS_VISIBLE;
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const { return m_hWnd && m_hWnd->isVisible(); }

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    if (!m_hWnd)
        return FALSE;
    // isEnabled is also false when just a parent is disabled, so the answer tells whether the
    // widget could take input, not what its own WS_DISABLED bit says.
    const BOOL wasDisabled = !m_hWnd->isEnabled();
    m_hWnd->setEnabled(bEnable != 0);
    if (bEnable) {
        m_dwStyle &= ~WS_DISABLED;
    } else {
        m_dwStyle |= WS_DISABLED;
        AfxKeepModalWindowsEnabled();
    }
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return m_hWnd && m_hWnd->isEnabled(); }
BOOL CWnd::IsIconic() const { return m_hWnd && m_hWnd->isMinimized(); }
BOOL CWnd::IsZoomed() const { return m_hWnd && m_hWnd->isMaximized(); }

CWnd* CWnd::SetFocus()
{
    // Asked before setFocus changes the answer.
    CWnd* old = GetFocus();
    if (m_hWnd)
        m_hWnd->setFocus(Qt::OtherFocusReason);
    return old;
}

// FromHandle gives null when no widget of the program has the focus, and makes a wrapper when the
// focused widget has no object.
CWnd* CWnd::GetFocus() { return FromHandle(QApplication::focusWidget()); }

CWnd* CWnd::SetCapture()
{
    CWnd* old = g_pCapture;
    g_pCapture = this;
    // Qt can grab the mouse for a visible widget only. The object is recorded as the holder either
    // way, so GetCapture and ReleaseCapture work without a grab.
    if (m_hWnd && m_hWnd->isVisible())
        m_hWnd->grabMouse();
    return old;
}

CWnd* CWnd::GetCapture() { return g_pCapture; }

BOOL CWnd::ReleaseCapture()
{
    if (!g_pCapture)
        return FALSE;
    // The holder may have lost its widget since it took the capture; then there is nothing to
    // release in Qt.
    if (g_pCapture->m_hWnd)
        g_pCapture->m_hWnd->releaseMouse();
    g_pCapture = nullptr;
    return TRUE;
}

UINT CWnd::SetTimer(UINT nIDEvent, UINT nElapse, void* /*lpfnTimer*/)
{
    if (!m_hWnd)
        return 0;
    // Starting a timer under an id already running replaces the old one, so an id has one entry in
    // the map at most.
    KillTimer(nIDEvent);
    const int qtId = m_hWnd->startTimer(int(nElapse));
    if (qtId == 0)
        return 0;
    // Qt numbers its timers itself. The map leads from that number back to nIDEvent for
    // DispatchEvent, while KillTimer searches it by value. Qt's number 0 means that no timer could
    // be started.
    m_timers[qtId] = nIDEvent;
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT nIDEvent)
{
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (it->second != nIDEvent)
            continue;
        if (m_hWnd)
            m_hWnd->killTimer(it->first);
        m_timers.erase(it);
        return TRUE;
    }
    return FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The handler runs at once, within this call, and its result comes straight back; PostMessage
    // is the way to have it run later.
    switch (message) {
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_SETFONT:
        // wParam carries a CFont pointer here, not a font handle, so a sender has to pass one.
        SetFont(reinterpret_cast<CFont*>(wParam), BOOL(lParam));
        return 0;
    default:
        return WindowProc(message, wParam, lParam);
    }
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd)
        return FALSE;
    std::weak_ptr<bool> alive = m_alive;
    // The message is sent once control is back in the event loop. With the widget as context, Qt
    // drops the call if the widget is destroyed first; the flag covers an object deleted while its
    // widget lives on, after Detach for instance.
    QTimer::singleShot(0, m_hWnd, [this, alive, message, wParam, lParam]() {
        if (auto a = alive.lock(); a && *a)
            SendMessage(message, wParam, lParam);
    });
    return TRUE;
}

void CWnd::NotifyParent(int nCode)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    // The id goes into the low word and the code into the high one: id 1001 with code 3 makes 3 *
    // 65536 + 1001 = 197609. The control's handle in lParam tells the parent that this is no menu
    // command.
    parent->SendMessage(WM_COMMAND, MAKELONG(WORD(GetDlgCtrlID()), WORD(nCode)),
                        reinterpret_cast<LPARAM>(m_hWnd));
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    // Only the pointer is kept, and GetFont hands it out again, so the CFont must live as long as
    // the window uses it.
    m_pFont = pFont;
    if (!m_hWnd)
        return;
    if (pFont) {
        LOGFONT lf;
        pFont->GetLogFont(&lf);
        // The sign of the height is dropped: -12 and 12 both give 12 pixels. 0 asks for a default,
        // here 13.
        const double pixels = lf.lfHeight < 0 ? -lf.lfHeight : (lf.lfHeight > 0 ? lf.lfHeight : 13);
        m_hWnd->setFont(MakeDeviceFont(lf, pixels));
    }
    if (bRedraw)
        m_hWnd->update();
}

CFont* CWnd::GetFont() const
{
    // A font given to SetFont is returned as it is. Otherwise one is built from the widget's Qt
    // font, and it belongs to this window.
    if (m_pFont || !m_hWnd)
        return m_pFont;
    const QFont font = m_hWnd->font();
    LOGFONT lf;
    // pixelSize() is -1 for a font sized in points, which is then converted at 96 dots per inch: 9
    // points give 9 * 96 / 72 + 0.5 = 12.5, cut to 12.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : int(font.pointSizeF() * 96 / 72 + 0.5);
    lf.lfHeight = -pixels;
    lf.lfWeight = font.bold() ? 700 : 400;
    lf.lfItalic = font.italic() ? 1 : 0;
    const CString face = CString::FromQString(font.family());
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face.GetString());
    if (!m_pOwnFont)
        m_pOwnFont = std::make_unique<CFont>();
    // The same CFont is filled anew on each call, so a pointer returned earlier shows the latest
    // font.
    m_pOwnFont->DeleteObject();
    m_pOwnFont->CreateFontIndirect(&lf);
    return m_pOwnFont.get();
}

// The caller owns the result and has to give it to ReleaseDC, which deletes it.
CDC* CWnd::GetDC() { return new CClientDC(this); }

int CWnd::ReleaseDC(CDC* pDC)
{
    if (!pDC)
        return 0;
    delete pDC;
    return 1;
}

int GetSystemMetrics(int nIndex)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the metrics answer for one of 1024 by 768.
    const QRect full = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QRect avail = screen ? screen->availableGeometry() : full;
    switch (nIndex) {
    case SM_CXSCREEN: return full.width();
    case SM_CYSCREEN: return full.height();
    case SM_CXVSCROLL: return 16;
    case SM_CYHSCROLL: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER: return 1;
    case SM_CYBORDER: return 1;
    case SM_CYMENU: return 19;
    case SM_CXCURSOR: return 32;
    case SM_CYCURSOR: return 32;
    case SM_CXFULLSCREEN: return avail.width();
    // The height answered for SM_CYCAPTION is taken off, so a free area 1040 high gives 1021.
    case SM_CYFULLSCREEN: return avail.height() - 19;
    case SM_DBCSENABLED: return 0;
    default: return 0;
    }
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    m_pMenu = pMenu;
    return TRUE;
}

void CWnd::WinHelp(DWORD dwData, UINT nCmd)
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(dwData, nCmd);
    else
        AfxUiHelpRequest(dwData, nCmd);
}

// 0 lets CreateEx go on; an override returns -1 to call the creation off.
int CWnd::OnCreate(LPCREATESTRUCT) { return 0; }
void CWnd::OnDestroy() {}
void CWnd::OnClose() { DestroyWindow(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return TRUE; }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) {}
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    Default();
    // FALSE makes DispatchEvent leave the wheel event to Qt.
    return FALSE;
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return FALSE; }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnTimer(UINT) {}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {}
// The default hands the drawing to the control itself, which is where an
// owner-drawn control class keeps its drawing code.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // The class of the window object decides, not that of the Qt widget; for a control matching
    // none of the three casts nothing is drawn.
    CWnd* control = FromHandle(lpDrawItemStruct->hwndItem);
    if (auto* button = dynamic_cast<CButton*>(control))
        button->DrawItem(lpDrawItemStruct);
    else if (auto* list = dynamic_cast<CListBox*>(control))
        list->DrawItem(lpDrawItemStruct);
    else if (auto* combo = dynamic_cast<CComboBox*>(control))
        combo->DrawItem(lpDrawItemStruct);
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) {}

// Without a brush ApplyControlColours keeps the control's own background.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return nullptr; }

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Undoes the packing of NotifyParent: 197609 gives the id 1001 and the code 3.
    const UINT nID = LOWORD(DWORD(wParam));
    int nCode = HIWORD(DWORD(wParam));
    // Without a control the code only says where the command came from: 0
    // a menu, 1 an accelerator. Both are the command itself.
    if (lParam == 0 && nCode == 1)
        nCode = CN_COMMAND;
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

LRESULT CWnd::WindowProc(UINT, WPARAM, LPARAM) { return 0; }

bool CWnd::DispatchEvent(QEvent* event)
{
    // Handlers may delete this object, so the flag is held by a copy that stays readable
    // afterwards.
    std::shared_ptr<bool> alive = m_alive;
    m_bDefault = false;
    // DestroyWindow reads this depth to put off deleting the widget while one of its events is
    // being handled. It is a count and not a flag because a handler can cause further events
    // before it returns.
    ++m_nEventDepth;
    bool handled = true;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint pos = me->position().toPoint();
        const CPoint point(pos.x(), pos.y());
        // On a release, buttons() no longer holds the button that came up, so OnLButtonUp gets its
        // flags without MK_LBUTTON.
        const UINT flags = MouseFlags(me->buttons(), me->modifiers());
        const bool dbl = event->type() == QEvent::MouseButtonDblClick;
        if (event->type() == QEvent::MouseMove) {
            // WM_SETCURSOR comes before every mouse move.
            OnSetCursor(this, HTCLIENT, WM_MOUSEMOVE);
            m_bDefault = false;
            if (*alive)
                OnMouseMove(flags, point);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            if (me->button() == Qt::LeftButton)
                OnLButtonUp(flags, point);
            else if (me->button() == Qt::RightButton)
                OnRButtonUp(flags, point);
            else
                m_bDefault = true;
        } else if (me->button() == Qt::LeftButton) {
            if (dbl)
                OnLButtonDblClk(flags, point);
            else
                OnLButtonDown(flags, point);
        } else if (me->button() == Qt::RightButton) {
            OnRButtonDown(flags, point);
        } else {
            // The middle and extra buttons have no handler here, so their presses are left to Qt.
            m_bDefault = true;
        }
        break;
    }
    case QEvent::Wheel: {
        auto* we = static_cast<QWheelEvent*>(event);
        // Screen coordinates, unlike the client coordinates that the other mouse handlers get.
        const QPoint pos = we->globalPosition().toPoint();
        UINT flags = MouseFlags(we->buttons(), we->modifiers());
        // A sideways wheel (or a window system that turns Shift+wheel
        // sideways) arrives as a horizontal delta: it is the Shift wheel.
        int delta = we->angleDelta().y();
        if (delta == 0 && we->angleDelta().x() != 0) {
            delta = we->angleDelta().x();
            flags |= MK_SHIFT;
        }
        // The return value of the handler decides alone and replaces whatever the handler left in
        // m_bDefault.
        m_bDefault = !OnMouseWheel(flags, short(delta), CPoint(pos.x(), pos.y()));
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(event);
        UINT vk = AfxVirtualKeyFromQt(ke->key());
        // The keypad's plus and minus are keys of their own.
        if (ke->modifiers() & Qt::KeypadModifier) {
            if (ke->key() == Qt::Key_Plus)
                vk = VK_ADD;
            else if (ke->key() == Qt::Key_Minus)
                vk = VK_SUBTRACT;
        }
        const UINT repeat = 1;
        // A handler can tell the repeats of a held key from its first press by the bit 0x4000.
        const UINT flags = ke->isAutoRepeat() ? 0x4000 : 0;
        // A held key repeats its key-down; it comes up once, when released.
        if (event->type() == QEvent::KeyRelease && ke->isAutoRepeat())
            break;
        if (event->type() == QEvent::KeyRelease) {
            OnKeyUp(vk, repeat, flags);
            break;
        }
        OnKeyDown(vk, repeat, flags);
        const QString text = ke->text();
        // With Ctrl held, Qt's text for a letter is a control character, which is not to arrive as
        // typed input. OnKeyDown may have deleted the object, so the flag is asked first.
        if (*alive && !text.isEmpty() && !(ke->modifiers() & Qt::ControlModifier)) {
            // One key press makes two handler calls but has one answer. It goes on to Qt only if
            // both left it to Qt; a key that OnKeyDown used up stays used up whatever OnChar does.
            const bool defaultAfterKey = m_bDefault;
            m_bDefault = false;
            const CString ch = AfxFromQt(text.left(1));
            OnChar(UINT(BYTE(ch.GetAt(0))), repeat, flags);
            // A key may close and delete the window it reached.
            if (*alive)
                m_bDefault = m_bDefault && defaultAfterKey;
        }
        break;
    }
    case QEvent::FocusIn:
        OnSetFocus(nullptr);
        break;
    case QEvent::FocusOut:
        OnKillFocus(nullptr);
        break;
    // This and the following cases for moving, showing, hiding and activation are notices:
    // m_bDefault is set after the handler, so that Qt does its own part as well.
    case QEvent::Resize: {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        const UINT type = m_hWnd->isMaximized() ? SIZE_MAXIMIZED
                          : m_hWnd->isMinimized() ? SIZE_MINIMIZED
                                                   : SIZE_RESTORED;
        LayoutScrollBars();
        DropClientSurface();
        CRect client;
        // OnSize is told the client area without the shown bars, so a widget of 300 by 200 with a
        // vertical bar of 16 reports 284 by 200.
        GetClientRect(&client);
        OnSize(type, client.Width(), client.Height());
        m_bDefault = true;
        break;
    }
    case QEvent::Move:
        OnMove(m_hWnd->x(), m_hWnd->y());
        m_bDefault = true;
        break;
    case QEvent::Show:
    case QEvent::Hide:
        OnShowWindow(event->type() == QEvent::Show, 0);
        m_bDefault = true;
        break;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        OnActivate(event->type() == QEvent::WindowActivate ? 1 : 0, nullptr, FALSE);
        m_bDefault = true;
        break;
    case QEvent::Close:
        // The window object decides; its default destroys the window. The
        // window system's close box takes the road of a posted WM_CLOSE (as
        // File > Exit does): its answer comes once the window system's close
        // is over, so a close refused after dialogs of its own (a failed
        // save) leaves the window shown.
        event->ignore();
        // spontaneous() is true for events from the window system. A close asked for by the
        // program's own code runs OnClose right here.
        if (event->spontaneous())
            PostMessage(WM_CLOSE);
        else
            OnClose();
        break;
    case QEvent::Timer: {
        auto it = m_timers.find(static_cast<QTimerEvent*>(event)->timerId());
        // Timers that were not started through SetTimer, such as those Qt runs for the widget
        // itself, are left to Qt.
        if (it == m_timers.end()) {
            m_bDefault = true;
            break;
        }
        OnTimer(it->second);
        break;
    }
    default:
        handled = false;
        break;
    }
    // With the object gone its depth count and m_bDefault no longer exist, so the event is
    // reported as dealt with and no member is read.
    if (!*alive)
        return true;
    --m_nEventDepth;
    if (!handled)
        return false;
    return !m_bDefault;
}
