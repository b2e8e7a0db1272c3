// The text format commands of the format bar and of Format/Font, the font
// colour popup and the colour button's strip; MapFormatCommands also maps the
// view toggles, the preferences, the personal fields and the calendar
// commands of the neighbouring files.

#include "CMainView.h"

#include "CCmdUI.h"
#include "CColorPicker.h"
#include "CCommonDialogs.h"
#include "CDrawContext.h"
#include "CHeadline.h"
#include "CMainFrame.h"
#include "CProject.h"
#include "CText.h"

#include <cstdlib>

namespace {

// These ids have to match the ones the menus, bars and controls send, and MapFormatCommands binds
// them. The calendar range counts both ends, so 32941 to 32957 is 17 ids for one handler.
enum : UINT {
    kFormatBold = 32784,
    kFormatItalic = 32785,
    kFormatUnderline = 32786,
    kFormatLeft = 32787,
    kFormatCenter = 32788,
    kFormatRight = 32789,
    kFormatDropShadow = 32790,
    kFormatFontMenu = 32962,
    kFormatFontOther = 32919,
    kComboFace = 101,
    kComboSize = 102,
    kColorButton = 103,
    kViewRulers = 32774,
    kViewGuidelines = 32775,
    kViewPrintableArea = 32776,
    kViewGrids = 32895,
    kViewClipartBar = 32896,
    kViewObjectOutlines = 32897,
    kViewInternalMargins = 32898,
    kViewNavigatorBar = 32916,
    kViewBackground = 32917,
    kViewFieldNames = 32965,
    kViewTShirt = 32991,
    kPreferences = 32859,
    kPersonalInformation = 32910,
    kFirstCalendar = 32941,
    kLastCalendar = 32957,
};

// Bold is tested by equality with this weight: a text of weight 600 or 900 counts as not bold, so
// the bold command turns bold on for it.
constexpr int kBoldWeight = 700;
constexpr DWORD kExTopmost = 0x00000008; // the popup stays above the frame
constexpr int kFaceLimit = 32;

// The process-wide slot of the open font-colour popup and the colour it
// delivers (the last pick; black at first).
CColorPopup* s_pFontPopup = nullptr;
// The popup gets the address of this variable in OnFontColor, so it has to outlive the popup. It
// also keeps the last pick from one popup to the next.
COLORREF s_crFontPopup = RGB(0, 0, 0);

// What the update handlers need to know about the selection.
struct SelectionFacts {
    int nElements = 0;
    int nTexts = 0;
    CText* pOnlyText = nullptr; // the one element when it is the only one and a text
    // Set for a lone headline only. Two selected headlines leave it FALSE.
    BOOL bOnlyHeadline = FALSE;
};

// Counts in one pass, then looks closer only at a selection of exactly one element. Two texts and
// a picture give nElements 3, nTexts 2 and a null pOnlyText, so the format buttons are enabled but
// show no check. A headline counts as a text here.
SelectionFacts ReadSelection(CSelection& selection)
{
    SelectionFacts facts;
    for (POSITION pos = selection.GetElements().GetHeadPosition(); pos != nullptr;) {
        auto* element = static_cast<CPageElement*>(selection.GetElements().GetNext(pos));
        ++facts.nElements;
        if (element->IsKindOf(RUNTIME_CLASS(CText)))
            ++facts.nTexts;
    }
    if (facts.nElements == 1) {
        CPageElement* only = selection.GetFirst();
        if (only->IsKindOf(RUNTIME_CLASS(CText))) {
            facts.pOnlyText = static_cast<CText*>(only);
            facts.bOnlyHeadline = only->IsKindOf(RUNTIME_CLASS(CHeadline));
        }
    }
    return facts;
}

// The single text element other than a headline, for the checks that a
// headline never shows.
CText* OnlyPlainText(const SelectionFacts& facts) { return facts.bOnlyHeadline ? nullptr : facts.pOnlyText; }

// A lone headline disables the command. A headline together with another element does not, as long
// as the selection holds a text, and headlines count as texts.
void EnableForPlainText(CCmdUI* pCmdUI, const SelectionFacts& facts)
{
    pCmdUI->Enable(facts.nTexts > 0 && !(facts.nElements == 1 && facts.bOnlyHeadline));
}

// nAlignment is 0 for left, 1 for right and 2 for centre, the same numbers ApplyFormatToElement
// gets from its codes 8 to 10. The check shows only for a single plain text, since several texts
// could differ.
void UpdateJustify(CCmdUI* pCmdUI, CSelection& selection, int nAlignment)
{
    const SelectionFacts facts = ReadSelection(selection);
    EnableForPlainText(pCmdUI, facts);
    CText* text = OnlyPlainText(facts);
    pCmdUI->SetCheck(text != nullptr && text->GetHorizontalAlignment() == nAlignment);
}

// The frame's face or size combo: its current item's text, empty without one.
CString ComboText(CComboBox& combo)
{
    // The list item is read, not the edit field: while CBN_SELCHANGE is handled the edit field may
    // still hold the previous text. Without a current item the index is negative.
    const int index = combo.GetCurSel();
    if (index < 0)
        return CString();
    CString text;
    combo.GetLBText(index, text);
    return text;
}

} // namespace

