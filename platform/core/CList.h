/*
 * Keeps elements in separately allocated nodes chained both ways, with both ends and the count
 * held in the list object. Callers see a node only as a POSITION, which Pos and Node cast to and
 * from the node's address without any lookup, so a position must come from the list it is used on.
 * Insertions go through InsertBefore or InsertAfter into Link and removals go through FreeNode;
 * these two private methods keep the chain, the ends and the count in step. Removing a pointer
 * element frees its node, not what it points to.
 */
#pragma once
// The doubly linked list behind the class library's list classes. A POSITION
// names one node; it stays valid until that node is removed.

#include "CObject.h"

struct AfxPosition;
using POSITION = AfxPosition*;
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(-1L))

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
    // InsertBefore and InsertAfter fill a node by brace initialisation, so they depend on this
    // member order.
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    // The block size is accepted but has no effect, since each node is allocated on its own.
    explicit CList(int nBlockSize = 10) { (void)nBlockSize; }
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() override { RemoveAll(); }

    [[nodiscard]] int GetCount() const { return m_nCount; }
    [[nodiscard]] int GetSize() const { return m_nCount; }
    [[nodiscard]] BOOL IsEmpty() const { return m_nCount == 0; }

    // The non-const form needs a non-empty list because it returns a reference; the const form
    // returns a copy and answers an empty list with a default value.
    TYPE& GetHead() { ASSERT(m_pHead); return m_pHead->data; }
    TYPE GetHead() const { return m_pHead ? m_pHead->data : TYPE(); }
    TYPE& GetTail() { ASSERT(m_pTail); return m_pTail->data; }
    TYPE GetTail() const { return m_pTail ? m_pTail->data : TYPE(); }

    TYPE RemoveHead()
    {
        if (!m_pHead)
            return TYPE();
        // The value is copied out first, because FreeNode deletes the node that holds it.
        TYPE v = m_pHead->data;
        FreeNode(m_pHead);
        return v;
    }
    TYPE RemoveTail()
    {
        if (!m_pTail)
            return TYPE();
        TYPE v = m_pTail->data;
        FreeNode(m_pTail);
        return v;
    }

    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(GetHeadPosition(), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(GetTailPosition(), newElement); }
    void AddHead(CList* pNewList)
    {
        if (!pNewList)
            return;
        // Walking the source from its tail keeps its order: putting {1, 2} ahead of {3} adds 2,
        // then 1, giving {1, 2, 3}.
        for (POSITION pos = pNewList->GetTailPosition(); pos;)
            AddHead(pNewList->GetPrev(pos));
    }
    void AddTail(CList* pNewList)
    {
        if (!pNewList)
            return;
        for (POSITION pos = pNewList->GetHeadPosition(); pos;)
            AddTail(pNewList->GetNext(pos));
    }

    void RemoveAll()
    {
        // FreeNode moves m_pHead on to the next node, which is what ends this loop.
        while (m_pHead)
            FreeNode(m_pHead);
    }

    [[nodiscard]] POSITION GetHeadPosition() const { return Pos(m_pHead); }
    [[nodiscard]] POSITION GetTailPosition() const { return Pos(m_pTail); }
    // The element at pos; pos moves on to the next (null after the tail).
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* p = Node(rPosition);
        // The position moves on before the element is handed back, so a caller that kept the old
        // position may remove that node and carry on iterating.
        rPosition = Pos(p->pNext);
        return p->data;
    }
    TYPE GetNext(POSITION& rPosition) const
    {
        CNode* p = Node(rPosition);
        rPosition = Pos(p->pNext);
        return p->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* p = Node(rPosition);
        rPosition = Pos(p->pPrev);
        return p->data;
    }
    TYPE GetPrev(POSITION& rPosition) const
    {
        CNode* p = Node(rPosition);
        rPosition = Pos(p->pPrev);
        return p->data;
    }
    TYPE& GetAt(POSITION position) { return Node(position)->data; }
    TYPE GetAt(POSITION position) const { return Node(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
    void RemoveAt(POSITION position) { FreeNode(Node(position)); }

    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        // A null position means the head; in an empty list both neighbours are then null and the
        // new node becomes head and tail.
        CNode* before = position ? Node(position) : m_pHead;
        CNode* p = new CNode{before, before ? before->pPrev : nullptr, TYPE(newElement)};
        Link(p);
        return Pos(p);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        CNode* after = position ? Node(position) : m_pTail;
        CNode* p = new CNode{after ? after->pNext : nullptr, after, TYPE(newElement)};
        Link(p);
        return Pos(p);
    }

    // The node nIndex from the head (0 is the head), or null.
    [[nodiscard]] POSITION FindIndex(int nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        CNode* p = m_pHead;
        while (nIndex-- > 0)
            p = p->pNext;
        return Pos(p);
    }
    // The first node after startAfter (from the head when null) holding the value.
    [[nodiscard]] POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        CNode* p = startAfter ? Node(startAfter)->pNext : m_pHead;
        for (; p; p = p->pNext) {
            if (p->data == searchValue)
                return Pos(p);
        }
        return nullptr;
    }

private:
    static POSITION Pos(CNode* p) { return reinterpret_cast<POSITION>(p); }
    static CNode* Node(POSITION pos)
    {
        ASSERT(pos && pos != BEFORE_START_POSITION);
        return reinterpret_cast<CNode*>(pos);
    }
    // Expects the node's own pointers to be set already and makes the neighbours, or the list's
    // ends, point back at it.
    void Link(CNode* p)
    {
        if (p->pPrev)
            p->pPrev->pNext = p;
        else
            m_pHead = p;
        if (p->pNext)
            p->pNext->pPrev = p;
        else
            m_pTail = p;
        ++m_nCount;
    }
    // Joins the neighbours to each other before deleting; a missing neighbour means the node was
    // an end, so that end moves instead.
    void FreeNode(CNode* p)
    {
        if (p->pPrev)
            p->pPrev->pNext = p->pNext;
        else
            m_pHead = p->pNext;
        if (p->pNext)
            p->pNext->pPrev = p->pPrev;
        else
            m_pTail = p->pPrev;
        --m_nCount;
        delete p;
    }

    CNode* m_pHead = nullptr;
    CNode* m_pTail = nullptr;
    int m_nCount = 0;
};
