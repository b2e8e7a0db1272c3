// The View menu's display aids, the toggles without a menu item, the
// calendar insertion commands and the system notifications that re-open the
// printer.

#include "CMainView.h"

#include "CCalendarProject.h"
#include "CCmdUI.h"
#include "CMainFrame.h"
#include "CProject.h"
#include "CTShirtProject.h"
#include "Profile.h"

namespace {

// Writes the inverted setting: 0 becomes 1, any other value 0. Answers the
// value it held.
int ToggleSetting(const char* section, const char* key, int nDefault)
{
    // With nothing stored yet, nDefault stands for the current state, so a first toggle with
    // default 1 writes 0. The update handler for the same key has to pass the same default, or the
    // check mark and the first click would disagree.
    const int old = int(GetProfileInt(section, key, nDefault));
    WriteProfileInt(section, key, old == 0 ? 1 : 0);
    return old;
}

BOOL IsSettingOn(const char* section, const char* key, int nDefault)
{
    return GetProfileInt(section, key, nDefault) != 0;
}

// Pairs a menu command id with the number handed to CCalendarProject::SetLayout.
struct CalendarCommand {
    UINT id;
    int layout;
};

// The calendar commands that insert a layout; the others of the range are
// disabled.
constexpr CalendarCommand kCalendars[] = {
    {32941, 9}, {32942, 10}, {32943, 11}, {32944, 0}, {32947, 3}, {32950, 6}, {32951, 7},
};

constexpr COLORREF kCalendarHeader = RGB(0, 127, 0);
constexpr COLORREF kCalendarCells = RGB(255, 255, 255);

} // namespace

void CMainView::OnViewBackground()
{
    // The setting is stored before the redraw, so drawing that reads it sees the new value.
    ToggleSetting("Preference", "ShowBackground", 1);
    Redraw(FALSE, nullptr);
}

