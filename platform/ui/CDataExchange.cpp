/*
 * Moves values between a dialog's controls and program variables, and checks what the user typed.
 * A CDataExchange carries the direction: with m_bSaveAndValidate set, controls are read into
 * variables, otherwise variables are shown in controls. Each DDX function first looks up its
 * control through the exchange, which remembers it as the last control; a DDV check holds no
 * control id and relies on that memory, so it has to follow the DDX call for the same control. A
 * refused value shows a message, puts the focus back on the last control and throws a user
 * exception, which abandons the rest of the exchange.
 */
#include "CDataExchange.h"
#include "CControls.h"
#include "CDialog.h"
#include "CException.h"
#include "MessageBox.h"
#include "ResourceIds.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QRadioButton>

#include <cfloat>
#include <climits>
#include <cstdio>

namespace {

// Declared ahead because RadioGroup needs it before its definition.
DWORD ControlStyle(CWnd* control);

CString TextOf(CDataExchange* pDX, int nIDC)
{
    CString s;
    pDX->m_pDlgWnd->GetDlgItemText(nIDC, s);
    return s;
}

// The message comes first and the focus moves afterwards, in Fail, so the user lands on the
// offending field once the box is closed. Fail ends by throwing, so callers rely on not coming
// back from here.
void Refuse(CDataExchange* pDX, UINT nIDPrompt)
{
    AfxMessageBox(nIDPrompt, MB_OK | MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

// As Refuse, but the prompt's two placeholders are filled with the limits. The noreturn promise
// holds only as long as Fail throws on every path.
[[noreturn]] void RefuseRange(CDataExchange* pDX, UINT nIDPrompt, const CString& lo, const CString& hi)
{
    CString message;
    AfxFormatString2(message, nIDPrompt, lo, hi);
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

CString Int(long long v)
{
    CString s;
    s.Format("%lld", v);
    return s;
}

// Shared by the signed integer overloads. The text is parsed as long long and compared with lo and
// hi before it is narrowed to T: for a short, "40000" parses but exceeds 32767 and is refused
// instead of wrapping. A refusal throws before the assignment, so the variable keeps its old
// value.
template <class T>
void TextSigned(CDataExchange* pDX, int nIDC, T& value, long long lo, long long hi, UINT nIDPrompt)
{
    pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, Int(static_cast<long long>(value)));
        return;
    }
    long long v = 0;
    if (!AfxParseLong(TextOf(pDX, nIDC), v) || v < lo || v > hi)
        Refuse(pDX, nIDPrompt);
    value = static_cast<T>(v);
}

// Parsing through the wider signed type lets a minus sign and an excess both be seen before the
// cast. With hi at UINT_MAX, "4294967295" is stored, while "4294967296" and "-1" are refused.
template <class T>
void TextUnsigned(CDataExchange* pDX, int nIDC, T& value, unsigned long long hi)
{
    pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        CString s;
        s.Format("%llu", static_cast<unsigned long long>(value));
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, s);
        return;
    }
    long long v = 0;
    if (!AfxParseLong(TextOf(pDX, nIDC), v) || v < 0 || static_cast<unsigned long long>(v) > hi)
        Refuse(pDX, AFX_IDP_PARSE_UINT);
    value = static_cast<T>(v);
}

// There is no range test here, only the demand that the text is a number; limits are left to a DDV
// call that follows. nDigits matters only when showing the value.
template <class T>
void TextReal(CDataExchange* pDX, int nIDC, T& value, int nDigits)
{
    pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, AfxFormatDouble(double(value), nDigits));
        return;
    }
    double v = 0;
    if (!AfxParseDouble(TextOf(pDX, nIDC), v))
        Refuse(pDX, AFX_IDP_PARSE_REAL);
    value = static_cast<T>(v);
}