// --- element walks ------------------------------------------------------------------

BOOL ApplyFormatToElement(CPageElement* pElement, void* pRequest)
{
    // The walk hands the request over as an untyped pointer, so the caller must pass a
    // FormatRequest and nothing else. It is read only, and so is the same for each element.
    const auto& request = *static_cast<const FormatRequest*>(pRequest);
    // Colour comes before the test for a text, because it applies to elements of other kinds as
    // well.
    if (request.nCode == 5) {
        CShading fill = pElement->GetFillShading();
        fill.m_clrStart = COLORREF(request.nValue);
        // An element without a fill would not show the colour, so it becomes solid. Any other kind
        // of fill stays, and just its start colour changes.
        if (fill.m_nKind == SHADING_NONE)
            fill.m_nKind = SHADING_SOLID;
        pElement->SetFillShading(fill);
        return TRUE;
    }
    if (!pElement->IsKindOf(RUNTIME_CLASS(CText)))
        return TRUE;
    auto* text = static_cast<CText*>(pElement);
    const LOGFONT& font = text->GetFont();
    // Codes 1, 2, 3 and 7 toggle each text from its own state, not from a common one. With one
    // bold and one regular text selected, the bold command swaps them.
    switch (request.nCode) {
    case 1:
        text->SetBold(font.lfWeight != kBoldWeight);
        break;
    case 2:
        text->SetItalic(font.lfItalic ? 0 : 1);
        break;
    case 3:
        text->SetUnderline(font.lfUnderline ? 0 : 1);
        break;
    case 4:
        text->SetFaceName(request.strFace.Left(kFaceLimit));
        // A new face passes FALSE here and a new size passes TRUE. ApplyFontToElement keeps to the
        // same split, so a change to one should be carried over to the other.
        text->AdjustToContent(FALSE);
        break;
    case 6:
        text->SetFontHeight(request.nValue);
        text->AdjustToContent(TRUE);
        break;
    case 7: {
        // The shadow is changed in a local object and handed back whole, so its other settings
        // stay as they were.
        CShadow shadow = text->GetShadow();
        shadow.m_bOn = !shadow.m_bOn;
        text->SetShadow(shadow);
        break;
    }
    case 8:
    case 9:
    case 10:
        // Codes 8, 9 and 10 become alignments 0, 1 and 2, for left, right and centre. A new code
        // between them would shift this mapping. The vertical alignment is passed back unchanged.
        text->SetAlignment(text->GetVerticalAlignment(), request.nCode - 8);
        break;
    default:
        break;
    }
    return TRUE;
}

