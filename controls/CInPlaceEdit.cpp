/*
 * Lets the user edit an element's text in a box over the page view and writes the result back when
 * the box is hidden. Open attaches the element and shows the control, which picks the font, places
 * the box and remembers the starting text. Enter and Escape both end by hiding the window, and
 * hiding is what runs ApplyText. Typing and pasting obey the same length limit. Once the element
 * pointer is null, hiding writes nothing.
 */
#include "CInPlaceEdit.h"

#include "CDrawContext.h"
#include "CPageElement.h"
#include "CPageView.h"
#include "CProject.h"
#include "CText.h"
#include "CWndWidget.h"
#include "MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QPalette>
#include <QPlainTextEdit>

#include <algorithm>
#include <cmath>

namespace {

constexpr UINT kEditorId = 101;
constexpr int kMinWidth = 200;
constexpr int kMinHeight = 120;
constexpr int kMinFontHeight = 20;
constexpr int kMaxFontHeight = 36;

// Puts the current page through a context with no device and with drawing off, so the pass serves
// its side effects and not its output.
void UpdateDeviceFrames(CPageView* view)
{
    CProject* page = view ? view->GetCurrentPage() : nullptr;
    if (page == nullptr)
        return;
    CDrawContext ctx(nullptr);
    ctx.SetDrawingOn(FALSE);
    ctx.DrawElement(page);
}

} // namespace

CInPlaceEdit::~CInPlaceEdit()
{
    // Going away never writes into an element that may be gone too.
    m_pElement = nullptr;
    if (m_hWnd)
        DestroyWindow();
}

BOOL CInPlaceEdit::Open(CPageElement* pElement, CWnd* pParent)
{
    if (pElement == nullptr || pParent == nullptr)
        return FALSE;
    if (!Create(ES_MULTILINE | WS_BORDER | WS_VSCROLL, CRect(0, 0, 1, 1), pParent, kEditorId))
        return FALSE;
    // Its colours are the view's answer when it paints (OnCtlColor).
    if (m_hWnd)
        m_hWnd->setAutoFillBackground(true);
    SetWindowText(pElement->GetText());
    // Attached before ShowWindow, because OnShowWindow reads the font, the position and the saved
    // text from the element.
    m_pElement = pElement;
    PlaceOverElement();
    ShowWindow(SW_SHOW);
    SetFocus();
    return TRUE;
}

int CInPlaceEdit::GetMaxLength() const
{
    return m_pElement ? int(m_pElement->GetFieldInfo().m_nMaxLength) : -1;
}

void CInPlaceEdit::SetupFont()
{
    auto* text = dynamic_cast<CText*>(m_pElement);
    if (text == nullptr)
        return;
    LOGFONT lf = text->GetFont();
    // LOGFONT heights may be negative, so the size is taken as an absolute value and then held
    // between 20 and 36: -12 becomes 20, -28 becomes 28 and -50 becomes 36.
    lf.lfHeight = std::clamp(std::abs(int(lf.lfHeight)), kMinFontHeight, kMaxFontHeight);
    lf.lfItalic = 0;
    // The font object is reused at each showing, so the old handle is released before a new one is
    // made.
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
    SetFont(&m_font, TRUE);
}

void CInPlaceEdit::PlaceOverElement()
{
    CPageView* view = GetPageView();
    if (m_pElement == nullptr || view == nullptr)
        return;
    CRect bounds;
    m_pElement->GetBoundingRect(&bounds);
    // The centre comes from the bounding rectangle, the size from the frame of the last drawing.
    // With bounds from 100 to 300 and a frame 150 wide, the centre is 200 and the box runs from
    // 125 to 275. A page origin of 10 and a scroll of 40 then shift it to 95 to 245.
    const double cx = (bounds.left + bounds.right) / 2.0;
    const double cy = (bounds.top + bounds.bottom) / 2.0;
    const CPolygonBase& frame = m_pElement->GetLastDeviceFrame();
    const double w = std::max(0.0, frame.GetWidth());
    const double h = std::max(0.0, frame.GetHeight());
    CRect r(int(cx - w / 2 + 0.5), int(cy - h / 2 + 0.5), int(cx + w / 2 + 0.5), int(cy + h / 2 + 0.5));
    const CPoint scroll = view->GetViewScrollPosition();
    const CPoint origin = view->GetPageOriginPixels();
    r.OffsetRect(origin.x - scroll.x, origin.y - scroll.y);
    // Growing to the minimum size moves just the right and bottom edges, so the top left corner
    // stays put: 95 to 245 becomes 95 to 295.
    if (r.right < r.left + kMinWidth)
        r.right = r.left + kMinWidth;
    if (r.bottom < r.top + kMinHeight)
        r.bottom = r.top + kMinHeight;
    MoveWindow(&r, TRUE);
}

