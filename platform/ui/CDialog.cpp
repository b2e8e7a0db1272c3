/*
 * Runs modal and modeless dialogs on Qt windows. DoModal and Create both go through
 * CreateFromTemplate, which finds the template, derives the base units from its font and makes a
 * hidden window with its controls; OnInitDialog then fills the controls before the window is
 * shown. Escape and the close box are turned into WM_COMMAND messages, so they reach the same
 * OnCancel as a button with that id. EndDialog records the outcome in m_nModalResult and m_bEnded,
 * which DoModal checks to decide whether to go on and what to return.
 */
#include "CDialog.h"
#include "ModalOwner.h"
#include "CControlBar.h"
#include "CControls.h"
#include "CDataExchange.h"
#include "CUiSeam.h"
#include "CWinApp.h"
#include "CWndWidget.h"
#include "CException.h"
#include "CFont.h"
#include "DialogTemplate.h"
#include "ResourceIds.h"

#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>
#include <QLabel>
#include <QPushButton>
#include <QGroupBox>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

// Rounds to the nearest whole number, halves away from zero: 7 * 6 / 4 is 10.5 and gives (42 + 2)
// / 4 = 11, and -7 gives -11. The product is formed in 64 bits so that it cannot overflow an int.
// c must be positive.
int MulDiv(int a, int b, int c)
{
    const long long p = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return int(p >= 0 ? (p + half) / c : -((-p + half) / c));
}

// The window of a dialog: Escape and the close box end it through the
// dialog's IDCANCEL command, as the platform's dialog manager does. Return
// presses a shown default button; without one it sends the command of the
// dialog's default id (IDOK unless the template names another), as the
// platform does, unless that control is disabled.
class CDialogWidget : public QDialog {
public:
    CDialogWidget(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}
    void reject() override
    {
        // Going through the command lets an override of OnCancel keep the dialog open. EndDialog
        // later closes the window with done(), which does not call reject() again, so there is no
        // loop.
        if (CWnd* pWnd = CWnd::FromHandlePermanent(this)) {
            pWnd->SendMessage(WM_COMMAND, MAKELONG(WORD(IDCANCEL), WORD(BN_CLICKED)), 0);
            return;
        }
        QDialog::reject();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Enter on the keypad carries KeypadModifier, so that bit is masked out; with Shift, Ctrl
        // or Alt held, neither key counts.
        const bool enter = (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier) ||
                           (event->key() == Qt::Key_Enter && (event->modifiers() & ~Qt::KeypadModifier) == 0);
        auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(this));
        const QList<QPushButton*> buttons = findChildren<QPushButton*>();
        const bool shownDefault =
            std::any_of(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->isDefault() && b->isVisible(); });
        if (!enter || dialog == nullptr || shownDefault) {
            QDialog::keyPressEvent(event);
            return;
        }
        // GetDefID packs the id in the low word under a fixed high word, so only the low word
        // names the control. An id without a control still sends its command.
        const UINT id = LOWORD(dialog->GetDefID());
        CWnd* item = dialog->GetDlgItem(int(id));
        if (item == nullptr || item->IsWindowEnabled())
            dialog->SendMessage(WM_COMMAND, MAKELONG(WORD(id), WORD(BN_CLICKED)), 0);
    }

    void paintEvent(QPaintEvent* event) override
    {
        if (CWnd* pWnd = CWnd::FromHandlePermanent(this)) {
            pWnd->PaintFromWidget(event->region());
            return;
        }
        QDialog::paintEvent(event);
    }
};

const char* WindowClassOf(CtlKind kind)
{
    switch (kind) {
    case CtlKind::PushButton:
    case CtlKind::DefPushButton:
    case CtlKind::OwnerDrawButton:
    case CtlKind::CheckBox:
    case CtlKind::RadioButton:
    case CtlKind::GroupBox: return "BUTTON";
    case CtlKind::LText:
    case CtlKind::CText:
    case CtlKind::RText:
    case CtlKind::Picture: return "STATIC";
    case CtlKind::EditText: return "EDIT";
    case CtlKind::ListBox: return "LISTBOX";
    case CtlKind::ComboBox: return "COMBOBOX";
    case CtlKind::ScrollBar: return "SCROLLBAR";
    case CtlKind::Custom: return "";
    }
    return "";
}

