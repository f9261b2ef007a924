/*
 * Reuses the relative move by working out its distance at the start, when the node's position is
 * known.
 */
#include "gx/actions/MoveTo.h"

namespace gx {

MoveTo::MoveTo(float duration, const Point& position) : MoveBy(duration, Point()), m_to(position) {}

MoveTo* MoveTo::create(float duration, const Point& position) {
    auto* a = new MoveTo(duration, position);
    a->autorelease();
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // These replace what the base worked out. m_end takes m_to directly because m_start + m_delta
    // may round to a slightly different point.
    m_delta = m_to - m_start;
    m_end = m_to;
}

MoveTo* MoveTo::clone() const {
    return create(m_duration, m_to);
}

} // namespace gx
