/*
 * Lets the user shift the printed page in small steps and shows the result as two texts and a
 * picture. The offset lives in one place, m_layout.m_offset, in the unit set in the preferences;
 * the arrow and reset handlers change it, then ShowValues has DoDataExchange rebuild the texts and
 * makes the picture repaint. CLayoutButton computes its two rectangles from the view's current
 * page and that offset. A test print passes the offset to the view through the "PrintAlign"
 * settings, in inches, and puts the earlier entries back afterwards.
 */
#include "CPrintAlignDlg.h"

#include "CBusinessCardProject.h"
#include "CDC.h"
#include "CDataExchange.h"
#include "CEnvelopeProject.h"
#include "CGdiObject.h"
#include "CImagemapProject.h"
#include "CPageView.h"
#include "CPaintDC.h"
#include "CProject.h"
#include "CSymbolProject.h"
#include "CViewServices.h"
#include "CWinApp.h"
#include "DrawUtil.h"
#include "MessageBox.h"
#include "ProcessValues.h"
#include "Profile.h"
#include "UnitConversion.h"

#include <cmath>

namespace {
constexpr int IDC_LAYOUT = 1037;
constexpr int IDC_UP = 1029;
constexpr int IDC_LEFT = 1026;
constexpr int IDC_RESET = 1150;
constexpr int IDC_RIGHT = 1028;
constexpr int IDC_DOWN = 1027;
constexpr int IDC_X = 1147;
constexpr int IDC_Y = 1025;
constexpr int IDC_TEST_PRINT = 1018;
constexpr int IDC_HELP_BUTTON = 3;
constexpr int kHiddenIds[] = {1014, 1015, 1016, 1171, 1172, 1173, 1169, 1170, 1174};
// 1/32 of the shown unit. The value is exact in binary, so steps from 0 add up without error and
// reach the limit of 7 after 224 of them.
constexpr double kStep = 0.03125;
constexpr double kLimit = 7.0;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

int Units() { return int(GetProfileInt("Preference", "Units", 0)); }

int Round(double v) { return int(v + 0.5); }
} // namespace

CString FormatAlignOffset(int nUnit, double dValue)
{
    CString text;
    if (nUnit == 0)
        text.Format(" %3.5f\"", dValue);
    else
        text.Format(" %3.3f %s", dValue, "cm");
    return text;
}

// --- the layout picture ----------------------------------------------------------------------

namespace {
// The white inside of the sunken frame.
CRect InnerRect(CRect client)
{
    client.DeflateRect(2, 2);
    if (IsOldShell()) {
        client.left += 2;
        client.top += 2;
    }
    return client;
}
} // namespace

// Fits the page into the inner rectangle and centres it; the second rectangle is the same one
// shifted by the offset. With an inner area from 0 to 100 both ways and the default 8.5 by 11
// page, k = 0.72 gives a height of 72 and a width of 72 * 0.773 = 55.6, so the sheet runs from 22
// to 78 across and from 14 to 86 down.
void CLayoutButton::ComputeRects(CRect client, CRect* pSheet, CRect* pMoved) const
{
    const CRect r = InnerRect(client);
    CPageView* view = GetPageView();
    CProject* page = view != nullptr ? view->GetCurrentPage() : nullptr;
    double k = 0.72;
    CDoubleRect p(0, 0, 8.5, 11);
    if (page != nullptr) {
        if (page->IsKindOf(RUNTIME_CLASS(CEnvelopeProject)))
            k = 0.67;
        else if (page->IsKindOf(RUNTIME_CLASS(CImagemapProject)))
            k = 0.7;
        else if (page->IsKindOf(RUNTIME_CLASS(CSymbolProject)))
            k = 0.64;
        // A business card is shown on the default 8.5 by 11 sheet, so its own page rectangle is
        // left out.
        if (!page->IsKindOf(RUNTIME_CLASS(CBusinessCardProject)))
            p = page->GetPageRect();
    }
    // The sheet is R scaled by k, kept in proportion to the page below.
    CDoubleRect s(r.left, r.top, r.left + r.Width() * k, r.top + r.Height() * k);
    // A page without height counts as square, which avoids a division by zero.
    const double a = p.Height() > 0 ? p.Width() / p.Height() : 1.0;
    if (a <= 1)
        s.right = s.left + s.Height() * a;
    else
        s.bottom = s.top + s.Width() / a;
    const double cx = (r.left + r.right) / 2.0;
    const double cy = (r.top + r.bottom) / 2.0;
    const double w = s.Width();
    const double h = s.Height();
    s = CDoubleRect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
    double ox = m_offset.x;
    double oy = m_offset.y;
    if (Units() == 1) {
        ox /= 2.54;
        oy /= 2.54;
    }
    // Fractions of a pixel are cut off, so an offset worth less than one pixel leaves both
    // rectangles on top of each other.
    const int dx = int(ConvertUnits(kUnitViewInches, kUnitViewPixels, ox));
    const int dy = int(ConvertUnits(kUnitViewInches, kUnitViewPixels, oy));
    *pSheet = CRect(Round(s.left), Round(s.top), Round(s.right), Round(s.bottom));
    *pMoved = CRect(Round(s.left + dx), Round(s.top + dy), Round(s.right + dx), Round(s.bottom + dy));
}

