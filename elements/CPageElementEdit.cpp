// The selection handles of an element and the geometric edits the editor
// makes through them: alignment, edge drags with their minimum sizes, the
// rescaling of a container's contents, and the rotation towards the mouse.

#include "CPageElement.h"

#include "CDC.h"
#include "CDrawContext.h"
#include "UnitConversion.h"

#include <cmath>

namespace {

// The narrowest and lowest an edge drag may leave an element, in inches.
constexpr double kMinDragWidth = 0.25;
constexpr double kMinDragHeight = 0.125;
// Within this distance (inches) of the pivot's horizontal or vertical line,
// RotateToPoint snaps to the axis.
constexpr double kRotateSnap = 0.125;
// Handle squares reach 3 device pixels from their centre in each direction.
constexpr int kHandleHalfSize = 3;

CDoublePoint MidPoint(const CDoublePoint& a, const CDoublePoint& b)
{
    return CDoublePoint((a.x + b.x) * 0.5, (a.y + b.y) * 0.5);
}

// Numbers 1 to 8 run around the frame from point 0, corners odd and edge midpoints even. Any other
// number falls to the default case, which is how handle 9 is placed. Points 0 to 3 must exist, so
// callers check the count first.
CDoublePoint HandleCentre(const CPolygonBase& frame, int handle)
{
    switch (handle) {
    case 1:
        return frame.GetPoint(0);
    case 2:
        return MidPoint(frame.GetPoint(0), frame.GetPoint(1));
    case 3:
        return frame.GetPoint(1);
    case 4:
        return MidPoint(frame.GetPoint(1), frame.GetPoint(2));
    case 5:
        return frame.GetPoint(2);
    case 6:
        return MidPoint(frame.GetPoint(2), frame.GetPoint(3));
    case 7:
        return frame.GetPoint(3);
    case 8:
        return MidPoint(frame.GetPoint(3), frame.GetPoint(0));
    default: {
        const CDoublePoint c = frame.GetCentroid();
        const CDoublePoint m = HandleCentre(frame, 4);
        // Handle 9 lies on the line from the centroid through handle 4, half that distance beyond
        // the edge. With the centroid at x 100 and handle 4 at x 140 it lands at x 160, and it
        // turns with the frame.
        return CDoublePoint(c.x + 1.5 * (m.x - c.x), c.y + 1.5 * (m.y - c.y));
    }
    }
}

void DrawHandleSquare(CDC* pDC, const CPolygonBase& frame, int handle)
{
    const CRect r = CPageElement::GetHandleRect(frame, handle);
    pDC->Rectangle(r.left, r.top, r.right, r.bottom);
}

} // namespace

CRect CPageElement::GetHandleRect(const CPolygonBase& deviceFrame, int handle)
{
    // A closed four-cornered frame has five points; with fewer there is nothing to place a handle
    // on, and the empty rectangle is returned.
    if (deviceFrame.GetCount() < 5)
        return CRect();
    const CDoublePoint c = HandleCentre(deviceFrame, handle);
    return CRect(RoundToInt(c.x - kHandleHalfSize), RoundToInt(c.y - kHandleHalfSize),
                 RoundToInt(c.x + kHandleHalfSize), RoundToInt(c.y + kHandleHalfSize));
}

// The point is compared with m_deviceFrame directly, without the origin and scroll shift that
// DrawSelection applies, so it must come in the frame's own coordinates. The result is a handle
// number from 1 to 9, or 0 for a miss.
int CPageElement::HitTestHandle(const POINT& pt, const POINT&) const
{
    if (m_deviceFrame.GetCount() < 5)
        return 0;
    // Corners before edges, so that on a small element a corner wins.
    static const int order[] = {5, 1, 7, 3, 6, 2, 8, 4, 9};
    for (int handle : order) {
        if (GetHandleRect(m_deviceFrame, handle).PtInRect(pt))
            return handle;
    }
    return 0;
}

void CPageElement::DrawSelection(CDrawContext& dc, BOOL show)
{
    // Because drawing toggles pixels, a repeated call with the same state would erase visible
    // handles or leave hidden ones on screen.
    if (m_bHandlesShown == show)
        return;
    m_bHandlesShown = show;
    CDC* pDC = dc.GetDC();
    if (pDC == nullptr || m_deviceFrame.GetCount() < 5)
        return;

    // Every stroke inverts, so drawing the same selection again removes it.
    CPolygonBase frame = m_deviceFrame;
    const POINT scroll = dc.GetScrollPosition();
    const POINT origin = dc.GetPageOrigin();
    // Only the copy is moved into window coordinates: with origin 40 and scroll 100, a frame x of
    // 200 is drawn at 140.
    frame.Offset(CDoublePoint(double(origin.x) - scroll.x, double(origin.y) - scroll.y));

    pDC->SetROP2(R2_NOT);
    dc.DrawPolygon(frame, FALSE);
    for (int handle : {1, 2, 3, 5, 6, 7, 4, 8})
        DrawHandleSquare(pDC, frame, handle);
    if (!(m_dwFlags & ELEMENT_FLAG_RASTER)) {
        DrawHandleSquare(pDC, frame, 9);
        pDC->MoveTo(HandleCentre(frame, 4).ToPoint());
        pDC->LineTo(HandleCentre(frame, 9).ToPoint());
    }
    pDC->SetROP2(R2_COPYPEN);
}

