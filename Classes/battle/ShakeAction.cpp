/*
 * Moves a node at random around a stored start position while a timed action runs. startWithTarget
 * captures the start, each update places the node relative to it rather than to the last jitter,
 * so offsets do not pile up, and stop writes the start back.
 */
#include "battle/ShakeAction.h"

#include "gx/scene/Node.h"

#include <cstdlib>

namespace {

// Uniform in [0, 1).
float Unit() {
    return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0);
}

} // namespace

ShakeAction::ShakeAction(float duration, float strengthX, float strengthY, bool dampening)
    : m_fStrengthX(strengthX), m_fStrengthY(strengthY), m_bDampening(dampening) {
    initWithDuration(duration);
}

ShakeAction* ShakeAction::create(float duration, float strength, bool dampening) {
    return createWithStrength(duration, strength, strength, dampening);
}

ShakeAction* ShakeAction::createWithStrength(float duration, float strengthX, float strengthY,
                                             bool dampening) {
    auto* action = new ShakeAction(duration, strengthX, strengthY, dampening);
    action->autorelease();
    return action;
}

void ShakeAction::startWithTarget(gx::Node* target) {
    gx::ActionInterval::startWithTarget(target);
    m_fStartX = target->getPosition().x;
    m_fStartY = target->getPosition().y;
    // A repeated run jitters again from its start.
    m_fNextJitter = 0;
}

void ShakeAction::update(float t) {
    if (!m_target || t < m_fNextJitter)
        return;
    // The threshold grows by one step per jitter and is not set from t. If t jumps from 0 to 0.05,
    // it only moves from 0.01 to 0.02, so the following updates jitter too until it catches up.
    m_fNextJitter += 0.01f;
    const float f = m_bDampening ? t : 1.0f;
    // The draw is mapped from 0..1 to -strength..strength. With strength 10, a draw of 0.75 and
    // dampening at t = 0.5, this gives (15 - 10) * 0.5 = 2.5.
    const float rx = (Unit() * 2 * m_fStrengthX - m_fStrengthX) * f;
    const float ry = (Unit() * 2 * m_fStrengthY - m_fStrengthY) * f;
    m_target->setPosition(m_fStartX + rx, m_fStartY + ry);
}

void ShakeAction::stop() {
    // The node is put back first, while m_target is still at hand, and only then does the base
    // class end the action.
    if (m_target)
        m_target->setPosition(m_fStartX, m_fStartY);
    gx::ActionInterval::stop();
}

ShakeAction* ShakeAction::clone() const {
    return createWithStrength(m_duration, m_fStrengthX, m_fStrengthY, m_bDampening);
}
