#pragma once
// A page element holding an ordered list of child elements: the first child is
// drawn first and lies at the bottom, the last lies on top. Every project page,
// every group and the view's selections are containers. A container owns its
// children; removing or replacing one hands it back to the caller.

#include "CElementList.h"
#include "CPageElement.h"

class CContainer : public CPageElement {
    DECLARE_SERIAL(CContainer)
public:
    CContainer();
    // The element part copied, every child cloned, bottom to top.
    CContainer(const CContainer& other);
    ~CContainer() override;

    void Serialize(CArchive& ar) override;
    // The container's own layers, then every child bottom to top under the
    // container's content offset and content scale ((0, 0) and (1, 1) here)
    // and the child's position, scale and rotation.
    void Draw(CDrawContext& dc) override;
    // The same, skipping children whose last bounds miss the clip (device
    // pixels); developer annotation lines are always drawn.
    void DrawClipped(CDrawContext& dc, const RECT& clip) override;
    void DrawContent(CDrawContext& dc) override;
    void GetBoundingRect(RECT* out) const override;
    CPageElement* HitTest(const POINT& pt) override;
    void AdjustToContent(BOOL force) override;
    [[nodiscard]] CPageElement* Clone() const override;
    [[nodiscard]] int CountElements() const override;
    BOOL ForEachElement(ElementCallback callback, void* data) override;
    CPageElement* FindElement(ElementCallback callback, void* data, BOOL fromBottom) override;
    void RefreshFieldText(const CString& section) override;
    void StoreFieldText(const CString& section) override;

    // --- the container interface ------------------------------------------------
    // Each sets the element's parent to this container.
    virtual void AddElement(CPageElement* el);
    // Before ref, or at the bottom when ref is not a child.
    virtual void InsertElementBefore(CPageElement* ref, CPageElement* el);
    virtual void AddElementHead(CPageElement* el);
    // After ref, or on top when ref is not a child.
    virtual void InsertElementAfter(CPageElement* ref, CPageElement* el);
    // Unlinks without deleting; an element that is not a child is left alone.
    virtual void RemoveElement(CPageElement* el);
    virtual void ReplaceElement(CPageElement* old, CPageElement* el);
    virtual void DeleteAllElements();
    virtual void ChangeZOrder(CPageElement* el, BOOL toFront, BOOL allTheWay);

    // --- access ------------------------------------------------------------------
    [[nodiscard]] const CElementList& GetElements() const { return m_children; }
    [[nodiscard]] int GetElementCount() const { return int(m_children.GetCount()); }
    // The child at that place from the bottom, or none.
    [[nodiscard]] CPageElement* GetElementAt(int index) const;
    [[nodiscard]] BOOL Contains(const CPageElement* el) const;

protected:
    // The child list of the record; every child read is checked to be a page
    // element that belongs nowhere else, and gets this container as its parent.
    void SerializeChildren(CArchive& ar);

    CElementList m_children;
};