// Moves the focus along the tab order of the dialog, as Tab would.
void StepFocus(QWidget* dialog, bool forward)
{
    QWidget* start = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QWidget* w = start;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start)
            return;
        if (w != dialog && dialog->isAncestorOf(w) && w->isEnabled() && !w->isHidden() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

} // namespace

CSize AfxBuildDialogControls(QWidget* widget, const CDialogTemplate& t)
{
    const CSize bu = AfxGetDialogBaseUnits(t.fontFace, t.fontPoints);
    // Both edges are converted and the size is their difference, so controls that touch in the
    // template touch on screen. With a base width of 6, x = 1 and cx = 1 give edges 2 and 3, and a
    // neighbour at x = 2 starts at 3; converting the width alone would give 2 and overlap it.
    auto map = [bu](int x, int y, int cx, int cy) {
        return CRect(MulDiv(x, bu.cx, 4), MulDiv(y, bu.cy, 8), MulDiv(x + cx, bu.cx, 4), MulDiv(y + cy, bu.cy, 8));
    };
    widget->setFont(AfxDialogFont(t.fontFace, t.fontPoints));
    for (const CDialogItemTemplate& item : t.items) {
        const DWORD style = DialogItemStyle(item);
        QWidget* control = AfxCreateControlWidget(WindowClassOf(item.kind), style, item.text, widget);
        // SetDefID reads this property back to match a button to its id.
        control->setProperty("vm_ctrlid", item.id);
        const CRect r = map(item.x, item.y, item.cx, item.cy);
        int height = r.Height();
        // A combo box's height in the template is that of its dropped list.
        if (qobject_cast<QComboBox*>(control))
            height = control->sizeHint().height();
        control->setGeometry(r.left, r.top, r.Width(), height);
        // StepFocus looks for the TabFocus bit, so controls given NoFocus or ClickFocus here are
        // passed over; the latter can still be focused with the mouse.
        if (qobject_cast<QLabel*>(control) || qobject_cast<QGroupBox*>(control) || item.kind == CtlKind::Picture)
            control->setFocusPolicy(Qt::NoFocus);
        else if (!(style & WS_TABSTOP))
            control->setFocusPolicy(Qt::ClickFocus);
        control->setVisible(style & WS_VISIBLE);
    }
    return bu;
}

// A null or empty face falls back to "MS Sans Serif" and a size of zero or less to 8 points, which
// is 8 * 96 / 72 = 10.67, rounded to 11 pixels.
QFont AfxDialogFont(const char* lpszFace, int nPoints)
{
    QFont font(MapFaceToFamily(QString::fromLatin1(lpszFace && *lpszFace ? lpszFace : "MS Sans Serif")));
    // Points at the 96 pixels per inch of the screen the dialogs were laid out for.
    font.setPixelSize(MulDiv(nPoints > 0 ? nPoints : 8, 96, 72));
    return font;
}

CSize AfxGetDialogBaseUnits(const char* lpszFace, int nPoints)
{
    // Measured as the platform measures its dialog font: the average width
    // of the 52 letters, and the cell height with ascent and descent each
    // rounded up to whole pixels.
    const QFontMetricsF fm(AfxDialogFont(lpszFace, nPoints));
    const int width = int(fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) + 0.5);
    const int height = int(std::ceil(fm.ascent())) + int(std::ceil(fm.descent()));
    // Halving the rounded-up count of pixels per letter pair rounds the average to the nearest
    // pixel: a width of 290 gives 290 / 26 = 11, then 12 / 2 = 6, for a true average of 5.58.
    return CSize((width / 26 + 1) / 2, height);
}

CDialog::CDialog() : CDialog(0, nullptr) {}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
    // These point to virtual methods, so a derived class changes what the ids do by overriding
    // OnOK, OnCancel or OnHelp, without mapping them again.
    MapCommand(IDOK, &CDialog::OnOK);
    MapCommand(IDCANCEL, &CDialog::OnCancel);
    MapCommand(UINT(IDHELP), &CDialog::OnHelp);
    MapCommand(ID_HELP, &CDialog::OnHelp);
}

CDialog::~CDialog()
{
    // The derived part is already gone here, so virtual calls made while the window is destroyed
    // no longer reach a derived class's overrides.
    if (m_hWnd)
        DestroyWindow();
}

