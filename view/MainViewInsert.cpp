// The editing view's insertion: the insert commands and their common body,
// clip-art from a file or dropped from the clip-art bar, the element waiting
// to be drawn with the mouse and what drops it, and the right-button context
// menus.

#include "CMainView.h"

#include "CClipart.h"
#include "CCmdUI.h"
#include "CDrawContext.h"
#include "CGreetEnvelopeBackProject.h"
#include "CGreetEnvelopeFrontProject.h"
#include "CGroup.h"
#include "CHeadline.h"
#include "CMainFrame.h"
#include "CMenu.h"
#include "CPanel4Project.h"
#include "CPaperStyle1.h"
#include "CPolygon.h"
#include "CProject.h"
#include "CSelection.h"
#include "CText.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "ResourceIds.h"
#include "Profile.h"
#include "UnitConversion.h"
#include "ViewStrings.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

#include <cmath>
#include <memory>

namespace {

// A new element is a square of this part of the page's height.
constexpr double kInsertFraction = 2.0 / 9.0;
// Pop-ups of the context menu resource.
constexpr int kElementMenu = 0;
// These indexes go straight to GetSubMenu in OnRButtonDown, so all three must follow the order of
// the pop-ups in IDR_CONTEXT_MENUS.
constexpr int kPaperMenu = 1;
constexpr int kGuideMenu = 2;
// The flag of a polygon vertex hit zone.
constexpr int kVertexZone = 0x1000;

// A null page counts as not editable, so callers can pass GetCurrentPage() without checking it
// first.
BOOL IsEditablePage(CProject* page) { return page != nullptr && page->GetEffectivePaperStyle().m_bEditable; }

// The colour for new text is read from the format bar's button at the moment of insertion. A view
// without a frame gets black.
COLORREF FormatBarColor(CMainView* view)
{
    if (CMainFrame* frame = view->GetViewFrame())
        return frame->GetFormatBar().m_btnColor.GetColor();
    return RGB(0, 0, 0);
}

// The queued messages of the view and its child windows reach the view's
// pre-filter before they are handled: the platform's windows have no message
// loop of their own to call it, so the events are watched on the way in.
class CViewMessageFilter : public QObject {
public:
    explicit CViewMessageFilter(CMainView* view) : m_view(view) {}

    // Turns the Qt event into the CViewMsg that PreTranslateMessage understands and passes it on
    // before the watched object handles the event. The filter sits on the application, so it sees
    // the events of other windows too and has to sort them out by itself.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        CViewMsg msg;
        switch (event->type()) {
        case QEvent::KeyPress:
            msg.message = WM_KEYDOWN;
            break;
        case QEvent::Wheel:
            // A wheel turn is reported as a vertical scroll whatever its axis. PreTranslateMessage
            // treats both scroll messages alike, so the direction makes no difference.
            msg.message = WM_VSCROLL;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* me = static_cast<QMouseEvent*>(event);
            // The scroll bar is tested before the button, so a press on a bar counts as scrolling
            // even with the left button. Otherwise it would pass for a press on the page and leave
            // the waiting element in place.
            if (auto* bar = qobject_cast<QScrollBar*>(watched))
                msg.message = bar->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
            else if (me->button() == Qt::RightButton)
                msg.message = WM_RBUTTONDOWN;
            else if (me->button() == Qt::LeftButton)
                msg.message = WM_LBUTTONDOWN;
            break;
        }
        default:
            break;
        }
        // A message still at zero is an event that was not translated, such as a press of the
        // middle button.
        if (msg.message != 0 && IsViewOrChild(watched))
            m_view->PreTranslateMessage(&msg);
        // Returning false lets the event go on to its receiver; the filter watches and does not
        // consume.
        return false;
    }

private:
    // Accepts the view's own widget and its descendants, scroll bars included. Qt also sends input
    // through window objects that are not widgets; the cast yields null for those and they are
    // passed over. A view that has no widget yet matches nothing.
    bool IsViewOrChild(QObject* watched) const
    {
        QWidget* own = m_view->m_hWnd;
        auto* widget = qobject_cast<QWidget*>(watched);
        return own != nullptr && widget != nullptr && (widget == own || own->isAncestorOf(widget));
    }

    CMainView* m_view;
};

} // namespace

