/*
 * Moves a node by adding each step's change to the node's present position instead of overwriting
 * it, which lets several moves share one node. startWithTarget() must come first, since it sets
 * the points that place() measures from.
 */
#include "gx/actions/MoveBy.h"

#include "gx/scene/Node.h"

namespace gx {

MoveBy::MoveBy(float duration, const Point& delta) : m_delta(delta) {
    initWithDuration(duration);
}

MoveBy* MoveBy::create(float duration, const Point& delta) {
    auto* a = new MoveBy(duration, delta);
    a->autorelease();
    return a;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_previous = m_start;
    m_end = m_start + m_delta;
}

void MoveBy::update(float t) {
    if (m_target)
        place(t == 1 ? m_end : m_start + m_delta * t);
}

MoveBy* MoveBy::clone() const {
    return create(m_duration, m_delta);
}

MoveBy* MoveBy::reverse() const {
    return create(m_duration, -m_delta);
}

void MoveBy::place(const Point& p) {
    Point current = m_target->getPosition();
    // With m_previous at (10, 0), p at (12, 0) and the node pushed to (10, 5) by another move, it
    // goes to (12, 5). An undisturbed node gets p itself, so rounding does not build up.
    m_target->setPosition(current == m_previous ? p : current + (p - m_previous));
    m_previous = p;
}

} // namespace gx
