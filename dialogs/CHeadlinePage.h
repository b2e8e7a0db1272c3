#pragma once
// The Shape Text pages of a headline: the style list of ready-made shapes
// (the "Headlines" presets, one picture each) with the outline-only switch,
// and the parameter page that sets the shape value by value and saves it as
// a new preset. Both preview the headline in their own button (1090).

#include "CArtListBox.h"
#include "CObjectSheet.h"

class CHeadline;

// The style list: one picture file name per preset, drawn over a white (or,
// selected, cyan) ground. It starts no drag and drops nothing.
class CStyleListBox : public CArtListBox {
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    [[nodiscard]] int CompareItem(const void* item) const { return CArtListBox::CompareItem(item); }
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
};

// The headline preview: a press near one of the six curve points shows its
// number.
class CHeadPreviewButton : public CElementButton {
public:
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    // The number (1 to 6) of the curve point within 5 pixels of the point,
    // 0 for none.
    [[nodiscard]] int HitCurvePoint(CPoint point) const;
};

class CHeadlinePage : public CEditPage {
    DECLARE_DYNCREATE(CHeadlinePage)
public:
    CHeadlinePage();
    explicit CHeadlinePage(CPageElement* pElement);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnOutlineOnly();
    void OnStyleChange();

    CHeadline* m_pHeadline = nullptr;
    CStyleListBox m_styles;
    CButton m_guidelines;
    CHeadPreviewButton m_headPreview;
    int m_bOutlineOnly = 0;
    int m_bGuide = 0;

private:
    void MapHeadlineCommands();
};

class CHeadParamPage : public CEditPage {
    DECLARE_DYNCREATE(CHeadParamPage)
public:
    CHeadParamPage();
    explicit CHeadParamPage(CPageElement* pElement);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

    void OnTypeChange();
    void OnReset();
    void OnSave();
    void OnUpFrm();

    // The bars' positions from the headline (control points rounded, the
    // other values truncated).
    void SetBarsFromHeadline();

    CHeadline* m_pHeadline = nullptr;
    CHeadPreviewButton m_headPreview;
    CScrollBar m_bar1110;
    CScrollBar m_bar1109;
    CScrollBar m_bar1108;
    CScrollBar m_bar1107;
    CScrollBar m_bar1106;
    CScrollBar m_bar1112;
    CScrollBar m_bar1111;
    CComboBox m_type;
    double m_dBottomStart = 0;
    double m_dBottomStop = 0;
    double m_dParam1 = 0;
    double m_dParam2 = 0;
    double m_dParam3 = 0;
    double m_dTopStart = 0;
    double m_dTopStop = 0;
    CString m_strName;

private:
    void MapParamCommands();
    void ApplyBarsToHeadline();
};