// Binds command ids to their handlers and to the handlers that set their enabled state. An id with
// a command handler but no update handler here, such as ID_CLIPART_BROWSE, gets no state from this
// table.
void CMainView::MapInsertCommands()
{
    MapCommand(ID_INSERT_CLIPART, &CMainView::OnInsertClipArtMenu);
    MapCommand(ID_CLIPART_BROWSE, &CMainView::OnInsertClipart);
    MapUpdateCommandUI(ID_INSERT_CLIPART, &CMainView::OnUpdateInsertClipArt);
    MapCommand(ID_EDIT_SAVE_AS_SYMBOL, &CMainView::OnSaveAsSymbol);
    MapUpdateCommandUI(ID_EDIT_SAVE_AS_SYMBOL, &CMainView::OnUpdateSaveAsSymbol);
    MapCommand(ID_INSERT_SYMBOL, &CMainView::OnInsertSymbol);
    MapUpdateCommandUI(ID_INSERT_SYMBOL, &CMainView::OnUpdateInsertSymbol);

    MapCommand(ID_INSERT_TEXT, &CMainView::OnInsertText);
    MapCommand(ID_INSERT_SHAPE_TEXT, &CMainView::OnInsertShapeText);
    MapCommand(ID_INSERT_SQUARE, &CMainView::OnInsertSquare);
    MapCommand(ID_INSERT_TRIANGLE, &CMainView::OnInsertTriangle);
    MapCommand(ID_INSERT_LINE, &CMainView::OnInsertLine);
    MapCommand(ID_INSERT_CIRCLE, &CMainView::OnInsertNothing);
    MapCommand(ID_INSERT_BLANKS, &CMainView::OnInsertNothing);
    MapCommand(ID_NOT_IMPLEMENTED, &CMainView::OnNotImplemented);
    // ID_INSERT_SHAPE_TEXT is kept out of this list because its state also depends on the shell,
    // which OnUpdateInsertShapeText checks.
    for (UINT id : {ID_INSERT_TEXT, ID_INSERT_SQUARE, ID_INSERT_TRIANGLE, ID_INSERT_LINE, ID_INSERT_CIRCLE,
                    ID_INSERT_BLANKS})
        MapUpdateCommandUI(id, &CMainView::OnUpdateInsertElement);
    MapUpdateCommandUI(ID_INSERT_SHAPE_TEXT, &CMainView::OnUpdateInsertShapeText);
    MapUpdateCommandUI(ID_NOT_IMPLEMENTED, &CMainView::OnUpdateNotImplemented);

    MapCommand(ID_EDIT_ELEMENT, &CMainView::OnEditElement);
    MapUpdateCommandUI(ID_EDIT_ELEMENT, &CMainView::OnUpdateEditElement);

    MapCommand(ID_FIRST_PAGE, &CMainView::OnFirstPage);
    MapCommand(ID_LAST_PAGE, &CMainView::OnLastPage);
    MapCommand(ID_NEXT_PAGE, &CMainView::OnNextPage);
    MapCommand(ID_PREV_PAGE, &CMainView::OnPrevPage);
    MapCommand(ID_GOTO_PAGE, &CMainView::OnGoToPage);
    MapCommand(ID_ADD_PAGE, &CMainView::OnAddPage);
    MapCommand(ID_REMOVE_PAGE, &CMainView::OnRemovePage);
    MapCommand(ID_CARD_FRONT, &CMainView::OnCardFront);
    MapCommand(ID_CARD_INSIDE, &CMainView::OnCardInside);
    MapCommand(ID_CARD_BACK, &CMainView::OnCardBack);
    MapCommand(ID_CARD_ENVELOPE, &CMainView::OnCardEnvelope);
    MapUpdateCommandUI(ID_FIRST_PAGE, &CMainView::OnUpdateFirstPage);
    for (UINT id : {ID_LAST_PAGE, ID_NEXT_PAGE, ID_PREV_PAGE, ID_GOTO_PAGE})
        MapUpdateCommandUI(id, &CMainView::OnUpdateStepPages);
    MapUpdateCommandUI(ID_ADD_PAGE, &CMainView::OnUpdateAddPage);
    MapUpdateCommandUI(ID_REMOVE_PAGE, &CMainView::OnUpdateRemovePage);
    MapUpdateCommandUI(ID_CARD_FRONT, &CMainView::OnUpdateCardFront);
    MapUpdateCommandUI(ID_CARD_INSIDE, &CMainView::OnUpdateCardInside);
    MapUpdateCommandUI(ID_CARD_BACK, &CMainView::OnUpdateCardBack);
    MapUpdateCommandUI(ID_CARD_ENVELOPE, &CMainView::OnUpdateCardEnvelope);
}

