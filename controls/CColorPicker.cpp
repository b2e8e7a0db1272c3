/*
 * Keeps one colour table for the whole program, shows it as a pop-up grid of swatches and draws
 * the button that opens the grid. CColorButton::ShowPopup makes a CColorPopup and calls Init
 * before creating the window, because OnCreate builds its cells from Init's numbers. The open
 * popup holds the mouse capture and finds the swatch under the mouse by itself. A press on a
 * swatch writes the colour through m_pColor, sets m_bPicked and runs the close callback;
 * ClosePopup then reports m_bPicked and deletes the popup.
 */
#include "CColorPicker.h"

#include "CCommonDialogs.h"
#include "CPaintDC.h"
#include "DrawUtil.h"
#include "PictureResource.h"
#include "ProcessValues.h"
#include "UnitConversion.h"

#include <QWidget>

namespace {

// A COLORREF holds blue in its high byte and red in its low one, so 0xFF0000 is blue and 0x0000FF
// red.
constexpr std::array<COLORREF, kColorTableSize> kStartColors = {
    0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF, 0x00FFFF,
    0xFFFFFF, 0x800000, 0x7F7F00, 0x007F00, 0x7F007F, 0x00007F, 0x007F7F,
    0x7F7F7F, 0xBFBFBF, 0x80FFFF, 0x80FF00, 0xFFFF80, 0xFF8080, 0x8000FF,
    0x0080FF, 0x408080, 0x404000, 0xFF8000, 0x804000, 0xFF0040, 0x004080,
};

std::array<COLORREF, kColorTableSize>& ColorTable()
{
    // Made on the first call, so the table is filled however early it is asked for. The reference
    // lets the setters change it in place.
    static std::array<COLORREF, kColorTableSize> table = kStartColors;
    return table;
}

// The table's length is the divisor of every index; a negative index still
// lands inside it.
int TableIndex(int index)
{
    // The remainder keeps the sign of the index. With a length of 28, 30 gives 2, while -1 gives
    // -1 and is then moved to 27.
    const int n = index % kColorTableSize;
    return n < 0 ? n + kColorTableSize : n;
}

CRect RoundedFrame(const CRect& r, double l, double t, double rr, double b)
{
    // The mapping works from 0, 0 and r's corner is added after rounding, so the result has the
    // same size wherever r lies.
    const CDoubleRect mapped = MapRectToFrame(CDoubleRect(0, 0, r.Width(), r.Height()), CDoubleRect(l, t, rr, b));
    return CRect(r.left + RoundHalfUp(mapped.left), r.top + RoundHalfUp(mapped.top),
                 r.left + RoundHalfUp(mapped.right), r.top + RoundHalfUp(mapped.bottom));
}

} // namespace

COLORREF GetStandardColor(int index) { return ColorTable()[size_t(TableIndex(index))]; }

// Cells keep their own copy of a colour, so one already made shows the change only after another
// SetColorIndex.
void SetStandardColor(int index, COLORREF colour) { ColorTable()[size_t(TableIndex(index))] = colour; }

void ResetStandardColors() { ColorTable() = kStartColors; }

// CColorCell

void CColorCell::SetColorIndex(int index) { m_crColor = GetStandardColor(index); }

void CColorCell::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* dc = lpDIS->pDC;
    if (!dc)
        return;
    CRect rect(lpDIS->rcItem);
    if (IsOldShell())
        DrawFilledBox(dc, rect, g_clrBtnFace, g_clrBtnFace, 0, 1);
    Draw3dFrame(dc, 3, rect);
    rect.DeflateRect(1, 1);
    CBrush brush;
    brush.CreateSolidBrush(m_crColor);
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->Rectangle(&rect);
    dc->SelectObject(oldBrush);
    if (!m_bMarked)
        return;
    // The hover mark: the outline drawn inverting the swatch.
    const int oldRop = dc->SetROP2(R2_NOT);
    CGdiObject* oldFill = dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(&rect);
    // Fill and drawing mode are put back because the device context belongs to the caller.
    dc->SelectObject(oldFill);
    dc->SetROP2(oldRop);
}