// Each text overwrites the one found before, so the last text of the walk remains. Without a text
// nothing is written, so the caller must start with a null pointer.
BOOL FindTextElement(CPageElement* pElement, void* pKept)
{
    if (pElement->IsKindOf(RUNTIME_CLASS(CText)))
        *static_cast<CText**>(pKept) = static_cast<CText*>(pElement);
    return TRUE;
}

// Only what the user changed in the dialog is applied: with several texts
// selected, each keeps its own face, size, style, effects and colour where
// the dialog's start (the last text's) was left as it was.
BOOL ApplyFontToElement(CPageElement* pElement, void* pDialog)
{
    if (!pElement->IsKindOf(RUNTIME_CLASS(CText)))
        return TRUE;
    auto* text = static_cast<CText*>(pElement);
    const auto& dialog = *static_cast<const CFontDialog*>(pDialog);
    const UINT changed = dialog.GetChanges();
    // Taken before any setter runs, so that the last step can tell whether this text's size really
    // changed.
    const int nominal = text->GetPointSize();
    LOGFONT chosen;
    dialog.GetCurrentFont(&chosen);
    if (changed & CFontDialog::kChangedFace)
        text->SetFaceName(dialog.GetFaceName());
    // The dialog counts in tenths of a point and the text in whole points: 120 becomes 12.
    if (changed & CFontDialog::kChangedSize)
        text->SetFontHeight(dialog.GetSize() / 10);
    if (changed & CFontDialog::kChangedItalic)
        text->SetItalic(chosen.lfItalic ? 1 : 0);
    if (changed & CFontDialog::kChangedBold)
        text->SetBold(chosen.lfWeight == kBoldWeight);
    if (changed & CFontDialog::kChangedUnderline)
        text->SetUnderline(chosen.lfUnderline ? 1 : 0);
    if (changed & CFontDialog::kChangedStrikeOut)
        text->SetStrikeOut(chosen.lfStrikeOut ? 1 : 0);
    if (changed & CFontDialog::kChangedColor) {
        // Only the start colour is replaced. Unlike the colour command, this leaves the kind of
        // fill alone.
        CShading fill = text->GetFillShading();
        fill.m_clrStart = dialog.GetColor();
        text->SetFillShading(fill);
    }
    // The comparison is made for each text: choosing 12 points passes TRUE for a text that had 10
    // and FALSE for one that already had 12.
    text->AdjustToContent(text->GetPointSize() != nominal);
    return TRUE;
}

// --- commands -----------------------------------------------------------------------