// Can be called repeatedly: once a filter exists, later calls return at once, so messages are not
// handled twice. Without an application object there is nothing to install on, and the pointer
// stays null for a later attempt.
void CMainView::InstallMessageFilter()
{
    if (m_pInsertFilter != nullptr || QCoreApplication::instance() == nullptr)
        return;
    m_pInsertFilter = new CViewMessageFilter(this);
    QCoreApplication::instance()->installEventFilter(m_pInsertFilter);
}

// The filter holds a plain pointer to this view, so it has to be removed before the view goes
// away. Clearing the member lets InstallMessageFilter work again, and a call without a filter does
// nothing.
void CMainView::RemoveMessageFilter()
{
    delete m_pInsertFilter; // removes itself from the application
    m_pInsertFilter = nullptr;
}

// --- clip-art ---------------------------------------------------------------------

void CMainView::OnInsertClipArtMenu() { OnInsertClipart(); }

void CMainView::OnInsertClipart()
{
    if (GetCurrentPage() == nullptr)
        return;
    CFileBrowseInfo info;
    info.bOpen = TRUE;
    // The dialog appends the default extension itself: a pattern here would
    // start it at "*.*.wmf".
    info.strDefExt = "wmf";
    info.strFilter = kPictureFilter;
    info.strTitle = "Insert Clipart";
    info.strInitialDir = g_strArtworkDir + "\\clipart";
    CFilename chosen;
    if (!BrowseForClipart(info, chosen))
        return;
    // The dialog ran in the meantime, so the page is looked up again instead of relying on the
    // check made before it opened.
    if (GetCurrentPage() == nullptr)
        return;
    // The prototype lives on the stack. InsertElement clones it, so nothing has to be freed here.
    CClipart prototype(chosen.GetPath());
    InsertElement(&prototype);
}

// Unlike the other insert commands this one stays enabled when there is no page; OnInsertClipart
// then returns at its first check.
void CMainView::OnUpdateInsertClipArt(CCmdUI* pCmdUI)
{
    CProject* page = GetCurrentPage();
    pCmdUI->Enable(page == nullptr || IsEditablePage(page));
}

// Places a picture where the mouse let go of it. The point arrives in screen pixels and passes
// through client pixels and page pixels to inches, the unit of the element's position.
void CMainView::DropClipart(CFilename* pFile, POINT* pScreenPoint)
{
    CProject* page = GetCurrentPage();
    if (page == nullptr || pFile == nullptr || pScreenPoint == nullptr)
        return;
    CPoint point(*pScreenPoint);
    // Without a window there is no mapping from the screen, and the point is taken as client
    // coordinates already.
    if (m_hWnd)
        ScreenToClient(&point);
    const CPoint scroll = GetViewScrollPosition();
    const CPoint origin = GetPageOriginPixels();
    // Same arithmetic as ClientToPage: client x 300 with a scroll of 50 and a page origin at 20 is
    // page pixel 330, which is then converted to inches.
    const double x = ConvertUnits(kUnitViewPixels, kUnitViewInches, double(point.x + scroll.x - origin.x));
    const double y = ConvertUnits(kUnitViewPixels, kUnitViewInches, double(point.y + scroll.y - origin.y));
    // The size follows the page height alone: a page 9 high gives a square with sides of 2,
    // however wide the page is.
    const double s = page->GetFrameRect().Height() * kInsertFraction;
    // Allocated on the heap because it is handed to the page by AddElement; this function does not
    // delete it.
    auto* picture = new CClipart(pFile->GetPath());
    picture->SetFrameRect(CDoubleRect(0, 0, s, s));
    picture->SetPosition(CDoublePoint(x, y));
    page->AddElement(picture);
    // InsertElement and PlacePendingInsert keep the same order: add the element, update the device
    // frames, read the bounds, redraw that area, then select. The bounds are pixel values, so they
    // are read after the frames are updated.
    UpdateDeviceFrames();
    CRect bounds;
    picture->GetBoundingRect(&bounds);
    Redraw(TRUE, &bounds);
    SelectElement(picture, 0);
    m_nMouseState = 3;
    SetModified();
}

