/*
 * Keeps an element's outline as a list of vertices measured from its own corner, with the first
 * point repeated at the end to close it. Setting the frame rebuilds the list through
 * BuildVertices, for which the line and the triangle supply their own points. GetDeviceFrame maps
 * the vertices through the draw context's transform for drawing, while the selection squares and
 * the hit test both work on the stored m_deviceFrame. Selection is drawn by inversion, so showing
 * and hiding must alternate.
 */
#include "CPolygon.h"

#include "CArchive.h"
#include "CDC.h"
#include "CDrawContext.h"
#include "CPageView.h"
#include "CTransformMatrix.h"
#include "Profile.h"

IMPLEMENT_SERIAL(CPolygon, CObject, 0)
IMPLEMENT_SERIAL(CLine, CPolygon, 0)
IMPLEMENT_SERIAL(CSquare, CPolygon, 0)
IMPLEMENT_SERIAL(CTriangle, CPolygon, 0)

namespace {

constexpr COLORREF kOutlineGrey = 0xBFBFBF;
constexpr int kHandleHalf = 3;

CRect HandleSquare(const CPoint& centre)
{
    // A centre at (10, 20) gives a square from (7, 17) to (13, 23).
    return CRect(centre.x - kHandleHalf, centre.y - kHandleHalf, centre.x + kHandleHalf, centre.y + kHandleHalf);
}

} // namespace

// --- CPolygon ------------------------------------------------------------------

CPolygon::CPolygon() = default;

CPolygon::CPolygon(const CPolygon& other) : CPageElement(other), m_vertices(other.m_vertices) {}

CPolygon::~CPolygon() = default;

// The copy is allocated with new and has to be deleted by its receiver. The derived classes
// override this so that a copy keeps its own type.
CPageElement* CPolygon::Clone() const { return new CPolygon(*this); }

void CPolygon::Serialize(CArchive& ar)
{
    // The base record comes before the vertices, when storing and when loading; changing the order
    // would make stored polygons unreadable.
    CPageElement::Serialize(ar);
    m_vertices.Serialize(ar);
}

CDoubleRect CPolygon::GetShapeRect() const { return m_vertices.GetBoundingBox(); }

CDoublePoint CPolygon::GetPivotPoint() const
{
    CDoubleRect box = GetShapeRect();
    // The pivot is kept as a fraction of the bounding box, so it follows a resize: 0.5 in a box 4
    // wide gives 2.
    return CDoublePoint(m_pivot.x * (box.right - box.left), m_pivot.y * (box.bottom - box.top));
}

void CPolygon::SetFrameRect(const CDoubleRect& rect)
{
    CPageElement::SetFrameRect(rect);
    // Only the size is passed on, since vertices are relative to the frame. The rebuilt list
    // replaces vertices set or inserted one by one.
    BuildVertices(rect.right - rect.left, rect.bottom - rect.top);
}

// The caller must include the closing point; none is added here.
void CPolygon::SetVertexList(std::initializer_list<CDoublePoint> points)
{
    CPolygonBase list(int(points.size()));
    int i = 0;
    for (const CDoublePoint& p : points)
        list.SetPoint(p, i++);
    m_vertices = std::move(list);
}

void CPolygon::BuildVertices(double w, double h)
{
    SetVertexList({CDoublePoint(0, 0), CDoublePoint(w, 0), CDoublePoint(w, h), CDoublePoint(0, h), CDoublePoint(0, 0)});
}

// The new point goes behind the one at index: A B C A with index 1 becomes A B P C A. For an empty
// list the index drops to -1, neither loop runs and the point becomes the only entry.
void CPolygon::InsertPoint(int index, const CDoublePoint& point)
{
    const int count = m_vertices.GetCount();
    // An index past the list would read beyond it; such a point goes last.
    if (index >= count)
        index = count - 1;
    CPolygonBase list(count + 1);
    int out = 0;
    for (int i = 0; i <= index; ++i)
        list.SetPoint(m_vertices.GetPoint(i), out++);
    list.SetPoint(point, out++);
    for (int i = index + 1; i < count; ++i)
        list.SetPoint(m_vertices.GetPoint(i), out++);
    m_vertices = std::move(list);
}

void CPolygon::InsertMidpoint(int index)
{
    const int count = m_vertices.GetCount();
    if (count < 2 || index < 0 || index >= count)
        return;
    CDoublePoint a = m_vertices.GetPoint(index);
    // The modulus leaves out the closing point. In a square of 5 points, index 3 pairs with 4 % 4
    // = 0, the real first vertex. The check for fewer than 2 points keeps the divisor above zero.
    CDoublePoint b = m_vertices.GetPoint((index + 1) % (count - 1));
    InsertPoint(index, CDoublePoint((a.x + b.x) * 0.5, (a.y + b.y) * 0.5));
}

void CPolygon::SetVertex(int index, const CDoublePoint& point)
{
    if (index < 0 || index >= m_vertices.GetCount())
        return;
    m_vertices.SetVertex(point, index);
}