// Here d is how far this element lies from the reference, so the rectangle moves by -d at the end.
// In mode 3, a right edge at 5 against a reference at 8 gives d.x = -3 and a move of 3 to the
// right. Modes 5 and 6 take over height or width and keep the top left corner, leaving d at zero.
void CPageElement::AlignToRect(int mode, const CDoubleRect& ref)
{
    CDoubleRect r = GetParentRect();
    const CDoublePoint c = r.CenterPoint();
    const CDoublePoint cr = ref.CenterPoint();
    CDoublePoint d(0.0, 0.0);
    switch (mode) {
    case 1:
        d = CDoublePoint(r.left - ref.left, 0.0);
        break;
    case 2:
        d = CDoublePoint(0.0, r.top - ref.top);
        break;
    case 3:
        d = CDoublePoint(r.right - ref.right, 0.0);
        break;
    case 4:
        d = CDoublePoint(0.0, r.bottom - ref.bottom);
        break;
    case 5:
        r.bottom = r.top + ref.Height();
        break;
    case 6:
        r.right = r.left + ref.Width();
        break;
    case 7:
        d = CDoublePoint(c.x - cr.x, c.y - cr.y);
        break;
    case 8:
        d = CDoublePoint(0.0, c.y - cr.y);
        break;
    case 9:
        d = CDoublePoint(c.x - cr.x, 0.0);
        break;
    case 10:
        AdjustToContent(TRUE);
        // The rectangle is read again because the one taken at the top would otherwise be written
        // back over the adjusted frame.
        r = GetParentRect();
        break;
    default:
        break;
    }
    r.OffsetRect(-d);
    SetFrameRect(r);
}

// The element's own frame is set first, then the ratio goes to the visited elements through a
// record on the stack, which is valid only during this call.
void CPageElement::ApplyDragRect(const CDoubleRect& newRect, const CDoubleRect& oldRect)
{
    SetFrameRect(newRect);
    ScaleChildRecord record;
    record.element = this;
    record.ratio = GetScaleRatio(newRect, oldRect);
    // A rectangle of no width or height gives no ratio to scale children by.
    if (!std::isfinite(record.ratio.x) || !std::isfinite(record.ratio.y))
        return;
    ForEachElement(&CPageElement::ScaleChildCallback, &record);
}

void CPageElement::DragLeftEdge(double x)
{
    const CDoubleRect old = GetParentRect();
    // A drag that would leave too little width is refused, not clamped. With the right edge at
    // 4.0, x = 3.75 leaves exactly 0.25 and is rejected, while 3.5 is accepted. The negated
    // comparison also turns away NaN.
    if (!(old.right - x > kMinDragWidth))
        return;
    CDoubleRect r = old;
    r.left = x;
    ApplyDragRect(r, old);
}

void CPageElement::DragRightEdge(double x)
{
    const CDoubleRect old = GetParentRect();
    // An x left of the fixed left edge makes the difference negative, so the rectangle can't be
    // turned inside out.
    if (!(x - old.left > kMinDragWidth))
        return;
    CDoubleRect r = old;
    r.right = x;
    ApplyDragRect(r, old);
}

void CPageElement::DragTopEdge(double y)
{
    const CDoubleRect old = GetParentRect();
    // Heights are tested against their own, smaller limit; y grows downwards, so the top is
    // subtracted from the bottom.
    if (!(old.bottom - y > kMinDragHeight))
        return;
    CDoubleRect r = old;
    r.top = y;
    ApplyDragRect(r, old);
}

void CPageElement::DragBottomEdge(double y)
{
    const CDoubleRect old = GetParentRect();
    if (!(y - old.top > kMinDragHeight))
        return;
    CDoubleRect r = old;
    r.bottom = y;
    ApplyDragRect(r, old);
}

BOOL CPageElement::ScaleChildCallback(CPageElement* element, void* data)
{
    const auto* record = static_cast<const ScaleChildRecord*>(data);
    // The container already has its new frame from ApplyDragRect; scaling it here would apply the
    // ratio twice.
    if (element == record->element)
        return TRUE;
    CDoubleRect r = element->GetParentRect();
    // Both edges are multiplied, so position and size scale together: with a ratio of 1.5, edges
    // at 1 and 3 become 1.5 and 4.5.
    r.left *= record->ratio.x;
    r.right *= record->ratio.x;
    r.top *= record->ratio.y;
    r.bottom *= record->ratio.y;
    element->SetFrameRect(r);
    return TRUE;
}

void CPageElement::RotateToPoint(const CDoublePoint& p)
{
    const CDoublePoint q = m_position + GetPivotPoint();
    const double dy = q.y - p.y;
    const double dx = p.x - q.x;
    // This test comes first, so a point close to the pivot on both axes gets 0 or 180. Together
    // with the next test it keeps dx away from zero in the division below.
    if (std::fabs(dy) < kRotateSnap) {
        m_angle = p.x < q.x ? 180.0 : 0.0;
        return;
    }
    if (std::fabs(dx) < kRotateSnap) {
        // As the continuous rule gives: below the pivot +90, above it 270.
        m_angle = dy < 0.0 ? 90.0 : 270.0;
        return;
    }
    // The arctangent covers only the right half plane, so points to the left are shifted by half a
    // turn. One inch left and one above gives -45 + 180 = 135, stored as -135. Results here stay
    // within -180 to 180, whereas the vertical snap stores 270 for straight up, a full turn from
    // -90.
    double a = std::atan(dy / dx) * 57.29577951308232;
    if (dx < 0.0)
        a = dy >= 0.0 ? a + 180.0 : a - 180.0;
    m_angle = -a;
}