void CColorCell::InvertFrame()
{
    // Windows here repaint from scratch, so the mark is part of the swatch's
    // state and each call toggles it.
    m_bMarked = !m_bMarked;
    Invalidate(FALSE);
}

// CColorPopup

CColorPopup::CColorPopup() = default;

CColorPopup::~CColorPopup()
{
    // The popup owns the cells that AddCell made with new, so they are deleted here.
    for (int i = 0; i < m_cells.GetSize(); ++i)
        delete static_cast<CColorCell*>(m_cells.GetAt(i));
    m_cells.RemoveAll();
}

// The layout is no real rectangle: left is the number of rows, top the number of columns, and
// right and bottom a size. The size is one cell's when bCellGiven is set, otherwise the whole
// popup's with 6 pixels of border. So (4, 7, 20, 20) with the cell given and (4, 7, 146, 86)
// without both make cells of 20 by 20. What pColor points to must outlive the popup, as a press
// writes there.
void CColorPopup::Init(const CDoubleRect& layout, BOOL bCellGiven, ColorCloseFn pfnClose, COLORREF* pColor,
                       BOOL bCompact)
{
    m_nRows = int(layout.left);
    m_nColumns = int(layout.top);
    double cx = layout.right;
    double cy = layout.bottom;
    if (!bCellGiven) {
        cx = m_nColumns > 0 ? (layout.right - 6) / m_nColumns : 0;
        cy = m_nRows > 0 ? (layout.bottom - 6) / m_nRows : 0;
    }
    m_rectCell = CDoubleRect(0, 0, cx, cy);
    m_nCells = m_nRows * m_nColumns;
    m_pfnClose = pfnClose;
    m_pColor = pColor;
    m_bCompact = bCompact;
    m_nHovered = -1;
}

void CColorPopup::PreCreateWindow(CREATESTRUCT& cs)
{
    // Room for the "More..." button, which is 20 high in OnCreate; FitPopupRect keeps the same 20
    // free.
    if (!m_bCompact)
        cs.cy += 20;
}

BOOL CColorPopup::CreatePopup(const RECT& rect, CWnd* pParent)
{
    CREATESTRUCT cs;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = WS_CHILD | WS_VISIBLE | WS_DLGFRAME;
    PreCreateWindow(cs);
    const CRect r(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy);
    return Create(nullptr, "", cs.style, r, pParent, kPopupId);
}

int CColorPopup::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Without a row there is nothing to show, and -1 makes the creation fail.
    if (m_nRows < 1 || CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!(lpCreateStruct->style & WS_CHILD)) {
        // Opened on its own (the format bar's colour): a pop-up without a
        // caption, a frame or window buttons, kept above the window that
        // opened it. Its capture makes a click outside end it.
        const QRect place = m_hWnd->geometry();
        CWnd* owner = GetOwner();
        m_hWnd->setParent(owner && owner->m_hWnd ? owner->m_hWnd->window() : nullptr,
                          Qt::Tool | Qt::FramelessWindowHint);
        m_hWnd->setGeometry(place);
    }
    // The marks follow the mouse with no button held.
    m_hWnd->setMouseTracking(true);
    const double cw = m_rectCell.right;
    const double ch = m_rectCell.bottom;
    int lastBottom = 0;
    for (int r = 0; r < m_nRows; ++r) {
        for (int c = 0; c < m_nColumns; ++c) {
            // Each edge is rounded from its own multiple of the cell size, so rounding errors do
            // not add up along a row or column.
            const CRect cell(RoundHalfUp(c * cw), RoundHalfUp(r * ch), RoundHalfUp(c * cw + cw),
                             RoundHalfUp(r * ch + ch));
            // Cells are numbered row by row, and the number is also the index in the colour table:
            // with 7 columns, row 2 and column 3, both counted from 0, give 17.
            AddCell(c + m_nColumns * r, cell);
            lastBottom = cell.bottom;
        }
    }
    const int outerWidth = lpCreateStruct->cx;
    const CRect more(kFrame, kFrame + lastBottom, kFrame + outerWidth - 4, kFrame + lastBottom + 20);
    // Made for a compact popup too and then hidden, since OnLButtonDown tests its rectangle in
    // either case.
    m_btnMore.Create("More...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, more, this, kMoreId);
    if (m_bCompact)
        m_btnMore.ShowWindow(SW_HIDE);
    SetFocus();
    // With the capture, presses over the swatches come to the popup rather than to the child
    // buttons, and presses outside it arrive as well.
    SetCapture();
    return 0;
}

