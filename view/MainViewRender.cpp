// The editing view's page rendering into the off-screen page bitmap, the
// window paint, and the zoom.

#include "CMainView.h"

#include "CCmdUI.h"
#include "CDC.h"
#include "CDrawContext.h"
#include "CProject.h"
#include "CMainFrame.h"
#include "CWinApp.h"
#include "CWindowPicture.h"
#include "FastPaths.h"
#include "Profile.h"
#include "UnitConversion.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {
// The first paint opens the start-up project, once per process.
BOOL s_bFirstPaintDone = FALSE;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGridRed = 0x0000FF;
constexpr COLORREF kGuideBlue = 0xFF0000;

// The wait cursor for the time of one scope.
class CWaitScope {
public:
    explicit CWaitScope(CCmdTarget* target) : m_target(target) { m_target->BeginWaitCursor(); }
    ~CWaitScope() { m_target->EndWaitCursor(); }
    CWaitScope(const CWaitScope&) = delete;
    CWaitScope& operator=(const CWaitScope&) = delete;

private:
    CCmdTarget* m_target;
};

// Makes the whole w x h picture of dc white.
void PaintWhite(CDC& dc, int w, int h)
{
    CPen pen(PS_SOLID, 0, kWhite);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.Rectangle(-1, -1, w, h);
    dc.SelectObject(oldPen);
}

// Fills what of area lies outside hole (which may reach beyond the int
// range) in colour: at most a band above, one below and one either side.
void FillAround(CDC* pDC, const CRect& area, const CDoubleRect& hole, COLORREF colour)
{
    auto clampX = [&](double v) { return int(std::clamp(v, double(area.left), double(area.right))); };
    auto clampY = [&](double v) { return int(std::clamp(v, double(area.top), double(area.bottom))); };
    const int left = clampX(hole.left);
    const int right = std::max(left, clampX(hole.right));
    const int top = clampY(hole.top);
    const int bottom = std::max(top, clampY(hole.bottom));
    if (left == right || top == bottom) {
        pDC->FillSolidRect(area.left, area.top, area.Width(), area.Height(), colour);
        return;
    }
    if (top > area.top)
        pDC->FillSolidRect(area.left, area.top, area.Width(), top - area.top, colour);
    if (bottom < area.bottom)
        pDC->FillSolidRect(area.left, bottom, area.Width(), area.bottom - bottom, colour);
    if (left > area.left)
        pDC->FillSolidRect(area.left, top, left - area.left, bottom - top, colour);
    if (right < area.right)
        pDC->FillSolidRect(right, top, area.right - right, bottom - top, colour);
}

// Draws in client coordinates on a device context whose origin may follow
// the scroll position, and puts the origin back afterwards.
template <class Draw>
void WithClientOrigin(CDC* pDC, Draw draw)
{
    const CPoint old = pDC->SetViewportOrg(0, 0);
    draw();
    pDC->SetViewportOrg(old);
}
} // namespace

void CMainView::ResetFirstPaint() { s_bFirstPaintDone = FALSE; }

CSize CMainView::GetClientSize() const
{
    if (!m_hWnd)
        return CSize(0, 0);
    CRect client;
    GetClientRect(&client);
    return CSize(client.Width(), client.Height());
}

CSize CMainView::GetPageExtentPixels()
{
    CProject* page = GetCurrentPage();
    if (page == nullptr)
        return CSize(0, 0);
    const CDoubleRect extent = page->GetPageExtent();
    return CSize(RoundToInt(extent.right), RoundToInt(extent.bottom));
}

void CMainView::SetScrollSizesForPage(const CSize& page)
{
    const CSize client = GetClientSize();
    const int cx = std::max(client.cx, TruncateToInt(1.1 * page.cx));
    const int cy = std::max(client.cy, TruncateToInt(1.1 * page.cy));
    SetScrollSizes(MM_TEXT, CSize(cx, cy));
}

// --- Redraw ---------------------------------------------------------------------------

