/*
 * Counts references and live objects with atomics, and deletes an object when its last reference
 * goes.
 */
#include "gx/core/Ref.h"

#include "gx/core/AutoreleasePool.h"
#include "gx/core/Log.h"

#include <cassert>

namespace gx {

namespace {
std::atomic<long> s_live{0};
}

Ref::Ref() { s_live.fetch_add(1, std::memory_order_relaxed); }

Ref::~Ref() { s_live.fetch_sub(1, std::memory_order_relaxed); }

long Ref::liveCount() { return s_live.load(std::memory_order_relaxed); }

void Ref::retain() {
    assert(m_refCount > 0);
    m_refCount.fetch_add(1, std::memory_order_relaxed);
}

void Ref::release() {
    // fetch_sub returns the count before the drop, so exactly one caller sees 1 and deletes. The
    // acquire-release order makes other threads' earlier writes visible to the destructor.
    unsigned before = m_refCount.fetch_sub(1, std::memory_order_acq_rel);
    assert(before > 0);
    if (before == 1)
        delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

} // namespace gx