void CLayoutButton::Paint(CDC* pDC, CRect client)
{
    CPageView* view = GetPageView();
    const double zoom = view != nullptr ? view->GetZoomFactor() : 1.0;
    CProject* page = view != nullptr ? view->GetCurrentPage() : nullptr;
    // For a business card the view's own zoom is scaled by page height over 11 while painting; a
    // height of 5.5 halves it. It must be set before ComputeRects runs and is put back at the end,
    // so an early return in between would leave the view with the changed zoom.
    if (view != nullptr && page != nullptr && page->IsKindOf(RUNTIME_CLASS(CBusinessCardProject)))
        view->SetZoomFactor(zoom * page->GetPageRect().Height() / 11.0);
    if (IsOldShell())
        pDC->FillSolidRect(&client, g_clrBtnFace);
    Draw3dFrame(pDC, 2, client);
    const CRect r = InnerRect(client);
    pDC->FillSolidRect(&r, kWhite);
    // Without a project there is no page to show.
    if (page != nullptr) {
        CRect sheet;
        CRect moved;
        ComputeRects(client, &sheet, &moved);
        CPen red(PS_SOLID, 1, kRed);
        CBrush hatch(HS_DIAGCROSS, kRed);
        CPen* oldPen = pDC->SelectObject(&red);
        CBrush* oldBrush = pDC->SelectObject(&hatch);
        // The shifted page goes first, filled with the red hatch; the black sheet outline follows
        // with an empty brush, so it does not wipe out the hatch.
        pDC->Rectangle(&moved);
        CPen black(PS_SOLID, 1, RGB(0, 0, 0));
        pDC->SelectObject(&black);
        pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(&sheet);
        // The original pen and brush go back before the local ones are destroyed, since a GDI
        // object must not be deleted while selected into a device context.
        pDC->SelectObject(oldPen);
        pDC->SelectObject(oldBrush);
    }
    if (view != nullptr)
        view->SetZoomFactor(zoom);
}

void CLayoutButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS != nullptr && lpDIS->pDC != nullptr)
        Paint(lpDIS->pDC, CRect(lpDIS->rcItem));
}

void CLayoutButton::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Paint(&dc, client);
}

// --- the dialog --------------------------------------------------------------------------------

CPrintAlignDlg::CPrintAlignDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    MapCommand(IDC_UP, &CPrintAlignDlg::OnUp);
    MapCommand(IDC_DOWN, &CPrintAlignDlg::OnDown);
    MapCommand(IDC_LEFT, &CPrintAlignDlg::OnLeft);
    MapCommand(IDC_RIGHT, &CPrintAlignDlg::OnRight);
    MapCommand(IDC_RESET, &CPrintAlignDlg::OnReset);
    MapCommand(IDC_TEST_PRINT, &CPrintAlignDlg::OnTestPrint);
    MapCommand(IDC_HELP_BUTTON, &CPrintAlignDlg::OnHelpButton);
    for (int id : kHiddenIds)
        MapCommand(UINT(id), &CPrintAlignDlg::OnHiddenControl);
}

void CPrintAlignDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_UP, m_up);
    DDX_Control(pDX, IDC_RIGHT, m_right);
    DDX_Control(pDX, IDC_RESET, m_reset);
    DDX_Control(pDX, IDC_LEFT, m_left);
    DDX_Control(pDX, IDC_DOWN, m_down);
    DDX_Control(pDX, IDC_LAYOUT, m_layout);
    DDX_Radio(pDX, 1014, m_nHorizontal);
    DDX_Radio(pDX, 1171, m_nVertical);
    DDX_Radio(pDX, 1169, m_nPosition);
    DDX_Check(pDX, 1174, m_bClockwise);
    // Set near the end of OnInitDialog, so earlier exchanges leave the two texts alone. The texts
    // are built from the offset in both directions; what is read back lands in m_strX and m_strY
    // and does not change the offset.
    if (m_bInitialised) {
        const int unit = Units();
        m_strX = FormatAlignOffset(unit, m_layout.m_offset.x);
        // The Y text counts upward; y grows downward on the page.
        m_strY = FormatAlignOffset(unit, 0.0 - m_layout.m_offset.y);
        DDX_Text(pDX, IDC_X, m_strX);
        DDX_Text(pDX, IDC_Y, m_strY);
    }
}

BOOL CPrintAlignDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_up.LoadBitmaps("PA_UPU", "PA_UPD");
    m_right.LoadBitmaps("PA_RIGHTU", "PA_RIGHTD");
    m_reset.LoadBitmaps("PA_RESETU", "PA_RESETD");
    m_left.LoadBitmaps("PA_LEFTU", "PA_LEFTD");
    m_down.LoadBitmaps("PA_DOWNU", "PA_DOWND");
    m_up.SetSize(16, 16);
    m_right.SetSize(12, 9);
    m_reset.SetSize(16, 16);
    m_left.SetSize(16, 16);
    m_down.SetSize(16, 16);
    m_bInitialised = 1;
    UpdateData(FALSE);
    return TRUE;
}

void CPrintAlignDlg::ShowValues()
{
    UpdateData(FALSE);
    if (m_hWnd)
        Invalidate();
    if (m_layout.m_hWnd)
        m_layout.Invalidate();
}

void CPrintAlignDlg::Step(double& value, double delta)
{
    value += delta;
    // Exactly 7 or -7 is allowed; another step beyond 7 is pulled back to 7, with a beep.
    if (value < -kLimit || value > kLimit) {
        value = value < 0 ? -kLimit : kLimit;
        MessageBeep(0);
        UpdateData(FALSE);
        return;
    }
    ShowValues();
}

void CPrintAlignDlg::OnUp() { Step(m_layout.m_offset.y, -kStep); }
void CPrintAlignDlg::OnDown() { Step(m_layout.m_offset.y, kStep); }
void CPrintAlignDlg::OnLeft() { Step(m_layout.m_offset.x, -kStep); }
void CPrintAlignDlg::OnRight() { Step(m_layout.m_offset.x, kStep); }

void CPrintAlignDlg::OnReset()
{
    m_layout.m_offset = CDoublePoint(0, 0);
    ShowValues();
}

void CPrintAlignDlg::OnHiddenControl()
{
    UpdateData(TRUE);
    if (m_layout.m_hWnd)
        m_layout.Invalidate();
}

void CPrintAlignDlg::OnTestPrint()
{
    // The stored offsets change only on OK: they go back on every way out.
    struct Restore {
        // Read before the test values are written below, so the destructor has the earlier
        // entries; one that was missing comes back as "0.0".
        CString x = GetProfileString("PrintAlign", "OffsetX", "0.0");
        CString y = GetProfileString("PrintAlign", "OffsetY", "0.0");
        ~Restore()
        {
            WriteProfileString("PrintAlign", "OffsetX", x);
            WriteProfileString("PrintAlign", "OffsetY", y);
        }
    } restore;
    double x = m_layout.m_offset.x;
    double y = m_layout.m_offset.y;
    // The test entries are written in inches: 2.54 cm becomes 1.000000.
    if (Units() == 1) {
        x /= 2.54;
        y /= 2.54;
    }
    CString text;
    text.Format("% 6.6f", x);
    WriteProfileString("PrintAlign", "OffsetX", text);
    text.Format("% 6.6f", y);
    WriteProfileString("PrintAlign", "OffsetY", text);
    // The call has to be done with the stored offsets when it returns, because restore overwrites
    // them as this function ends.
    if (CViewServices* view = GetViewServices())
        view->TestPrintAlign(FALSE);
}

void CPrintAlignDlg::OnHelpButton()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(0x20117);
}
