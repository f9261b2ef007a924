/*
 * Keeps one list entry for each add(), so an object added twice is released twice.
 */
#include "gx/core/AutoreleasePool.h"

#include "gx/core/Ref.h"

#include <algorithm>

namespace gx {

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* ref) { m_objects.push_back(ref); }

void AutoreleasePool::drain() {
    std::vector<Ref*> batch;
    // Emptying m_objects first keeps the loop valid when a release leads to another add().
    batch.swap(m_objects);
    for (Ref* ref : batch)
        ref->release();
}

bool AutoreleasePool::contains(const Ref* ref) const {
    return std::find(m_objects.begin(), m_objects.end(), ref) != m_objects.end();
}

} // namespace gx
