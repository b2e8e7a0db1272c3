/*
 * Shapes a headline, either from a stored preset or value by value with seven scroll bars. On both
 * pages DoDataExchange also writes to the headline, in both directions, so even UpdateData(FALSE)
 * changes it; the members or bars must hold the headline's values before the first exchange that
 * has m_pHeadline set. On the parameter page the bars lead: a handler moves them, UpdateData
 * carries them to the headline, and the number fields follow. Saved presets go to the "Headlines"
 * profile section, from which the style list is filled when its page opens.
 */
#include "CHeadlinePage.h"

#include "CBitmap.h"
#include "CClipart.h"
#include "CDataExchange.h"
#include "CDrawContext.h"
#include "CHeadline.h"
#include "MessageBox.h"
#include "PictureResource.h"
#include "ProcessValues.h"
#include "Profile.h"

#include <cmath>

IMPLEMENT_DYNCREATE(CHeadlinePage, CEditPage)
IMPLEMENT_DYNCREATE(CHeadParamPage, CEditPage)

namespace {
enum : UINT {
    kStyleList = 1006,
    kGuidelines = 1115,
    kHeadPreview = 1090,
    kOutlineOnly = 1092,
    kType = 1082,
    kReset = 1091,
    kSave = 1093,
    kUpFrm = 1097,
    kName = 1113,
};
constexpr double kPickDistance = 5.0;

// A bar's position for a value and its scale: adding a half and truncating,
// so that a value stored as 0.29 reads as 29 and not 28.
int RoundPosition(double value, double scale = 100) { return int(value * scale + 0.5); }
} // namespace

// --- style list -----------------------------------------------------------------------

void CStyleListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // An empty list can ask for item -1 to show its focus; there is no picture to draw for it.
    if (int(lpDIS->itemID) == -1 || !lpDIS->pDC)
        return;
    const CRect item(lpDIS->rcItem);
    const int width = item.Width();
    const int height = item.Height();
    // The item is put together in memory and reaches the screen in one copy, which avoids flicker.
    CDC composed;
    composed.CreateCompatibleDC(lpDIS->pDC);
    CBitmap composedBitmap;
    composedBitmap.CreateCompatibleBitmap(lpDIS->pDC, width, height);
    CBitmap* oldComposed = composed.SelectObject(&composedBitmap);
    // Any state bit, not just the selected one, gives the cyan ground.
    composed.FillSolidRect(0, 0, width, height, lpDIS->itemState == 0 ? RGB(255, 255, 255) : RGB(0, 255, 255));

    // The side margins are a twentieth of the width plus one: a width of 99 gives margins of 5, so
    // the box runs from 5 to 95. Above and below it is always 2.
    const double right = width + 1;
    const double margin = 0.05 * right;
    CRect box(RoundHalfUp(margin), RoundHalfUp(2.0), RoundHalfUp(right - margin), RoundHalfUp(height - 2.0));
    if (m_bFrameMode) {
        // The hollow brush keeps the ground inside the frame. The box then shrinks by one pixel on
        // each side, so the picture does not cover the line.
        CGdiObject* oldFill = composed.SelectStockObject(NULL_BRUSH);
        composed.Rectangle(&box);
        composed.SelectObject(oldFill);
        box.DeflateRect(1, 1);
    }
    CString text;
    GetText(int(lpDIS->itemID), text);
    {
        CClipart picture(g_strProgramDir + "\\" + text);
        CDC copy;
        copy.CreateCompatibleDC(lpDIS->pDC);
        CBitmap copyBitmap;
        copyBitmap.CreateCompatibleBitmap(lpDIS->pDC, width, height);
        CBitmap* oldCopy = copy.SelectObject(&copyBitmap);
        // The picture's bitmap starts as a copy of the ground. Where the picture draws nothing,
        // the later AND joins equal colours and changes nothing. A red part over cyan, however,
        // turns black, since the two share no bits.
        copy.BitBlt(0, 0, box.right, box.bottom, &composed, 0, 0, SRCCOPY);
        {
            // The inner block ends the drawing context before the DC under it is read and loses
            // its bitmap.
            CDrawContext dc(&copy);
            dc.DrawPreview(&picture, CDoubleRect(box.left, box.top, box.right, box.bottom));
        }
        // White parts of the picture let the item's ground show through.
        composed.BitBlt(0, 0, box.right, box.bottom, &copy, 0, 0, SRCAND);
        // A bitmap cannot be deleted while a DC holds it, so each old bitmap goes back before the
        // destructors run.
        copy.SelectObject(oldCopy);
    }
    lpDIS->pDC->BitBlt(item.left, item.top, width, height, &composed, 0, 0, SRCCOPY);
    composed.SelectObject(oldComposed);
}

void CStyleListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) { CArtListBox::MeasureItem(lpMIS); }

// This and the two handlers below go straight to CListBox, passing over CArtListBox's mouse
// handling.
void CStyleListBox::OnLButtonDown(UINT nFlags, CPoint point) { CListBox::OnLButtonDown(nFlags, point); }

void CStyleListBox::OnLButtonUp(UINT nFlags, CPoint point) { CListBox::OnLButtonUp(nFlags, point); }

void CStyleListBox::OnMouseMove(UINT nFlags, CPoint point) { CListBox::OnMouseMove(nFlags, point); }

// --- preview --------------------------------------------------------------------------

int CHeadPreviewButton::HitCurvePoint(CPoint point) const
{
    const auto* headline = dynamic_cast<const CHeadline*>(m_pElement);
    // The end and middle points are asked for only when both curves have points.
    if (headline == nullptr || headline->GetTopCurve().empty() || headline->GetBottomCurve().empty())
        return 0;
    // The order fixes the numbers: 1 and 2 are the ends of the top curve, 3 and 4 those of the
    // bottom curve, 5 and 6 the two middles.
    const CDoublePoint points[] = {
        headline->GetTopFirstPoint(),    headline->GetTopLastPoint(),   headline->GetBottomFirstPoint(),
        headline->GetBottomLastPoint(),  headline->GetTopMiddlePoint(), headline->GetBottomMiddlePoint(),
    };
    for (int i = 0; i < 6; ++i) {
        const double dx = points[i].x - point.x;
        const double dy = points[i].y - point.y;
        // The limit itself counts: an offset of 3 and 4 is a distance of 5 and hits, 4 and 4 is
        // about 5.7 and misses. Where points lie close together the lowest number wins, even if a
        // later one is nearer.
        if (std::sqrt(dx * dx + dy * dy) <= kPickDistance)
            return i + 1;
    }
    return 0;
}

void CHeadPreviewButton::OnLButtonDown(UINT, CPoint point)
{
    const int number = HitCurvePoint(point);
    if (number == 0)
        return;
    CString text;
    text.Format("%d", number);
    AfxMessageBox(text);
    Invalidate(TRUE);
}

// --- Shape Text -------------------------------------------------------------------------

CHeadlinePage::CHeadlinePage() : CEditPage(192, 0) { MapHeadlineCommands(); }

CHeadlinePage::CHeadlinePage(CPageElement* pElement) : CEditPage(192, 0)
{
    // OnInitDialog takes the headline from this preview button, so the element has to be set
    // before the dialog opens.
    m_headPreview.m_pElement = pElement;
    MapHeadlineCommands();
}

void CHeadlinePage::MapHeadlineCommands()
{
    MapCommand(kOutlineOnly, &CHeadlinePage::OnOutlineOnly);
    MapCommand(kGuidelines, &CHeadlinePage::OnOutlineOnly);
    MapControl(LBN_SELCHANGE, kStyleList, &CHeadlinePage::OnStyleChange);
}

void CHeadlinePage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, int(kStyleList), m_styles);
    DDX_Control(pDX, int(kGuidelines), m_guidelines);
    DDX_Control(pDX, int(kHeadPreview), m_headPreview);
    DDX_Check(pDX, int(kOutlineOnly), m_bOutlineOnly);
    // Runs when loading as well as when saving, so both flags must already match the headline by
    // then. While m_pHeadline is null the headline is left alone.
    if (m_pHeadline != nullptr) {
        m_pHeadline->SetOutlineOnly(m_bOutlineOnly);
        m_pHeadline->SetShowGuide(m_bGuide);
    }
}

