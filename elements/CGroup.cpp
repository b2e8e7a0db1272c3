/*
 * Gathers marked elements into a group, takes in single ones later and hands them all back.
 * Grouping walks the source with a callback that moves marked elements into the new group and
 * widens a pixel rectangle, from which the constructor then sets the frame in inches. Positions
 * are shifted by the group's position on the way in and back on the way out.
 */
#include "CGroup.h"

#include "CArchive.h"
#include "UnitConversion.h"

#include <cmath>
#include <limits>

IMPLEMENT_SERIAL(CGroup, CContainer, 0)

namespace {

struct CollectRecord {
    CGroup* group = nullptr;
    CContainer* source = nullptr;
    CRect bounds; // device pixels, empty at first
};

// Whole 1/10000 inch, truncated toward zero and held within the int range.
LONG ToTenThousandths(double inches)
{
    const double v = std::trunc(inches * 10000.0);
    // The negated test also catches NaN, which fails every comparison and so answers the minimum
    // instead of reaching the cast. In range, 1.23456 inches gives 12345.
    if (!(v > double(std::numeric_limits<LONG>::min())))
        return std::numeric_limits<LONG>::min();
    if (!(v < double(std::numeric_limits<LONG>::max())))
        return std::numeric_limits<LONG>::max();
    return LONG(v);
}

CRect ToTenThousandths(const CDoubleRect& r)
{
    return CRect(ToTenThousandths(r.left), ToTenThousandths(r.top), ToTenThousandths(r.right),
                 ToTenThousandths(r.bottom));
}

CDoubleRect RectInParent(const CPageElement& el)
{
    CDoubleRect r = el.GetFrameRect();
    r.OffsetRect(el.GetPosition());
    return r;
}

} // namespace

CGroup::CGroup(CContainer* source)
{
    CollectRecord record;
    record.group = this;
    record.source = source;
    source->ForEachElement(&CGroup::CollectMarked, &record);
    source->AddElement(this);

    // Device pixels back to inches through the source's last drawing. A
    // source that was never drawn has no scale: the frame stays empty rather
    // than divided by zero.
    const CPolygonBase& frame = source->GetLastDeviceFrame();
    const double w = frame.GetWidth();
    const double h = frame.GetHeight();
    CDoublePoint ratio(0.0, 0.0);
    if (w > 0.0 && h > 0.0)
        ratio = GetScaleRatio(source->GetFrameRect(), CDoubleRect(0.0, 0.0, w, h));
    const CRect& u = record.bounds;
    // A source 8 inches wide last drawn 800 pixels wide gives a ratio of 0.01, so bounds starting
    // at pixel 200 start at 2 inches.
    CPageElement::SetFrameRect(CDoubleRect(u.left * ratio.x, u.top * ratio.y, u.right * ratio.x, u.bottom * ratio.y));

    const CDoublePoint origin = GetPosition();
    for (POSITION pos = m_children.GetHeadPosition(); pos != nullptr;)
        static_cast<CPageElement*>(m_children.GetNext(pos))->Offset(-origin);
}

BOOL CGroup::CollectMarked(CPageElement* el, void* data)
{
    auto* record = static_cast<CollectRecord*>(data);
    // The source and the new group can never become members of the group.
    if (!el->IsMarked() || el == record->source || el == record->group)
        return 1;
    CRect r;
    el->GetBoundingRect(&r);
    // UnionRect ignores an empty rectangle, so the first member's bounds replace the initial ones.
    // It reads a copy because the result overwrites the same record.
    record->bounds.UnionRect(CRect(record->bounds), &r);
    if (CContainer* parent = el->GetParent())
        parent->RemoveElement(el);
    record->group->AddElement(el);
    return 1;
}

void CGroup::Serialize(CArchive& ar)
{
    CContainer::Serialize(ar);
}

CPageElement* CGroup::HitTest(const POINT& pt)
{
    return CPageElement::HitTest(pt);
}

CPageElement* CGroup::Clone() const
{
    return new CGroup(*this);
}

void CGroup::Ungroup(CElementList& target)
{
    const CDoublePoint origin = GetPosition();
    // Taking from the head and appending to the tail keeps the order. The group ends up empty, and
    // giving the elements a new container is left to the caller.
    while (!m_children.IsEmpty()) {
        auto* el = static_cast<CPageElement*>(m_children.RemoveHead());
        target.AddTail(el);
        el->Offset(origin);
    }
}

CDoubleRect CGroup::GetUnionRect(const CGroup& group, const CPageElement& el)
{
    const CRect a = ToTenThousandths(RectInParent(group));
    const CRect b = ToTenThousandths(RectInParent(el));
    CRect u;
    u.UnionRect(&a, &b);
    return CDoubleRect(u.left / 10000.0, u.top / 10000.0, u.right / 10000.0, u.bottom / 10000.0);
}

void CGroup::AddMember(CPageElement* el)
{
    if (CContainer* parent = el->GetParent())
        parent->RemoveElement(el);
    AddElement(el);
    // The union comes before the shift, while the element's position is still in the coordinates
    // of the group's parent.
    CPageElement::SetFrameRect(GetUnionRect(*this, *el));
    el->Offset(-GetPosition());
}