// --- inserting ---------------------------------------------------------------------

void CMainView::InsertElement(CPageElement* pPrototype)
{
    // The prototype is only borrowed. Both ways through this function work on a Clone, which is
    // why the callers can pass local objects.
    CProject* page = GetCurrentPage();
    if (pPrototype == nullptr || page == nullptr)
        return;
    // With this profile value set, the element is not placed at once. Its clone waits in
    // m_pPendingInsert until the user draws a rectangle: MousePress starts the band and
    // MouseRelease hands it to PlacePendingInsert. State 8 marks the waiting, and
    // DropPendingInsert looks for that same value.
    if (GetProfileInt("Debug", "PWYInserts", 0) != 0) {
        DeselectAll();
        // An element still waiting from an earlier insert belongs to the view and is replaced, so
        // it has to be freed first.
        delete m_pPendingInsert;
        m_pPendingInsert = pPrototype->Clone();
        m_nMouseState = 8;
        return;
    }
    const CDoubleRect frame = page->GetFrameRect();
    const double s = frame.Height() * kInsertFraction;
    // A headline gets a frame twice as wide as it is high. On a page frame 8 wide and 9 high, s is
    // 2 and w is 4, so the headline spans 2 to 6 across and 3.5 to 5.5 down.
    const double w = pPrototype->IsKindOf(RUNTIME_CLASS(CHeadline)) ? 2 * s : s;
    const CDoublePoint centre = frame.CenterPoint();
    CPageElement* element = pPrototype->Clone();
    element->SetFrameRect(CDoubleRect(centre.x - w / 2, centre.y - s / 2, centre.x + w / 2, centre.y + s / 2));
    // Comes after SetFrameRect, since it starts from the default frame, and before the bounds are
    // read, so that the redraw covers the adjusted element.
    element->AdjustToContent(FALSE);
    page->AddElement(element);
    UpdateDeviceFrames();
    CRect bounds;
    element->GetBoundingRect(&bounds);
    Redraw(TRUE, &bounds);
    SelectElement(element, 0);
    m_nMouseState = 3;
    SetModified();
}

// The new text takes the view's current face and point size and the format bar's colour. They have
// to be set before InsertElement, because what ends up on the page is a clone made there.
void CMainView::OnInsertText()
{
    CText prototype;
    prototype.SetText("Text");
    prototype.SetFaceName(m_strFaceName);
    prototype.SetFontHeight(m_nPointSize);
    prototype.SetTextColor(FormatBarColor(this));
    InsertElement(&prototype);
}

// No font height is set here, unlike OnInsertText. InsertElement recognises the headline class and
// gives it the wider frame.
void CMainView::OnInsertShapeText()
{
    CHeadline prototype;
    prototype.SetText("Shape Text");
    prototype.SetFaceName(m_strFaceName);
    prototype.SetTextColor(FormatBarColor(this));
    prototype.ApplyPreset(0);
    InsertElement(&prototype);
}

// The shape commands differ in the class of the prototype alone; size, position and selection come
// from InsertElement.
void CMainView::OnInsertSquare()
{
    CSquare prototype;
    InsertElement(&prototype);
}

void CMainView::OnInsertTriangle()
{
    CTriangle prototype;
    InsertElement(&prototype);
}

void CMainView::OnInsertLine()
{
    CLine prototype;
    InsertElement(&prototype);
}

void CMainView::OnInsertNothing() {}