void CMainView::MapFormatCommands()
{
    MapCommand(kFormatBold, &CMainView::OnFormatBold);
    MapCommand(kFormatItalic, &CMainView::OnFormatItalic);
    MapCommand(kFormatUnderline, &CMainView::OnFormatUnderline);
    MapCommand(kFormatDropShadow, &CMainView::OnFormatDropShadow);
    MapCommand(kFormatLeft, &CMainView::OnFormatLeft);
    MapCommand(kFormatRight, &CMainView::OnFormatRight);
    MapCommand(kFormatCenter, &CMainView::OnFormatCenter);
    // The two combos report a choice as a notification with a control id, not as a plain command,
    // so they are mapped by notification code and id together.
    MapControl(CBN_SELCHANGE, kComboFace, &CMainView::OnFormatFace);
    MapControl(CBN_SELCHANGE, kComboSize, &CMainView::OnFormatSize);
    MapCommand(kColorButton, &CMainView::OnFontColor);
    // Both font ids open the same dialog and share one update handler. Keep the pairs together
    // when an id changes.
    MapCommand(kFormatFontMenu, &CMainView::OnFormatFont);
    MapCommand(kFormatFontOther, &CMainView::OnFormatFont);
    MapUpdateCommandUI(kFormatBold, &CMainView::OnUpdateFormatBold);
    MapUpdateCommandUI(kFormatItalic, &CMainView::OnUpdateFormatItalic);
    MapUpdateCommandUI(kFormatUnderline, &CMainView::OnUpdateFormatUnderline);
    MapUpdateCommandUI(kFormatDropShadow, &CMainView::OnUpdateFormatDropShadow);
    MapUpdateCommandUI(kFormatLeft, &CMainView::OnUpdateFormatLeft);
    MapUpdateCommandUI(kFormatRight, &CMainView::OnUpdateFormatRight);
    MapUpdateCommandUI(kFormatCenter, &CMainView::OnUpdateFormatCenter);
    MapUpdateCommandUI(kFormatFontMenu, &CMainView::OnUpdateFormatFont);
    MapUpdateCommandUI(kFormatFontOther, &CMainView::OnUpdateFormatFont);

    MapCommand(kViewBackground, &CMainView::OnViewBackground);
    MapCommand(kViewNavigatorBar, &CMainView::OnViewNavigatorBar);
    MapCommand(kViewGuidelines, &CMainView::OnViewGuidelines);
    MapCommand(kViewGrids, &CMainView::OnViewGrids);
    MapCommand(kViewPrintableArea, &CMainView::OnViewPrintableArea);
    MapCommand(kViewObjectOutlines, &CMainView::OnViewObjectOutlines);
    MapCommand(kViewClipartBar, &CMainView::OnViewClipartBar);
    MapCommand(kViewRulers, &CMainView::OnViewRulers);
    MapCommand(kViewInternalMargins, &CMainView::OnViewInternalMargins);
    MapCommand(kViewTShirt, &CMainView::OnViewTShirt);
    MapCommand(kViewFieldNames, &CMainView::OnViewFieldNames);
    MapUpdateCommandUI(kViewBackground, &CMainView::OnUpdateViewBackground);
    MapUpdateCommandUI(kViewNavigatorBar, &CMainView::OnUpdateViewNavigatorBar);
    MapUpdateCommandUI(kViewGuidelines, &CMainView::OnUpdateViewGuidelines);
    MapUpdateCommandUI(kViewGrids, &CMainView::OnUpdateViewGrids);
    MapUpdateCommandUI(kViewPrintableArea, &CMainView::OnUpdateViewPrintableArea);
    MapUpdateCommandUI(kViewObjectOutlines, &CMainView::OnUpdateViewObjectOutlines);
    MapUpdateCommandUI(kViewClipartBar, &CMainView::OnUpdateViewClipartBar);
    MapUpdateCommandUI(kViewRulers, &CMainView::OnUpdateViewRulers);
    MapUpdateCommandUI(kViewInternalMargins, &CMainView::OnUpdateViewInternalMargins);
    MapUpdateCommandUI(kViewTShirt, &CMainView::OnUpdateViewTShirt);
    MapUpdateCommandUI(kViewFieldNames, &CMainView::OnUpdateViewFieldNames);
    MapCommandRange(kFirstCalendar, kLastCalendar, &CMainView::OnInsertCalendar);
    MapUpdateCommandUIRange(kFirstCalendar, kLastCalendar, &CMainView::OnUpdateInsertCalendar);

    MapCommand(kPreferences, &CMainView::OnPreferences);
    MapCommand(kPersonalInformation, &CMainView::OnPersonalInformation);
    MapUpdateCommandUI(kPersonalInformation, &CMainView::OnUpdatePersonalInformation);
}

// Must be called before the elements change, because the step has to hold the old format.
void CMainView::RecordFormatUndo(const char* label)
{
    // One change step of the editing commands' undo buffer: Undo gives the
    // selection back its format.
    RecordUndo(m_selection, label, kUndoChange);
}