CPolygonBase CPolygon::GetDeviceFrame(CDrawContext& dc) const
{
    const int count = m_vertices.GetCount();
    CPolygonBase device(count);
    // Without this return, the closing step below would address index -1.
    if (count == 0)
        return device;
    CTransformMatrix identity;
    // With no transform set, the identity leaves the vertices as they are.
    const CTransformMatrix* matrix = dc.GetTransform() ? dc.GetTransform() : &identity;
    for (int i = 0; i < count; ++i)
        device.SetPoint(matrix->Transform(m_vertices.GetPoint(i)), i);
    // Closed on vertex 0 even after a drag moved it away from the stored
    // closing vertex.
    device.SetPoint(device.GetPoint(0), count - 1);
    return device;
}

void CPolygon::DrawContent(CDrawContext& dc)
{
    // When AfxIsNewShell answers false, only the pen is set and no outline is drawn.
    if (!AfxIsNewShell()) {
        dc.SetPen(PS_SOLID, 0, kOutlineGrey);
        return;
    }
    dc.SetPen(PS_DASH, 1, kOutlineGrey);
    dc.DrawPolygon(GetDeviceFrame(dc), FALSE);
}

int CPolygon::HitTestHandle(const POINT& pt, const POINT& /*scroll*/) const
{
    for (int i = 0; i < m_deviceFrame.GetCount(); ++i) {
        // The first match wins, so where the closing point coincides with vertex 0, vertex 0 is
        // reported. Callers get the vertex index by subtracting POLYGON_HANDLE_BASE, which must
        // not be 0 or a hit on vertex 0 would look like a miss.
        if (HandleSquare(m_deviceFrame.GetPoint(i).ToPoint()).PtInRect(pt))
            return POLYGON_HANDLE_BASE + i;
    }
    return 0;
}

void CPolygon::DrawSelection(CDrawContext& dc, BOOL show)
{
    // Drawing the same state twice would undo it, as each square inverts what is below.
    if (m_bHandlesShown == show)
        return;
    m_bHandlesShown = show;
    CDC* pDC = dc.GetDC();
    if (!pDC)
        return;
    const POINT scroll = dc.GetScrollPosition();
    const POINT origin = dc.GetPageOrigin();
    pDC->SetROP2(R2_NOT);
    // The last point is left out because it repeats the first: inverting the same square twice
    // would make it vanish.
    for (int i = 0; i + 1 < m_deviceFrame.GetCount(); ++i) {
        CPoint p = m_deviceFrame.GetPoint(i).ToPoint();
        p.x += origin.x - scroll.x;
        p.y += origin.y - scroll.y;
        CRect square = HandleSquare(p);
        pDC->Rectangle(square.left, square.top, square.right, square.bottom);
    }
    pDC->SetROP2(R2_COPYPEN);
}

// Without edit the element itself is returned. With edit the answer is nullptr, whether or not
// there was a view to open the sheet.
CPageElement* CPolygon::Activate(CPageView* view, BOOL edit)
{
    if (!edit)
        return this;
    if (view)
        view->OpenTextEffects(this);
    return nullptr;
}

// --- CLine -------------------------------------------------------------------------

CLine::CLine() = default;
CLine::CLine(const CLine& other) : CPolygon(other) {}
CLine::~CLine() = default;
CPageElement* CLine::Clone() const { return new CLine(*this); }
void CLine::Serialize(CArchive& ar) { CPolygon::Serialize(ar); }
void CLine::SetFrameRect(const CDoubleRect& rect) { CPolygon::SetFrameRect(rect); }
CPageElement* CLine::Activate(CPageView* view, BOOL edit) { return CPolygon::Activate(view, edit); }

void CLine::BuildVertices(double w, double h)
{
    // A line runs out to the opposite corner and back, which keeps the closed form the other
    // methods expect with just two distinct points.
    SetVertexList({CDoublePoint(0, 0), CDoublePoint(w, h), CDoublePoint(0, 0)});
}

// --- CSquare -------------------------------------------------------------------------

CSquare::CSquare() = default;
CSquare::CSquare(const CSquare& other) : CPolygon(other) {}
CSquare::~CSquare() = default;
CPageElement* CSquare::Clone() const { return new CSquare(*this); }
void CSquare::Serialize(CArchive& ar) { CPolygon::Serialize(ar); }
CPageElement* CSquare::Activate(CPageView* view, BOOL edit) { return CPolygon::Activate(view, edit); }

// --- CTriangle -------------------------------------------------------------------------

CTriangle::CTriangle() = default;
CTriangle::CTriangle(const CTriangle& other) : CPolygon(other) {}
CTriangle::~CTriangle() = default;
CPageElement* CTriangle::Clone() const { return new CTriangle(*this); }
void CTriangle::Serialize(CArchive& ar) { CPolygon::Serialize(ar); }
void CTriangle::SetFrameRect(const CDoubleRect& rect) { CPolygon::SetFrameRect(rect); }

void CTriangle::BuildVertices(double w, double h)
{
    // The tip sits halfway down the right side and the base is the left edge: a frame 4 wide and 2
    // high puts the tip at (4, 1).
    SetVertexList({CDoublePoint(0, 0), CDoublePoint(w, h / 2), CDoublePoint(0, h), CDoublePoint(0, 0)});
}