// Reads m_dwStyle, which CreateFromTemplate must therefore set before calling it. A WS_CHILD
// template gets a plain widget instead of a QDialog, so DoModal's cast to QDialog fails for it and
// no modal loop is run.
QWidget* CDialog::CreateWidget(QWidget* parent)
{
    if (m_dwStyle & WS_CHILD)
        return new CWndWidget(this, parent);
    Qt::WindowFlags flags = Qt::Dialog;
    // A caption needs both of its bits; a thin border alone has none.
    if ((m_dwStyle & WS_CAPTION) != WS_CAPTION)
        flags |= Qt::FramelessWindowHint;
    else
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return new CDialogWidget(parent, flags);
}

BOOL CDialog::CreateFromTemplate(QWidget* parent)
{
    if (m_hWnd)
        return FALSE;
    m_pTemplate = AfxFindDialogTemplate(m_nIDTemplate);
    if (!m_pTemplate)
        return FALSE;
    const CDialogTemplate& t = *m_pTemplate;
    // Must precede the MapDialogRect calls below, which scale by m_baseUnits.
    m_baseUnits = AfxGetDialogBaseUnits(t.fontFace, t.fontPoints);
    m_dwStyle = t.style;
    QWidget* widget = CreateWidget(parent);
    widget->setFont(AfxDialogFont(t.fontFace, t.fontPoints));
    // WS_VISIBLE is held back so that the window stays hidden until Create or DoModal shows it,
    // after OnInitDialog has run.
    AttachWidget(widget, m_nIDTemplate, t.style & ~WS_VISIBLE);
    widget->setWindowTitle(AfxToQt(t.caption));

    CRect client(0, 0, t.cx, t.cy);
    MapDialogRect(&client);
    widget->resize(client.Width(), client.Height());
    if (!(t.style & WS_CHILD)) {
        CRect place(t.x, t.y, t.x, t.y);
        MapDialogRect(&place);
        // A position of 0, 0 counts as none given and centers the dialog, as DS_CENTER does.
        if (t.style & DS_CENTER || (t.x == 0 && t.y == 0))
            CenterWindow(m_pParentWnd);
        else
            widget->move(place.left, place.top);
    }

    AfxBuildDialogControls(widget, t);
    // If several items are default buttons the last one wins; with none, m_nDefID keeps the value
    // it had.
    for (const CDialogItemTemplate& item : t.items) {
        if (item.kind == CtlKind::DefPushButton)
            m_nDefID = item.id;
    }
    return TRUE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    if (!m_nIDHelp)
        m_nIDHelp = nIDTemplate;
    m_pParentWnd = pParentWnd;
    m_bModal = FALSE;
    QWidget* parent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    // A top-level dialog is owned by the window that contains the given parent, while a WS_CHILD
    // dialog stays inside the parent itself.
    const CDialogTemplate* t = AfxFindDialogTemplate(nIDTemplate);
    if (t && !(t->style & WS_CHILD) && parent)
        parent = parent->window();
    if (!CreateFromTemplate(parent))
        return FALSE;
    // OnInitDialog may destroy this object. The copied flag outlives it, so *alive has to be
    // tested before any member is read.
    std::shared_ptr<bool> alive = m_alive;
    if (OnInitDialog() && *alive && m_hWnd) {
        // Focus to the first control that takes it.
        StepFocus(m_hWnd, true);
    }
    if (*alive && m_hWnd && (m_pTemplate->style & WS_VISIBLE))
        m_hWnd->show();
    return *alive && m_hWnd != nullptr;
}

CString CDialog::GetCaptionForSeam() const
{
    CString caption;
    GetWindowText(caption);
    return caption;
}

bool CDialog::AnswerFromSeam(int& nResult)
{
    CSeamRequest request;
    request.kind = SeamKind::Dialog;
    request.caption = GetCaptionForSeam();
    request.templateId = m_nIDTemplate;
    request.pDialog = this;
    return CUiSeam::Answer(request, nResult);
}