// before must be the selection's bounds from before the change. The caller has hidden the handles
// by then, and they are shown again at the end.
void CMainView::RedrawAfterFormat(const CRect& before)
{
    // The device frames first (a pass that paints nothing), then the old
    // and the new place of the selection.
    if (CProject* page = GetCurrentPage()) {
        CDrawContext ctx(nullptr);
        ctx.SetDrawingOn(FALSE);
        ctx.DrawElement(page);
    }
    // Measured only after the pass above, which brings the frames up to date with the new format.
    const CRect after(m_selection.GetOffsetBounds(0, 0));
    CRect dirty;
    // The union covers growing and shrinking alike. A text going from 100 to 60 pixels wide still
    // has its old 100 pixels painted, so no remains are left beside it.
    dirty.UnionRect(&before, &after);
    Redraw(TRUE, &dirty);
    ShowSelectionHandles(TRUE);
}

// nValue counts for code 5 only. Codes 4 and 6 read their value from the format bar's combos, and
// the rest toggle or align without one. The order below matters: undo step, old bounds and hidden
// handles come before the change, the redraw after it.
void CMainView::ApplyFormat(int nCode, int nValue)
{
    FormatRequest request;
    request.nCode = nCode;
    CMainFrame* frame = GetViewFrame();
    // A combo without a current item leaves the default as it was.
    if (nCode == 4) {
        if (frame != nullptr)
            if (const CString face = ComboText(frame->GetFormatBar().m_cboFont); !face.IsEmpty())
                m_strFaceName = face;
        request.strFace = m_strFaceName;
    } else if (nCode == 5) {
        request.nValue = nValue;
    } else if (nCode == 6) {
        // atoi gives 0 for an empty or non-numeric text, which the test for a positive size
        // rejects. The previous default then stays and is what gets applied.
        if (frame != nullptr)
            if (const int size = std::atoi(ComboText(frame->GetFormatBar().m_cboSize)); size > 0)
                m_nPointSize = size;
        request.nValue = m_nPointSize;
    }
    // With nothing selected a face, size or colour is only the default for
    // new texts: no step to undo, nothing modified.
    if (m_selection.CountElements() == 0)
        return;
    RecordFormatUndo("Change");
    const CRect before(m_selection.GetOffsetBounds(0, 0));
    // The handles go while the selection still has its old bounds. After the change they would be
    // looked for in the new place.
    ShowSelectionHandles(FALSE);
    m_selection.ForEach(&ApplyFormatToElement, &request);
    RedrawAfterFormat(before);
    SetModified();
}

// The numbers are the cases of ApplyFormatToElement. Code 5 has no handler in this row, because
// colours come from OnColorPopupClosed and ApplyButtonColor.
void CMainView::OnFormatBold() { ApplyFormat(1, 0); }
void CMainView::OnFormatItalic() { ApplyFormat(2, 0); }
void CMainView::OnFormatUnderline() { ApplyFormat(3, 0); }
void CMainView::OnFormatFace() { ApplyFormat(4, 0); }
void CMainView::OnFormatSize() { ApplyFormat(6, 0); }
void CMainView::OnFormatDropShadow() { ApplyFormat(7, 0); }
void CMainView::OnFormatLeft() { ApplyFormat(8, 0); }
void CMainView::OnFormatRight() { ApplyFormat(9, 0); }
void CMainView::OnFormatCenter() { ApplyFormat(10, 0); }

void CMainView::OnUpdateFormatBold(CCmdUI* pCmdUI)
{
    const SelectionFacts facts = ReadSelection(m_selection);
    // Bold is open to headlines too, unlike underline and the alignments, which go through
    // EnableForPlainText.
    pCmdUI->Enable(facts.nTexts > 0);
    pCmdUI->SetCheck(facts.pOnlyText != nullptr && facts.pOnlyText->GetFont().lfWeight == kBoldWeight);
}

void CMainView::OnUpdateFormatItalic(CCmdUI* pCmdUI)
{
    const SelectionFacts facts = ReadSelection(m_selection);
    pCmdUI->Enable(facts.nTexts > 0);
    pCmdUI->SetCheck(facts.pOnlyText != nullptr && facts.pOnlyText->GetFont().lfItalic != 0);
}