void CMainView::Redraw(BOOL bPartial, RECT* pRect)
{
    CWaitScope wait(this);
    CRect dirty;
    if (bPartial && pRect != nullptr)
        dirty.SetRect(pRect->left - 2, pRect->top - 2, pRect->right, pRect->bottom);
    if (m_bInRedraw)
        return;
    CProject* page = GetCurrentPage();
    if (page == nullptr || !m_hWnd)
        return;
    // A partial redraw needs the picture a full one made.
    if (m_pPageBitmap == nullptr || !PageBitmapHeld())
        bPartial = FALSE;
    m_bInRedraw = TRUE;
    if (GetProfileInt("Debug", "AllFit", 0) != 0)
        m_pProject->AdjustToContent(FALSE);
    CDC* screen = GetDC();
    m_diScreen.m_pDC = screen;
    // The page is scaled for the screen it is drawn on: a zoom applied before
    // the screen's resolution was known (a card opened into a view that had
    // none yet) is applied again, so the page and its content agree.
    const CSize ppi(screen->GetDeviceCaps(LOGPIXELSX), screen->GetDeviceCaps(LOGPIXELSY));
    if (ppi != GetPixelsPerInch()) {
        SetPixelsPerInch(ppi.cx, ppi.cy);
        ApplyZoom();
    }
    const CSize extent = GetPageExtentPixels();
    SetScrollSizesForPage(extent);
    WithPageContext(screen, [&](CDrawContext& ctx, CDC& memDC) {
        if (bPartial)
            RenderPartial(ctx, memDC, screen, extent, dirty);
        else
            RenderFull(ctx, memDC, screen, extent);
    });
    if (bPartial) {
        CRect client = dirty;
        const CPoint scroll = GetScrollPosition();
        const CPoint origin = GetPageOriginPixels();
        client.OffsetRect(origin.x - scroll.x, origin.y - scroll.y);
        InvalidateRect(&client, TRUE);
    } else {
        // The whole page has been drawn again; what lies around it is
        // painted again only when it may have changed.
        const Surround now = CurrentSurround();
        if (gdi::UseFast(gdi::kFastPageRepaint) && m_surroundShown && *m_surroundShown == now && !now.overlays)
            InvalidateRect(&now.page, TRUE);
        else
            Invalidate(TRUE);
        m_surroundShown = now;
    }
    m_diScreen.m_pDC = nullptr;
    ReleaseDC(screen);
    m_bInRedraw = FALSE;
    UpdateWindow();
}

void CMainView::WithPageContext(CDC* screen, const std::function<void(CDrawContext&, CDC&)>& draw)
{
    CDC memDC;
    memDC.CreateCompatibleDC(screen);
    CDrawContext ctx(&memDC);
    ctx.SetDrawingOn(TRUE);
    ctx.SetDrawMargins(!screen->IsPrinting());
    SetPixelsPerInch(screen->GetDeviceCaps(LOGPIXELSX), screen->GetDeviceCaps(LOGPIXELSY));
    if (CDC* printer = m_diPrinter.m_pDC)
        SetDrawDC(printer, printer->GetDeviceCaps(LOGPIXELSX), printer->GetDeviceCaps(LOGPIXELSY));
    draw(ctx, memDC);
}

CPoint CMainView::PageCorner()
{
    CProject* page = GetCurrentPage();
    if (page == nullptr)
        return CPoint(0, 0);
    const CDoublePoint scale = page->GetDeviceScale();
    return CPoint(TruncateToInt(scale.x * m_ptPageOrigin.x), TruncateToInt(scale.y * m_ptPageOrigin.y));
}

CRect CMainView::ShownPagePart(const CSize& page)
{
    if (GetCurrentPage() == nullptr || !m_hWnd || !IsWindowVisible())
        return CRect(0, 0, 0, 0);
    // The client area in page pixels.
    const CPoint scroll = GetScrollPosition();
    const CPoint corner = PageCorner();
    const CRect seen(CPoint(scroll.x - corner.x, scroll.y - corner.y), GetClientSize());
    CRect shown;
    if (!shown.IntersectRect(&seen, CRect(0, 0, page.cx, page.cy)))
        return CRect(0, 0, 0, 0);
    return shown;
}