void CMainView::OnNotImplemented() { AfxMessageBox("Not implemented", MB_OK); }

void CMainView::OnUpdateInsertElement(CCmdUI* pCmdUI) { pCmdUI->Enable(IsEditablePage(GetCurrentPage())); }

// Besides an editable page this needs the new shell. The paper context menu grays the same command
// under the old shell.
void CMainView::OnUpdateInsertShapeText(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsNewShell() && IsEditablePage(GetCurrentPage()));
}

void CMainView::OnUpdateNotImplemented(CCmdUI* pCmdUI)
{
    CProject* page = GetCurrentPage();
    pCmdUI->Enable(page != nullptr && (page->IsKindOf(RUNTIME_CLASS(CGreetEnvelopeFrontProject)) ||
                                       page->IsKindOf(RUNTIME_CLASS(CGreetEnvelopeBackProject))));
}

// Enabled on a CPanel4Project page alone, and there just when its paper style is editable.
void CMainView::OnUpdateInsertSymbol(CCmdUI* pCmdUI)
{
    CProject* page = GetCurrentPage();
    pCmdUI->Enable(page != nullptr && page->IsKindOf(RUNTIME_CLASS(CPanel4Project)) && IsEditablePage(page));
}

// --- the element waiting to be placed ------------------------------------------------

void CMainView::DropPendingInsert()
{
    // Deleting null does nothing, so this can be called whether or not an element waits. Only the
    // waiting state is reset: a drag in another state goes on. If the rectangle is already being
    // drawn, PlacePendingInsert later finds no element and ends the tool.
    delete m_pPendingInsert;
    m_pPendingInsert = nullptr;
    if (m_nMouseState == 8)
        m_nMouseState = 0;
}

// Watches messages for their side effects and returns the base class's answer unchanged. A key, a
// command, scrolling or a right press gives up the waiting element and hides the pop-outs.
BOOL CMainView::PreTranslateMessage(void* pMsg)
{
    const BOOL result = CScrollView::PreTranslateMessage(pMsg);
    const auto* msg = static_cast<const CViewMsg*>(pMsg);
    if (msg == nullptr)
        return result;
    switch (msg->message) {
    case WM_KEYDOWN:
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_RBUTTONDOWN:
        DropPendingInsert();
        if (CMainFrame* frame = GetViewFrame())
            frame->HidePopouts();
        break;
    // A left press keeps the waiting element, because that press is what starts drawing its
    // rectangle.
    case WM_LBUTTONDOWN:
        if (CMainFrame* frame = GetViewFrame())
            frame->HidePopouts();
        break;
    default:
        break;
    }
    return result;
}

// The waiting element is dropped before the command is routed, not after. An insert command run
// next can therefore store a new waiting element without losing it again.
BOOL CMainView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A command reaching the view is a queued WM_COMMAND of the view; only
    // running it counts, not asking for its state or its handler.
    if (nCode == CN_COMMAND && pHandlerInfo == nullptr && m_pPendingInsert != nullptr) {
        CViewMsg msg;
        msg.message = WM_COMMAND;
        msg.wParam = nID;
        PreTranslateMessage(&msg);
    }
    return CScrollView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// --- context menus ---------------------------------------------------------------------

