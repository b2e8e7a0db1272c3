// The layers every element is drawn in: frame fill, background picture,
// stepped shadow, filled content (plain, solid or graded through a mask of the
// content's own silhouette) and the developer outline, with the margins drawn
// on request.

#include "CPageElement.h"

#include "CBitmap.h"
#include "CContainer.h"
#include "CDC.h"
#include "CDrawContext.h"
#include "CTransformMatrix.h"
#include "FastPaths.h"
#include "LruCache.h"
#include "Profile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>
#include <utility>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Page margins and inner margins are drawn this far inside the frame, whatever
// the insets are: the insets only decide whether the rectangle is drawn.
constexpr double kMarginInset = 0.25;

// Process-wide flag in the settings: 1 only while a shadow pass draws
// silhouettes, so that outlines, margins and headline extras stay out of them.
BOOL IsDrawingShadow()
{
    return GetProfileInt("Settings", "DrawingShadow", 0) != 0;
}

BOOL IsTestPrint()
{
    return GetProfileInt("PrintAlign", "TestPrint", 0) != 0;
}

int Channel(COLORREF c, int shift)
{
    return int((c >> shift) & 0xFF);
}

// The per-channel step of a colour ramp of n steps, truncated toward zero.
struct ColourRamp {
    ColourRamp(COLORREF start, COLORREF end, int n)
    {
        for (int k = 0; k < 3; ++k) {
            m_start[k] = Channel(start, 8 * k);
            m_step[k] = (Channel(end, 8 * k) - m_start[k]) / n;
        }
    }
    // Each channel start + i x step, kept to its low 8 bits.
    [[nodiscard]] COLORREF At(int i) const
    {
        COLORREF c = 0;
        for (int k = 0; k < 3; ++k)
            c |= COLORREF((m_start[k] + i * m_step[k]) & 0xFF) << (8 * k);
        return c;
    }

    int m_start[3] = {};
    int m_step[3] = {};
};

BOOL IsProjectKind(const CPageElement& el)
{
    return IsKindOfClassNamed(&el, "CProject");
}

BOOL CanPaint(CDrawContext& dc)
{
    return dc.IsDrawingOn() && dc.GetDC() != nullptr;
}

} // namespace

// --- the element draw -----------------------------------------------------------------

void CPageElement::Draw(CDrawContext& dc)
{
    m_deviceFrame = GetDeviceFrame(dc);
    m_devicePivot = GetDevicePivot(dc);
    UpdateShadowBounds(dc);
    if (!m_bVisible || !CanPaint(dc))
        return;
    DrawFrameFill(dc);
    DrawBackgroundPicture(dc);
    DrawShadow(dc);
    DrawFilledContent(dc);
    DrawOutline(dc);
}

void CPageElement::DrawFrameFill(CDrawContext& dc)
{
    const CShading& b = m_backgroundShading;
    if (b.m_nKind == SHADING_NONE)
        return;
    if (b.m_nKind == SHADING_OUTLINE) {
        dc.SetPen(PS_SOLID, 1, b.m_clrStart);
        dc.SetBrushColor(kNoBrushColor);
        dc.DrawPolygon(m_deviceFrame, FALSE);
        return;
    }
    dc.SetPen(PS_NULL, 1, 0);
    dc.SetBrushColor(b.m_clrStart);
    dc.DrawPolygon(m_deviceFrame, TRUE);
}

void CPageElement::DrawBackgroundPicture(CDrawContext& dc)
{
    if (m_pBackgroundPicture == nullptr) {
        DrawMargins(dc);
        return;
    }
    // Art printed on the pre-printed papers of these suppliers is already on
    // the sheet.
    if (IsProjectKind(*this) && dc.GetDC() != nullptr && dc.GetDC()->IsPrinting()) {
        CString database = GetPaperDatabaseFile();
        database.MakeLower();
        if (database.Find("pelloway") >= 0 || database.Find("brenlow") >= 0)
            return;
    }
    // The picture finds its owner through its parent while it draws.
    m_pBackgroundPicture->SetParent(dynamic_cast<CContainer*>(this));
    m_pBackgroundPicture->Draw(dc);
    m_pBackgroundPicture->SetParent(nullptr);
    DrawMargins(dc);
}

namespace {
BOOL g_bSkipCoveredShadowSteps = TRUE;
}

void CPageElement::SetShadowStepSkipping(BOOL bSkip) { g_bSkipCoveredShadowSteps = bSkip; }