BOOL CHeadlinePage::OnInitDialog()
{
    CEditPage::OnInitDialog();
    m_pHeadline = dynamic_cast<CHeadline*>(m_headPreview.m_pElement);
    if (m_pHeadline != nullptr) {
        // Read before UpdateData(FALSE) below, or the exchange would write the members' initial
        // zeros over the headline's settings.
        m_bOutlineOnly = m_pHeadline->GetOutlineOnly() ? 1 : 0;
        m_bGuide = m_pHeadline->GetShowGuide() ? 1 : 0;
    }
    // No control is tied to m_bGuide, so the exchange hands the headline back the setting read
    // above.
    m_guidelines.ShowWindow(SW_HIDE);
    m_styles.SetStyle(FALSE, FALSE);
    m_styles.ResetContent();
    const int count = int(GetProfileInt("Headlines", "Count", 0));
    for (int i = 0; i < count; ++i) {
        CString key;
        key.Format("%d", i);
        const CString preset = GetProfileString("Headlines", key, "");
        // The name is the part before the first semicolon: "Arc;1;0.1" gives "Arc.bmp". A missing
        // or malformed preset still adds an entry, ".bmp", so that the later ones keep their
        // numbers.
        const int semi = preset.Find(';');
        m_styles.AddString((semi >= 0 ? preset.Left(semi) : CString()) + ".bmp");
    }
    // The list index is used as the preset number, here and in OnStyleChange, so the list must
    // keep the order of the keys.
    if (m_pHeadline != nullptr)
        m_styles.SetCurSel(m_pHeadline->FindPreset());
    UpdateData(FALSE);
    return TRUE;
}

void CHeadlinePage::OnOutlineOnly()
{
    UpdateData(TRUE);
    m_headPreview.Invalidate(TRUE);
}

void CHeadlinePage::OnStyleChange()
{
    UpdateData(TRUE);
    const int selected = m_styles.GetCurSel();
    // With no line selected the headline keeps its shape.
    if (selected != LB_ERR && m_pHeadline != nullptr)
        m_pHeadline->ApplyPreset(selected);
    m_headPreview.Invalidate(FALSE);
    m_headPreview.UpdateWindow();
}

// --- Shape Text Parameters -----------------------------------------------------------------

CHeadParamPage::CHeadParamPage() : CEditPage(193, 0) { MapParamCommands(); }

CHeadParamPage::CHeadParamPage(CPageElement* pElement) : CEditPage(193, 0)
{
    m_headPreview.m_pElement = pElement;
    MapParamCommands();
}

void CHeadParamPage::MapParamCommands()
{
    MapControl(CBN_SELCHANGE, kType, &CHeadParamPage::OnTypeChange);
    MapCommand(kReset, &CHeadParamPage::OnReset);
    MapCommand(kSave, &CHeadParamPage::OnSave);
    MapCommand(kUpFrm, &CHeadParamPage::OnUpFrm);
}

// Copies the bars to the headline and to the members behind the number fields. Bars 1109 and 1110
// are x and y of control point 1, shown as top start and stop; 1111 and 1112 are those of point 2,
// shown as bottom start and stop. The caller checks that headline and bars exist.
void CHeadParamPage::ApplyBarsToHeadline()
{
    m_pHeadline->SetControlPoint2(CDoublePoint(m_bar1111.GetScrollPos() / 100.0, m_bar1112.GetScrollPos() / 100.0));
    m_pHeadline->SetControlPoint1(CDoublePoint(m_bar1109.GetScrollPos() / 100.0, m_bar1110.GetScrollPos() / 100.0));
    // This bar has steps of 0.04, so 0 to 100 covers 0 to 4. SetBarsFromHeadline reverses it with
    // a scale of 25: position 50 gives 2.0, and 2.0 times 25 is 50 again.
    const double v1 = m_bar1106.GetScrollPos() * 0.04;
    const double v2 = m_bar1107.GetScrollPos() / 100.0;
    const double v3 = m_bar1108.GetScrollPos() / 100.0;
    // One bar sets the last three values, so v4 and v5 become equal to v3.
    m_pHeadline->SetShapeValues(v1, v2, v3, v3, v3);
    m_dTopStart = m_bar1109.GetScrollPos() / 100.0;
    m_dTopStop = m_bar1110.GetScrollPos() / 100.0;
    m_dBottomStart = m_bar1111.GetScrollPos() / 100.0;
    m_dBottomStop = m_bar1112.GetScrollPos() / 100.0;
    m_dParam1 = v1;
    m_dParam2 = v2;
    m_dParam3 = v3;
}

