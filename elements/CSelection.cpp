/*
 * Carries out the view's edits on a list of page elements, which are live ones or clones depending
 * on m_nRole. Clones are taken in source order and an undo buffer lists the live originals in that
 * same order, so the restores walk both lists in step and pair them by position. The edge and
 * vertex drags take page pixels through snapping to inches, change the first element, refresh the
 * device frames of the whole page and only then show the handles again. Handle work and drags go
 * through the global view, which must exist by then.
 */
#include "CSelection.h"
#include "CText.h"

#include "CDrawContext.h"
#include "CPageView.h"
#include "CPolygon.h"
#include "UnitConversion.h"

namespace {

CPageElement* ElementAt(const CElementList& list, POSITION pos)
{
    return static_cast<CPageElement*>(list.GetAt(pos));
}

double PixelsToInches(int value)
{
    return ConvertUnits(kUnitViewPixels, kUnitViewInches, double(value));
}

CDoublePoint PixelsToInches(const POINT& pt)
{
    return CDoublePoint(PixelsToInches(pt.x), PixelsToInches(pt.y));
}

// The live element takes the copy's geometry. A polygon's shape is part of
// its geometry, but its frame setter rebuilds the standard shape, so the
// copy's vertices are put back afterwards; a container's members are
// restored with it, since resizing a group scales them.
void RestoreElementGeometry(CPageElement& live, const CPageElement& copy)
{
    live.SetFrameRect(copy.GetFrameRect());
    live.SetPosition(copy.GetPosition());
    live.SetScale(copy.GetScale());
    live.SetAngle(copy.GetAngle());
    // A resize also set a text's size.
    auto* liveText = dynamic_cast<CText*>(&live);
    const auto* copyText = dynamic_cast<const CText*>(&copy);
    if (liveText != nullptr && copyText != nullptr)
        liveText->CopySize(*copyText);

    auto* livePolygon = dynamic_cast<CPolygon*>(&live);
    const auto* copyPolygon = dynamic_cast<const CPolygon*>(&copy);
    if (livePolygon != nullptr && copyPolygon != nullptr) {
        const CPolygonBase& vertices = copyPolygon->GetVertices();
        if (vertices.GetCount() == livePolygon->GetVertices().GetCount()) {
            for (int i = 0; i < vertices.GetCount(); ++i)
                livePolygon->SetVertex(i, vertices.GetPoint(i));
        }
    }

    auto* liveContainer = dynamic_cast<CContainer*>(&live);
    const auto* copyContainer = dynamic_cast<const CContainer*>(&copy);
    if (liveContainer == nullptr || copyContainer == nullptr)
        return;
    // A group whose member count has changed since the copy was taken gets its own geometry back
    // but not its members', since pairing by position could then match the wrong ones.
    if (liveContainer->GetElementCount() != copyContainer->GetElementCount())
        return;
    // Members come after their container, so whatever its SetFrameRect did to them is overwritten
    // with their own old values. The recursion does the same for groups inside groups.
    const CElementList& liveChildren = liveContainer->GetElements();
    const CElementList& copyChildren = copyContainer->GetElements();
    POSITION l = liveChildren.GetHeadPosition();
    POSITION c = copyChildren.GetHeadPosition();
    while (l != nullptr && c != nullptr) {
        auto* liveChild = static_cast<CPageElement*>(liveChildren.GetNext(l));
        const auto* copyChild = static_cast<const CPageElement*>(copyChildren.GetNext(c));
        if (liveChild != nullptr && copyChild != nullptr)
            RestoreElementGeometry(*liveChild, *copyChild);
    }
}

// The view's current page as the container it is.
CContainer* CurrentPage()
{
    // Null both when there is no current element and when that element is not a container, so
    // callers test the answer before using it.
    return dynamic_cast<CContainer*>(ViewGetCurrentPageElement());
}

} // namespace

CSelection::CSelection() = default;

CSelection::CSelection(const CContainer& source)
{
    AppendClonesOf(source);
}

CSelection::~CSelection()
{
    // The base part is destroyed after this body, so a reference list has to be empty by then or
    // live elements would be deleted with it. The role starts as -1, which owns: whoever lists
    // live elements must set kSelectionReferences.
    if (m_nRole == kSelectionReferences)
        m_children.RemoveAll();
    m_liveElements.RemoveAll();
}

CPageElement* CSelection::Clone() const
{
    return nullptr;
}