namespace {

// Each copy of a shadow lies a whole number of device pixels from the
// element: the step's share of the displacement D, mapped to the device and
// rounded. The local vector that maps to such an offset comes back through
// the inverse of the current matrix's linear part.
struct ShadowSteps {
    ShadowSteps(const CShadow& shadow, const CDoubleRect& frame, const CTransformMatrix* t) : n(shadow.m_nSteps)
    {
        const CDoublePoint c = frame.CenterPoint();
        const CDoublePoint d(0.5 * c.x * shadow.m_offset.x, 0.5 * c.y * shadow.m_offset.y);
        const CDoublePoint o = t ? t->Transform(CDoublePoint(0, 0)) : CDoublePoint(0, 0);
        ex = t ? t->Transform(CDoublePoint(1, 0)) - o : CDoublePoint(1, 0);
        ey = t ? t->Transform(CDoublePoint(0, 1)) - o : CDoublePoint(0, 1);
        det = ex.x * ey.y - ey.x * ex.y;
        deviceD = CDoublePoint(ex.x * d.x + ey.x * d.y, ex.y * d.x + ey.y * d.y);
    }
    [[nodiscard]] CPoint OffsetOf(long i) const
    {
        const double fx = deviceD.x * double(i) / double(n + 1);
        const double fy = deviceD.y * double(i) / double(n + 1);
        constexpr double kLimit = 1 << 30;
        return CPoint(int(std::lround(std::isfinite(fx) ? std::clamp(fx, -kLimit, kLimit) : 0.0)),
                      int(std::lround(std::isfinite(fy) ? std::clamp(fy, -kLimit, kLimit) : 0.0)));
    }
    [[nodiscard]] CDoublePoint LocalOf(const CPoint& p) const
    {
        if (det == 0 || !std::isfinite(det))
            return CDoublePoint(0, 0);
        return CDoublePoint((ey.y * p.x - ey.x * p.y) / det, (ex.x * p.y - ex.y * p.x) / det);
    }

    long n;
    CDoublePoint ex, ey, deviceD;
    double det = 0;
};

// The run of steps in [first, last] whose offset's coordinate, which moves
// monotonically with the step, lies in [lo, hi]; empty (first > last) when
// none does.
template <class Coord>
std::pair<long, long> StepsWithin(long first, long last, Coord coord, double lo, double hi)
{
    if (first > last)
        return {first, last};
    const bool rising = coord(first) <= coord(last);
    // The first step from which pred holds, pred turning true once.
    auto firstWhere = [&](auto pred) {
        long a = first, b = last + 1;
        while (a < b) {
            const long mid = a + (b - a) / 2;
            if (pred(coord(mid)))
                b = mid;
            else
                a = mid + 1;
        }
        return a;
    };
    if (rising)
        return {firstWhere([&](double c) { return c >= lo; }), firstWhere([&](double c) { return c > hi; }) - 1};
    return {firstWhere([&](double c) { return c <= hi; }), firstWhere([&](double c) { return c < lo; }) - 1};
}

} // namespace

void CPageElement::UpdateShadowBounds(CDrawContext& dc)
{
    // The farthest copy's place follows the element in every pass, the
    // layout passes without drawing too: the bounds of a moved or turned
    // element take its shadow where it is now.
    if (!m_shadow.m_bOn || m_shadow.m_nSteps <= 0 || IsKindOf(RUNTIME_CLASS(CContainer)))
        return;
    CRect box = m_deviceFrame.GetBoundingBox().ToRect();
    const CPoint at = ShadowSteps(m_shadow, m_frame, dc.GetTransform()).OffsetOf(m_shadow.m_nSteps);
    box.OffsetRect(at.x, at.y);
    m_shadow.m_rcCache = box;
}

