/*
 * Draws through a device context with a stack of transforms and one kept pen and brush. An element
 * is drawn by pushing a copy of the top matrix, working its placement into it, drawing and
 * popping. MapClosedRect sends corners through the top matrix, while DrawPolygon only rounds the
 * points it is given. The context's former pen and brush are put back before ours are deleted, so
 * the device context must outlive this object or be changed through SetDC first.
 */
#include "CDrawContext.h"

#include "CDC.h"
#include "CPageElement.h"
#include "Profile.h"
#include "UnitConversion.h"

#include <array>

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;

// Vertex lists are rounded into this shared table; drawing happens on the one
// user-interface thread only. Longer lists (polygons grow by inserted
// vertices) get a table of their own rather than overrunning this one.
constexpr int kSharedPolygonPoints = 100;
std::array<POINT, kSharedPolygonPoints> g_polygonTable;

// The background of a preview: a box with a black one-pixel outline.
void DrawPreviewBox(CDC* pDC, const RECT& rect, COLORREF brushColor)
{
    CPen pen(PS_SOLID, 1, kBlack);
    CBrush brush(brushColor);
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->Rectangle(&rect);
    // The old objects go back before the local pen and brush are destroyed, since a GDI object
    // must not be deleted while selected.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}
}

CTransformMatrix* CMatrixStack::GetTop() const
{
    return m_matrices.empty() ? nullptr : m_matrices.back().get();
}

void CMatrixStack::Push(const CTransformMatrix& matrix)
{
    m_matrices.push_back(std::make_unique<CTransformMatrix>(matrix));
}

void CMatrixStack::Pop()
{
    if (!m_matrices.empty())
        m_matrices.pop_back();
}

CDrawContext::CDrawContext(CDC* pDC) : m_pDC(pDC) {}

CDrawContext::~CDrawContext()
{
    ReleaseBrush();
    ReleasePen();
}

void CDrawContext::ReleasePen()
{
    if (m_pOldPen && m_pDC)
        m_pDC->SelectObject(m_pOldPen);
    m_pOldPen = nullptr;
    m_pen.DeleteObject();
    // Forgets the remembered values, so that SetPen does not take the deleted pen for the current
    // one.
    m_nPenColor = -1;
    m_nPenStyle = -1;
    m_nPenWidth = -1;
}

void CDrawContext::ReleaseBrush()
{
    if (m_pOldBrush && m_pDC)
        m_pDC->SelectObject(m_pOldBrush);
    m_pOldBrush = nullptr;
    m_brush.DeleteObject();
    m_nBrushColor = -1;
}

void CDrawContext::SetDC(CDC* pDC)
{
    if (pDC == m_pDC)
        return;
    // Released while m_pDC is still the old context, where the saved objects belong. The new
    // context gets a pen and brush at the next SetPen and SetBrushColor.
    ReleaseBrush();
    ReleasePen();
    m_pDC = pDC;
}

void CDrawContext::SetBrushColor(COLORREF color)
{
    if (int(color) == m_nBrushColor)
        return;
    if (m_pOldBrush && m_pDC)
        m_pDC->SelectObject(m_pOldBrush);
    m_pOldBrush = nullptr;
    m_brush.DeleteObject();
    if (color == kNoBrushColor)
        m_brush.CreateStockObject(NULL_BRUSH);
    else
        m_brush.CreateSolidBrush(color);
    ++m_nObjectsCreated;
    if (m_pDC)
        m_pOldBrush = m_pDC->SelectObject(&m_brush);
    m_nBrushColor = int(color);
}

void CDrawContext::SetPen(int nStyle, int nWidth, COLORREF color)
{
    // Replaced before the comparison, so kBlackPenColor after plain black, with style and width
    // unchanged, keeps the same pen.
    if (color == kWhitePenColor)
        color = kWhite;
    else if (color == kBlackPenColor)
        color = kBlack;
    if (nStyle == m_nPenStyle && nWidth == m_nPenWidth && int(color) == m_nPenColor)
        return;
    if (m_pOldPen && m_pDC)
        m_pDC->SelectObject(m_pOldPen);
    m_pOldPen = nullptr;
    m_pen.DeleteObject();
    // The null pen draws nothing whatever its width, as the stock one.
    if (color == kNoPenColor)
        m_pen.CreatePen(PS_NULL, 1, 0);
    else
        m_pen.CreatePen(nStyle, nWidth, color);
    ++m_nObjectsCreated;
    if (m_pDC)
        m_pOldPen = m_pDC->SelectObject(&m_pen);
    m_nPenStyle = nStyle;
    m_nPenWidth = nWidth;
    m_nPenColor = int(color);
}

