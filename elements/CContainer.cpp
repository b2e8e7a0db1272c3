/*
 * Holds child elements in one ordered list and passes drawing, bounds, hit tests, text refreshes
 * and walks on to them. Drawing runs from the bottom child up and hit tests from the top down;
 * nested containers are reached because the calls on the children are virtual. The methods that
 * add, remove and reorder keep the list and the children's parent pointers in step. The destructor
 * deletes whatever is still listed, so an element has to be unlinked before it goes elsewhere.
 */
#include "CContainer.h"

#include "CArchive.h"
#include "CDrawContext.h"

IMPLEMENT_SERIAL(CContainer, CObject, 0)

namespace {

// The longest object tag the archive writes for a reference to an object it
// has already numbered (WORD 0x7FFF and a DWORD index).
constexpr ULONGLONG kLongestReferenceTag = 6;
// Every child in a stored list takes at least its two-byte tag.
constexpr ULONGLONG kShortestObjectTag = 2;

CPageElement* ElementAt(const CElementList& list, POSITION pos)
{
    return static_cast<CPageElement*>(list.GetAt(pos));
}

CObject* AsObject(const CPageElement* el)
{
    // Lets the const Contains hand its pointer to Find, which only looks for it in the list.
    return const_cast<CPageElement*>(el);
}

} // namespace

CContainer::CContainer()
{
    m_dwFlags |= ELEMENT_FLAG_CONTAINER;
}

// Null slots and children whose Clone gives null are left out, so the copy may hold fewer children
// than the original.
CContainer::CContainer(const CContainer& other) : CPageElement(other)
{
    m_dwFlags |= ELEMENT_FLAG_CONTAINER;
    for (POSITION pos = other.m_children.GetHeadPosition(); pos != nullptr;) {
        auto* child = static_cast<CPageElement*>(other.m_children.GetNext(pos));
        if (child == nullptr)
            continue;
        CPageElement* copy = child->Clone();
        if (copy == nullptr)
            continue;
        copy->SetParent(this);
        m_children.AddTail(copy);
    }
}

CContainer::~CContainer()
{
    // In a destructor the virtual call reaches this class's version, whatever a derived class
    // overrides.
    DeleteAllElements();
}

CPageElement* CContainer::Clone() const
{
    return new CContainer(*this);
}

// --- the record --------------------------------------------------------------------

void CContainer::Serialize(CArchive& ar)
{
    CPageElement::Serialize(ar);
    SerializeChildren(ar);
}

// Children are written bottom to top and appended in the same order on reading, so the drawing
// order survives.
void CContainer::SerializeChildren(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(DWORD(m_children.GetCount()));
        for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;)
            ar.WriteObject(m_children.GetNext(pos));
        return;
    }

    // Lives until the function is left, by an exception too, and so spans the reading of nested
    // children.
    LoadBusyScope busy(this);
    const DWORD count = ar.ReadCount();
    // Checks the count before the loop relies on it: 1000 children need at least 2000 more bytes.
    // The product is taken in 64 bits, as a count of 0x80000000 would wrap to 0 in 32.
    ar.CheckRemaining(ULONGLONG(count) * kShortestObjectTag);
    for (DWORD i = 0; i < count; ++i) {
        // The bytes used by the read tell a new object from a reference. If 20 were used, the
        // object was made here and can be deleted on failure; with 6 or fewer it may be one that
        // is held elsewhere.
        const ULONGLONG before = ar.GetBytesRemaining();
        CObject* object = ar.ReadObject(nullptr);
        if (object == nullptr)
            continue; // an empty slot holds nothing to draw or keep
        auto* child = dynamic_cast<CPageElement*>(object);
        if (child == nullptr) {
            // Only an object read whole here belongs to nobody else.
            if (before - ar.GetBytesRemaining() > kLongestReferenceTag)
                delete object;
            AfxThrowArchiveException(CArchiveException::badClass);
        }
        // Claiming comes before linking: an object listed under two parents would be deleted by
        // both.
        ClaimLoaded(child);
        child->SetParent(this);
        m_children.AddTail(child);
    }
}

// --- drawing --------------------------------------------------------------------------

void CContainer::DrawContent(CDrawContext&)
{
}

