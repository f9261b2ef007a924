/*
 * Drives a progress timer between two fixed percentages, so nothing has to be read from the target
 * at the start.
 */
#include "gx/actions/ProgressFromTo.h"

#include "gx/scene/ProgressTimer.h"

namespace gx {

ProgressFromTo::ProgressFromTo(float duration, float fromPercentage, float toPercentage)
    : m_from(fromPercentage), m_to(toPercentage) {
    initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* a = new ProgressFromTo(duration, fromPercentage, toPercentage);
    a->autorelease();
    return a;
}

void ProgressFromTo::update(float t) {
    auto* timer = dynamic_cast<ProgressTimer*>(m_target);
    if (!timer)
        return;
    // From 20 to 80, t = 0.25 gives 20 + 60 x 0.25 = 35. At t = 1 m_to is used as it stands, free
    // of rounding.
    timer->setPercentage(t == 1 ? m_to : m_from + (m_to - m_from) * t);
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(m_duration, m_from, m_to);
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return create(m_duration, m_to, m_from);
}

} // namespace gx