void CMainView::OnUpdateFormatUnderline(CCmdUI* pCmdUI)
{
    const SelectionFacts facts = ReadSelection(m_selection);
    EnableForPlainText(pCmdUI, facts);
    CText* text = OnlyPlainText(facts);
    pCmdUI->SetCheck(text != nullptr && text->GetFont().lfUnderline != 0);
}

void CMainView::OnUpdateFormatDropShadow(CCmdUI* pCmdUI)
{
    const SelectionFacts facts = ReadSelection(m_selection);
    // The shadow command treats a lone headline like any other text, for the enabling and for the
    // check.
    pCmdUI->Enable(facts.nTexts > 0);
    pCmdUI->SetCheck(facts.pOnlyText != nullptr && facts.pOnlyText->GetShadow().m_bOn != 0);
}

void CMainView::OnUpdateFormatLeft(CCmdUI* pCmdUI) { UpdateJustify(pCmdUI, m_selection, 0); }
void CMainView::OnUpdateFormatRight(CCmdUI* pCmdUI) { UpdateJustify(pCmdUI, m_selection, 1); }
void CMainView::OnUpdateFormatCenter(CCmdUI* pCmdUI) { UpdateJustify(pCmdUI, m_selection, 2); }

void CMainView::OnUpdateFormatFont(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(ReadSelection(m_selection).nTexts > 0);
    pCmdUI->SetCheck(0);
}

// --- Format/Font ----------------------------------------------------------------------

void CMainView::OnFormatFont()
{
    // Has to start as null, since FindTextElement writes only when it meets a text.
    CText* kept = nullptr;
    m_selection.ForEach(&FindTextElement, &kept);
    if (kept == nullptr)
        return;
    // The dialog starts from the text's own size and colour, so OK without
    // a change leaves every text as it was.
    std::unique_ptr<CPageElement> copy(kept->Clone());
    auto* start = static_cast<CText*>(copy.get());
    // The height is set on a clone, so preparing the dialog never alters the text on the page,
    // even when the user cancels.
    start->SetFontHeight(start->GetPointSize());
    LOGFONT font = start->GetFont();
    CFontDialog dialog(&font, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS, GetDrawDC(), this);
    // Must be set before DoModal, which shows it as the starting colour because CF_EFFECTS is on.
    dialog.m_cf.rgbColors = start->GetFillShading().m_clrStart;
    if (dialog.DoModal() != IDOK)
        return;
    // Format > Font records no undo step: the one before stays.
    const CRect before(m_selection.GetOffsetBounds(0, 0));
    ShowSelectionHandles(FALSE);
    // The dialog is closed by now, but the object still holds the choice and the record of what
    // was changed, which ApplyFontToElement reads for each element.
    m_selection.ForEach(&ApplyFontToElement, &dialog);
    RedrawAfterFormat(before);
    if (CMainFrame* frame = GetViewFrame())
        frame->SetFormatBarFont(kept);
    SetModified();
}

// --- the font colour -----------------------------------------------------------------

CColorPopup* CMainView::GetFontColorPopup() { return s_pFontPopup; }

COLORREF CMainView::GetFontPopupColor() { return s_crFontPopup; }

void CMainView::SetFontPopupColor(COLORREF colour) { s_crFontPopup = colour; }

void CMainView::DiscardFontColorPopup()
{
    // The slot is emptied before the window goes, so code running during DestroyWindow finds no
    // open popup. No colour is applied on this path.
    CColorPopup* popup = s_pFontPopup;
    s_pFontPopup = nullptr;
    if (popup == nullptr)
        return;
    popup->DestroyWindow();
    delete popup;
}