CPoint CColorPopup::ToClient(CPoint widgetPoint) { return CPoint(widgetPoint.x - kFrame, widgetPoint.y - kFrame); }

// Takes a point from ToClient, that is with kFrame already taken off, and answers the cell's
// index. The frame, the "More..." band and points outside answer -1. The client area and the cells
// are shifted by kFrame to match the point.
int CColorPopup::HitTest(int x, int y) const
{
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(kFrame, kFrame);
    client.OffsetRect(-kFrame, -kFrame);
    if (!client.PtInRect(CPoint(x, y)) || m_cells.GetSize() == 0)
        return -1;
    for (int i = 0; i < m_cells.GetSize(); ++i) {
        CRect rect;
        GetCell(i)->GetWindowRect(&rect);
        ScreenToClient(&rect);
        rect.OffsetRect(-kFrame, -kFrame);
        if (rect.PtInRect(CPoint(x, y)))
            return i;
    }
    return -1;
}

void CColorPopup::Close()
{
    // The callback destroys the popup, so nothing of it is touched after.
    ColorCloseFn pfnClose = m_pfnClose;
    COLORREF* pColor = m_pColor;
    // Runs after a cancelled choice too; the callback can tell the two apart by the answer of
    // ClosePopup.
    if (pfnClose)
        pfnClose(pColor);
    CWnd::ReleaseCapture();
}

void CColorPopup::AddCell(int index, const RECT& rect)
{
    auto* cell = new CColorCell;
    CRect r(rect);
    // Cell positions are reckoned from inside the frame; HitTest takes this shift off again.
    r.OffsetRect(kFrame, kFrame);
    cell->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, r, this, UINT(6000 + index));
    m_cells.SetAtGrow(index, cell);
    cell->SetColorIndex(index);
}

std::array<COLORREF, 16> CColorPopup::MoreDialogCustomColors()
{
    std::array<COLORREF, 16> colours{};
    colours.fill(0xFFFFFF);
    // Table entries 21 to 27, the last row of the seven-column grid, fill the first seven places;
    // the other nine stay white.
    for (int i = 0; i < 7; ++i)
        colours[size_t(i)] = GetStandardColor(21 + i);
    return colours;
}

void CColorPopup::OnMore()
{
    // The swatch to change is the one hovered last. OnMouseMove keeps m_nHovered when the mouse
    // leaves the swatches, so it is still set once the mouse has reached the button.
    if (!m_bCompact && m_nHovered >= 0) {
        const int i = m_nHovered;
        std::array<COLORREF, 16> custom = MoreDialogCustomColors();
        CColorDialog dlg(0, CC_FULLOPEN, nullptr);
        // The dialog works on this local array, so it must live until DoModal returns. Changes to
        // the custom colours are dropped with it.
        dlg.m_cc.lpCustColors = custom.data();
        if (dlg.DoModal() == IDOK) {
            // The table is set first, because SetColorIndex reads the cell's new colour from it.
            SetStandardColor(i, dlg.GetColor());
            GetCell(i)->SetColorIndex(i);
            Invalidate();
            UpdateWindow();
            GetCell(i)->Invalidate();
        }
    }
    m_nHovered = -1;
    // A modal dialog takes the focus and the capture. Without taking them back, keys and clicks
    // outside would no longer close the popup.
    SetFocus();
    SetCapture();
}

