#pragma once
// A group of elements moved, scaled and turned as one: the members' positions
// are relative to the group's.

#include "CContainer.h"

class CGroup : public CContainer {
    DECLARE_SERIAL(CGroup)
public:
    CGroup() = default;
    CGroup(const CGroup& other) = default;
    // Moves the source's marked elements (anywhere below it) into a new group
    // whose frame covers their device bounds, and adds the group on top of the
    // source. The source must have been drawn.
    explicit CGroup(CContainer* source);
    ~CGroup() override = default;

    void Serialize(CArchive& ar) override;
    // A point anywhere in the group's frame hits the group, never a member.
    CPageElement* HitTest(const POINT& pt) override;
    [[nodiscard]] CPageElement* Clone() const override;

    // Moves every member, in order, to the end of the target list, back in the
    // coordinates of the group's parent (position only).
    void Ungroup(CElementList& target);
    // Moves an element into the group and refits the group around it.
    void AddMember(CPageElement* el);
    // The rectangle covering the group and the element, in whole 1/10000 inch.
    static CDoubleRect GetUnionRect(const CGroup& group, const CPageElement& el);
    // The tree-walk callback of the grouping constructor.
    static BOOL CollectMarked(CPageElement* el, void* data);
};
