/*
 * Works out each path point as an offset from m_start and moves the node through place(), which
 * tracks the last point set in m_previous. BezierTo reuses all of this by rewriting m_config and
 * m_end after the start.
 */
#include "gx/actions/BezierBy.h"

#include "gx/scene/Node.h"

namespace gx {

namespace {
float cubic(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
} // namespace

BezierBy::BezierBy(float duration, const BezierConfig& config) : m_config(config) {
    initWithDuration(duration);
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* a = new BezierBy(duration, config);
    a->autorelease();
    return a;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_previous = m_start;
    m_end = m_start + m_config.endPosition;
}

void BezierBy::update(float t) {
    if (!m_target)
        return;
    if (t == 1) {
        place(m_end);
        return;
    }
    const BezierConfig& c = m_config;
    float x = cubic(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t);
    float y = cubic(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t);
    place(m_start + Point(x, y));
}

BezierBy* BezierBy::clone() const {
    return create(m_duration, m_config);
}

BezierBy* BezierBy::reverse() const {
    // Seen from the end point, the control points swap and the start is -end.
    BezierConfig r;
    // With controlPoint2 at (3, 1) and the end at (4, 0), the reversed path's first control point
    // is (-1, 1) and its end (-4, 0).
    r.controlPoint1 = m_config.controlPoint2 - m_config.endPosition;
    r.controlPoint2 = m_config.controlPoint1 - m_config.endPosition;
    r.endPosition = -m_config.endPosition;
    return create(m_duration, r);
}

void BezierBy::place(const Point& p) {
    Point current = m_target->getPosition();
    // If the last point had x = 10, another action moved the node to 12 and p has x = 15, the node
    // goes to 17. An undisturbed node gets p itself, which avoids rounding drift.
    m_target->setPosition(current == m_previous ? p : current + (p - m_previous));
    m_previous = p;
}

} // namespace gx
