/*
 * Lets the user pick a calendar's layout and colours and applies each choice to the calendar at
 * once. A layout goes from the list straight to the calendar and repaints the preview. A colour
 * takes two steps: a button's handler opens a popup, and a static callback later applies the
 * picked colour. Page and button travel between the two in static members, so one popup can be
 * pending at a time.
 */
#include "CCalendarPage.h"

#include "CCalendarProject.h"
#include "CDataExchange.h"

IMPLEMENT_DYNCREATE(CCalendarPage, CEditPage)

namespace {
enum : UINT {
    kType = 1004,
    kHolders = 1014,
    kHeader = 1163,
    kGridType = 1016,
    kDayFont = 1015,
};
// A COLORREF holds blue, green and red from the high byte down, so this is full green and red
// without blue.
constexpr COLORREF kYellow = 0x00FFFF;
// The list index goes unchanged to SetLayout, so the order matters: "Week 1" is layout 3.
const char* const kLayoutNames[] = {"Day 1",   "Day 2",   "Day 3",  "Week 1", "Week 2",
                                    "Week 3",  "Month 1", "Month 2", "Month 3", "Year 1",
                                    "Year 2",  "Year 3",  "Other 1", "Other 2", "Other 3"};
} // namespace

COLORREF CCalendarPage::s_clrPicked = 0;
CCalendarPage* CCalendarPage::s_pPage = nullptr;
CColorButton* CCalendarPage::s_pButton = nullptr;

CCalendarPage::CCalendarPage() : CEditPage(310, 0) { MapCalendarCommands(); }

CCalendarPage::CCalendarPage(CPageElement* pElement) : CEditPage(310, 0)
{
    m_preview.m_pElement = pElement;
    // Null when the element is no calendar. The preview still has the element, and each use of
    // m_pCalendar tests for null.
    m_pCalendar = dynamic_cast<CCalendarProject*>(pElement);
    MapCalendarCommands();
}

void CCalendarPage::MapCalendarCommands()
{
    MapControl(CBN_SELCHANGE, kType, &CCalendarPage::OnTypeChange);
    MapCommand(kDayFont, &CCalendarPage::OnDayFontColor);
    MapCommand(kHeader, &CCalendarPage::OnHeaderColor);
    MapCommand(kHolders, &CCalendarPage::OnHoldersColor);
}

void CCalendarPage::DoDataExchange(CDataExchange* pDX)
{
    CEditPage::DoDataExchange(pDX);
    DDX_Control(pDX, int(kType), m_type);
    DDX_Control(pDX, int(kHolders), m_holdersColor);
    DDX_Control(pDX, int(kHeader), m_headerColor);
    DDX_Control(pDX, int(kGridType), m_gridTypeColor);
    DDX_Control(pDX, int(kDayFont), m_dayFontColor);
}

BOOL CCalendarPage::OnInitDialog()
{
    CEditPage::OnInitDialog();
    if (m_type.GetCount() == 0) {
        for (const char* name : kLayoutNames)
            m_type.AddString(name);
    }
    if (m_pCalendar != nullptr) {
        m_holdersColor.SetColor(m_pCalendar->GetHolderColor(-1, -1), nullptr);
        m_headerColor.SetColor(m_pCalendar->GetHeaderColor(-1, -1), nullptr);
        m_gridTypeColor.SetColor(kYellow, nullptr);
        m_dayFontColor.SetColor(m_pCalendar->GetDayFontColor(-1, -1), nullptr);
    }
    // Whatever the calendar's layout, the list opens with nothing chosen.
    m_type.SetCurSel(-1);
    return TRUE;
}

void CCalendarPage::OnTypeChange()
{
    UpdateData(TRUE);
    const int selected = m_type.GetCurSel();
    if (m_pCalendar != nullptr && selected != CB_ERR)
        m_pCalendar->SetLayout(selected);
    RepaintPreview(FALSE);
}

void CCalendarPage::OpenPopup(CColorButton& button, BOOL bCompact)
{
    // Stored before the popup opens, because OnPopupClosed is static and is handed neither the
    // page nor the button.
    s_pPage = this;
    s_pButton = &button;
    button.ShowPopup(this, &CCalendarPage::OnPopupClosed, &s_clrPicked, bCompact);
}

void CCalendarPage::OnDayFontColor() { OpenPopup(m_dayFontColor, TRUE); }

void CCalendarPage::OnHeaderColor() { OpenPopup(m_headerColor, FALSE); }

void CCalendarPage::OnHoldersColor() { OpenPopup(m_holdersColor, FALSE); }

void CCalendarPage::OnPopupClosed(COLORREF*)
{
    CCalendarPage* page = s_pPage;
    CColorButton* button = s_pButton;
    // Cleared before ClosePopup, so a further call finds null and returns. When ClosePopup reports
    // false, no colour is applied.
    s_pPage = nullptr;
    s_pButton = nullptr;
    if (page == nullptr || button == nullptr || !button->ClosePopup())
        return;
    if (CCalendarProject* calendar = page->m_pCalendar) {
        // Three handlers open a popup, so a button that is neither of the two tested here is the
        // holders button.
        if (button == &page->m_dayFontColor)
            calendar->SetDayFontColor(s_clrPicked, -1, -1);
        else if (button == &page->m_headerColor)
            calendar->SetHeaderColor(s_clrPicked, -1, -1);
        else
            calendar->SetHolderColor(s_clrPicked, -1, -1);
    }
    button->SetColor(s_clrPicked, nullptr);
    page->RepaintPage(FALSE);
}
