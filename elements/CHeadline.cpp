#include "CHeadline.h"

#include "CArchive.h"
#include "CDC.h"
#include "CDrawContext.h"
#include "CFont.h"
#include "FastPaths.h"
#include "LruCache.h"
#include "HeadlinePresets.h"
#include "ProcessValues.h"
#include "Profile.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

IMPLEMENT_SERIAL(CHeadline, CText, 0)

namespace {

// The character height of the text path, in device units. The warp scales
// the path into the band, so its size only sets how finely the glyph outlines
// are sampled.
constexpr int kPathFontHeight = -72;
// The size a headline is drawn at as plain text on the old shell.
constexpr int kOldShellPointSize = 48;

// Callers read the curves only after a drawing made them; an empty curve
// answers the origin rather than reading outside it.
CDoublePoint PointAt(const HeadlineCurve& curve, size_t index)
{
    if (index >= curve.size())
        return CDoublePoint();
    return CDoublePoint(curve[index]);
}

// One component of the content scale: the inner extent over the frame's. A
// frame without extent has none to divide by; the insets' own answer is the
// same value.
double InnerFraction(double size, double leading, double trailing)
{
    if (size == 0.0)
        return 1.0 - leading - trailing;
    return ((1.0 - trailing) * size - leading * size) / size;
}

} // namespace

CHeadline::CHeadline() = default;

CHeadline::CHeadline(const CHeadline& other)
    : CText(other),
      m_topCurve(other.m_topCurve),
      m_bottomCurve(other.m_bottomCurve),
      m_keptCurves(other.m_keptCurves),
      m_shape(other.m_shape),
      m_bOutlineOnly(other.m_bOutlineOnly),
      m_bShowGuide(other.m_bShowGuide)
{
}

CHeadline::~CHeadline() = default;

CPageElement* CHeadline::Clone() const { return new CHeadline(*this); }

void CHeadline::CopyShapeFrom(const CHeadline& other)
{
    m_bOutlineOnly = other.m_bOutlineOnly;
    m_bShowGuide = other.m_bShowGuide;
    m_shape = other.m_shape;
}

void CHeadline::Serialize(CArchive& ar)
{
    CText::Serialize(ar);
    m_shape.controlPoint1.Serialize(ar);
    m_shape.controlPoint2.Serialize(ar);
    if (ar.IsStoring()) {
        ar << LONG(m_bOutlineOnly) << LONG(m_bShowGuide) << LONG(m_shape.nShapeType);
        for (double value : m_shape.shapeValues)
            ar << value;
        return;
    }
    LONG outlineOnly = 0;
    LONG guide = 0;
    LONG shapeType = 0;
    ar >> outlineOnly >> guide >> shapeType;
    for (double& value : m_shape.shapeValues)
        ar >> value;
    m_bOutlineOnly = outlineOnly;
    m_bShowGuide = guide;
    m_shape.nShapeType = shapeType;
    // The curves belong to a drawing; the next one computes them.
    m_topCurve.clear();
    m_bottomCurve.clear();
    m_keptCurves.clear();
}

void CHeadline::ApplyRotation(CDrawContext& dc) { CPageElement::ApplyRotation(dc); }

CDoublePoint CHeadline::GetContentScale() const
{
    const double w = m_frame.Width();
    const double h = m_frame.Height();
    return CDoublePoint(InnerFraction(w, m_insets.left, m_insets.right),
                        InnerFraction(h, m_insets.top, m_insets.bottom));
}

CDoublePoint CHeadline::GetContentOffset() const
{
    return CDoublePoint(m_insets.left * m_frame.Width(), m_insets.top * m_frame.Height());
}

void CHeadline::GetContentRect(CDoubleRect& out, BOOL force) { CPageElement::GetContentRect(out, force); }

double CHeadline::GetAngle() const { return CPageElement::GetAngle(); }

// --- shape ------------------------------------------------------------------

void CHeadline::GetShapeValues(double& v1, double& v2, double& v3, double& v4, double& v5) const
{
    v1 = m_shape.shapeValues[0];
    v2 = m_shape.shapeValues[1];
    v3 = m_shape.shapeValues[2];
    v4 = m_shape.shapeValues[3];
    v5 = m_shape.shapeValues[4];
}

void CHeadline::SetShapeValues(double v1, double v2, double v3, double v4, double v5)
{
    m_shape.shapeValues[0] = v1;
    m_shape.shapeValues[1] = v2;
    m_shape.shapeValues[2] = v3;
    m_shape.shapeValues[3] = v4;
    m_shape.shapeValues[4] = v5;
}