void CPageElement::DrawShadow(CDrawContext& dc)
{
    const long n = m_shadow.m_nSteps;
    // A damaged file can carry any step count; none or fewer draws nothing.
    if (!m_shadow.m_bOn || n <= 0 || IsKindOf(RUNTIME_CLASS(CContainer)))
        return;
    CPageElement* sil = MakeSilhouette(*this);
    if (sil == nullptr)
        return;
    WriteProfileInt("Settings", "DrawingShadow", 1);

    const ShadowSteps steps(m_shadow, m_frame, dc.GetTransform());
    auto offsetOf = [&](long i) { return steps.OffsetOf(i); };
    auto localOf = [&](const CPoint& p) { return steps.LocalOf(p); };
    const ColourRamp ramp(m_shadow.m_clrStart, m_shadow.m_clrEnd, int(std::min<long>(n, INT_MAX)));
    // A shadow reaches at most the device's width and height (the picture's,
    // the printed page's) beyond the place where its element would first
    // touch the device: none when the element lies on it, while an element
    // beyond the device casts its shadow onto it from there. A sane shadow, a
    // fraction of its element's size, lies well within, while a damaged
    // file's may be millions of pixels long. The copies beyond are left out,
    // so the work is bounded by the device's size, not by the shadow's length.
    long nearest = 1, farthest = n;
    {
        CDC* device = dc.GetDC();
        CRect extent(0, 0, device->GetDeviceCaps(HORZRES), device->GetDeviceCaps(VERTRES));
        device->DPtoLP(&extent);
        extent.NormalizeRect();
        const double reach = double(extent.Width()) + double(extent.Height());
        const CDoubleRect box = m_deviceFrame.GetBoundingBox();
        // How far the element must move on an axis to reach the device.
        auto towards = [](double lo, double hi, double deviceLo, double deviceHi) {
            return lo > deviceHi ? deviceHi - lo : (hi < deviceLo ? deviceLo - hi : 0.0);
        };
        const double sx = towards(box.left, box.right, extent.left, extent.right);
        const double sy = towards(box.top, box.bottom, extent.top, extent.bottom);
        std::tie(nearest, farthest) = StepsWithin(
            nearest, farthest, [&](long i) { return double(offsetOf(i).x); }, sx - reach, sx + reach);
        std::tie(nearest, farthest) = StepsWithin(
            nearest, farthest, [&](long i) { return double(offsetOf(i).y); }, sy - reach, sy + reach);
    }
    for (long i = farthest; i >= nearest;) {
        const CPoint at = offsetOf(i);
        // The nearer steps at the same pixels are drawn after this one and
        // cover it exactly: only the nearest of them is drawn, so the work
        // is bounded by the shadow's length in device pixels. The offsets
        // move monotonically with the step, so the run is found by halving.
        long last = i;
        if (g_bSkipCoveredShadowSteps) {
            long lo = nearest, hi = i;
            while (lo < hi) {
                const long mid = lo + (hi - lo) / 2;
                if (offsetOf(mid) == at)
                    hi = mid;
                else
                    lo = mid + 1;
            }
            last = lo;
        }
        dc.PushTransform();
        dc.Translate(localOf(at));
        const COLORREF colour = ramp.At(int(last));
        dc.SetBrushColor(colour);
        dc.SetPen(PS_SOLID, 1, colour);
        sil->m_fillShading.m_clrStart = colour;
        sil->Draw(dc);
        dc.PopTransform();
        i = last - 1;
    }

    delete sil;
    WriteProfileInt("Settings", "DrawingShadow", 0);
}

BOOL CPageElement::DrawSimpleFill(CDrawContext& dc)
{
    switch (m_fillShading.m_nKind) {
    case SHADING_NONE:
        DrawContent(dc);
        return TRUE;
    case SHADING_SOLID:
        dc.SetBrushColor(m_fillShading.m_clrStart);
        DrawContent(dc);
        return TRUE;
    default:
        return FALSE;
    }
}

void CPageElement::DrawFilledContent(CDrawContext& dc)
{
    if (DrawSimpleFill(dc))
        return;
    DrawGradientFill(dc);
}

void CPageElement::DrawOutline(CDrawContext& dc)
{
    const BOOL show = (GetProfileInt("Preference", "ShowObjectOutline", 0) != 0 && !IsDrawingShadow()) || IsTestPrint();
    if (!show || !dc.GetDrawMargins())
        return;
    if (m_pParent == nullptr || IsProjectRoot() || IsAnnotation())
        return;
    dc.SetPen(PS_DOT, 1, 0x0000FF);
    dc.DrawPolygon(m_deviceFrame, FALSE);
}

