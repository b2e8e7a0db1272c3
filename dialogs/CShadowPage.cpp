/*
 * Edits the shadow of a page element: whether it shows, its direction, distance and colour. Each
 * handler copies the element's current shadow, changes its own part, stores it with SetShadow and
 * repaints, so the other parts keep their values. Direction and distance share one offset, whose
 * signs give the corner and whose size gives the spacing; PositionOf and OffsetFor translate
 * between the two. The colour arrives later, through a popup that reports back by way of the
 * static s_pPage and s_clrPicked.
 */
#include "CShadowPage.h"

#include "CDataExchange.h"
#include "CHeadline.h"
#include "CPageElement.h"
#include "CText.h"

#include <cmath>

namespace {
enum : UINT {
    kShowShadow = 1122,
    kPosition = 1004,
    kSpacing = 1005,
    kSpacingBar = 1153,
    kShadowColor = 1141,
};
// Spacing is counted in tenths of the offset's unit, so 1 to 10 stands for 0.1 to 1.0.
constexpr int kSpacingMin = 1;
constexpr int kSpacingMax = 10;
} // namespace

// Static, so the address given to the popup doesn't depend on a page's lifetime.
COLORREF CShadowPage::s_clrPicked = 0;
CShadowPage* CShadowPage::s_pPage = nullptr;

CShadowPage::CShadowPage(CPageElement* pElement) : CEditPage(194, 0)
{
    m_preview.m_pElement = pElement;
    MapCommand(kShowShadow, &CShadowPage::OnShowShadow);
    MapControl(CBN_SELCHANGE, kPosition, &CShadowPage::OnPositionChange);
    MapCommand(kShadowColor, &CShadowPage::OnColor);
}

// Gives the list index for an offset, where a negative y means above: (0.3, -0.3) is 0, Top-Right.
// A zero x or y counts as right or bottom, so no offset at all is 3.
int CShadowPage::PositionOf(const CDoublePoint& offset)
{
    if (offset.y < 0)
        return offset.x >= 0 ? 0 : 1;
    return offset.x < 0 ? 2 : 3;
}

// The reverse of PositionOf; both must keep the order of the texts added in OnInitDialog. The
// distances are expected without a sign. A list without a selection gives -1, which falls to the
// bottom-right default.
CDoublePoint CShadowPage::OffsetFor(int nPosition, double ax, double ay)
{
    switch (nPosition) {
    case 0: return CDoublePoint(ax, -ay);
    case 1: return CDoublePoint(-ax, -ay);
    case 2: return CDoublePoint(-ax, ay);
    default: return CDoublePoint(ax, ay);
    }
}

void CShadowPage::DoDataExchange(CDataExchange* pDX)
{
    CEditPage::DoDataExchange(pDX);
    DDX_Control(pDX, int(kSpacingBar), m_spacingBar);
    DDX_Control(pDX, int(kPosition), m_position);
    DDX_Check(pDX, int(kShowShadow), m_bShow);
    DDX_Control(pDX, int(kShadowColor), m_colorButton);
    DDX_Text(pDX, int(kSpacing), m_nSpacing);
}

BOOL CShadowPage::OnInitDialog()
{
    CEditPage::OnInitDialog();
    // Filled only when empty, so the four texts aren't added to a list that already has entries.
    if (m_position.GetCount() == 0) {
        for (const char* text : {"Top-Right", "Top-Left", "Bottom-Left", "Bottom-Right"})
            m_position.AddString(text);
    }
    CPageElement* element = GetEditedElement();
    if (element == nullptr)
        return TRUE;
    const CShadow shadow = element->GetShadow();
    m_colorButton.SetColor(shadow.m_clrEnd, nullptr);
    m_position.SetCurSel(PositionOf(shadow.m_offset));
    m_bShow = shadow.m_bOn ? 1 : 0;
    // The range comes before the position, because a scroll bar keeps its position within its
    // range.
    m_spacingBar.SetScrollRange(kSpacingMin, kSpacingMax);
    // Taken from the horizontal offset alone and cut to whole tenths: 0.25 shows as 2.
    m_nSpacing = int(std::fabs(shadow.m_offset.x) * 10);
    m_spacingBar.SetScrollPos(m_nSpacing);
    UpdateData(FALSE);
    return TRUE;
}