// The buttons of the group that starts at the control nIDC.
std::vector<QAbstractButton*> RadioGroup(CDataExchange* pDX, int nIDC)
{
    // An empty result means the first control or its parent widget does not exist; DDX_Radio then
    // saves -1 and shows nothing.
    std::vector<QAbstractButton*> group;
    CWnd* first = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    if (!first || !first->m_hWnd || !first->m_hWnd->parentWidget())
        return group;
    // Membership follows the order of the parent's direct children, so that order decides which
    // index each radio button gets.
    const auto siblings =
        first->m_hWnd->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    const int start = int(siblings.indexOf(first->m_hWnd));
    for (int i = start; i < siblings.size(); ++i) {
        CWnd* w = CWnd::FromHandle(siblings[i]);
        // The next sibling with WS_GROUP opens another group and ends this one. The first control
        // is exempt, since it normally carries that style itself.
        if (i > start && (ControlStyle(w) & WS_GROUP))
            break;
        // Other widgets between the radio buttons are passed over: they neither take an index nor
        // end the group.
        if (auto* radio = qobject_cast<QRadioButton*>(siblings[i]))
            group.push_back(radio);
    }
    return group;
}

// A sibling without a window object counts as having no style bits, so it cannot end a radio
// group.
DWORD ControlStyle(CWnd* control) { return control ? control->GetStyle() : 0; }

// One body for the four string exchanges: combo picks the control class, exact picks whole-text
// instead of prefix matching when a value is shown. Saving takes no notice of exact. A missing
// control leaves the variable untouched.
void StringInList(CDataExchange* pDX, int nIDC, CString& value, bool combo, bool exact)
{
    CWnd* control = pDX->PrepareCtrl(nIDC);
    if (!control)
        return;
    if (combo) {
        auto* box = static_cast<CComboBox*>(control);
        if (pDX->m_bSaveAndValidate) {
            // A drop-down list answers its selected item, an editable box
            // what its edit field holds.
            const int sel = box->GetCurSel();
            if ((ControlStyle(control) & CBS_TYPEMASK) == CBS_DROPDOWNLIST) {
                if (sel >= 0)
                    box->GetLBText(sel, value);
                else
                    value.Empty();
            } else {
                control->GetWindowText(value);
            }
            return;
        }
        // Starting after -1 searches from the top. With a prefix search, the value "Ar" selects
        // the first item that begins with those letters.
        const int index = exact ? box->FindStringExact(-1, value) : box->FindString(-1, value);
        // Text that matches no item can still be shown in a box with an edit field; a drop-down
        // list has nowhere to put it and keeps its present selection.
        if (index >= 0)
            box->SetCurSel(index);
        else if ((ControlStyle(control) & CBS_TYPEMASK) != CBS_DROPDOWNLIST)
            control->SetWindowText(value);
        return;
    }
    auto* list = static_cast<CListBox*>(control);
    if (pDX->m_bSaveAndValidate) {
        const int sel = list->GetCurSel();
        if (sel >= 0)
            list->GetText(sel, value);
        else
            value.Empty();
        return;
    }
    const int index = exact ? list->FindStringExact(-1, value) : list->FindString(-1, value);
    list->SetCurSel(index);
}

} // namespace

// nDigits counts significant digits, not decimals: with 6, 0.5 gives "0.5" and 1234567 gives
// "1.23457e+06".
CString AfxFormatDouble(double value, int nDigits)
{
    char buffer[64];
    // snprintf follows LC_NUMERIC; the layer always writes a point.
    std::snprintf(buffer, sizeof buffer, "%.*g", nDigits, value);
    // This format writes no thousands separators, so a comma can only be the decimal sign of the
    // locale.
    for (char* p = buffer; *p; ++p) {
        if (*p == ',')
            *p = '.';
    }
    return CString(buffer);
}