int CSelection::CountElements() const
{
    return int(m_children.GetCount());
}

void CSelection::AppendClonesOf(const CContainer& source)
{
    const CElementList& children = source.GetElements();
    for (POSITION pos = children.GetHeadPosition(); pos != nullptr;) {
        const auto* child = static_cast<const CPageElement*>(children.GetNext(pos));
        if (child == nullptr)
            continue;
        // A child whose Clone answers null, as a selection's does, is left out.
        if (CPageElement* copy = child->Clone())
            Append(copy);
    }
}

CSelection* CSelection::TakeSnapshot(const CContainer& source)
{
    // Live elements are let go before DeleteAllElements can reach them. The source must not be
    // this selection, whose children are gone before the cloning starts.
    if (m_nRole == kSelectionReferences)
        m_children.RemoveAll();
    DeleteAllElements();
    CopyFrom(source);
    AppendClonesOf(source);
    m_liveElements.RemoveAll();
    // The role has to be set before the snapshot is taken: a buffer that becomes
    // kSelectionUndoBuffer later has an empty live list, and its restores do nothing.
    if (m_nRole == kSelectionUndoBuffer) {
        const CElementList& children = source.GetElements();
        for (POSITION pos = children.GetHeadPosition(); pos != nullptr;)
            m_liveElements.AddTail(children.GetNext(pos));
    }
    return this;
}

// --- list handling ----------------------------------------------------------------

void CSelection::Add(CPageElement* el)
{
    Append(el);
    el->Mark();
}

void CSelection::SelectOnly(CPageElement* el)
{
    // Clearing first means that an element already listed is unmarked and then marked again, and
    // ends up listed once.
    Clear();
    Add(el);
}

void CSelection::Clear()
{
    // Each element is called once more before its pointer is dropped, so all of them must still be
    // alive here.
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;)
        static_cast<CPageElement*>(m_children.GetNext(pos))->Unmark();
    m_children.RemoveAll();
}

void CSelection::MarkAll()
{
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;)
        static_cast<CPageElement*>(m_children.GetNext(pos))->Mark();
}

void CSelection::AddAll(const CContainer& other)
{
    const CElementList& children = other.GetElements();
    for (POSITION pos = children.GetHeadPosition(); pos != nullptr;)
        Append(static_cast<CPageElement*>(children.GetNext(pos)));
}

void CSelection::ForEach(ElementCallback callback, void* data)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        // The position moves on before the callback runs, so the callback may take its own element
        // out of the list without breaking the walk.
        CPageElement* el = ElementAt(m_children, pos);
        m_children.GetNext(pos);
        callback(el, data);
    }
}

CPageElement* CSelection::GetFirst() const
{
    if (m_children.IsEmpty())
        return nullptr;
    return static_cast<CPageElement*>(m_children.GetHead());
}

RECT CSelection::GetOffsetBounds(int dx, int dy) const
{
    CRect bounds;
    GetBoundingRect(&bounds);
    bounds.OffsetRect(dx, dy);
    return bounds;
}

RECT CSelection::GetCoveredBounds() const
{
    CRect covered;
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        const auto* el = static_cast<const CPageElement*>(m_children.GetNext(pos));
        CRect r;
        el->GetBoundingRect(&r);
        // Handle squares come from the last device frame, so the frames must be up to date when
        // this is called. An empty square adds nothing.
        for (int handle = 1; handle <= 9; ++handle) {
            const CRect square = CPageElement::GetHandleRect(el->GetLastDeviceFrame(), handle);
            if (!square.IsRectEmpty())
                r.UnionRect(CRect(r), &square);
        }
        // Outlines and handle squares are drawn on their right and bottom
        // edges too; one more pixel all round takes smoothed edges.
        r.InflateRect(1, 1);
        // Together with the inflation this adds one pixel at the left and top and two at the right
        // and bottom: a span of 10 to 20 becomes 9 to 22. A rectangle's right and bottom lie just
        // outside it, yet the outline is drawn on them.
        r.right += 1;
        r.bottom += 1;
        covered.UnionRect(CRect(covered), &r);
    }
    return covered;
}

void CSelection::DeleteElements()
{
    // Each element leaves the list and then its parent before it is deleted, so neither is left
    // with a dangling pointer.
    while (!m_children.IsEmpty()) {
        auto* el = static_cast<CPageElement*>(m_children.RemoveHead());
        if (CContainer* parent = el->GetParent())
            parent->RemoveElement(el);
        delete el;
    }
}