void CHeadline::ApplyPreset(int index)
{
    const HeadlinePreset preset = ReadHeadlinePreset(index);
    SetShapeType(preset.nShapeType);
    SetControlPoint1(preset.controlPoint1);
    SetControlPoint2(preset.controlPoint2);
    const double* v = preset.shapeValues;
    SetShapeValues(v[0], v[1], v[2], v[3], v[4]);
    SetInsets(preset.insets);
}

int CHeadline::FindPreset() const
{
    const int count = GetHeadlinePresetCount();
    for (int i = 0; i < count; ++i) {
        const HeadlinePreset preset = ReadHeadlinePreset(i);
        if (preset.nShapeType != m_shape.nShapeType || preset.controlPoint1 != m_shape.controlPoint1 ||
            preset.controlPoint2 != m_shape.controlPoint2)
            continue;
        if (std::equal(std::begin(preset.shapeValues), std::end(preset.shapeValues),
                       std::begin(m_shape.shapeValues)))
            return i;
    }
    return 0;
}

// --- curves -------------------------------------------------------------------

CDoublePoint CHeadline::GetTopFirstPoint() const { return PointAt(m_topCurve, 0); }
CDoublePoint CHeadline::GetTopLastPoint() const { return PointAt(m_topCurve, m_topCurve.size() - 1); }
CDoublePoint CHeadline::GetTopMiddlePoint() const { return PointAt(m_topCurve, m_topCurve.size() / 2); }
CDoublePoint CHeadline::GetBottomFirstPoint() const { return PointAt(m_bottomCurve, 0); }
CDoublePoint CHeadline::GetBottomLastPoint() const { return PointAt(m_bottomCurve, m_bottomCurve.size() - 1); }
CDoublePoint CHeadline::GetBottomMiddlePoint() const { return PointAt(m_bottomCurve, m_bottomCurve.size() / 2); }

void CHeadline::BuildHeadlineTopCurve(CDrawContext& dc, HeadlineCurve& curve) const
{
    const CTransformMatrix* matrix = dc.GetTransform();
    curve = SampleHeadlineEdge(m_shape, true, m_frame.Width(), m_frame.Height(), GetHeadlineSegments(),
                               matrix ? *matrix : CTransformMatrix());
}

void CHeadline::BuildHeadlineBottomCurve(CDrawContext& dc, HeadlineCurve& curve) const
{
    const CTransformMatrix* matrix = dc.GetTransform();
    curve = SampleHeadlineEdge(m_shape, false, m_frame.Width(), m_frame.Height(), GetHeadlineSegments(),
                               matrix ? *matrix : CTransformMatrix());
}

void CHeadline::BuildCurves(CDrawContext& dc)
{
    // The curves follow nothing but these: drawn again as they were (the
    // shadow, a graded fill's silhouette and the letters each frame), they
    // are not sampled, placed and densified again.
    const CTransformMatrix* matrix = dc.GetTransform();
    const CTransformMatrix m = matrix ? *matrix : CTransformMatrix();
    const CDoublePoint scale = GetContentScale();
    std::vector<double> from = {double(m_shape.nShapeType), m_shape.controlPoint1.x, m_shape.controlPoint1.y,
                                m_shape.controlPoint2.x, m_shape.controlPoint2.y, m_frame.Width(), m_frame.Height(),
                                double(GetHeadlineSegments()), m.m0, m.m1, m.m2, m.m3, m.m4, m.m5, m.m6, m.m7, m.m8,
                                m_insets.left, m_insets.top, m_insets.right, m_insets.bottom, scale.x, scale.y};
    from.insert(from.end(), std::begin(m_shape.shapeValues), std::end(m_shape.shapeValues));
    for (int i = 0; i < m_deviceFrame.GetCount(); ++i) {
        const CDoublePoint p = m_deviceFrame.GetPoint(i);
        from.push_back(p.x);
        from.push_back(p.y);
    }
    const bool keep = gdi::UseFast(gdi::kFastHeadlineCurves);
    if (keep) {
        for (auto it = m_keptCurves.begin(); it != m_keptCurves.end(); ++it) {
            if (it->from != from)
                continue;
            m_topCurve = it->top;
            m_bottomCurve = it->bottom;
            std::rotate(m_keptCurves.begin(), it, it + 1);
            return;
        }
    }
    m_topCurve.clear();
    m_bottomCurve.clear();
    BuildHeadlineTopCurve(dc, m_topCurve);
    BuildHeadlineBottomCurve(dc, m_bottomCurve);
    PlaceHeadlineCurves(m_topCurve, m_bottomCurve, m_shape, m_insets, GetContentScale(), m_deviceFrame);
    Densify(m_topCurve);
    Densify(m_bottomCurve);
    if (!keep)
        return;
    constexpr size_t kMostKept = 4;
    if (m_keptCurves.size() >= kMostKept)
        m_keptCurves.pop_back();
    m_keptCurves.insert(m_keptCurves.begin(), KeptCurves{std::move(from), m_topCurve, m_bottomCurve});
}