void CDrawContext::PushTransform()
{
    // An empty stack gets an identity matrix first, which stays behind: the push leaves two
    // matrices and the matching pop one.
    if (!m_matrixStack.GetTop())
        m_matrixStack.Push(CTransformMatrix::Identity());
    m_matrixStack.Push(*m_matrixStack.GetTop());
}

void CDrawContext::PushTransform(const CTransformMatrix& matrix)
{
    m_matrixStack.Push(matrix);
}

void CDrawContext::PopTransform()
{
    m_matrixStack.Pop();
}

// Multiplies in front of the top matrix, so the order of Translate, Scale and Rotate calls changes
// the result. On an empty stack the matrix itself becomes the top.
void CDrawContext::ReplaceTop(const CTransformMatrix& first)
{
    CTransformMatrix* pTop = m_matrixStack.GetTop();
    if (!pTop) {
        m_matrixStack.Push(first);
        return;
    }
    *pTop = first * *pTop;
}

void CDrawContext::Translate(const CDoublePoint& vector)
{
    ReplaceTop(CTransformMatrix::Translation(vector));
}

void CDrawContext::Scale(const CDoublePoint& factors)
{
    ReplaceTop(CTransformMatrix::Scale(factors.x, factors.y));
}

void CDrawContext::Rotate(double degrees)
{
    ReplaceTop(CTransformMatrix::Rotation(degrees * kRadiansPerDegree));
}

void CDrawContext::DrawElement(CPageElement* pElement)
{
    PushTransform();
    Translate(pElement->GetPosition());
    Scale(pElement->GetScale());
    pElement->ApplyRotation(*this);
    pElement->Draw(*this);
    PopTransform();
}

void CDrawContext::DrawElementClipped(CPageElement* pElement, const CDoubleRect& clip)
{
    PushTransform();
    Translate(pElement->GetPosition());
    Scale(pElement->GetScale());
    pElement->ApplyRotation(*this);
    // The clip is passed on as given, without going through the transform built above.
    pElement->DrawClipped(*this, clip.ToRect());
    PopTransform();
}

void CDrawContext::DrawPreview(CPageElement* pElement, const CDoubleRect& box)
{
    const CShading background = pElement->GetBackgroundShading();
    const COLORREF color = background.m_nKind != 0 ? background.m_clrStart : kWhite;
    if (m_pDC)
        DrawPreviewBox(m_pDC, box.ToRect(), color);
    // A plain element is resized to the box and keeps that frame afterwards, so it must be one
    // that may be altered. A container keeps its frame and is fitted by the ratio alone.
    if (!IsKindOfClassNamed(pElement, "CContainer"))
        pElement->SetFrameRect(box);
    // Must follow SetFrameRect, as it reads the frame the element has by now.
    const CDoublePoint ratio = GetScaleRatio(box, pElement->GetFrameRect());
    PushTransform();
    Translate(pElement->GetPosition());
    // The ratio stands in place of the element's own scale, and no rotation is applied here.
    Scale(ratio);
    if (GetProfileInt("Debug", "DrawPreviews", 1) != 0)
        pElement->Draw(*this);
    PopTransform();
}

CPolygonBase CDrawContext::MapClosedRect(const CDoubleRect& r) const
{
    const CTransformMatrix* top = GetTransform();
    const CTransformMatrix m = top ? *top : CTransformMatrix();
    const CDoublePoint corners[5] = {
        {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top},
    };
    // The fifth point repeats the first, so the outline closes even when drawn as a polyline.
    // Mapping each corner separately keeps a turned rectangle turned.
    CPolygonBase polygon(5);
    for (int i = 0; i < 5; ++i)
        polygon.SetPoint(m.Transform(corners[i]), i);
    return polygon;
}

void CDrawContext::DrawPolygon(const CPolygonBase& list, BOOL bClosed)
{
    if (!m_pDC || list.count <= 0)
        return;
    std::vector<POINT> longList;
    POINT* table = g_polygonTable.data();
    // A list of 100 points still fits the shared table; 101 take the vector, which has to live
    // until the drawing call below.
    if (list.count > kSharedPolygonPoints) {
        longList.resize(size_t(list.count));
        table = longList.data();
    }
    for (int i = 0; i < list.count; ++i) {
        table[i].x = RoundToInt(list.points[i].x);
        table[i].y = RoundToInt(list.points[i].y);
    }
    // Polygon joins the last point to the first and fills with the current brush; Polyline does
    // neither.
    if (bClosed)
        m_pDC->Polygon(table, list.count);
    else
        m_pDC->Polyline(table, list.count);
}