BOOL CSelection::AddToCurrentPage()
{
    if (m_children.IsEmpty())
        return FALSE;
    CContainer* page = CurrentPage();
    if (page == nullptr)
        return FALSE;
    // The page is handed the listed pointers themselves, not clones, and the selection goes on
    // listing them.
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;)
        page->AddElement(static_cast<CPageElement*>(m_children.GetNext(pos)));
    return TRUE;
}

void CSelection::BringToFront(BOOL allTheWay)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        auto* el = static_cast<CPageElement*>(m_children.GetNext(pos));
        // Stacking order exists only among the children of a container, so an element without a
        // parent is passed over.
        if (el->GetParent() != nullptr)
            el->MoveForward(allTheWay);
    }
}

void CSelection::SendToBack(BOOL allTheWay)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        auto* el = static_cast<CPageElement*>(m_children.GetNext(pos));
        if (el->GetParent() != nullptr)
            el->MoveBackward(allTheWay);
    }
}

// --- undo buffer restores -------------------------------------------------------------

void CSelection::RestoreGeometry()
{
    POSITION c = m_children.GetHeadPosition();
    POSITION l = m_liveElements.GetHeadPosition();
    // The walk ends with the shorter list, so after DeleteLive has emptied the live list a restore
    // changes nothing.
    while (c != nullptr && l != nullptr) {
        const auto* copy = static_cast<CPageElement*>(m_children.GetNext(c));
        auto* live = static_cast<CPageElement*>(m_liveElements.GetNext(l));
        RestoreElementGeometry(*live, *copy);
    }
}

void CSelection::RestoreAll()
{
    POSITION c = m_children.GetHeadPosition();
    POSITION l = m_liveElements.GetHeadPosition();
    while (c != nullptr && l != nullptr) {
        const auto* copy = static_cast<CPageElement*>(m_children.GetNext(c));
        auto* live = static_cast<CPageElement*>(m_liveElements.GetNext(l));
        live->CopyAttributesFrom(*copy);
        live->CopyFormat(*copy);
        // Geometry goes last, so that frame, position and text size end as the copy has them
        // whatever the two calls before did to them.
        RestoreElementGeometry(*live, *copy);
    }
}

void CSelection::DeleteLive()
{
    // Works in the order of DeleteElements, but on the live list. Another selection that still
    // names these elements is not told, so the caller must clear it without touching them.
    while (!m_liveElements.IsEmpty()) {
        auto* el = static_cast<CPageElement*>(m_liveElements.RemoveHead());
        if (CContainer* parent = el->GetParent())
            parent->RemoveElement(el);
        delete el;
    }
}

// --- handles ------------------------------------------------------------------------------

void CSelection::DrawHandles(CDC* dc, BOOL show)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        auto* el = static_cast<CPageElement*>(m_children.GetNext(pos));
        // Every element gets a fresh context, so no state left by one drawing reaches the next.
        // Scroll position and page origin are set because dc counts from the window's client
        // corner.
        CDrawContext ctx(dc);
        ctx.SetScrollPosition(g_pPageView->GetViewScrollPosition());
        ctx.SetPageOrigin(g_pPageView->GetPageOriginPixels());
        el->DrawSelection(ctx, show);
    }
}

int CSelection::HitTestHandles(const POINT& pt) const
{
    if (m_children.GetCount() != 1)
        return 0;
    return GetFirst()->HitTestHandle(pt, g_pPageView->GetViewScrollPosition());
}

// --- drag steps -------------------------------------------------------------------------------

void CSelection::UpdateDeviceFrames()
{
    CContainer* page = CurrentPage();
    if (page == nullptr)
        return;
    // The whole page is run through the drawing code with no device and drawing switched off,
    // which leaves new device frames behind. Handles are placed by those frames, so this belongs
    // between a change of geometry and the next showing of handles.
    CDrawContext ctx(nullptr);
    ctx.SetDrawingOn(FALSE);
    ctx.DrawElement(page);
}

BOOL CSelection::SnapForDrag(int* value, BOOL bY)
{
    const int snapped = g_pPageView->SnapCoordinate(*value, bY);
    // With the grid on, a value that snapping leaves as it is ends the step, so 100 snapped to 100
    // answers FALSE while 103 snapped to 100 goes on with 100. With the grid off the answer is
    // TRUE even for an unchanged value.
    if (g_pPageView->IsSnapToGrid() && snapped == *value)
        return FALSE;
    *value = snapped;
    return TRUE;
}