void CPageElement::DrawMargins(CDrawContext& dc)
{
    if (!dc.GetDrawMargins())
        return;
    BOOL show = FALSE;
    if (IsProjectKind(*this)) {
        show = GetProfileInt("Preference", "ShowMargin", 0) != 0 || IsTestPrint();
    } else {
        const BOOL hasInsets =
            m_insets.left != 0.0 || m_insets.top != 0.0 || m_insets.right != 0.0 || m_insets.bottom != 0.0;
        show = GetProfileInt("Preference", "ShowInternalMargin", 0) != 0 && !IsDrawingShadow() && hasInsets;
    }
    if (!show || !CanPaint(dc) || dc.GetDC()->IsPrinting())
        return;
    dc.SetPen(PS_DOT, 1, 0xFF0000);
    const CDoubleRect inner(kMarginInset, kMarginInset, m_frame.Width() - kMarginInset,
                            m_frame.Height() - kMarginInset);
    dc.DrawPolygon(dc.MapClosedRect(inner), FALSE);
}

// --- silhouettes and graded fills ------------------------------------------------------

CPageElement* MakeSilhouette(const CPageElement& element)
{
    CPageElement* sil = element.Clone();
    if (sil == nullptr)
        return nullptr;
    sil->SetShadow(CShadow());
    sil->SetPen(CPenInfo());
    CShading fill = sil->GetFillShading();
    fill.m_nKind = SHADING_SOLID;
    sil->SetFillShading(fill);
    sil->SetBackgroundShading(CShading(TRUE));
    sil->DeleteBackgroundPicture();
    return sil;
}