CColorCell* CColorPopup::GetCell(int index) const
{
    // Answering null here lets OnMouseMove ask for the cell of m_nHovered while that is -1.
    if (index < 0 || index >= m_cells.GetSize())
        return nullptr;
    return static_cast<CColorCell*>(m_cells.GetAt(index));
}

void CColorPopup::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawFilledBox(&dc, client, g_clrBtnFace, g_clrBtnFace, 0, 1);
    Draw3dFrame(&dc, 1, CRect(client.left, client.top, client.right - 1, client.bottom - 1));
}

void CColorPopup::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bTracking) {
        const CPoint p = ToClient(point);
        const int index = HitTest(p.x, p.y);
        // Off the swatches the last mark stays. Moving within one swatch toggles its mark twice,
        // which leaves it on.
        if (index >= 0) {
            if (CColorCell* old = GetCell(m_nHovered))
                old->InvertFrame();
            GetCell(index)->InvertFrame();
            m_nHovered = index;
        }
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CColorPopup::OnLButtonDown(UINT, CPoint point)
{
    // Cleared first, so a press that hits no swatch closes the popup without a pick.
    m_bPicked = FALSE;
    const CPoint p = ToClient(point);
    const int index = HitTest(p.x, p.y);
    if (index >= 0 && m_pColor) {
        GetCell(index)->GetColor(m_pColor);
        m_bPicked = TRUE;
    }
    CRect more;
    m_btnMore.GetWindowRect(&more);
    ScreenToClient(&more);
    // Tests the raw point, since this rectangle, unlike those in HitTest, has not been shifted by
    // kFrame.
    if (more.PtInRect(point)) {
        // A compact popup's hidden button still takes the click: the band
        // below its swatches neither picks nor closes.
        OnMore();
        return;
    }
    Close();
}

void CColorPopup::OnRButtonDown(UINT, CPoint)
{
    m_bPicked = FALSE;
    Close();
}

// Any character cancels, whichever key it came from.
void CColorPopup::OnChar(UINT, UINT, UINT)
{
    m_bPicked = FALSE;
    Close();
}

void CColorPopup::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS) { CWnd::OnDrawItem(nIDCtl, lpDIS); }

// CColorButton

CColorButton::~CColorButton() = default;

// Keeps the colour and the strip callback without repainting. With a null callback, OnLButtonDown
// treats the whole button as an ordinary one.
COLORREF CColorButton::SetColor(COLORREF colour, ColorStripFn pfnStrip)
{
    m_crColor = colour;
    m_pfnStrip = pfnStrip;
    return colour;
}

// Moves the popup inside the parent, 5 pixels from an edge it would cross, without changing its
// size. In a parent from 0 to 300, a popup from 250 to 396 moves to 149 to 295. The right and
// bottom edges are tested last, so they win when the parent is too small.
CRect FitPopupRect(CWnd* pParent, int left, int top, int right, int bottom, BOOL bCompact)
{
    CRect popup(left, top, right, bottom);
    if (!pParent)
        return popup;
    CRect parent;
    pParent->GetWindowRect(&parent);
    pParent->ScreenToClient(&parent);
    const int w = popup.Width();
    const int h = popup.Height();
    if (parent.left > popup.left)
        popup = CRect(parent.left + 5, popup.top, parent.left + 5 + w, popup.bottom);
    if (parent.top > popup.top)
        popup = CRect(popup.left, parent.top + 5, popup.right, parent.top + 5 + h);
    if (parent.right < popup.right)
        popup = CRect(parent.right - 5 - w, popup.top, parent.right - 5, popup.bottom);
    // The rectangle does not yet include the 20 pixels PreCreateWindow adds. With parent.bottom
    // 200, a popup 86 high that reaches too low ends at 175, and at 195 with its band.
    const int lowest = parent.bottom - (bCompact ? 0 : 20);
    if (popup.bottom > lowest)
        popup = CRect(popup.left, lowest - 5 - h, popup.right, lowest - 5);
    return popup;
}