template <class Step>
void CSelection::RunFirstElementStep(Step step)
{
    CPageElement* el = GetFirst();
    if (el == nullptr)
        return;
    // Handles are erased by inverting them a second time, which works only on the same pixels.
    // They must therefore be hidden before the step moves the element and shown after the frames
    // are refreshed.
    g_pPageView->ShowSelectionHandles(FALSE);
    step(*el);
    UpdateDeviceFrames();
    g_pPageView->ShowSelectionHandles(TRUE);
}

void CSelection::DragLeftEdge(int x)
{
    if (GetFirst() == nullptr || !SnapForDrag(&x, FALSE))
        return;
    // SnapForDrag has already rewritten x, so the lambda captures the snapped position.
    RunFirstElementStep([x](CPageElement& el) { el.DragLeftEdge(PixelsToInches(x)); });
}

void CSelection::DragRightEdge(int x)
{
    if (GetFirst() == nullptr || !SnapForDrag(&x, FALSE))
        return;
    RunFirstElementStep([x](CPageElement& el) { el.DragRightEdge(PixelsToInches(x)); });
}

void CSelection::DragTopEdge(int y)
{
    if (GetFirst() == nullptr || !SnapForDrag(&y, TRUE))
        return;
    RunFirstElementStep([y](CPageElement& el) { el.DragTopEdge(PixelsToInches(y)); });
}

void CSelection::DragBottomEdge(int y)
{
    if (GetFirst() == nullptr || !SnapForDrag(&y, TRUE))
        return;
    RunFirstElementStep([y](CPageElement& el) { el.DragBottomEdge(PixelsToInches(y)); });
}

void CSelection::DragVertex(int vertex, const POINT& pt)
{
    if (GetFirst() == nullptr)
        return;
    POINT snapped;
    snapped.x = g_pPageView->SnapCoordinate(pt.x, FALSE);
    snapped.y = g_pPageView->SnapCoordinate(pt.y, TRUE);
    // The step is dropped only when both axes are unchanged: from (103, 200) to (100, 200) the
    // vertex is still stored.
    if (g_pPageView->IsSnapToGrid() && snapped.x == pt.x && snapped.y == pt.y)
        return;
    RunFirstElementStep([vertex, snapped](CPageElement& el) {
        // The view offers vertex handles only on polygon kinds.
        if (auto* polygon = dynamic_cast<CPolygon*>(&el))
            polygon->SetVertex(vertex, PixelsToInches(snapped));
    });
}

void CSelection::RotateTo(const POINT& pt)
{
    // The point is used unsnapped, so turning is free of the grid. With nothing listed the step
    // does nothing.
    RunFirstElementStep([pt](CPageElement& el) { el.RotateToPoint(PixelsToInches(pt)); });
}

void CSelection::OffsetBy(const POINT& delta)
{
    g_pPageView->ShowSelectionHandles(FALSE);
    // One offset is converted once and applied to every element, which keeps their distances to
    // each other. The frames are refreshed once, after the last move.
    const CDoublePoint offset = PixelsToInches(delta);
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;)
        static_cast<CPageElement*>(m_children.GetNext(pos))->Move(offset);
    UpdateDeviceFrames();
    g_pPageView->ShowSelectionHandles(TRUE);
}

void CSelection::MoveBy(const POINT& delta, BOOL moveCursor)
{
    g_pPageView->ShowSelectionHandles(FALSE);
    OffsetBy(delta);
    UpdateDeviceFrames();
    g_pPageView->ShowSelectionHandles(TRUE);
    if (moveCursor) {
        // ApplyMouseFix takes a pointer to a writable point, so it is given a copy and the
        // caller's delta stays as it was.
        POINT d = delta;
        g_pPageView->ApplyMouseFix(&d);
    }
}

void CSelection::SnapMoveBy(const POINT& delta, BOOL moveCursor)
{
    // Page pixels, as the guides and the grid measure.
    CRect bounds = GetOffsetBounds(0, 0);
    // Nothing moves here: the view receives the bounds as they would lie after the move, along
    // with a copy of the delta, and takes it from there.
    bounds.OffsetRect(delta.x, delta.y);
    POINT d = delta;
    g_pPageView->SnapMove(&bounds, &d, moveCursor);
}
