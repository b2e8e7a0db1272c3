#pragma once
// The Calendar Properties page: a calendar's layout (one of fifteen) and the
// colours of its header bands, day cells and day numbers.

#include "CObjectSheet.h"

class CCalendarProject;

class CCalendarPage : public CEditPage {
    DECLARE_DYNCREATE(CCalendarPage)
public:
    CCalendarPage();
    explicit CCalendarPage(CPageElement* pElement);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnTypeChange();
    void OnDayFontColor();
    void OnHeaderColor();
    void OnHoldersColor();

    CCalendarProject* m_pCalendar = nullptr;
    CComboBox m_type;
    CColorButton m_holdersColor;
    CColorButton m_headerColor;
    CColorButton m_gridTypeColor;
    CColorButton m_dayFontColor;

    static COLORREF s_clrPicked;
    static CCalendarPage* s_pPage;
    static CColorButton* s_pButton;

private:
    void MapCalendarCommands();
    void OpenPopup(CColorButton& button, BOOL bCompact);
    static void OnPopupClosed(COLORREF* pColor);
};