namespace {

void DrawChild(CDrawContext& dc, CContainer& container, CPageElement& child, const RECT* clip)
{
    // The push and pop keep one child's transform from reaching its siblings. The order between
    // them counts, as each step is multiplied into the top matrix: the container's offset and
    // scale first, then the child's own values.
    dc.PushTransform();
    dc.Translate(container.GetContentOffset());
    dc.Scale(container.GetContentScale());
    dc.Translate(child.GetPosition());
    dc.Scale(child.GetScale());
    child.ApplyRotation(dc);
    if (clip != nullptr)
        child.DrawClipped(dc, *clip);
    else
        child.Draw(dc);
    dc.PopTransform();
}

// Developer annotation lines are drawn whatever the clip.
BOOL MeetsClip(const CPageElement& child, const RECT& clip)
{
    if (IsKindOfClassNamed(&child, "CAnnotationLine"))
        return TRUE;
    CRect bounds;
    child.GetBoundingRect(&bounds);
    CRect common;
    // Rectangles that merely touch do not intersect: bounds from 0 to 10 miss a clip from 10 to
    // 20. Empty bounds miss every clip.
    return common.IntersectRect(&bounds, &clip) ? TRUE : FALSE;
}

} // namespace

void CContainer::Draw(CDrawContext& dc)
{
    CPageElement::Draw(dc);
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        CPageElement* child = ElementAt(m_children, pos);
        m_children.GetNext(pos);
        DrawChild(dc, *this, *child, nullptr);
    }
}

void CContainer::DrawClipped(CDrawContext& dc, const RECT& clip)
{
    // The container's own layers are not tested against the clip here; only the children are.
    CPageElement::Draw(dc);
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        CPageElement* child = ElementAt(m_children, pos);
        m_children.GetNext(pos);
        if (MeetsClip(*child, clip))
            DrawChild(dc, *this, *child, &clip);
    }
}

// --- geometry and hit testing -----------------------------------------------------------

void CContainer::GetBoundingRect(RECT* out) const
{
    CRect total;
    CPageElement::GetBoundingRect(&total);
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        const CPageElement* child = static_cast<const CPageElement*>(m_children.GetNext(pos));
        CRect r;
        child->GetBoundingRect(&r);
        // UnionRect passes over an empty rectangle, so a container with empty bounds of its own
        // takes those of its children. Spans of 0 to 10 and 30 to 40 give 0 to 40.
        total.UnionRect(CRect(total), &r);
    }
    *out = total;
}

// The topmost child is asked first, since it covers the others, and a nested container answers
// with its own innermost hit. The container itself is tried only when no child is hit.
CPageElement* CContainer::HitTest(const POINT& pt)
{
    for (POSITION pos = m_children.GetTailPosition(); pos != nullptr;) {
        auto* child = static_cast<CPageElement*>(m_children.GetPrev(pos));
        if (CPageElement* hit = child->HitTest(pt))
            return hit;
    }
    return CPageElement::HitTest(pt);
}

void CContainer::AdjustToContent(BOOL force)
{
    CPageElement::AdjustToContent(force);
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;)
        static_cast<CPageElement*>(m_children.GetNext(pos))->AdjustToContent(force);
}

int CContainer::CountElements() const
{
    // Starts at 1 for the container itself, so three children that count 1 each give 4.
    int count = 1;
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;)
        count += static_cast<const CPageElement*>(m_children.GetNext(pos))->CountElements();
    return count;
}

// --- walks -----------------------------------------------------------------------------------

BOOL CContainer::ForEachElement(ElementCallback callback, void* data)
{
    // A 0 for the container skips all its children, whereas a 0 for a child is ignored and its
    // siblings are still visited.
    if (!callback(this, data))
        return 0;
    // The next child is taken before the current one is visited, so a visit
    // may unlink the child it visits.
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;) {
        auto* child = static_cast<CPageElement*>(m_children.GetNext(pos));
        // A container calls the callback for itself at the start of its own walk; calling it here
        // as well would visit it twice.
        if (child->IsKindOf(RUNTIME_CLASS(CContainer)))
            child->ForEachElement(callback, data);
        else
            callback(child, data);
    }
    return 1;
}

