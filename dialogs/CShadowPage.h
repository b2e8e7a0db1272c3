#pragma once
// The Shadow page: whether the drop shadow shows, its diagonal direction,
// its distance in tenths of an inch (a spin bar) and its colour.

#include "CObjectSheet.h"

class CShadowPage : public CEditPage {
public:
    explicit CShadowPage(CPageElement* pElement);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

    void OnShowShadow();
    void OnPositionChange();
    void OnColor();

    // The direction of an offset: 0 top-right, 1 top-left, 2 bottom-left,
    // 3 bottom-right.
    [[nodiscard]] static int PositionOf(const CDoublePoint& offset);
    // The magnitudes with the signs of the position (3, or none, for any
    // other value).
    [[nodiscard]] static CDoublePoint OffsetFor(int nPosition, double ax, double ay);

    CScrollBar m_spacingBar;
    CComboBox m_position;
    int m_bShow = 0;
    int m_nSpacing = 0;

    static COLORREF s_clrPicked;
    static CShadowPage* s_pPage;

private:
    static void OnPopupClosed(COLORREF* pColor);
};