// The reverse of ApplyBarsToHeadline. As each exchange runs both, a position must survive the
// round trip; if 0.29 came back as 28, the bar would creep down with every exchange.
void CHeadParamPage::SetBarsFromHeadline()
{
    if (m_pHeadline == nullptr || m_bar1109.m_hWnd == nullptr)
        return;
    const CDoublePoint p1 = m_pHeadline->GetControlPoint1();
    const CDoublePoint p2 = m_pHeadline->GetControlPoint2();
    double v1 = 0, v2 = 0, v3 = 0, v4 = 0, v5 = 0;
    m_pHeadline->GetShapeValues(v1, v2, v3, v4, v5);
    m_bar1109.SetScrollPos(RoundPosition(p1.x));
    m_bar1110.SetScrollPos(RoundPosition(p1.y));
    m_bar1111.SetScrollPos(RoundPosition(p2.x));
    m_bar1112.SetScrollPos(RoundPosition(p2.y));
    m_bar1106.SetScrollPos(RoundPosition(v1, 25));
    m_bar1107.SetScrollPos(RoundPosition(v2));
    m_bar1108.SetScrollPos(RoundPosition(v3));
}

void CHeadParamPage::DoDataExchange(CDataExchange* pDX)
{
    // The bars are applied first so that the number fields below show the new values. Until the
    // bars have windows and OnInitDialog has found the headline, there is nothing to apply.
    if (m_pHeadline != nullptr && m_bar1109.m_hWnd != nullptr)
        ApplyBarsToHeadline();
    DDX_Control(pDX, 1110, m_bar1110);
    DDX_Control(pDX, 1109, m_bar1109);
    DDX_Control(pDX, 1108, m_bar1108);
    DDX_Control(pDX, 1107, m_bar1107);
    DDX_Control(pDX, 1106, m_bar1106);
    DDX_Control(pDX, 1112, m_bar1112);
    DDX_Control(pDX, 1111, m_bar1111);
    DDX_Control(pDX, int(kType), m_type);
    DDX_Text(pDX, 1085, m_dBottomStart);
    DDX_Text(pDX, 1086, m_dBottomStop);
    DDX_Text(pDX, 1087, m_dParam1);
    DDX_Text(pDX, 1088, m_dParam2);
    DDX_Text(pDX, 1089, m_dParam3);
    DDX_Text(pDX, 1083, m_dTopStart);
    DDX_Text(pDX, 1084, m_dTopStop);
    DDX_Text(pDX, int(kName), m_strName);
    DDX_Control(pDX, int(kHeadPreview), m_headPreview);
    SetBarsFromHeadline();
}

BOOL CHeadParamPage::OnInitDialog()
{
    CEditPage::OnInitDialog();
    m_pHeadline = dynamic_cast<CHeadline*>(m_headPreview.m_pElement);
    CScrollBar* bars[] = {&m_bar1110, &m_bar1109, &m_bar1108, &m_bar1107, &m_bar1106, &m_bar1112, &m_bar1111};
    // The range comes before the positions, because Windows clips a position to the range in
    // force.
    for (CScrollBar* bar : bars)
        bar->SetScrollRange(0, 100);
    // A name's index is the shape type itself, from 0 for "Line-Line" to 15 for "Power-Power", so
    // the order must not change. The count test keeps the names from being added twice.
    if (m_type.GetCount() == 0) {
        for (const char* name : {"Line-Line", "Sin-Line", "Cos-Line", "Line-Sin", "Line-Cos", "Sin-Sin", "Sin-Cos",
                                 "Cos-Cos", "Cos-Sin", "Power-Line", "Power-Sin", "Power-Cos", "Line-Power",
                                 "Sin-Power", "Cos-Power", "Power-Power"})
            m_type.AddString(name);
    }
    // Has to come before UpdateData(FALSE), which would otherwise write the bars' starting
    // positions over the headline's shape.
    SetBarsFromHeadline();
    if (m_pHeadline != nullptr)
        m_type.SetCurSel(m_pHeadline->GetShapeType());
    UpdateData(FALSE);
    return TRUE;
}