void CColorButton::ShowPopup(CWnd* pParent, ColorCloseFn pfnClose, COLORREF* pColor, BOOL bCompact)
{
    m_pPopup = new CColorPopup;
    const int columns = bCompact ? 4 : 7;
    // Cells of 20 and 6 of border: 7 columns make 146 and 4 make 86, and the 4 rows always make a
    // height of 86.
    const int outerWidth = columns * 20 + 6;
    const int outerHeight = 86;
    m_pPopup->Init(CDoubleRect(4, columns, 20, 20), TRUE, pfnClose, pColor, bCompact);
    CRect button;
    GetWindowRect(&button);
    if (pParent)
        pParent->ScreenToClient(&button);
    const int left = button.left + 7;
    const int top = button.bottom - 1;
    const CRect rect = FitPopupRect(pParent, left, top, left + outerWidth, top + outerHeight, bCompact);
    m_pPopup->CreatePopup(rect, pParent);
}

BOOL CColorButton::ClosePopup()
{
    if (!m_pPopup)
        return FALSE;
    // Read before the popup is deleted. With no popup open the answer is FALSE, so a second call
    // does nothing.
    const BOOL picked = m_pPopup->m_bPicked;
    m_pPopup->ShowWindow(SW_HIDE);
    m_pPopup->DestroyWindow();
    delete m_pPopup;
    m_pPopup = nullptr;
    return picked;
}

void CColorButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* dc = lpDIS->pDC;
    if (!dc)
        return;
    const CRect r(lpDIS->rcItem);
    if (IsOldShell()) {
        CBrush face;
        face.CreateSolidBrush(g_clrBtnFace);
        CBrush* old = dc->SelectObject(&face);
        dc->Rectangle(&r);
        dc->SelectObject(old);
    }
    Draw3dFrame(dc, 1, r);
    CRect swatch = RoundedFrame(r, 0.1, 0.15, 0.6, 0.85);
    Draw3dFrame(dc, 3, swatch);
    swatch = CRect(swatch.left + 1, swatch.top + 1, swatch.right - 2, swatch.bottom - 2);
    CBrush fill;
    fill.CreateSolidBrush(m_crColor);
    CBrush* oldBrush = dc->SelectObject(&fill);
    dc->Rectangle(&swatch);
    dc->SelectObject(oldBrush);

    const int x = int(r.Width() * 0.68);
    // A light line beside a dark one looks like a groove between swatch and arrow. At a width of
    // 40 they stand at 27 and 26.
    DrawLine(dc, POINT{x, swatch.top}, POINT{x, swatch.bottom}, g_clrBtnHighlight);
    DrawLine(dc, POINT{x - 1, swatch.top}, POINT{x - 1, swatch.bottom}, g_clrBtnShadow);

    const CRect arrow = RoundedFrame(r, 0.75, 0.37, 0.89, 0.63);
    // Clears 5 pixels beyond the arrow, which covers its shift of 2 when the button is pressed.
    DrawFilledBox(dc, CRect(arrow.left, arrow.top, arrow.right + 5, arrow.bottom + 5), 1, g_clrBtnFace, 0, 1);
    const int shift = (lpDIS->itemState & ODS_SELECTED) ? 2 : 0;
    const POINT points[3] = {{arrow.left + shift, arrow.top + shift},
                             {arrow.right + shift, arrow.top + shift},
                             {RoundHalfUp((arrow.left + arrow.right) / 2.0) + shift, arrow.bottom + shift}};
    CBrush arrowBrush;
    arrowBrush.CreateSolidBrush(m_crColor);
    oldBrush = dc->SelectObject(&arrowBrush);
    dc->Polygon(points, 3);
    dc->SelectObject(oldBrush);
}

void CColorButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_pfnStrip) {
        CRect client;
        GetClientRect(&client);
        // A press on the swatch side goes to the callback, which gets the address of the button's
        // colour and may change it. The base class does not see that press; one further right
        // reaches it as usual.
        if (RoundedFrame(client, 0, 0, 0.65, 1).PtInRect(point)) {
            m_pfnStrip(&m_crColor);
            return;
        }
    }
    CButton::OnLButtonDown(nFlags, point);
}