void CInPlaceEdit::OnShowWindow(BOOL bShow, UINT nStatus)
{
    if (bShow) {
        SetupFont();
        PlaceOverElement();
        // This copy is what Escape puts back and what ApplyText compares with to detect a change.
        if (m_pElement != nullptr)
            m_strSaved = m_pElement->GetText();
        CEdit::OnShowWindow(bShow, nStatus);
        return;
    }
    m_font.DeleteObject();
    CEdit::OnShowWindow(bShow, nStatus);
    ApplyText();
}

void CInPlaceEdit::ApplyText()
{
    CPageElement* el = m_pElement;
    if (el == nullptr)
        return;
    // Detached first: whatever the element's refit calls back cannot apply
    // the text twice.
    m_pElement = nullptr;
    CString text;
    GetWindowText(text);
    el->SetText(text);
    // The edited element belongs to the shown project, whose field texts
    // "Temp" holds: a field-bound text keeps its new words there.
    el->StoreFieldText("Temp");
    // Taken before the refit and later joined with the new bounds, so the redraw also clears the
    // area that a shrinking element leaves.
    CRect dirty;
    el->GetBoundingRect(&dirty);
    CPageView* view = GetPageView();
    if (text != m_strSaved) {
        el->AdjustToContent(FALSE);
        UpdateDeviceFrames(view);
        CRect now;
        el->GetBoundingRect(&now);
        dirty.UnionRect(&dirty, &now);
    }
    if (view != nullptr)
        view->Redraw(TRUE, &dirty);
}

void CInPlaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The limit holds the live text; Backspace, Enter and Escape always work.
    const int limit = GetMaxLength();
    if (limit >= 0 && nChar != VK_BACK && nChar != VK_RETURN && nChar != VK_ESCAPE && nChar != '\n') {
        CString text;
        GetWindowText(text);
        int start = 0;
        int end = 0;
        GetSel(start, end);
        // Selected characters will be replaced, so they don't count. With a limit of 10 and 10
        // characters present, a key is refused when nothing is selected (11 > 10) but accepted
        // when 3 are selected (8).
        if (text.GetLength() - (end - start) + 1 > limit) {
            MessageBeep(0);
            return;
        }
    }
    switch (nChar) {
    case VK_TAB:
        return;
    case VK_RETURN:
    case '\n':
        // The callback runs before the window is hidden, so at that moment the element still has
        // its old text.
        if (m_onEnter)
            m_onEnter();
        ShowWindow(SW_HIDE);
        return;
    case VK_ESCAPE:
        // The old text must be back before hiding, since hiding applies whatever the control
        // holds.
        SetWindowText(m_strSaved);
        ShowWindow(SW_HIDE);
        return;
    default:
        CEdit::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
}

void CInPlaceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const Qt::KeyboardModifiers mods = QApplication::keyboardModifiers();
    // Both keyboard forms of paste, Ctrl+V and Shift+Insert, are caught here so that the limit
    // applies to them.
    const bool paste = (nChar == 'V' && (mods & Qt::ControlModifier)) || (nChar == VK_INSERT && (mods & Qt::ShiftModifier));
    if (paste) {
        PasteLimited();
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CInPlaceEdit::OnLButtonDblClk(UINT, CPoint) { Default(); }

void CInPlaceEdit::PasteLimited()
{
    const int limit = GetMaxLength();
    if (limit < 0) {
        Paste();
        return;
    }
    QString incoming = QApplication::clipboard()->text();
    CString text;
    GetWindowText(text);
    int start = 0;
    int end = 0;
    GetSel(start, end);
    // With a limit of 20, 18 characters present and 5 of them selected, 7 may come in; a clipboard
    // text of 10 is cut to its first 7 with a beep.
    const int room = limit - (text.GetLength() - (end - start));
    if (room <= 0) {
        MessageBeep(0);
        return;
    }
    if (incoming.size() > room) {
        incoming.truncate(room);
        MessageBeep(0);
    }
    ReplaceSel(AfxFromQt(incoming));
}