void CMainView::DrawPagePart(CDrawContext& ctx, CDC& memDC, const CSize& page, const CRect& part)
{
    // The page drawn with the drawing clipped to the part: the pixels there
    // are those that drawing the whole page on a white bitmap gives.
    const int saved = memDC.SaveDC();
    memDC.IntersectClipRect(&part);
    PaintWhite(memDC, page.cx, page.cy);
    ctx.SetDC(&memDC);
    ctx.DrawElementClipped(GetCurrentPage(), CDoubleRect(part.left, part.top, part.right, part.bottom));
    DrawSnapGrid(&ctx);
    // The context lets go of its pen and brush before the state saved comes
    // back, so that it selects them again for the next part.
    ctx.SetDC(nullptr);
    memDC.RestoreDC(saved);
}

void CMainView::DrawPageWhereMissing(const CRect& part)
{
    if (m_pPageBitmap == nullptr || part.IsRectEmpty())
        return;
    const QRegion missing = QRegion(part.left, part.top, part.Width(), part.Height()) - m_pageDrawn;
    if (missing.isEmpty() || m_bInRedraw)
        return;
    const QSize size = m_pPageBitmap->Image().size();
    const CSize page(size.width(), size.height());
    m_bInRedraw = TRUE;
    CDC* screen = GetDC();
    m_diScreen.m_pDC = screen;
    WithPageContext(screen, [&](CDrawContext& ctx, CDC& memDC) {
        CBitmap* old = memDC.SelectObject(m_pPageBitmap);
        for (const QRect& r : missing)
            DrawPagePart(ctx, memDC, page, CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
        memDC.SelectObject(old);
    });
    m_pageDrawn += missing;
    m_diScreen.m_pDC = nullptr;
    ReleaseDC(screen);
    m_bInRedraw = FALSE;
}

const QImage* CMainView::GetWholePagePicture()
{
    if (m_pPageBitmap == nullptr)
        return nullptr;
    const QSize size = m_pPageBitmap->Image().size();
    DrawPageWhereMissing(CRect(0, 0, size.width(), size.height()));
    return &m_pPageBitmap->Image();
}

void CMainView::RenderFull(CDrawContext& ctx, CDC& memDC, CDC* pScreenDC, const CSize& page)
{
    // A bitmap of the page's size is kept and painted over: a new one of a
    // large page costs more than the drawing.
    const int w = std::max<int>(page.cx, 1);
    const int h = std::max<int>(page.cy, 1);
    const bool keep = gdi::UseFast(gdi::kFastPageBitmap) && m_pPageBitmap != nullptr &&
                      m_pPageBitmap->Image().size() == QSize(w, h);
    if (!keep) {
        DeletePageBitmap();
        m_pPageBitmap = new CBitmap;
        m_pPageBitmap->CreateCompatibleBitmap(pScreenDC, w, h);
    }
    PlacePageBitmap(w, h);
    CBitmap* old = memDC.SelectObject(m_pPageBitmap);
    // A page the window shows only a part of is drawn there; the rest is
    // drawn as it comes into view.
    const CRect shown = ShownPagePart(CSize(w, h));
    if (gdi::UseFast(gdi::kFastShownPart) && !shown.IsRectEmpty() && shown != CRect(0, 0, w, h)) {
        // Every element takes its place on the device first, shown or not:
        // which are drawn is decided by where they are now.
        UpdateDeviceFrames();
        DrawPagePart(ctx, memDC, page, shown);
        m_pageDrawn = QRegion(shown.left, shown.top, shown.Width(), shown.Height());
    } else {
        PaintWhite(memDC, page.cx, page.cy);
        ctx.DrawElement(GetCurrentPage());
        DrawSnapGrid(&ctx);
        m_pageDrawn = QRegion(0, 0, w, h);
    }
    // Back to the context's own pen and brush before the bitmap leaves it.
    ctx.SetDC(&memDC);
    memDC.SelectObject(old);
}

void CMainView::DeletePageBitmap()
{
    if (m_pPageInWindow)
        m_pPageInWindow->End(false);
    delete m_pPageBitmap;
    m_pPageBitmap = nullptr;
    m_pageDrawn = QRegion();
}

bool CMainView::PageBitmapHeld() { return !m_pPageInWindow || m_pPageInWindow->Check(); }

void CMainView::PlacePageBitmap(int w, int h)
{
    if (!gdi::UseFast(gdi::kFastPageInWindow) || !m_hWnd) {
        if (m_pPageInWindow)
            m_pPageInWindow->End(false);
        return;
    }
    if (!m_pPageInWindow)
        m_pPageInWindow = std::make_unique<CWindowPicture>(m_hWnd);
    // Where PaintPage puts the picture, in client pixels: it lies in the
    // window's picture when it shows whole and nothing is drawn across it.
    const CPoint corner = PageCorner();
    const CPoint scroll = GetScrollPosition();
    const QRect at(corner.x - scroll.x, corner.y - scroll.y, w, h);
    const CSize client = GetClientSize();
    QImage& image = m_pPageBitmap->Image();
    if (QRect(0, 0, client.cx, client.cy).contains(at) && !CurrentSurround().overlays) {
        const bool lentAt = m_pPageInWindow->IsLentAt(&image, at);
        const bool lend = !lentAt && m_pPageInWindow->Lend(&image, at);
        if (lentAt || lend)
            return;
    }
    m_pPageInWindow->End(false);
}

void CMainView::RenderPartial(CDrawContext& ctx, CDC& memDC, CDC* pScreenDC, const CSize& page, const CRect& dirty)
{
    CBitmap* old = memDC.SelectObject(m_pPageBitmap);
    m_pageDrawn += QRegion(dirty.left, dirty.top, std::max(0, dirty.Width()), std::max(0, dirty.Height()));
    if (gdi::UseFast(gdi::kFastPageBitmap)) {
        // Drawn straight into the page bitmap.
        DrawPagePart(ctx, memDC, page, dirty);
        memDC.SelectObject(old);
        return;
    }
    {
        CDC tempDC;
        tempDC.CreateCompatibleDC(pScreenDC);
        CBitmap temp;
        temp.CreateCompatibleBitmap(pScreenDC, std::max<int>(page.cx, 1), std::max<int>(page.cy, 1));
        CBitmap* oldTemp = tempDC.SelectObject(&temp);
        ctx.SetDC(&tempDC);
        PaintWhite(tempDC, page.cx, page.cy);
        ctx.DrawElementClipped(GetCurrentPage(),
                               CDoubleRect(dirty.left, dirty.top, dirty.right, dirty.bottom));
        DrawSnapGrid(&ctx);
        ctx.SetDC(&memDC);
        memDC.BitBlt(dirty.left, dirty.top, dirty.Width(), dirty.Height(), &tempDC, dirty.left, dirty.top, SRCCOPY);
        tempDC.SelectObject(oldTemp);
        tempDC.DeleteDC();
    }
    memDC.SelectObject(old);
}

void CMainView::DrawSnapGrid(CDrawContext* pContext)
{
    if (!m_bSnapTo || GetProfileInt("Preference", "ShowSnapTo", 1) == 0)
        return;
    CProject* page = GetCurrentPage();
    CDC* dc = pContext->GetDC();
    if (page == nullptr || dc == nullptr)
        return;
    const int sx = TruncateToInt(ConvertUnits(kUnitViewInches, kUnitViewPixels, m_ptSnapGrid.x));
    const int sy = TruncateToInt(ConvertUnits(kUnitViewInches, kUnitViewPixels, m_ptSnapGrid.y));
    if (sx <= 0 || sy <= 0)
        return;
    CPen red(PS_SOLID, 1, kGridRed);
    CPen* oldPen = dc->SelectObject(&red);
    // The marks up to the edge of what the context can draw on (a mark
    // reaches one unit either side): a damaged page may reach far beyond any
    // picture the view could make of it.
    const CDoubleRect extent = page->GetPageExtent();
    CRect drawn(0, 0, 0, 0);
    dc->GetClipBox(&drawn);
    const int cols = TruncateToInt(std::min(extent.right - extent.left, drawn.right + 1.0) / sx);
    const int rows = TruncateToInt(std::min(extent.bottom - extent.top, drawn.bottom + 1.0) / sy);
    int lastX = -100;
    int lastY = -100;
    for (int i = 0; i <= cols; ++i) {
        const int x = i * sx;
        for (int j = 0; j <= rows; ++j) {
            const int y = j * sy;
            if (x - lastX <= 5 && y - lastY <= 5)
                continue;
            dc->MoveTo(x - 1, y);
            dc->LineTo(x + 1, y);
            dc->MoveTo(x, y - 1);
            dc->LineTo(x, y + 1);
            lastX = x;
            lastY = y;
        }
    }
    dc->SelectObject(oldPen);
}

// --- painting ------------------------------------------------------------------------------

void CMainView::OnPrepareDC(CDC* pDC)
{
    CScrollView::OnPrepareDC(pDC);
    if (pDC == nullptr || pDC->IsPrinting() || !m_hWnd)
        return;
    const CPoint scroll = GetScrollPosition();
    pDC->SetViewportOrg(-scroll.x, -scroll.y);
}

void CMainView::OnDraw(CDC* pDC)
{
    if (pDC->IsPrinting()) {
        if (m_pProject != nullptr && m_pPageBitmap != nullptr)
            PrintPage(pDC);
        return;
    }
    if (m_pProject != nullptr && m_pPageBitmap != nullptr) {
        PaintPage(pDC);
        return;
    }
    m_surroundShown.reset();
    if (m_pPageInWindow)
        m_pPageInWindow->End(true);
    if (!pDC->IsPrinting() && m_hWnd) {
        // Without a page the desktop colour shows.
        const CSize client = GetClientSize();
        WithClientOrigin(pDC, [&] { pDC->FillSolidRect(0, 0, client.cx, client.cy, m_brDesktop.GetLog().lbColor); });
    }
    if (s_bFirstPaintDone)
        return;
    s_bFirstPaintDone = TRUE;
    // Neither the start-up card's messages (a missing or damaged file) nor
    // the wizard's dialogs may run inside the paint: each starts once the
    // paint is over. The wizard ends the program without a project.
    if (!GetProfileString("Settings", "CurrentFile", "").IsEmpty())
        PostStartupOpen();
    else
        PostStartupWizard();
    UpdateWindow();
}

CMainView::Surround CMainView::CurrentSurround()
{
    Surround s;
    s.client = GetClientSize();
    s.desktop = m_brDesktop.GetLog().lbColor;
    s.overlays = (m_guides.m_bVisible && m_guides.GetCount(TRUE) + m_guides.GetCount(FALSE) > 0) ||
                 !m_marginLines.empty() || m_selection.CountElements() > 0;
    s.surfacePaints = SurfacePaints();
    CProject* page = GetCurrentPage();
    if (page == nullptr)
        return s;
    // The page's picture and its shadow, placed as PaintPage places them,
    // within the client area.
    const CSize extent = GetPageExtentPixels();
    const double w = std::max<int>(extent.cx, 1);
    const double h = std::max<int>(extent.cy, 1);
    const CPoint corner = PageCorner();
    const CPoint scroll = GetScrollPosition();
    const double x = double(corner.x) - scroll.x;
    const double y = double(corner.y) - scroll.y;
    const double d = std::floor(w * 0.02);
    auto clampX = [&](double v) { return int(std::clamp(v, 0.0, double(s.client.cx))); };
    auto clampY = [&](double v) { return int(std::clamp(v, 0.0, double(s.client.cy))); };
    s.page = CRect(clampX(x), clampY(y), clampX(x + w + d), clampY(y + h + d));
    return s;
}

void CMainView::PaintPage(CDC* pDC)
{
    CProject* page = GetCurrentPage();
    if (page == nullptr || m_pPageBitmap == nullptr)
        return;
    // A picture whose place in the window was taken from it is drawn again.
    if (!PageBitmapHeld())
        Redraw(FALSE, nullptr);
    if (m_pPageBitmap == nullptr)
        return;
    const Surround surround = CurrentSurround();
    if (m_surroundShown && *m_surroundShown != surround)
        m_surroundShown.reset();
    // What is drawn across the page must not reach the page's own picture.
    if (m_pPageInWindow && surround.overlays)
        m_pPageInWindow->End(true);
    const CSize extent = GetPageExtentPixels();
    // The page picture's own size: a damaged page of no or negative extent
    // has a picture of one pixel (RenderFull), and no more is copied.
    const int w = std::max<int>(extent.cx, 1);
    const int h = std::max<int>(extent.cy, 1);
    const CPoint corner = PageCorner();
    const int ox = corner.x;
    const int oy = corner.y;
    // The desktop around the page (the platform's windows have no class
    // background brush to do it); the page's picture covers the rest.
    const CSize client = GetClientSize();
    const CPoint scroll = GetScrollPosition();
    WithClientOrigin(pDC, [&] {
        FillAround(pDC, CRect(0, 0, client.cx, client.cy),
                   CDoubleRect(double(ox) - scroll.x, double(oy) - scroll.y, double(ox) - scroll.x + w,
                               double(oy) - scroll.y + h),
                   m_brDesktop.GetLog().lbColor);
    });

    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    CBitmap* old = memDC.SelectObject(m_pPageBitmap);
    {
        CDrawContext shadow(pDC);
        shadow.SetPen(PS_SOLID, 0, kNoPenColor);
        shadow.SetBrushColor(0);
        // Summed as doubles: a damaged page's extent may reach the ends of
        // the int range, and its edges are held there.
        const double d = std::floor(w * 0.02);
        auto at = [](double v) { return TruncateToInt(v); };
        pDC->Rectangle(at(ox + d), at(double(oy) + h), at(ox + d + w), at(double(oy) + h + d));
        pDC->Rectangle(at(double(ox) + w), at(oy + d), at(double(ox) + w + d), at(oy + d + h));
    }
    // What of the page comes into view is drawn before it is shown.
    DrawPageWhereMissing(ShownPagePart(CSize(w, h)));
    // A picture that lies in the window's own where it goes is there.
    const QRect at(ox - scroll.x, oy - scroll.y, w, h);
    if (!m_pPageInWindow || !m_pPageInWindow->Shows(pDC->GetPainter(), at))
        pDC->BitBlt(ox, oy, w, h, &memDC, 0, 0, SRCCOPY);
    DrawGuides(pDC);
    DrawMarginLines(pDC);
    memDC.SelectObject(old);
    memDC.DeleteDC();
    // The paint has covered any handles drawn before: they are drawn again,
    // their shown marks first cleared on a scratch context so that none is
    // skipped as already shown.
    if (m_selection.CountElements() > 0) {
        CDC scratch;
        scratch.CreateCompatibleDC(pDC);
        m_selection.DrawHandles(&scratch, FALSE);
        scratch.DeleteDC();
        DrawHandlesOn(pDC, TRUE);
    }
}

void CMainView::DrawGuides(CDC* pDC)
{
    if (!m_guides.m_bVisible || GetCurrentPage() == nullptr)
        return;
    const CSize client = GetClientSize();
    const CPoint scroll = GetScrollPosition();
    const CDoublePoint origin(ConvertUnits(kUnitViewInches, kUnitViewPixels, m_ptPageOrigin.x),
                              ConvertUnits(kUnitViewInches, kUnitViewPixels, m_ptPageOrigin.y));
    CPen dotted(PS_DOT, 1, kGuideBlue);
    WithClientOrigin(pDC, [&] {
        CPen* oldPen = pDC->SelectObject(&dotted);
        for (int i = 0; i < m_guides.GetCount(TRUE); ++i) {
            const int y = TruncateToInt(origin.y + ConvertUnits(kUnitViewInches, kUnitViewPixels, m_guides.GetGuide(TRUE, i))) -
                          scroll.y;
            pDC->MoveTo(0, y);
            pDC->LineTo(client.cx, y);
        }
        for (int i = 0; i < m_guides.GetCount(FALSE); ++i) {
            const int x = TruncateToInt(origin.x + ConvertUnits(kUnitViewInches, kUnitViewPixels, m_guides.GetGuide(FALSE, i))) -
                          scroll.x;
            pDC->MoveTo(x, 0);
            pDC->LineTo(x, client.cy);
        }
        pDC->SelectObject(oldPen);
    });
}

void CMainView::DrawHandlesOn(CDC* pDC, BOOL bShow)
{
    if (m_selection.CountElements() == 0)
        return;
    WithClientOrigin(pDC, [&] { m_selection.DrawHandles(pDC, bShow); });
}

void CMainView::ShowSelectionHandles(BOOL bShow)
{
    if (!m_hWnd || m_selection.CountElements() == 0)
        return;
    CDC* dc = GetDC();
    DrawHandlesOn(dc, bShow);
    ReleaseDC(dc);
    // A client device context draws on a picture of the window, not on the
    // screen: the next paint shows the handles.
    Invalidate(FALSE);
}

// --- zoom -------------------------------------------------------------------------------------

CPoint CMainView::GetPageOriginPixels()
{
    return CPoint(RoundToInt(ConvertUnits(kUnitViewInches, kUnitViewPixels, m_ptPageOrigin.x)),
                  RoundToInt(ConvertUnits(kUnitViewInches, kUnitViewPixels, m_ptPageOrigin.y)));
}

void CMainView::RecomputePageOrigin()
{
    CProject* page = GetCurrentPage();
    if (page == nullptr)
        return;
    const CSize client = GetClientSize();
    const CDoubleRect rect = page->GetPageRect();
    const double w = ConvertUnits(kUnitViewInches, kUnitViewPixels, rect.right);
    const double h = ConvertUnits(kUnitViewInches, kUnitViewPixels, rect.bottom);
    const double cx = std::max(double(client.cx), 1.1 * w);
    const double cy = std::max(double(client.cy), 1.1 * h);
    m_ptPageOrigin = CDoublePoint(ConvertUnits(kUnitViewPixels, kUnitViewInches, (cx - w) / 2),
                                  ConvertUnits(kUnitViewPixels, kUnitViewInches, (cy - h) / 2));
}

void CMainView::ApplyZoomFactor(double dZoom)
{
    SetZoomFactor(dZoom);
    RecomputePageOrigin();
    if (CProject* page = GetCurrentPage())
        page->SetScale(CDoublePoint(m_diRender.m_cxPerInch * dZoom, m_diRender.m_cyPerInch * dZoom));
}

double CMainView::GetFitFactor()
{
    CProject* page = GetCurrentPage();
    const CDoubleRect rect = page ? page->GetPageRect() : CDoubleRect(0, 0, 8.5, 11);
    const double saved = m_dZoom;
    m_dZoom = 1.0;
    // The page picture reaches from 0 to the right and bottom edges: a
    // damaged page whose left or top edge lies inside fits by that extent.
    const double pw = ConvertUnits(kUnitViewInches, kUnitViewPixels, std::max(rect.right - rect.left, rect.right));
    const double ph = ConvertUnits(kUnitViewInches, kUnitViewPixels, std::max(rect.bottom - rect.top, rect.bottom));
    m_dZoom = saved;
    // A page without width or height (a damaged paper style) fits by the
    // side it has, so that its picture stays within the window.
    const bool hasWidth = pw > 0 && std::isfinite(pw);
    const bool hasHeight = ph > 0 && std::isfinite(ph);
    if (!hasWidth && !hasHeight)
        return 1.0;
    const CSize client = GetClientSize();
    const double fx = hasWidth ? client.cx * 0.9 / pw : HUGE_VAL;
    const double fy = hasHeight ? client.cy * 0.9 / ph : HUGE_VAL;
    return fy < fx ? fy : fx;
}

void CMainView::ApplyZoom()
{
    switch (m_nZoomMode) {
    case kZoomFitTo: {
        const CSize client = GetClientSize();
        if (m_hWnd)
            SetScrollSizes(MM_TEXT, client);
        ApplyZoomFactor(GetFitFactor());
        break;
    }
    case kZoom75: ApplyZoomFactor(0.75); break;
    case kZoom100: ApplyZoomFactor(1.0); break;
    case kZoom150: ApplyZoomFactor(1.5); break;
    default: break;
    }
}

namespace {
// The four modes by their real magnification, Fit To placed by its factor.
void ZoomOrder(double f, int order[4])
{
    int result[4] = {kZoom75, kZoom100, kZoom150, kZoomFitTo};
    if (f < 0.75) {
        const int o[4] = {kZoomFitTo, kZoom75, kZoom100, kZoom150};
        std::copy(o, o + 4, result);
    } else if (f > 0.75 && f < 1.0) {
        const int o[4] = {kZoom75, kZoomFitTo, kZoom100, kZoom150};
        std::copy(o, o + 4, result);
    } else if (f > 1.0 && f < 1.5) {
        const int o[4] = {kZoom75, kZoom100, kZoomFitTo, kZoom150};
        std::copy(o, o + 4, result);
    }
    std::copy(result, result + 4, order);
}

int IndexOfMode(const int order[4], int mode)
{
    for (int i = 0; i < 4; ++i)
        if (order[i] == mode)
            return i;
    return 4;
}
} // namespace

int CMainView::GetZoomModeUp()
{
    int order[4];
    ZoomOrder(GetFitFactor(), order);
    const int i = IndexOfMode(order, m_nZoomMode);
    return order[std::min(i + 1, 3)];
}

int CMainView::GetZoomModeDown()
{
    int order[4];
    ZoomOrder(GetFitFactor(), order);
    const int i = IndexOfMode(order, m_nZoomMode);
    return order[std::max(i - 1, 0)];
}

void CMainView::RefreshAll()
{
    if (m_pProject == nullptr)
        return;
    HideInPlaceEditor();
    DeselectAll();
    ApplyZoom();
    Redraw(FALSE, nullptr);
    UpdateFrameAfterRefresh();
}

void CMainView::UpdateFrameAfterRefresh()
{
    CMainFrame* frame = GetViewFrame();
    if (frame == nullptr)
        return;
    frame->HidePopouts();
    frame->UpdateStatusBar();
    frame->RepaintRulers();
}

void CMainView::SetZoomMode(int nMode)
{
    m_nZoomMode = nMode;
    RefreshAll();
}

void CMainView::OnZoomFitTo() { SetZoomMode(kZoomFitTo); }
void CMainView::OnZoom75() { SetZoomMode(kZoom75); }
void CMainView::OnZoom100() { SetZoomMode(kZoom100); }
void CMainView::OnZoom150() { SetZoomMode(kZoom150); }
void CMainView::OnZoomUp() { SetZoomMode(GetZoomModeUp()); }
void CMainView::OnZoomDown() { SetZoomMode(GetZoomModeDown()); }
void CMainView::OnRefreshScreen() { RefreshAll(); }

void CMainView::OnUpdateZoomFitTo(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nZoomMode == kZoomFitTo); }
void CMainView::OnUpdateZoom75(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nZoomMode == kZoom75); }
void CMainView::OnUpdateZoom100(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nZoomMode == kZoom100); }
void CMainView::OnUpdateZoom150(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nZoomMode == kZoom150); }
void CMainView::OnUpdateZoomUp(CCmdUI* pCmdUI) { pCmdUI->Enable(GetZoomModeUp() != m_nZoomMode); }
void CMainView::OnUpdateZoomDown(CCmdUI* pCmdUI) { pCmdUI->Enable(GetZoomModeDown() != m_nZoomMode); }
