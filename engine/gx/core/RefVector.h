/*
 * Holds raw pointers in a std::vector and keeps one reference per slot, so an item added twice is
 * retained twice. Adding retains first, and removing takes the pointer out before it releases.
 * That order matters because a release may run a destructor that comes back to this same vector.
 * Moves, swaps and sorts shift pointers around without touching the counts.
 */
#pragma once
// A vector that retains what it holds and releases it when removed or when the
// vector goes away. Owner thread only.

#include "gx/core/Ref.h"

#include <algorithm>
#include <vector>

namespace gx {

template <class T> class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector& other) : m_items(other.m_items) { retainAll(); }
    // Copy and swap: the new items are retained before the old ones are released, so an item held
    // by both sides never drops to zero in between.
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    // The references move along with the pointers, and the other vector is left empty.
    RefVector(RefVector&& other) noexcept { m_items.swap(other.m_items); }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            // Releases the items held so far; the swap then leaves the source empty.
            clear();
            m_items.swap(other.m_items);
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void pushBack(T* item) {
        if (!item)
            return;
        item->retain();
        m_items.push_back(item);
    }
    void insert(size_t index, T* item) {
        if (!item)
            return;
        item->retain();
        // An index past the end appends: 9 in a vector of 3 items inserts at 3.
        m_items.insert(m_items.begin() + static_cast<long>(std::min(index, m_items.size())), item);
    }
    // Removes the first occurrence; returns whether it was there.
    bool eraseObject(T* item) {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        if (it == m_items.end())
            return false;
        m_items.erase(it);
        // Released last, since this may destroy the item; the caller's pointer is then no longer
        // usable unless it holds its own reference.
        item->release();
        return true;
    }
    void erase(size_t index) {
        if (index >= m_items.size())
            return;
        T* item = m_items[index];
        m_items.erase(m_items.begin() + static_cast<long>(index));
        item->release();
    }
    void clear() {
        // Empties the member before releasing, so a destructor that looks at or changes this
        // vector finds it empty and cannot disturb the loop.
        std::vector<T*> old;
        old.swap(m_items);
        for (T* item : old)
            item->release();
    }
    bool contains(const T* item) const { return std::find(m_items.begin(), m_items.end(), item) != m_items.end(); }
    long indexOf(const T* item) const {
        auto it = std::find(m_items.begin(), m_items.end(), item);
        return it == m_items.end() ? -1 : static_cast<long>(it - m_items.begin());
    }
    void swap(RefVector& other) noexcept { m_items.swap(other.m_items); }

    // Answers null when out of range, whereas operator[] does no check and needs a valid index.
    T* at(size_t i) const { return i < m_items.size() ? m_items[i] : nullptr; }
    T* operator[](size_t i) const { return m_items[i]; }
    T* front() const { return m_items.empty() ? nullptr : m_items.front(); }
    T* back() const { return m_items.empty() ? nullptr : m_items.back(); }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }

    // Adding or removing items during a walk can invalidate these iterators, as with std::vector.
    typename std::vector<T*>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<T*>::const_iterator end() const { return m_items.end(); }
    const std::vector<T*>& items() const { return m_items; }

    template <class Less> void stableSort(Less less) { std::stable_sort(m_items.begin(), m_items.end(), less); }

private:
    // For the copy constructor, whose pointers have been copied but not yet counted.
    void retainAll() {
        for (T* item : m_items)
            item->retain();
    }
    std::vector<T*> m_items;
};

} // namespace gx