void CHeadline::Densify(HeadlineCurve& curve) { DensifyHeadlineCurve(curve); }

// --- drawing --------------------------------------------------------------------

void CHeadline::DrawContent(CDrawContext& dc)
{
    if (IsOldShell()) {
        SetFontHeight(kOldShellPointSize);
        CText::DrawContent(dc);
        return;
    }
    CDC* pDC = dc.GetDC();
    if (m_bBlank || pDC == nullptr)
        return;

    const CString savedText = GetText();
    const CString key = GetFieldKey();
    if (!key.IsEmpty() && GetProfileInt("Settings", "ShowFieldNames", 0) != 0)
        SetText(CString("<<") + key + ">>");

    CFont font;
    CFont* pOldFont = SelectFont(pDC, font);
    BuildCurves(dc);
    // Curves that came out empty (too few samples, too many pixel steps)
    // leave nothing to warp into; that is no reason to try another face.
    BOOL drawn = TRUE;
    if (!m_topCurve.empty() && !m_bottomCurve.empty())
        drawn = DrawTextWarped(pDC, m_topCurve.data(), m_bottomCurve.data(), int(m_topCurve.size()),
                               int(m_bottomCurve.size()));
    if (!drawn && !dc.GetSubstituteFace())
        DrawSubstituteFace(dc, savedText);
    if (m_bShowGuide)
        DrawGuide(pDC);
    SetText(savedText);
    pDC->SelectObject(pOldFont);
}

// A face without outlines gives no path: the headline is drawn once more in
// "Arial". The guard keeps that second drawing from retrying again, and the
// element keeps its own face whatever the outcome.
void CHeadline::DrawSubstituteFace(CDrawContext& dc, const CString& savedText)
{
    const CString face = GetFaceName();
    SetFaceName("Arial");
    dc.SetSubstituteFace(TRUE);
    SetText(savedText);
    DrawContent(dc);
    dc.SetSubstituteFace(FALSE);
    SetFaceName(face);
}

CFont* CHeadline::SelectFont(CDC* pDC, CFont& font)
{
    m_font.lfHeight = kPathFontHeight;
    font.CreateFontIndirect(&m_font);
    return pDC->SelectObject(&font);
}

