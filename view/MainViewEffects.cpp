// The editing view's Text Effects command: the element property sheet on a
// clone of the first selected element, and on OK the edited look copied to
// every selected element as one undoable change.

#include "CMainView.h"

#include "CCalendarPage.h"
#include "CCalendarProject.h"
#include "CCmdUI.h"
#include "CDrawContext.h"
#include "CEffectPage.h"
#include "CHeadline.h"
#include "CHeadlinePage.h"
#include "CHiddenPages.h"
#include "CObjectSheet.h"
#include "CShadowPage.h"
#include "ProcessValues.h"

#include <memory>

namespace {

RECT UniteRects(const RECT& a, const RECT& b)
{
    CRect united;
    united.UnionRect(&a, &b);
    return united;
}

} // namespace

BOOL CopyTextEffects(CPageElement* pElement, void* pData)
{
    const auto* copy = static_cast<const CPageElement*>(pData);
    if (pElement == nullptr || copy == nullptr)
        return 1;
    pElement->SetFillShading(copy->GetFillShading());
    pElement->SetInsets(copy->GetInsets());
    pElement->SetBackgroundShading(copy->GetBackgroundShading());
    pElement->SetShadow(copy->GetShadow());
    if (IsNewShell()) {
        auto* headline = dynamic_cast<CHeadline*>(pElement);
        const auto* headlineCopy = dynamic_cast<const CHeadline*>(copy);
        if (headline != nullptr && headlineCopy != nullptr)
            headline->CopyShapeFrom(*headlineCopy);
    }
    auto* calendar = dynamic_cast<CCalendarProject*>(pElement);
    const auto* calendarCopy = dynamic_cast<const CCalendarProject*>(copy);
    if (calendar != nullptr && calendarCopy != nullptr) {
        calendar->SetHeaderColor(calendarCopy->GetHeaderColor(-1, -1), -1, -1);
        calendar->SetHolderColor(calendarCopy->GetHolderColor(-1, -1), -1, -1);
        calendar->SetDayFontColor(calendarCopy->GetDayFontColor(-1, -1), -1, -1);
        calendar->SetLayout(calendarCopy->GetLayout());
    }
    return 1;
}

void RestoreTextEffects(CSelection& undo)
{
    undo.RestoreAll();
    // The restore of attributes and geometry leaves out what the sheet also
    // changes: the insets, a headline's shape and a calendar's colours and
    // layout. Each copy hands them back to its live element.
    POSITION c = undo.GetElements().GetHeadPosition();
    POSITION l = undo.GetLiveElements().GetHeadPosition();
    while (c != nullptr && l != nullptr) {
        auto* copy = static_cast<CPageElement*>(undo.GetElements().GetNext(c));
        auto* live = static_cast<CPageElement*>(undo.GetLiveElements().GetNext(l));
        CopyTextEffects(live, copy);
    }
}

void CMainView::RecordTextEffectsUndo()
{
    m_undo.TakeSnapshot(m_selection);
    m_undo.m_strLabel = "Change";
    m_undo.m_nUndoKind = kUndoChange;
}

void CMainView::OnUpdateTextEffects(CCmdUI* pCmdUI) { pCmdUI->Enable(m_selection.CountElements() != 0); }

void CMainView::OnTextEffects()
{
    CPageElement* first = m_selection.GetFirst();
    if (first == nullptr)
        return;
    CObjectSheet sheet("Text Effects", nullptr, 0);
    std::unique_ptr<CPageElement> copy(first->Clone());
    if (!copy)
        return;
    // A text's preview is centred vertically; the selected elements keep
    // their own alignment.
    copy->SetAlignment(2, copy->GetHorizontalAlignment());
    CPageElement* edited = copy.get();
    CCalendarPage calendarPage(edited);
    CHeadlinePage headlinePage(edited);
    CHeadParamPage headParamPage(edited);
    CFieldPage fieldPage(edited);
    CEffectPage effectPage(edited);
    CShadowPage shadowPage(edited);
    CShadePage shadePage(edited);
    CPenPage penPage(edited);
    CShapePage shapePage(edited, 0);
    CLinkPage linkPage(edited);

    const int count = m_selection.CountElements();
    BOOL calendarAdded = FALSE;
    if (count == 1 && edited->IsKindOf(RUNTIME_CLASS(CCalendarProject))) {
        sheet.AddPage(&calendarPage);
        calendarAdded = TRUE;
    }
    if (!calendarAdded && count == 1 && edited->IsKindOf(RUNTIME_CLASS(CHeadline)) && IsNewShell())
        sheet.AddPage(&headlinePage);
    sheet.AddPage(&effectPage);
    sheet.AddPage(&shadowPage);
    sheet.AddPage(&shadePage);

    const int result = sheet.DoModal();
    // The pages go before the sheet: it must not reach them afterwards.
    while (sheet.GetPageCount() > 0)
        sheet.RemovePage(0);
    if (result != IDOK)
        return;

    const CPoint scroll = GetViewScrollPosition();
    const RECT before = m_selection.GetOffsetBounds(scroll.x, scroll.y);
    RecordTextEffectsUndo();
    ShowSelectionHandles(FALSE);
    m_selection.ForEach(&CopyTextEffects, edited);
    // Every element brings its device frame up to date, so that the area
    // after the change (new shadows included) is known; nothing is painted.
    if (CProject* page = GetCurrentPage()) {
        CDrawContext context(nullptr);
        context.SetDrawingOn(FALSE);
        context.DrawElement(page);
    }
    const RECT after = m_selection.GetOffsetBounds(scroll.x, scroll.y);
    RECT united = UniteRects(before, after);
    Redraw(TRUE, &united);
    ShowSelectionHandles(TRUE);
    SetModified();
}
