/*
 * Wraps a std::vector in an interface of int indexes and counts. Operations that can land past the
 * end first pad the gap through SetSize, then store or insert. Any growth may move the elements,
 * which ends the life of earlier references and GetData pointers. Elements that are raw pointers
 * are not deleted when removed or overwritten; their owner must do that.
 */
#pragma once
// The growable array behind the class library's array classes. Indexes are
// checked so that a bad one never touches memory that is not there: GetAt
// answers a default element, SetAt and RemoveAt do nothing, and the element
// references (ElementAt, operator[]) throw std::out_of_range.

#include "CObject.h"

#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    [[nodiscard]] int GetSize() const { return int(m_data.size()); }
    [[nodiscard]] int GetCount() const { return GetSize(); }
    [[nodiscard]] int GetUpperBound() const { return GetSize() - 1; }
    [[nodiscard]] BOOL IsEmpty() const { return m_data.empty(); }
    // New slots are zero (null pointers, 0, empty strings).
    void SetSize(int nNewSize, int nGrowBy = -1)
    {
        (void)nGrowBy;
        m_data.resize(size_t(nNewSize > 0 ? nNewSize : 0));
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    [[nodiscard]] TYPE GetAt(int nIndex) const
    {
        if (!Valid(nIndex))
            return TYPE();
        return m_data[size_t(nIndex)];
    }
    void SetAt(int nIndex, ARG_TYPE newElement)
    {
        if (Valid(nIndex))
            m_data[size_t(nIndex)] = newElement;
    }
    TYPE& ElementAt(int nIndex)
    {
        return m_data.at(size_t(nIndex));
    }
    const TYPE& ElementAt(int nIndex) const
    {
        return m_data.at(size_t(nIndex));
    }
    TYPE* GetData() { return m_data.data(); }
    const TYPE* GetData() const { return m_data.data(); }

    void SetAtGrow(int nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0)
            return;
        // With 3 elements and index 5, the size becomes 6, slots 3 and 4 stay zero and slot 5
        // takes the value.
        if (nIndex >= GetSize())
            SetSize(nIndex + 1);
        m_data[size_t(nIndex)] = newElement;
    }
    int Add(ARG_TYPE newElement)
    {
        m_data.push_back(newElement);
        return GetSize() - 1;
    }
    int Append(const CArray& src)
    {
        const int old = GetSize();
        m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        return old;
    }
    void Copy(const CArray& src)
    {
        if (&src != this)
            m_data = src.m_data;
    }

    void InsertAt(int nIndex, ARG_TYPE newElement, int nCount = 1)
    {
        if (nIndex < 0 || nCount <= 0)
            return;
        if (nIndex > GetSize())
            SetSize(nIndex);
        m_data.insert(m_data.begin() + nIndex, size_t(nCount), TYPE(newElement));
    }
    void InsertAt(int nStartIndex, CArray* pNewArray)
    {
        if (!pNewArray || nStartIndex < 0)
            return;
        if (nStartIndex > GetSize())
            SetSize(nStartIndex);
        // Copied first because a vector cannot insert a range of its own elements, which is the
        // case when pNewArray is this array.
        const std::vector<TYPE> copy = pNewArray->m_data;
        m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
    }
    void RemoveAt(int nIndex, int nCount = 1)
    {
        // All or nothing: with 5 elements, index 3 and count 3, 3 > 2 holds and nothing is
        // removed. Subtracting the count avoids the overflow that nIndex + nCount could reach.
        if (nIndex < 0 || nCount <= 0 || nIndex > GetSize() - nCount)
            return;
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

    // Constness picks the behaviour: a bad index on a const array reads a default element, while
    // on a non-const one even a read throws.
    TYPE operator[](int nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](int nIndex) { return ElementAt(nIndex); }

protected:
    bool Valid(int nIndex) const { return nIndex >= 0 && nIndex < GetSize(); }

    std::vector<TYPE> m_data;
};
