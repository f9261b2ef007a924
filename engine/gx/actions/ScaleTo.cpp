/*
 * Blends each axis of a node's scale in a straight line between a start read from the node and an
 * end fixed at the same moment. update() relies on startWithTarget() having set both.
 */
#include "gx/actions/ScaleTo.h"

#include "gx/scene/Node.h"

namespace gx {

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY) : m_toX(scaleX), m_toY(scaleY) {
    initWithDuration(duration);
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo(duration, scaleX, scaleY);
    a->autorelease();
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    // The end is kept apart from m_toX and m_toY so that a subclass can compute another one while
    // clone() still passes on the values given at creation.
    m_endX = m_toX;
    m_endY = m_toY;
}

void ScaleTo::update(float t) {
    if (!m_target)
        return;
    if (t == 1) {
        m_target->setScaleX(m_endX);
        m_target->setScaleY(m_endY);
        return;
    }
    m_target->setScaleX(m_startX + (m_endX - m_startX) * t);
    m_target->setScaleY(m_startY + (m_endY - m_startY) * t);
}

ScaleTo* ScaleTo::clone() const {
    return create(m_duration, m_toX, m_toY);
}

} // namespace gx