void CMainView::OnRButtonDown(UINT nFlags, CPoint point)
{
    CScrollView::OnRButtonDown(nFlags, point);
    CProject* page = GetCurrentPage();
    if (page == nullptr)
        return;
    HideInPlaceEditor();
    // m_nHitZone was left by earlier mouse handling and is not tested afresh for this point. Over
    // a vertex no menu opens, and the zone keeps naming that vertex.
    if (m_nHitZone & kVertexZone) {
        m_nMouseState = 3;
        return;
    }
    const CPoint scroll = GetViewScrollPosition();
    const CPoint origin = GetPageOriginPixels();
    // HitTest and HitTestGuide work in page pixels, while the menu further down needs the
    // untouched client point.
    const CPoint p(point.x + scroll.x - origin.x, point.y + scroll.y - origin.y);
    const BOOL undoEmpty = m_undo.CountElements() == 0;
    const BOOL clipboardEmpty = m_clipboard.CountElements() == 0;

    auto menu = std::make_unique<CMenu>();
    if (!menu->LoadMenu(IDR_CONTEXT_MENUS))
        return;
    // The paper menu is the fallback. An element hit on an editable page leads to the element
    // menu, a guide to the guide menu. On a page that is not editable, a hit element is passed
    // over and the guide and selection tests decide.
    int which = kPaperMenu;
    std::vector<UINT> disabled;
    CPageElement* hit = page->HitTest(p);
    if (hit != nullptr && IsEditablePage(page)) {
        which = kElementMenu;
        // A press on one of several selected elements keeps the whole selection, so the menu acts
        // on all of them. Commands for a single element are grayed.
        if (hit->IsMarked() && m_selection.CountElements() > 1) {
            disabled = {ID_EDIT_ELEMENT, ID_EDIT_UNGROUP};
        } else {
            // Otherwise the element under the mouse becomes the selection. One element cannot be
            // grouped, and ungrouping makes sense just for a CGroup.
            SelectElement(hit, 0);
            disabled = {ID_EDIT_GROUP};
            if (!hit->IsKindOf(RUNTIME_CLASS(CGroup)))
                disabled.push_back(ID_EDIT_UNGROUP);
        }
    } else if (m_selection.CountElements() <= 1) {
        int guide = -1;
        // The result is 1 for a horizontal guide, 2 for a vertical one and 0 for none, as
        // MouseDrag also reads it; the index of the guide comes back through the second argument.
        const int kind = HitTestGuide(&p, &guide, FALSE);
        const BOOL horizontal = kind == 1;
        if (kind != 0) {
            which = kGuideMenu;
            m_nContextGuide = guide;
            m_nContextGuideHorizontal = horizontal ? 1 : 0;
            // Remove Guideline removes the guide the menu was opened on.
            m_nPickedGuide = guide;
            m_bPickedGuideHorizontal = horizontal;
        }
    } else {
        // Nothing editable was hit but several elements are selected, so the menu is about that
        // selection, wherever the press landed.
        which = kElementMenu;
        disabled = {ID_EDIT_ELEMENT, ID_EDIT_UNGROUP};
    }
    CMenu* popup = menu->GetSubMenu(which);
    if (popup == nullptr)
        return;
    // Paste, Undo and Shape Text are grayed on the element or paper menu; the guide menu is left
    // as loaded.
    if (which != kGuideMenu) {
        if (clipboardEmpty)
            disabled.push_back(ID_EDIT_PASTE);
        if (undoEmpty)
            disabled.push_back(ID_EDIT_UNDO);
        if (which == kPaperMenu && IsOldShell())
            disabled.push_back(ID_INSERT_SHAPE_TEXT);
    }
    for (UINT id : disabled)
        popup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
    // The pop-up belongs to this menu, so the menu must stay alive while it is tracked. Moving the
    // unique_ptr passes on ownership without moving the CMenu itself, and the popup pointer
    // remains valid.
    m_pContextMenu = std::move(menu);
    m_nContextMenu = which;
    // TrackPopupMenu expects screen coordinates.
    CPoint screen(point);
    ClientToScreen(&screen);
    m_nMouseState = 3;
    // The menu is the view's own: its items keep the states set here, and
    // the chosen command goes to the view.
    const UINT chosen = UINT(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x,
                                                   screen.y, nullptr));
    // Zero means the menu was closed without a choice. The window is checked again because
    // messages were handled while the menu was open.
    if (chosen != 0 && m_hWnd)
        SendMessage(WM_COMMAND, MAKELONG(WORD(chosen), 0), 0);
}

// Activates the first selected element for editing. A null result means it did not take the
// activation, and the selection is then cleared.
void CMainView::OnEditElement()
{
    CPageElement* first = m_selection.GetFirst();
    if (first == nullptr)
        return;
    if (first->Activate(this, TRUE) == nullptr)
        DeselectAll();
}

void CMainView::OnUpdateEditElement(CCmdUI* pCmdUI) { pCmdUI->Enable(m_selection.CountElements() == 1); }