// Here a non-zero answer means found and ends the search, while in ForEachElement it means go on,
// so a callback written for one does not suit the other. The container is asked before its
// children.
CPageElement* CContainer::FindElement(ElementCallback callback, void* data, BOOL fromBottom)
{
    if (callback(this, data))
        return this;
    POSITION pos = fromBottom ? m_children.GetHeadPosition() : m_children.GetTailPosition();
    while (pos != nullptr) {
        auto* child = static_cast<CPageElement*>(fromBottom ? m_children.GetNext(pos) : m_children.GetPrev(pos));
        if (child->IsKindOf(RUNTIME_CLASS(CContainer))) {
            if (CPageElement* found = child->FindElement(callback, data, fromBottom))
                return found;
        } else if (callback(child, data)) {
            return child;
        }
    }
    return nullptr;
}

void CContainer::RefreshFieldText(const CString& section)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;)
        static_cast<CPageElement*>(m_children.GetNext(pos))->RefreshFieldText(section);
}

void CContainer::StoreFieldText(const CString& section)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;)
        static_cast<CPageElement*>(m_children.GetNext(pos))->StoreFieldText(section);
}

// --- the container interface -------------------------------------------------------------

void CContainer::AddElement(CPageElement* el)
{
    // The old parent is not told, so the element must already be out of any other container's
    // list.
    el->SetParent(this);
    m_children.AddTail(el);
}

void CContainer::InsertElementBefore(CPageElement* ref, CPageElement* el)
{
    el->SetParent(this);
    POSITION pos = ref ? m_children.Find(ref) : nullptr;
    if (pos != nullptr)
        m_children.InsertBefore(pos, el);
    else
        m_children.AddHead(el);
}

void CContainer::AddElementHead(CPageElement* el)
{
    el->SetParent(this);
    m_children.AddHead(el);
}

void CContainer::InsertElementAfter(CPageElement* ref, CPageElement* el)
{
    el->SetParent(this);
    POSITION pos = ref ? m_children.Find(ref) : nullptr;
    if (pos != nullptr)
        m_children.InsertAfter(pos, el);
    else
        m_children.AddTail(el);
}

void CContainer::RemoveElement(CPageElement* el)
{
    POSITION pos = m_children.Find(el);
    if (pos == nullptr)
        return;
    // Reached only for a real child, so an element of another container keeps its parent.
    el->SetParent(nullptr);
    m_children.RemoveAt(pos);
}

// The new element takes the old one's place in the order. The old one is not deleted, and if it is
// no child here the new one is not taken over either.
void CContainer::ReplaceElement(CPageElement* old, CPageElement* el)
{
    POSITION pos = m_children.Find(old);
    if (pos == nullptr)
        return;
    old->SetParent(nullptr);
    el->SetParent(this);
    m_children.SetAt(pos, el);
}

void CContainer::DeleteAllElements()
{
    // The list holds pointers to deleted children until RemoveAll, so a child's destructor must
    // not walk its parent's list.
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;)
        delete m_children.GetNext(pos);
    m_children.RemoveAll();
}

void CContainer::ChangeZOrder(CPageElement* el, BOOL toFront, BOOL allTheWay)
{
    if (m_children.GetCount() < 2)
        return;
    POSITION pos = m_children.Find(el);
    if (pos == nullptr)
        return;
    if (allTheWay) {
        // A container is not brought all the way to the front, though it may still move up one
        // step.
        if (toFront && (el->GetFlags() & ELEMENT_FLAG_CONTAINER))
            return;
        RemoveElement(el);
        if (toFront)
            AddElement(el);
        else
            AddElementHead(el);
        return;
    }
    POSITION neighbourPos = pos;
    if (toFront)
        m_children.GetNext(neighbourPos);
    else
        m_children.GetPrev(neighbourPos);
    if (neighbourPos == nullptr)
        return;
    // The neighbour is fetched before the element is unlinked, because the removal ends its
    // position. Moving B forward in A, B, C finds C, leaves A, C and then inserts after C, giving
    // A, C, B.
    CPageElement* neighbour = ElementAt(m_children, neighbourPos);
    RemoveElement(el);
    if (toFront)
        InsertElementAfter(neighbour, el);
    else
        InsertElementBefore(neighbour, el);
}

// --- access ---------------------------------------------------------------------------------

CPageElement* CContainer::GetElementAt(int index) const
{
    POSITION pos = m_children.FindIndex(index);
    return pos ? ElementAt(m_children, pos) : nullptr;
}

BOOL CContainer::Contains(const CPageElement* el) const
{
    return m_children.Find(AsObject(el)) != nullptr;
}