void CShadowPage::OnShowShadow()
{
    UpdateData(TRUE);
    CPageElement* element = GetEditedElement();
    if (element == nullptr)
        return;
    CShadow shadow = element->GetShadow();
    shadow.m_bOn = m_bShow ? TRUE : FALSE;
    element->SetShadow(shadow);
    RepaintPreview(FALSE);
}

void CShadowPage::OnPositionChange()
{
    UpdateData(TRUE);
    CPageElement* element = GetEditedElement();
    if (element == nullptr)
        return;
    CShadow shadow = element->GetShadow();
    // Only the signs change, so the spacing survives: (0.3, -0.3) moved to Bottom-Left becomes
    // (-0.3, 0.3).
    shadow.m_offset = OffsetFor(m_position.GetCurSel(), std::fabs(shadow.m_offset.x), std::fabs(shadow.m_offset.y));
    element->SetShadow(shadow);
    RepaintPreview(FALSE);
}

void CShadowPage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // Reads the controls first, so that the transfer back at the end doesn't undo a change in the
    // check box.
    UpdateData(TRUE);
    // Compares window handles, since the pointer may be another object for the same bar.
    if (pScrollBar != nullptr && pScrollBar->m_hWnd == m_spacingBar.m_hWnd) {
        int position = m_spacingBar.GetScrollPos();
        // The upper arrow adds a step, the lower one takes one away.
        if (nSBCode == SB_LINEUP)
            ++position;
        else if (nSBCode == SB_LINEDOWN)
            --position;
        if (position < kSpacingMin)
            position = kSpacingMin;
        if (position > kSpacingMax)
            position = kSpacingMax;
        m_spacingBar.SetScrollPos(position);
    }
    m_nSpacing = m_spacingBar.GetScrollPos();
    const double distance = m_nSpacing * 0.1;
    if (CPageElement* element = GetEditedElement()) {
        CShadow shadow = element->GetShadow();
        // Both axes get the same distance: step 4 at Top-Left gives (-0.4, -0.4).
        shadow.m_offset = OffsetFor(m_position.GetCurSel(), distance, distance);
        element->SetShadow(shadow);
    }
    UpdateData(FALSE);
    RepaintPreview(FALSE);
    CEditPage::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CShadowPage::OnColor()
{
    CPageElement* element = GetEditedElement();
    // A plain text takes only the sixteen basic colours.
    const BOOL compact = element != nullptr && element->IsKindOf(RUNTIME_CLASS(CText)) &&
                         !element->IsKindOf(RUNTIME_CLASS(CHeadline));
    // Must be set before the popup opens, as OnPopupClosed finds the page through it.
    s_pPage = this;
    m_colorButton.ShowPopup(this, &CShadowPage::OnPopupClosed, &s_clrPicked, compact);
}

void CShadowPage::OnPopupClosed(COLORREF*)
{
    CShadowPage* page = s_pPage;
    // Cleared right away, so a further call without a new popup does nothing.
    s_pPage = nullptr;
    if (page == nullptr || !page->m_colorButton.ClosePopup())
        return;
    CPageElement* element = page->GetEditedElement();
    if (element == nullptr)
        return;
    CShadow shadow = element->GetShadow();
    // The button and the element's shadow both take the picked colour, so they keep showing the
    // same one.
    page->m_colorButton.SetColor(s_clrPicked, nullptr);
    shadow.m_clrEnd = s_clrPicked;
    element->SetShadow(shadow);
    page->RepaintPage(FALSE);
}