void CMainView::OnUpdateViewBackground(CCmdUI* pCmdUI)
{
    CProject* page = GetCurrentPage();
    // The item is disabled only when a page is there and has no background picture; with no
    // current page it stays enabled and shows the stored setting.
    if (page != nullptr && page->GetBackgroundPicture() == nullptr) {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(0);
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(IsSettingOn("Preference", "ShowBackground", 1));
}

void CMainView::OnViewNavigatorBar()
{
    const int old = ToggleSetting("Preference", "ShowNavigatorBar", 1);
    // The state sent follows the new setting, worked out from the old one: a bar that was off (0)
    // is now on and sends 4. With no stored value, old is the default 1, 0 is written and 5 is
    // sent.
    if (CMainFrame* frame = GetViewFrame())
        frame->SetBarState(old == 0 ? 4 : 5);
}

void CMainView::OnUpdateViewNavigatorBar(CCmdUI* pCmdUI)
{
    // This asks the whole project, not the current page. The stored setting is left alone while
    // the item is disabled, so its check mark returns later.
    if (m_pProject == nullptr || !m_pProject->CanGoFirstPage()) {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(0);
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(IsSettingOn("Preference", "ShowNavigatorBar", 1));
}

void CMainView::OnViewGuidelines()
{
    // Guide visibility is kept in m_guides and not in the profile, so this toggle bypasses
    // ToggleSetting.
    m_guides.m_bVisible = m_guides.m_bVisible ? 0 : 1;
    // The flag changes even without a window; with one, UpdateWindow paints at once instead of
    // waiting for the next paint message.
    if (m_hWnd) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CMainView::OnUpdateViewGuidelines(CCmdUI* pCmdUI)
{
    // Guides of either orientation are enough. With none, the item is unchecked even if the
    // visible flag is set.
    const BOOL any = m_guides.GetCount(TRUE) > 0 || m_guides.GetCount(FALSE) > 0;
    pCmdUI->Enable(any);
    pCmdUI->SetCheck(any && m_guides.m_bVisible != 0);
}

void CMainView::OnViewGrids()
{
    ToggleSetting("Preference", "ShowSnapTo", 1);
    Redraw(FALSE, nullptr);
}

void CMainView::OnUpdateViewGrids(CCmdUI* pCmdUI)
{
    // SnapTo gates this item, while ShowSnapTo holds the choice itself. With neither stored, the
    // item is disabled; once SnapTo is nonzero it appears checked, from the default 1.
    if (GetProfileInt("Preference", "SnapTo", 0) == 0) {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(0);
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(IsSettingOn("Preference", "ShowSnapTo", 1));
}

void CMainView::OnViewPrintableArea()
{
    ToggleSetting("Preference", "ShowMargin", 0);
    Redraw(FALSE, nullptr);
}

void CMainView::OnUpdateViewPrintableArea(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(IsSettingOn("Preference", "ShowMargin", 0));
}

void CMainView::OnViewObjectOutlines()
{
    ToggleSetting("Preference", "ShowObjectOutline", 0);
    Redraw(FALSE, nullptr);
}

void CMainView::OnUpdateViewObjectOutlines(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(IsSettingOn("Preference", "ShowObjectOutline", 0));
}

void CMainView::OnViewClipartBar()
{
    if (CMainFrame* frame = GetViewFrame())
        frame->ToggleSidePanel();
}

void CMainView::OnUpdateViewClipartBar(CCmdUI* pCmdUI)
{
    CMainFrame* frame = GetViewFrame();
    // The frame holds the panel's state, so the mark is read from it; without a frame, or with
    // mode 0, it is clear.
    pCmdUI->SetCheck(frame != nullptr && frame->GetSidePanelMode() > 0);
}

void CMainView::OnViewRulers()
{
    if (CMainFrame* frame = GetViewFrame())
        frame->ToggleRulers();
}

void CMainView::OnUpdateViewRulers(CCmdUI* pCmdUI)
{
    CMainFrame* frame = GetViewFrame();
    pCmdUI->SetCheck(frame != nullptr && frame->IsRulerOn() != 0);
}

void CMainView::OnViewInternalMargins()
{
    ToggleSetting("Preference", "ShowInternalMargin", 0);
    Redraw(FALSE, nullptr);
}

void CMainView::OnUpdateViewInternalMargins(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(IsSettingOn("Preference", "ShowInternalMargin", 0));
}

void CMainView::OnViewTShirt()
{
    ToggleSetting("Preference", "ShowTShirt", 1);
    RefreshAll();
}

void CMainView::OnUpdateViewTShirt(CCmdUI* pCmdUI)
{
    CProject* page = GetCurrentPage();
    // A current page of another class disables the item; having no page does not.
    if (page != nullptr && !page->IsKindOf(RUNTIME_CLASS(CTShirtProject))) {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(0);
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(IsSettingOn("Preference", "ShowTShirt", 1));
}

void CMainView::OnViewFieldNames()
{
    ToggleSetting("Settings", "ShowFieldNames", 0);
    Redraw(FALSE, nullptr);
    // Unlike the other view toggles here, this one also marks the document as modified.
    SetModified();
}

void CMainView::OnUpdateViewFieldNames(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(IsSettingOn("Settings", "ShowFieldNames", 0));
}

// --- calendars -------------------------------------------------------------------------

int CMainView::CalendarLayoutFor(UINT nID)
{
    for (const CalendarCommand& command : kCalendars) {
        if (command.id == nID)
            return command.layout;
    }
    // Not found has to be negative, because 0 is a real layout: 32944 gives 0, while 32945 gives
    // -1.
    return -1;
}

void CMainView::OnInsertCalendar(UINT nID)
{
    const int layout = CalendarLayoutFor(nID);
    if (layout < 0)
        return;
    // The calendar is a local destroyed on return, so InsertElement must not hold on to its
    // address.
    CCalendarProject calendar;
    calendar.SetLayout(layout);
    calendar.SetHeaderColor(kCalendarHeader, -1, -1);
    calendar.SetHolderColor(kCalendarCells, -1, -1);
    InsertElement(&calendar);
}

// Uses the same lookup as OnInsertCalendar, so an enabled item is one that command will act on.
void CMainView::OnUpdateInsertCalendar(CCmdUI* pCmdUI) { pCmdUI->Enable(CalendarLayoutFor(pCmdUI->m_nID) >= 0); }
