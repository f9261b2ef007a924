#include "gx/actions/RotateTo.h"

#include "gx/scene/Node.h"

#include <cmath>

namespace gx {

RotateTo::RotateTo(float duration, float degrees) : m_to(degrees) {
    initWithDuration(duration);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo(duration, degrees);
    a->autorelease();
    return a;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    // The turn of at most half a circle that lands on the same angle.
    m_diff = std::fmod(m_to - m_start, 360.0f);
    if (m_diff > 180)
        m_diff -= 360;
    else if (m_diff < -180)
        m_diff += 360;
}

void RotateTo::update(float t) {
    if (m_target)
        m_target->setRotation(t == 1 ? m_to : m_start + m_diff * t);
}

RotateTo* RotateTo::clone() const {
    return create(m_duration, m_to);
}

} // namespace gx