namespace {

void FillRect(CDC* pDC, CDrawContext& dc, const CRect& r, COLORREF colour)
{
    dc.SetBrushColor(colour);
    pDC->Rectangle(r.left, r.top, r.right, r.bottom);
}

// The last index from first on, up to last, at which key still answers what
// it answers at first; key must move monotonically with the index.
template <class Key>
int LastOfRun(int first, int last, Key key)
{
    const auto at = key(first);
    int lo = first, hi = last;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (key(mid) == at)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

void PaintBands(CDC* pDC, CDrawContext& dc, int w, int h, int n, const ColourRamp& ramp)
{
    const double b = double(h) / n;
    auto top = [&](int i) { return RoundToInt(i * b - 1); };
    for (int i = 0; i < n; ++i) {
        // Bands that start on the same row are covered by the last of them,
        // drawn after them and reaching lowest: only that one is drawn, so
        // a fill of more bands than rows costs no more than its rows.
        if (b > 0)
            i = LastOfRun(i, n - 1, top);
        const CRect r(0, top(i), w, RoundToInt((i + 1) * b + 1));
        FillRect(pDC, dc, r, ramp.At(i));
    }
}

void PaintRings(CDC* pDC, CDrawContext& dc, double r, int ox, int oy, int n, const ColourRamp& ramp)
{
    const double step = 2.0 * r / n;
    // Ring i lies inset by half of i - 1 steps (the first two are the whole
    // circle); equal rings are covered by the last of them, drawn after.
    auto ring = [&](int i) {
        const double inset = 0.5 * std::max(i - 1, 0) * step;
        CRect e = CDoubleRect(inset, inset, 2.0 * r - inset, 2.0 * r - inset).ToRect();
        e.OffsetRect(-ox, -oy);
        return std::make_tuple(e.left, e.top, e.right, e.bottom);
    };
    for (int i = 0;; ++i) {
        i = LastOfRun(i, n, ring);
        const auto [left, top, right, bottom] = ring(i);
        dc.SetBrushColor(ramp.At(i));
        pDC->Ellipse(left, top, right, bottom);
        if (i >= n)
            break;
    }
}

CPoint RadialPoint(double cx, double cy, double radius, double degrees)
{
    const double a = degrees * 0.017453292519943295;
    return CPoint(int(cx + radius * std::cos(a)), int(cy + radius * std::sin(a)));
}

void PaintWedges(CDC* pDC, CDrawContext& dc, int w, int h, double r, int ox, int oy, int n, const ColourRamp& ramp)
{
    // More wedges than pixels around the circle show nothing more: the
    // count is held at eight per pixel of radius (at least 256, beyond
    // which the ramp no longer changes colour).
    n = int(std::min<double>(n, std::max(256.0, 8.0 * std::ceil(r))));
    const double a = 360.0 / n;
    const double r2 = r * std::sqrt(2.0);
    const CRect box(-ox, -oy, w + ox, h + oy);
    const double cx = (box.left + box.right) * 0.5;
    const double cy = (box.top + box.bottom) * 0.5;
    for (int i = 0; i < n; ++i) {
        const int k = i < n / 2 ? 2 * i : 2 * (n - 1 - i);
        const CPoint from = RadialPoint(cx, cy, r2, (i + 1) * a);
        const CPoint to = RadialPoint(cx, cy, r2, i * a);
        dc.SetBrushColor(ramp.At(k));
        pDC->Pie(box.left, box.top, box.right, box.bottom, from.x, from.y, to.x, to.y);
    }
}

} // namespace

void PaintGradient(CDC* memoryDC, const CDoubleRect& box, const CShading& shading, bool onBlack)
{
    const int n = shading.m_nBands;
    if (memoryDC == nullptr || n <= 0)
        return;
    const int w = int(box.Width());
    const int h = int(box.Height());
    const double r = std::sqrt((w / 2.0) * (w / 2.0) + (h / 2.0) * (h / 2.0));
    const int ox = int(r - w / 2.0);
    const int oy = int(r - h / 2.0);

    CDrawContext dc(memoryDC);
    dc.SetPen(PS_NULL, 1, 0);
    if (!onBlack)
        FillRect(memoryDC, dc, CRect(0, 0, w, h), 0);
    const ColourRamp ramp(shading.m_clrStart, shading.m_clrEnd, n);
    switch (shading.m_nKind) {
    case SHADING_BANDS:
        PaintBands(memoryDC, dc, w, h, n, ramp);
        break;
    case SHADING_RINGS:
        PaintRings(memoryDC, dc, r, ox, oy, n, ramp);
        break;
    case SHADING_WEDGES:
        PaintWedges(memoryDC, dc, w, h, r, ox, oy, n, ramp);
        break;
    default:
        break;
    }
}

namespace {

// The part of the device rectangle that the target can show: its clip box,
// and the bitmap itself for a raster target.
CRect VisiblePart(CDC* target, const CRect& r)
{
    CRect visible = r;
    CRect clip;
    const int kind = target->GetClipBox(&clip);
    if (kind == NULLREGION)
        return CRect();
    if (kind != ERROR && !visible.IntersectRect(CRect(visible), &clip))
        return CRect();
    if (const QImage* image = target->GetImage()) {
        const CRect surface(0, 0, image->width(), image->height());
        if (!visible.IntersectRect(CRect(visible), &surface))
            return CRect();
    }
    return visible;
}

// Graded pictures painted before, by what they depend on; bounded in memory,
// the least recently used going first.
constexpr size_t kMostGradientBytes = size_t(48) << 20;

using KeptGradients = gdi::LruCache<std::string, QImage>;

KeptGradients& Gradients()
{
    static gdi::DrawingCache<std::string, QImage> kept(kMostGradientBytes);
    return kept;
}

std::string GradientKey(const CShading& s, int w, int h, const CRect& part, const CPoint& shift, CDC* target)
{
    const int64_t values[] = {s.m_nKind,      int64_t(s.m_clrStart), int64_t(s.m_clrEnd), s.m_nBands,
                              w,              h,                     part.Width(),        part.Height(),
                              shift.x,        shift.y,               target->GetDeviceCaps(LOGPIXELSX),
                              target->GetDeviceCaps(LOGPIXELSY)};
    return std::string(reinterpret_cast<const char*>(values), sizeof(values));
}

// The picture kept for the key when it has the part's size and the
// bitmaps' format; none else.
const QImage* FindGradient(const std::string& key, const QSize& size)
{
    if (!gdi::UseFast(gdi::kFastGradients))
        return nullptr;
    const QImage* found = Gradients().Find(key);
    if (found == nullptr || found->size() != size || found->format() != QImage::Format_RGB32)
        return nullptr;
    return found;
}

void KeepGradient(const std::string& key, const CBitmap& bitmap)
{
    if (!gdi::UseFast(gdi::kFastGradients))
        return;
    // One picture may take a quarter of the bound. The kept picture shares
    // the bitmap's pixels: whatever writes to either later gets its own copy.
    const size_t cost = size_t(bitmap.Image().sizeInBytes());
    if (cost <= kMostGradientBytes / 4)
        Gradients().Insert(key, bitmap.Image(), cost);
}

// A memory device context with a new bitmap selected: of one colour and
// the size, or of the pixels given (shared until either is written).
struct MemoryBitmap {
    CDC dc;
    CBitmap bitmap;
    CBitmap* previous = nullptr;