// Returns the value given to EndDialog, or -1 when the window could not be made or the dialog was
// destroyed during OnInitDialog.
int CDialog::DoModal()
{
    m_bModal = TRUE;
    m_bEnded = false;
    m_nModalResult = -1;
    QWidget* parent = AfxSafeOwnerWidget(m_pParentWnd);
    if (!CreateFromTemplate(parent)) {
        m_bModal = FALSE;
        return -1;
    }
    const CModalScope modal(m_hWnd, parent);
    std::shared_ptr<bool> alive = m_alive;
    if (OnInitDialog() && *alive && m_hWnd)
        StepFocus(m_hWnd, true);
    if (!*alive)
        return -1;
    auto* dialog = qobject_cast<QDialog*>(m_hWnd);
    // An OnInitDialog that already called EndDialog skips showing the dialog, and its result is
    // returned.
    if (!m_bEnded && dialog) {
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        dialog->activateWindow();
        int answer = IDCANCEL;
        // The answer is played as a button command so that OnOK, with its validation, runs as it
        // would for a user. If IDOK is refused, the result becomes IDCANCEL, so the caller does
        // not take unvalidated data as accepted; an answer such as 100 is returned unchanged.
        if (AnswerFromSeam(answer)) {
            if (!m_bEnded && answer == IDOK)
                SendMessage(WM_COMMAND, MAKELONG(WORD(IDOK), WORD(BN_CLICKED)), 0);
            else if (!m_bEnded && answer == IDCANCEL)
                SendMessage(WM_COMMAND, MAKELONG(WORD(IDCANCEL), WORD(BN_CLICKED)), 0);
            // An answer the dialog refused (its data did not validate) or
            // one that no button gives ends it as it stands.
            if (!m_bEnded)
                EndDialog(answer == IDOK ? IDCANCEL : answer);
        } else if (!m_bEnded) {
            m_bInExec = true;
            dialog->exec();
            m_bInExec = false;
            // The loop can also end without EndDialog, for instance when the window is hidden;
            // that counts as cancel.
            if (!m_bEnded)
                m_nModalResult = IDCANCEL;
        }
    }
    const int result = m_nModalResult;
    if (m_hWnd)
        DestroyWindow();
    m_bModal = FALSE;
    return result;
}

// What happens depends on the stage. Inside exec(), done() stops the loop; for a modeless dialog
// the window is only hidden, not destroyed; for a modal one still in OnInitDialog or answered by
// the seam, the recorded result is enough, since DoModal checks m_bEnded next.
void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bEnded = true;
    auto* dialog = qobject_cast<QDialog*>(m_hWnd);
    if (m_bInExec && dialog) {
        dialog->done(nResult);
        return;
    }
    if (!m_bModal && m_hWnd)
        m_hWnd->hide();
}

// TRUE lets the caller focus the first tab stop; an override that sets the focus itself returns
// FALSE to keep it.
BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnHelp() { WinHelp(HID_BASE_RESOURCE + (m_nIDHelp ? m_nIDHelp : m_nIDTemplate), HELP_CONTEXT); }

void CDialog::OnClose() { SendMessage(WM_COMMAND, MAKELONG(WORD(IDCANCEL), WORD(BN_CLICKED)), 0); }

// Only CUserException, raised by a refusal, is turned into FALSE; other exceptions pass through.
// Members exchanged before the refusal are not rolled back here.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

// Four horizontal units make one base width and eight vertical units one base height: with base
// units 6 by 13, a right edge of 200 becomes 300 and a bottom of 100 becomes 163. It needs the
// units that CreateFromTemplate sets.
void CDialog::MapDialogRect(LPRECT lpRect) const
{
    lpRect->left = MulDiv(lpRect->left, m_baseUnits.cx, 4);
    lpRect->right = MulDiv(lpRect->right, m_baseUnits.cx, 4);
    lpRect->top = MulDiv(lpRect->top, m_baseUnits.cy, 8);
    lpRect->bottom = MulDiv(lpRect->bottom, m_baseUnits.cy, 8);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (!pWndCtrl || !pWndCtrl->m_hWnd)
        return;
    pWndCtrl->SetFocus();
    if (auto* edit = dynamic_cast<CEdit*>(pWndCtrl))
        edit->SetSel(0, -1);
}

void CDialog::NextDlgCtrl() const
{
    if (m_hWnd)
        StepFocus(m_hWnd, true);
}

void CDialog::PrevDlgCtrl() const
{
    if (m_hWnd)
        StepFocus(m_hWnd, false);
}

// Before the window exists only the id is stored. Afterwards each other button loses its default
// mark; if no button has the id, none is left marked and the window's Return handling uses the
// stored id.
void CDialog::SetDefID(UINT nID)
{
    m_nDefID = nID;
    if (!m_hWnd)
        return;
    for (QPushButton* button : m_hWnd->findChildren<QPushButton*>())
        button->setDefault(button->property("vm_ctrlid").toUInt() == nID);
}

DWORD CDialog::GetDefID() const { return MAKELONG(WORD(m_nDefID), 0x534B); }
