/*
 * Drives a progress timer to a given percentage from the one it shows at the start, which is read
 * anew on each start.
 */
#include "gx/actions/ProgressTo.h"

#include "gx/scene/ProgressTimer.h"

namespace gx {

ProgressTo::ProgressTo(float duration, float percentage) : m_to(percentage) {
    initWithDuration(duration);
}

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* a = new ProgressTo(duration, percentage);
    a->autorelease();
    return a;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // On another kind of node m_from keeps its old value, which does no harm because the same cast
    // in update() fails before using it.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target))
        m_from = timer->getPercentage();
}

void ProgressTo::update(float t) {
    auto* timer = dynamic_cast<ProgressTimer*>(m_target);
    if (!timer)
        return;
    timer->setPercentage(t == 1 ? m_to : m_from + (m_to - m_from) * t);
}

ProgressTo* ProgressTo::clone() const {
    return create(m_duration, m_to);
}

} // namespace gx
