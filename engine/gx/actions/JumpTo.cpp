/*
 * Reuses JumpBy's path, with the delta left at zero until the start position is known.
 */
#include "gx/actions/JumpTo.h"

namespace gx {

JumpTo::JumpTo(float duration, const Point& position, float height, int jumps)
    : JumpBy(duration, Point(), height, jumps), m_to(position) {}

JumpTo* JumpTo::create(float duration, const Point& position, float height, int jumps) {
    auto* a = new JumpTo(duration, position, height, jumps);
    a->autorelease();
    return a;
}

void JumpTo::startWithTarget(Node* target) {
    // Must come first: it sets m_start, and also an m_end from the old delta, which is replaced
    // below.
    JumpBy::startWithTarget(target);
    m_delta = m_to - m_start;
    m_end = m_to;
}

JumpTo* JumpTo::clone() const {
    return create(m_duration, m_to, m_height, m_jumps);
}

} // namespace gx
