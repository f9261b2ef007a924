/*
 * Turns a node from the rotation it has at the start, setting the full value at each step, so
 * rotation changes made by others meanwhile are overwritten.
 */
#include "gx/actions/RotateBy.h"

#include "gx/scene/Node.h"

namespace gx {

RotateBy::RotateBy(float duration, float degrees) : m_by(degrees) {
    initWithDuration(duration);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = new RotateBy(duration, degrees);
    a->autorelease();
    return a;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    // From 30 by 90 degrees, t = 0.5 gives 75. A t above 1 from an ease turns further.
    if (m_target)
        m_target->setRotation(m_start + m_by * t);
}

RotateBy* RotateBy::clone() const {
    return create(m_duration, m_by);
}

RotateBy* RotateBy::reverse() const {
    return create(m_duration, -m_by);
}

} // namespace gx