void CMainView::OnFontColor()
{
    // One popup at a time: a further call while one is open does nothing, so the slot must be
    // cleared on every way out.
    if (s_pFontPopup != nullptr)
        return;
    CPageElement* first = m_selection.GetFirst();
    // Only the first selected element decides. Nothing selected or a plain text gives the compact
    // form with 4 columns, while a headline or another kind of element gives 7.
    const BOOL compact = first == nullptr ||
                         (first->IsKindOf(RUNTIME_CLASS(CText)) && !first->IsKindOf(RUNTIME_CLASS(CHeadline)));
    const int columns = compact ? 4 : 7;
    s_pFontPopup = new CColorPopup;
    s_pFontPopup->Init(CDoubleRect(4, columns, 20, 20), TRUE, &CMainView::OnColorPopupClosed, &s_crFontPopup,
                       compact);
    CRect button;
    // GetWindowRect gives screen coordinates, which a popup window needs. If the button has no
    // window, the view's own rectangle serves as the anchor.
    if (CMainFrame* frame = GetViewFrame(); frame != nullptr && frame->GetFormatBar().m_btnColor.m_hWnd)
        frame->GetFormatBar().m_btnColor.GetWindowRect(&button);
    else if (m_hWnd)
        GetWindowRect(&button);
    CREATESTRUCT cs;
    cs.x = button.left + 7;
    cs.y = button.bottom - 1;
    // 20 pixels a column plus 6: 86 wide for 4 columns, 146 for 7. The height is the same for
    // both.
    cs.cx = 20 * columns + 6;
    cs.cy = 86;
    cs.style = WS_POPUP | WS_VISIBLE | WS_DLGFRAME;
    // Called before the rectangle is built, so that changes the popup makes to position, size or
    // style in cs go into the creation below.
    s_pFontPopup->PreCreateWindow(cs);
    const CRect rect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy);
    if (!s_pFontPopup->CreateEx(kExTopmost, nullptr, "", cs.style, rect, this, CColorPopup::kPopupId)) {
        // Clearing the slot lets the next click try again. A pointer left here would make
        // OnFontColor return at once from then on.
        delete s_pFontPopup;
        s_pFontPopup = nullptr;
        return;
    }
    // The popup takes every mouse click until it closes, now that it shows.
    s_pFontPopup->SetCapture();
}

// The popup calls this when it closes, with or without a pick. It belongs to no particular view,
// so it reaches the view through g_pMainView, and it reads the colour from s_crFontPopup instead
// of the argument.
void CMainView::OnColorPopupClosed(COLORREF* pColor)
{
    (void)pColor;
    CColorPopup* popup = s_pFontPopup;
    if (popup == nullptr)
        return;
    // Read now, because the popup is deleted before the answer is used.
    const BOOL picked = popup->m_bPicked;
    popup->ShowWindow(SW_HIDE);
    popup->DestroyWindow();
    delete popup;
    s_pFontPopup = nullptr;
    // Looked up after the popup is freed, so the popup is released even when there is no view to
    // receive the colour.
    CMainView* view = g_pMainView;
    if (view == nullptr)
        return;
    if (picked) {
        // The colour travels as an int and is cast back in ApplyFormatToElement. RGB(255, 0, 0)
        // goes through as 255.
        view->ApplyFormat(5, int(s_crFontPopup));
        if (CMainFrame* frame = view->GetViewFrame()) {
            CColorButton& button = frame->GetFormatBar().m_btnColor;
            // The button's own strip callback is passed back in, so only its colour changes.
            button.SetColor(s_crFontPopup, button.m_pfnStrip);
            frame->GetFormatBar().Invalidate();
            frame->GetFormatBar().UpdateWindow();
            button.Invalidate();
            button.UpdateWindow();
        }
    }
    // Without a pick this is all that happens: the focus returns to the view, so that keys reach
    // it again.
    if (view->m_hWnd)
        view->SetFocus();
}

// The shorter way for a colour: there is no popup to close and the button is not recoloured here.
// The colour arrives through the pointer, and a null one is ignored.
void CMainView::ApplyButtonColor(COLORREF* pColor)
{
    CMainView* view = g_pMainView;
    if (view == nullptr || pColor == nullptr)
        return;
    view->ApplyFormat(5, int(*pColor));
    if (view->m_hWnd)
        view->SetFocus();
}
