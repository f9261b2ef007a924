/*
 * Keeps a flat list of observers and calls the matching ones, in the order they were added, when a
 * name is posted. Removal only marks an entry; compact() erases marked and dead entries once no
 * post is running, so indexes stay valid while handlers add, remove or post again.
 */
#include "gx/core/NotificationCenter.h"

#include "gx/core/Ref.h"

#include <algorithm>

namespace gx {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter* s_center = new NotificationCenter();
    return s_center;
}

void NotificationCenter::addObserver(Ref* target, ObjectFn fn, const std::string& name, Ref* sender) {
    if (!target || !fn)
        return;
    // Target and name identify an observer: a second add with the same pair is ignored even if fn
    // or sender differ.
    for (const Observer& o : m_observers)
        if (!o.removed && o.target.get() == target && o.name == name)
            return;
    // The flag records that a sender was given, because a weak link reads null both when unset and
    // when its target is gone.
    m_observers.push_back({target, fn, name, sender, sender != nullptr, false});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (Observer& o : m_observers)
        if (o.target.get() == target && o.name == name)
            o.removed = true;
    compact();
}

void NotificationCenter::removeAllObservers(Ref* target) {
    for (Observer& o : m_observers)
        if (o.target.get() == target)
            o.removed = true;
    compact();
}

void NotificationCenter::removeAllObservers() {
    for (Observer& o : m_observers)
        o.removed = true;
    compact();
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    m_posting++;
    // Observers added by a handler land past this count and first hear the next post.
    size_t count = m_observers.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, since a handler that adds an observer may reallocate the vector.
        Observer o = m_observers[i];
        if (o.removed || o.name != name || (o.filtered && (!o.sender || o.sender.get() != object)))
            continue;
        Ref* target = o.target.get();
        if (!target)
            continue; // destroyed without removing itself
        // Keeps the target alive until its handler returns, even if the handler drops the last
        // other reference.
        RefGuard keep(target);
        (target->*o.fn)(object);
    }
    m_posting--;
    compact();
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<size_t>(std::count_if(m_observers.begin(), m_observers.end(), [&](const Observer& o) {
        return !o.removed && o.target && o.name == name;
    }));
}

// Posts can nest, so m_posting is a depth and the outermost post does the erasing.
void NotificationCenter::compact() {
    if (m_posting > 0)
        return;
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [](const Observer& o) { return o.removed || !o.target; }),
                      m_observers.end());
}

} // namespace gx
