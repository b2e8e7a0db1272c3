#pragma once
// The Color Fill page (the fill of the element's content: kind preset and
// the two colours) and the Background page (the fill of the element's
// frame: none, or a solid colour).

#include "CCaptionButton.h"
#include "CObjectSheet.h"

class CEffectPage : public CEditPage {
    DECLARE_DYNCREATE(CEffectPage)
public:
    CEffectPage();
    explicit CEffectPage(CPageElement* pElement);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnF1();
    void OnF2();
    void OnF3();
    void OnF4();
    void OnStartColor();
    void OnEndColor();
    void OnGradesKillFocus();

    // Shows the preset of the fill kind pressed, the other three released.
    void ShowPreset();

    CStatic m_gradesLabel;
    CEdit m_gradesEdit;
    CColorButton m_startColor;
    CColorButton m_endColor;
    CCaptionButton m_f4;
    CCaptionButton m_f3;
    CCaptionButton m_f2;
    CCaptionButton m_f1;
    int m_nGrades = 0;

    // The colour popup's pick, the page it reports to and the button that
    // opened it (one popup at a time).
    static COLORREF s_clrPicked;
    static CEffectPage* s_pPage;
    static CColorButton* s_pButton;

private:
    void MapEffectCommands();
    void SetKind(int nKind);
    void OpenPopup(CColorButton& button);
    static void OnPopupClosed(COLORREF* pColor);
};

class CShadePage : public CEditPage {
    DECLARE_DYNCREATE(CShadePage)
public:
    CShadePage();
    explicit CShadePage(CPageElement* pElement);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnNone();
    void OnCustom();
    void OnColor();

    CButton m_custom;
    CButton m_none;

    static COLORREF s_clrPicked;
    static CShadePage* s_pPage;

private:
    void MapShadeCommands();
    void ShowChecks(BOOL bCustom);
    static void OnPopupClosed(COLORREF* pColor);
};