// Accepts decimal digits with surrounding blanks and a sign: " +12 " gives 12, while "", "12a" and
// numbers too large for long long give FALSE. value is written only on success.
BOOL AfxParseLong(LPCSTR text, long long& value)
{
    QByteArray bytes = QByteArray(text ? text : "").trimmed();
    if (bytes.isEmpty())
        return FALSE;
    if (bytes.startsWith('+'))
        bytes.remove(0, 1);
    bool ok = false;
    const long long v = bytes.toLongLong(&ok, 10);
    if (!ok)
        return FALSE;
    value = v;
    return TRUE;
}

// Takes a point as decimal sign whatever the user's locale, matching AfxFormatDouble: "1.5" is
// read, "1,5" is not. On failure value stays as it was.
BOOL AfxParseDouble(LPCSTR text, double& value)
{
    const QByteArray bytes = QByteArray(text ? text : "").trimmed();
    if (bytes.isEmpty())
        return FALSE;
    bool ok = false;
    const double v = bytes.toDouble(&ok);  // always the C locale
    if (!ok)
        return FALSE;
    value = v;
    return TRUE;
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

// Records the control even when it is null, so a later Fail cannot send the focus to a control
// from an earlier call.
CWnd* CDataExchange::PrepareCtrl(int nIDC)
{
    CWnd* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    m_pLastControl = control;
    m_bEditLastControl = FALSE;
    return control;
}

CWnd* CDataExchange::PrepareEditCtrl(int nIDC)
{
    CWnd* control = PrepareCtrl(nIDC);
    // Has to come after PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return control;
}

// The focus moves only while saving, but the exception is thrown in both directions. An edit box
// in a CDialog goes through GotoDlgCtrl; other controls, or a window that is not a CDialog, get a
// plain SetFocus.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_pLastControl && m_pLastControl->m_hWnd) {
        if (auto* dialog = dynamic_cast<CDialog*>(m_pDlgWnd); dialog && m_bEditLastControl)
            dialog->GotoDlgCtrl(m_pLastControl);
        else
            m_pLastControl->SetFocus();
    }
    AfxThrowUserException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        pDX->m_pDlgWnd->GetDlgItemText(nIDC, value);
    else
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { TextSigned(pDX, nIDC, value, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT); }
// Kept to the 32-bit range even where long is wider.
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { TextSigned(pDX, nIDC, value, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT); }
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { TextSigned(pDX, nIDC, value, SHRT_MIN, SHRT_MAX, AFX_IDP_PARSE_INT); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { TextUnsigned(pDX, nIDC, value, UINT_MAX); }

// Not built on TextUnsigned, because its refusal names the limits: "256" brings up the range
// message with 0 and 255.
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, Int(value));
        return;
    }
    long long v = 0;
    if (!AfxParseLong(TextOf(pDX, nIDC), v) || v < 0 || v > 255)
        RefuseRange(pDX, AFX_IDP_PARSE_INT_RANGE, "0", "255");
    value = BYTE(v);
}

// DBL_DIG and FLT_DIG are the decimal digits the type holds reliably, so a float 0.1 is shown as
// "0.1" and not as 0.100000001490116.
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { TextReal(pDX, nIDC, value, DBL_DIG); }
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { TextReal(pDX, nIDC, value, FLT_DIG); }

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* control = pDX->PrepareCtrl(nIDC);
    // Tests the widget rather than the window object's class; when it is not a button, both the
    // variable and the control are left alone.
    auto* button = control ? qobject_cast<QAbstractButton*>(control->m_hWnd) : nullptr;
    if (!button)
        return;
    auto* b = static_cast<CButton*>(control);
    if (pDX->m_bSaveAndValidate)
        value = b->GetCheck();
    else
        b->SetCheck(value);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    pDX->PrepareCtrl(nIDC);
    const auto group = RadioGroup(pDX, nIDC);
    if (pDX->m_bSaveAndValidate) {
        // Stays -1 when no button is checked; otherwise the value is the zero-based place in the
        // group, so the third button gives 2.
        value = -1;
        for (size_t i = 0; i < group.size(); ++i) {
            if (group[i]->isChecked()) {
                value = int(i);
                break;
            }
        }
        return;
    }
    for (size_t i = 0; i < group.size(); ++i)
        group[i]->setChecked(int(i) == value);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    auto* list = static_cast<CListBox*>(pDX->PrepareCtrl(nIDC));
    if (!list)
        return;
    if (pDX->m_bSaveAndValidate)
        index = list->GetCurSel();
    else
        list->SetCurSel(index);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    auto* box = static_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
    if (!box)
        return;
    if (pDX->m_bSaveAndValidate)
        index = box->GetCurSel();
    else
        box->SetCurSel(index);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) { StringInList(pDX, nIDC, value, false, false); }
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) { StringInList(pDX, nIDC, value, true, false); }
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) { StringInList(pDX, nIDC, value, false, true); }
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) { StringInList(pDX, nIDC, value, true, true); }

