#pragma once
// A cache bounded by the total cost of its entries (bytes, or a count): when
// a new entry would pass the bound, the entries used least recently leave
// until it fits, so what is drawn again and again stays kept.

#include "FastPaths.h"

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace gdi {

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
public:
    explicit LruCache(size_t most) : m_most(most) {}

    // The value kept for the key, now the most recently used; null when none.
    Value* Find(const Key& key)
    {
        const auto found = m_index.find(key);
        if (found == m_index.end())
            return nullptr;
        m_order.splice(m_order.begin(), m_order, found->second);
        return &found->second->value;
    }

    // Keeps the value (replacing one kept for the key) as the most recently
    // used, first letting the least recently used entries go until the total
    // cost stays within the bound. A value costing more than the whole bound
    // is not kept: null then, else the kept value, valid until it leaves.
    Value* Insert(const Key& key, Value value, size_t cost)
    {
        Erase(key);
        if (cost > m_most)
            return nullptr;
        while (!m_order.empty() && m_cost + cost > m_most) {
            m_cost -= m_order.back().cost;
            m_index.erase(m_order.back().key);
            m_order.pop_back();
        }
        m_order.push_front(Entry{key, std::move(value), cost});
        m_index.emplace(key, m_order.begin());
        m_cost += cost;
        return &m_order.front().value;
    }

    void Erase(const Key& key)
    {
        const auto found = m_index.find(key);
        if (found == m_index.end())
            return;
        m_cost -= found->second->cost;
        m_order.erase(found->second);
        m_index.erase(found);
    }

    void Clear()
    {
        m_index.clear();
        m_order.clear();
        m_cost = 0;
    }

    [[nodiscard]] size_t Size() const { return m_order.size(); }
    [[nodiscard]] size_t Cost() const { return m_cost; }

private:
    struct Entry {
        Key key;
        Value value;
        size_t cost;
    };
    std::list<Entry> m_order; // most recently used first
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> m_index;
    size_t m_most;
    size_t m_cost = 0;
};

// A cache of the drawing layer or above: ClearDrawingCaches empties it.
template <class Key, class Value, class Hash = std::hash<Key>>
class DrawingCache : public LruCache<Key, Value, Hash> {
public:
    explicit DrawingCache(size_t most) : LruCache<Key, Value, Hash>(most)
    {
        RegisterDrawingCache([this] { this->Clear(); });
    }
    DrawingCache(const DrawingCache&) = delete;
    DrawingCache& operator=(const DrawingCache&) = delete;
};

} // namespace gdi
