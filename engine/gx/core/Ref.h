#pragma once
// Intrusive reference counting. An object starts with one reference owned by
// its creator; autorelease() hands that reference to the pool, which drops it
// at the end of the frame. Main thread only, except retain/release themselves,
// which are atomic so that a worker may hold a reference it was given.
// Every Ref is a WeakTarget: what points at it without a reference (a
// control's handler, an observer, a callback's target) holds a WeakLink.

#include "gx/core/WeakTarget.h"

#include <atomic>

namespace gx {

class Ref : public WeakTarget {
public:
    ~Ref() override;

    void retain();
    void release();
    Ref* autorelease();
    unsigned retainCount() const { return m_refCount.load(std::memory_order_relaxed); }

    // Number of Ref objects alive in the process (for leak checks in tests).
    static long liveCount();

protected:
    Ref();

private:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    std::atomic<unsigned> m_refCount{1};
};

// Retains in the constructor, releases in the destructor: keeps a sender or
// target alive across a dispatch that may drop the last other reference.
class RefGuard {
public:
    explicit RefGuard(Ref* ref) : m_ref(ref) {
        if (m_ref)
            m_ref->retain();
    }
    ~RefGuard() {
        if (m_ref)
            m_ref->release();
    }
    RefGuard(const RefGuard&) = delete;
    RefGuard& operator=(const RefGuard&) = delete;

private:
    Ref* m_ref;
};

} // namespace gx

#define GX_SAFE_RELEASE(p)                                                                                   \
    do {                                                                                                     \
        if (p) {                                                                                             \
            (p)->release();                                                                                  \
            (p) = nullptr;                                                                                   \
        }                                                                                                    \
    } while (0)
#define GX_SAFE_RETAIN(p)                                                                                    \
    do {                                                                                                     \
        if (p)                                                                                               \
            (p)->retain();                                                                                   \
    } while (0)