void CHeadParamPage::OnTypeChange()
{
    const int selected = m_type.GetCurSel();
    if (selected != CB_ERR && m_pHeadline != nullptr)
        m_pHeadline->SetShapeType(selected);
    m_headPreview.Invalidate(TRUE);
}

// Moves the bar that sent the message, found by its window, and lets the second UpdateData carry
// the new position to the headline and the fields.
void CHeadParamPage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    UpdateData(TRUE);
    CScrollBar* bars[] = {&m_bar1110, &m_bar1109, &m_bar1108, &m_bar1107, &m_bar1106, &m_bar1112, &m_bar1111};
    for (CScrollBar* bar : bars) {
        if (pScrollBar == nullptr || pScrollBar->m_hWnd != bar->m_hWnd)
            continue;
        int position = bar->GetScrollPos();
        // The up arrow raises the value, against the usual sense of a scroll bar, where up means a
        // smaller position. Codes other than the two arrows leave the position as it is.
        if (nSBCode == SB_LINEUP)
            ++position;
        else if (nSBCode == SB_LINEDOWN)
            --position;
        // At 100 the up arrow has no further effect, nor has the down arrow at 0.
        bar->SetScrollPos(position < 0 ? 0 : position > 100 ? 100 : position);
    }
    UpdateData(FALSE);
    m_headPreview.Invalidate(TRUE);
    CEditPage::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CHeadParamPage::OnReset()
{
    m_bar1109.SetScrollPos(10);
    m_bar1110.SetScrollPos(10);
    m_bar1111.SetScrollPos(10);
    m_bar1112.SetScrollPos(10);
    m_bar1106.SetScrollPos(200);
    m_bar1107.SetScrollPos(50);
    m_bar1108.SetScrollPos(0);
    m_strName.Empty();
    // Applies the positions set above to the headline, if there is one, and refreshes the number
    // fields. The shape type is not reset.
    UpdateData(FALSE);
    m_headPreview.Invalidate(TRUE);
}

void CHeadParamPage::OnSave()
{
    // Fetches the typed name and brings the headline up to date with the bars, so what is stored
    // below is what the bars show.
    UpdateData(TRUE);
    if (m_strName.IsEmpty()) {
        AfxMessageBox("Must specify a name");
        return;
    }
    // The presets are ";"-separated fields: a name holding one would shift
    // every field after it.
    if (m_strName.Find(';') >= 0) {
        AfxMessageBox("A shape name cannot contain \";\".");
        return;
    }
    if (m_pHeadline == nullptr)
        return;
    const CDoublePoint p1 = m_pHeadline->GetControlPoint1();
    const CDoublePoint p2 = m_pHeadline->GetControlPoint2();
    double v1 = 0, v2 = 0, v3 = 0, v4 = 0, v5 = 0;
    m_pHeadline->GetShapeValues(v1, v2, v3, v4, v5);
    const CDoubleRect insets = m_pHeadline->GetInsets();
    CString values;
    // Fourteen values follow the name: the type, two control points, five shape values and four
    // insets. Type 1 with its first point at 0.1, 0.1 begins "1;0.100000;0.100000;".
    values.Format("%d;%f;%f;%f;%f;%f;%f;%f;%f;%f;%f;%f;%f;%f", m_pHeadline->GetShapeType(), p1.x, p1.y, p2.x, p2.y, v1,
                  v2, v3, v4, v5, insets.left, insets.top, insets.right, insets.bottom);
    // Keys count from 0, so the count is also the next free key: with three presets the new one is
    // stored under "3" and the count becomes 4.
    const int count = int(GetProfileInt("Headlines", "Count", 0));
    CString key;
    key.Format("%d", count);
    WriteProfileString("Headlines", key, m_strName + ";" + values);
    // Raised only after the preset is written, so that the count does not run ahead of the
    // entries.
    WriteProfileInt("Headlines", "Count", count + 1);
}

void CHeadParamPage::OnUpFrm()
{
    // The bars must take the headline's values first; the exchange trusts the bars and would put
    // their old positions back into the headline.
    SetBarsFromHeadline();
    UpdateData(FALSE);
}