namespace {

// Warped outlines made before; an empty one draws nothing.
struct WarpedOutline {
    std::vector<POINT> points;
    std::vector<BYTE> types;
};

constexpr size_t kMostWarpedBytes = size_t(4) << 20;

gdi::LruCache<std::string, WarpedOutline>& WarpedOutlines()
{
    static gdi::DrawingCache<std::string, WarpedOutline> kept(kMostWarpedBytes);
    return kept;
}

template <class T>
void AppendBytes(std::string& key, const T* values, size_t count)
{
    key.append(reinterpret_cast<const char*>(values), count * sizeof(T));
}

// Everything the warped outline is made from: the text, the font and text
// settings of the context, its mapping, and both curves. Empty when the
// outline is not kept (a text that moves the current position).
std::string WarpKey(CDC* pDC, const CString& text, const POINT* top, int nTop, const POINT* bottom, int nBottom)
{
    if (!gdi::UseFast(gdi::kFastHeadlines) || (pDC->GetTextAlign() & TA_UPDATECP) != 0)
        return std::string();
    LOGFONT lf{};
    if (CFont* font = pDC->GetCurrentFont())
        font->GetLogFont(&lf);
    int breakExtra = 0, breakCount = 0;
    pDC->GetTextJustification(&breakExtra, &breakCount);
    const CPoint wo = pDC->GetWindowOrg(), vo = pDC->GetViewportOrg();
    const CSize we = pDC->GetWindowExt(), ve = pDC->GetViewportExt();
    const LONG values[] = {lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight,
                           lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision,
                           lf.lfClipPrecision, lf.lfQuality, lf.lfPitchAndFamily, LONG(pDC->GetTextAlign()),
                           pDC->GetTextCharacterExtra(), breakExtra, breakCount, pDC->GetMapMode(),
                           wo.x, wo.y, vo.x, vo.y, we.cx, we.cy, ve.cx, ve.cy, nTop, nBottom,
                           LONG(strnlen(lf.lfFaceName, LF_FACESIZE)), text.GetLength()};
    std::string key;
    AppendBytes(key, values, std::size(values));
    key.append(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    key.append(static_cast<const char*>(text), size_t(text.GetLength()));
    AppendBytes(key, top, size_t(nTop));
    AppendBytes(key, bottom, size_t(nBottom));
    return key;
}

} // namespace

BOOL CHeadline::DrawTextWarped(CDC* pDC, const POINT* top, const POINT* bottom, int nTop, int nBottom)
{
    const CString text = GetText();
    pDC->SetBkMode(TRANSPARENT);
    // The same text, font, mapping and curves give the same outline: one
    // made before is drawn again.
    const std::string key = WarpKey(pDC, text, top, nTop, bottom, nBottom);
    if (!key.empty()) {
        if (const WarpedOutline* kept = WarpedOutlines().Find(key)) {
            if (!kept->points.empty())
                DrawWarpedPath(pDC, kept->points.data(), kept->types.data(), int(kept->points.size()));
            return TRUE;
        }
    }
    pDC->BeginPath();
    pDC->TextOut(0, 0, text, text.GetLength());
    pDC->EndPath();

    const int count = pDC->GetPath(nullptr, nullptr, 0);
    if (count <= 0)
        return FALSE;
    std::vector<POINT> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    if (pDC->GetPath(points.data(), types.data(), count) == -1)
        return FALSE;

    SIZE box;
    GetTextExtentPoint32(pDC->GetSafeHdc(), text, text.GetLength(), &box);
    for (const POINT& p : points) {
        box.cx = std::max(box.cx, p.x);
        box.cy = std::max(box.cy, p.y);
    }
    // A box without width or height (or curves without points) has nothing
    // to divide the path by: nothing is drawn, and a retry would not help.
    if (box.cx <= 0 || box.cy <= 0 || nTop <= 0 || nBottom <= 0) {
        if (!key.empty())
            WarpedOutlines().Insert(key, WarpedOutline(), key.size() + 64);
        return TRUE;
    }

    for (POINT& p : points)
        p = WarpHeadlinePoint(p, box, top, nTop, bottom, nBottom);
    DrawWarpedPath(pDC, points.data(), types.data(), count);
    if (!key.empty()) {
        const size_t cost = key.size() + points.size() * (sizeof(POINT) + 1) + 64;
        WarpedOutlines().Insert(key, WarpedOutline{std::move(points), std::move(types)}, cost);
    }
    return TRUE;
}

void CHeadline::DrawWarpedPath(CDC* pDC, const POINT* points, const BYTE* types, int count)
{
    pDC->BeginPath();
    // Each figure begins with its move; a close mark closes the figure it
    // ends, and only that one.
    for (int i = 0; i < count; ++i) {
        BYTE close = 0;
        switch (types[i] & ~PT_CLOSEFIGURE) {
        case PT_MOVETO:
            pDC->MoveTo(points[i]);
            break;
        case PT_LINETO:
            pDC->LineTo(points[i]);
            close = types[i] & PT_CLOSEFIGURE;
            break;
        case PT_BEZIERTO:
            // A Bezier piece is this point and the next two (the last of
            // them carries the close mark); a piece cut short at the end of
            // the path is dropped.
            if (i + 2 < count) {
                pDC->PolyBezierTo(points + i, 3);
                close = (types[i] | types[i + 2]) & PT_CLOSEFIGURE;
            }
            i += 2;
            break;
        default:
            break;
        }
        if (close)
            pDC->CloseFigure();
    }
    // The last figure is closed as well.
    pDC->CloseFigure();
    pDC->EndPath();

    const COLORREF colour = GetTextColor();
    if (m_bOutlineOnly && GetProfileInt("Settings", "DrawingShadow", 0) == 0) {
        CPen pen(PS_SOLID, 1, colour);
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->StrokePath();
        pDC->SelectObject(pOldPen);
        return;
    }
    // The shadow pass fills every headline: a silhouette has no outline.
    CBrush brush(colour);
    CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->FillPath();
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

void CHeadline::DrawGuide(CDC* pDC)
{
    CPen pen(PS_SOLID, 2, GetTextColor());
    CPen* pOldPen = pDC->SelectObject(&pen);
    if (!m_topCurve.empty())
        pDC->Polyline(m_topCurve.data(), int(m_topCurve.size()));
    if (!m_bottomCurve.empty())
        pDC->Polyline(m_bottomCurve.data(), int(m_bottomCurve.size()));
    if (!m_topCurve.empty() && !m_bottomCurve.empty()) {
        pDC->MoveTo(m_topCurve.front());
        pDC->LineTo(m_bottomCurve.front());
        pDC->MoveTo(m_topCurve.back());
        pDC->LineTo(m_bottomCurve.back());
    }
    pDC->SelectObject(pOldPen);
}
