/*
 * Moves a node along a hopping path worked out from its position at the start. Each update
 * computes a point from t alone, and place() applies it as a step from the previous point.
 */
#include "gx/actions/JumpBy.h"

#include "gx/scene/Node.h"

#include <cmath>

namespace gx {

JumpBy::JumpBy(float duration, const Point& delta, float height, int jumps)
    : m_delta(delta), m_height(height), m_jumps(jumps < 1 ? 1 : jumps) {
    initWithDuration(duration);
}

JumpBy* JumpBy::create(float duration, const Point& delta, float height, int jumps) {
    auto* a = new JumpBy(duration, delta, height, jumps);
    a->autorelease();
    return a;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_previous = m_start;
    m_end = m_start + m_delta;
}

void JumpBy::update(float t) {
    if (!m_target)
        return;
    if (t == 1) {
        place(m_end);
        return;
    }
    // Each hop is a parabola over its share of the time.
    float frac = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    // The factor 4 makes the parabola peak at the full height when frac is 0.5. With 2 jumps, t =
    // 0.25 is such a peak, plus a quarter of delta.y.
    float y = m_height * 4 * frac * (1 - frac) + m_delta.y * t;
    place(m_start + Point(m_delta.x * t, y));
}

JumpBy* JumpBy::clone() const {
    return create(m_duration, m_delta, m_height, m_jumps);
}

JumpBy* JumpBy::reverse() const {
    return create(m_duration, -m_delta, m_height, m_jumps);
}

void JumpBy::place(const Point& p) {
    Point current = m_target->getPosition();
    // If the path goes from x = 10 to 12 while another action has put the node at 15, the node
    // lands at 17.
    m_target->setPosition(current == m_previous ? p : current + (p - m_previous));
    m_previous = p;
}

} // namespace gx