    BOOL Create(CDC* compatible, int w, int h, COLORREF colour)
    {
        if (!dc.CreateCompatibleDC(compatible) || !bitmap.CreateCompatibleBitmap(compatible, w, h, colour))
            return FALSE;
        previous = dc.SelectObject(&bitmap);
        return TRUE;
    }
    BOOL Create(CDC* compatible, const QImage& pixels)
    {
        if (!dc.CreateCompatibleDC(compatible) || !bitmap.CreateFromImage(pixels))
            return FALSE;
        previous = dc.SelectObject(&bitmap);
        return TRUE;
    }
    ~MemoryBitmap()
    {
        if (previous != nullptr)
            dc.SelectObject(previous);
    }
};

} // namespace

namespace {

// The silhouette lies one pixel up and left of the content's own place, as
// the element's box (its device frame's box grown by a pixel) begins one
// pixel before the content: the graded picture, painted over the box, is
// then under the silhouette to its last column and row.
const CDoublePoint kSilhouetteShift(-1.0, -1.0);

// The silhouette drawn under the matrix of the element's own drawing (none:
// the device's own coordinates), moved by kSilhouetteShift, on a context of
// its own: it has the content's pixels whatever the element's turn and pivot
// or those of the panel it lies on.
void DrawSilhouette(CDC* target, const CTransformMatrix* matrix, CPageElement* sil)
{
    const CTransformMatrix shift = CTransformMatrix::Translation(kSilhouetteShift);
    CDrawContext context(target);
    context.PushTransform(matrix != nullptr ? *matrix * shift : shift);
    sil->Draw(context);
}

// Whether the silhouette drawn into a path encloses areas there: some figure
// is drawn and every figure drawn is closed. A figure left open is a stroke
// (a polygon's outline), whose pixels a clip to the path would not give. It
// is tried on a scratch context of the target's resolution, so that nothing
// reaches the target.
bool OutlinesIntoPath(CDC* target, const CTransformMatrix* matrix, CPageElement* sil)
{
    CDC scratch;
    if (!scratch.CreateCompatibleDC(target) || !scratch.BeginPath())
        return false;
    DrawSilhouette(&scratch, matrix, sil);
    scratch.EndPath();
    const int n = scratch.GetPath(nullptr, nullptr, 0);
    if (n <= 1)
        return false;
    std::vector<POINT> points(static_cast<size_t>(n));
    std::vector<BYTE> types(static_cast<size_t>(n));
    if (scratch.GetPath(points.data(), types.data(), n) != n)
        return false;
    bool any = false;
    for (size_t i = 0; i < types.size(); ++i) {
        if ((types[i] & ~PT_CLOSEFIGURE) == PT_MOVETO)
            continue;
        any = true;
        const bool last = i + 1 == types.size() || (types[i + 1] & ~PT_CLOSEFIGURE) == PT_MOVETO;
        if (last && (types[i] & PT_CLOSEFIGURE) == 0)
            return false;
    }
    return any;
}

} // namespace

void CPageElement::DrawGradientFill(CDrawContext& dc)
{
    CDC* target = dc.GetDC();
    const int bands = m_fillShading.m_nBands;
    if (target == nullptr || bands <= 0)
        return;
    const CRect whole = GetBoundingRectNoShadow();
    // The element's scale on the device: how long its local axes come out
    // through the current matrix (a polygon's device frame is its vertex
    // list, whose vertices need not lie along the axes). A collapsed element
    // shows no fill.
    CDoublePoint scale = GetDeviceScale();
    const CTransformMatrix* matrix = dc.GetTransform();
    if (matrix != nullptr) {
        const CDoublePoint o = matrix->Transform(CDoublePoint(0, 0));
        const CDoublePoint ex = matrix->Transform(CDoublePoint(1, 0)) - o;
        const CDoublePoint ey = matrix->Transform(CDoublePoint(0, 1)) - o;
        scale = CDoublePoint(std::hypot(ex.x, ex.y), std::hypot(ey.x, ey.y));
    }
    if (whole.IsRectEmpty() || scale.x <= 0.0 || scale.y <= 0.0)
        return;
    // Only the part the target shows is composed, at the same pixels the whole
    // element's gradient and mask would have there: the gradient is drawn in
    // the element's box coordinates shifted by the part's offset, the mask in
    // the target's own.
    const CRect part = VisiblePart(target, whole);
    if (part.IsRectEmpty())
        return;
    const int w = whole.Width();
    const int h = whole.Height();
    const int pw = part.Width();
    const int ph = part.Height();
    const CPoint shift(part.left - whole.left, part.top - whole.top);

    // A printer takes the bands, rings and wedges as filled shapes clipped
    // to the element's outline: a picture of the page's resolution would be
    // slow to make and large to send.
    if (target->IsPrinting() && !target->IsRasterTarget() && DrawGradientShapes(dc, whole))
        return;

    // The graded picture depends only on the sizes, the part's place and the
    // shading: one painted before for the same is taken as it is. A new one
    // is painted onto black; the mask starts white.
    const std::string key = GradientKey(m_fillShading, w, h, part, shift, target);
    const QImage* kept = FindGradient(key, QSize(pw, ph));
    MemoryBitmap gradient;
    MemoryBitmap mask;
    if (!(kept ? gradient.Create(target, *kept) : gradient.Create(target, pw, ph, RGB(0, 0, 0))) ||
        !mask.Create(target, pw, ph, RGB(255, 255, 255))) {
        dc.SetBrushColor(m_fillShading.m_clrStart);
        DrawContent(dc);
        return;
    }
    if (kept == nullptr) {
        gradient.dc.SetWindowOrg(shift.x, shift.y);
        PaintGradient(&gradient.dc, CDoubleRect(0.0, 0.0, w, h), m_fillShading, true);
        gradient.dc.SetWindowOrg(0, 0);
        KeepGradient(key, gradient.bitmap);
    }

    dc.SetDC(&mask.dc);
    dc.SetPen(PS_NULL, 1, 0);
    mask.dc.SetROP2(R2_BLACK);
    // The mask holds the target's own pixels from the part's corner on.
    mask.dc.SetWindowOrg(part.left, part.top);
    if (CPageElement* sil = MakeSilhouette(*this)) {
        sil->m_fillShading.m_clrStart = 0;
        DrawSilhouette(&mask.dc, matrix, sil);
        delete sil;
    }
    mask.dc.SetWindowOrg(0, 0);
    mask.dc.SetROP2(R2_COPYPEN);
    dc.SetDC(target);

    if (!target->IsRasterTarget()) {
        // A printer cannot combine with what it has printed: the element is
        // composed here as the screen's road gives it over white paper,
        // (white AND mask) OR (gradient AND NOT mask), and printed with its
        // white left clear.
        mask.dc.PatBlt(0, 0, pw, ph, DSTINVERT);
        gradient.dc.BitBlt(0, 0, pw, ph, &mask.dc, 0, 0, SRCAND);
        mask.dc.PatBlt(0, 0, pw, ph, DSTINVERT);
        gradient.dc.BitBlt(0, 0, pw, ph, &mask.dc, 0, 0, SRCPAINT);
        if (!target->BitBlt(part.left, part.top, pw, ph, &gradient.dc, 0, 0, SRCAND)) {
            dc.SetBrushColor(m_fillShading.m_clrStart);
            DrawContent(dc);
        }
        return;
    }
    if (!target->BlitThroughMask(part.left, part.top, pw, ph, &gradient.dc, &mask.dc)) {
        dc.SetBrushColor(m_fillShading.m_clrStart);
        DrawContent(dc);
    }
}

BOOL CPageElement::DrawGradientShapes(CDrawContext& dc, const CRect& whole)
{
    CDC* target = dc.GetDC();
    CPageElement* sil = MakeSilhouette(*this);
    if (sil == nullptr)
        return FALSE;
    const CTransformMatrix* matrix = dc.GetTransform();
    // A silhouette that is painted rather than outlined (a raster picture's,
    // a warped headline's) gives a path no figure, and on the printer it
    // would paint the page; one that is stroked (a polygon's outline) gives
    // a path whose clip is the area inside the stroke: such an element takes
    // the bitmap road.
    if (!OutlinesIntoPath(target, matrix, sil)) {
        delete sil;
        return FALSE;
    }
    const int saved = target->SaveDC();
    // The outline becomes the clip: the silhouette drawn into a path.
    target->BeginPath();
    DrawSilhouette(target, matrix, sil);
    delete sil;
    target->EndPath();
    const BOOL clipped = target->SelectClipPath(RGN_AND);
    if (clipped) {
        target->OffsetViewportOrg(whole.left, whole.top);
        PaintGradient(target, CDoubleRect(0.0, 0.0, whole.Width(), whole.Height()), m_fillShading);
    }
    target->RestoreDC(saved);
    dc.SetDC(target);
    return clipped;
}
