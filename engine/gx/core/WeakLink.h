#pragma once
// A pointer that does not own what it points at and reads null once that is
// destroyed (T derives from WeakTarget). Copyable. Main thread only.

#include "gx/core/WeakTarget.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace gx {

template <class T> class WeakLink {
public:
    WeakLink() = default;
    WeakLink(T* target) { reset(target); } // NOLINT: a link reads like the pointer it holds

    WeakLink& operator=(T* target) {
        reset(target);
        return *this;
    }
    void reset(T* target = nullptr) {
        static_assert(std::is_base_of_v<WeakTarget, T>, "a weak link points at a WeakTarget");
        m_target = target;
        m_alive = target ? static_cast<const WeakTarget*>(target)->aliveCell() : nullptr;
    }

    // The target, or null when none was set or it is gone.
    T* get() const { return m_alive && *m_alive ? m_target : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Compares what the link reads now (null once the target is gone).
    friend bool operator==(const WeakLink& link, const T* target) { return link.get() == target; }
    friend bool operator==(const WeakLink& link, std::nullptr_t) { return link.get() == nullptr; }

private:
    T* m_target = nullptr;
    std::shared_ptr<const bool> m_alive;
};

} // namespace gx