void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value)
{
    auto* bar = static_cast<CScrollBar*>(pDX->PrepareCtrl(nIDC));
    if (!bar)
        return;
    if (pDX->m_bSaveAndValidate)
        value = bar->GetScrollPos();
    else
        bar->SetScrollPos(value);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // A control object that already has its widget is left alone, so the same exchange can run
    // again and again in either direction.
    if (rControl.m_hWnd)
        return;
    rControl.SubclassDlgItem(UINT(nIDC), pDX->m_pDlgWnd);
}

// Works in both directions: showing a value sets the limit on the last prepared control, saving
// checks the length. A text of exactly nChars characters passes.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (!pDX->m_bSaveAndValidate) {
        // The edit box itself takes no more.
        if (auto* edit = dynamic_cast<CEdit*>(pDX->m_pLastControl))
            edit->LimitText(nChars);
        return;
    }
    if (value.GetLength() <= nChars)
        return;
    CString message;
    AfxFormatString1(message, AFX_IDP_PARSE_STRING_SIZE, Int(nChars));
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
    pDX->Fail();
}

namespace {
// Both limits are allowed values, and nothing is checked while values are being shown, so an
// out-of-range variable still reaches its control.
template <class T>
void RangeSigned(CDataExchange* pDX, T value, T minVal, T maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    RefuseRange(pDX, AFX_IDP_PARSE_INT_RANGE, Int(static_cast<long long>(minVal)), Int(static_cast<long long>(maxVal)));
}

// Kept apart from RangeSigned so that the limits are printed as unsigned numbers.
template <class T>
void RangeUnsigned(CDataExchange* pDX, T value, T minVal, T maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString lo, hi;
    lo.Format("%llu", static_cast<unsigned long long>(minVal));
    hi.Format("%llu", static_cast<unsigned long long>(maxVal));
    RefuseRange(pDX, AFX_IDP_PARSE_INT_RANGE, lo, hi);
}

void RangeReal(CDataExchange* pDX, double value, double minVal, double maxVal, int nDigits)
{
    // Written as "inside the range" and not as "below or above": a NaN fails both comparisons and
    // is therefore refused.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    RefuseRange(pDX, AFX_IDP_PARSE_REAL_RANGE, AfxFormatDouble(minVal, nDigits), AfxFormatDouble(maxVal, nDigits));
}
} // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) { RangeSigned(pDX, value, minVal, maxVal); }
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) { RangeSigned(pDX, value, minVal, maxVal); }
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) { RangeSigned(pDX, value, minVal, maxVal); }
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) { RangeUnsigned(pDX, value, minVal, maxVal); }
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) { RangeUnsigned(pDX, value, minVal, maxVal); }
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) { RangeUnsigned(pDX, value, minVal, maxVal); }
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    RangeReal(pDX, value, minVal, maxVal, DBL_DIG);
}
// The float widens to double without change; FLT_DIG only keeps the limits in the message short.
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal)
{
    RangeReal(pDX, value, minVal, maxVal, FLT_DIG);
}
