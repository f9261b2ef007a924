/*
 * Takes the target's colour at start and, on every update, sets each channel to that start value
 * plus its delta times t, so rounding never builds up from step to step.
 */
#include "gx/actions/TintBy.h"

#include "gx/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace gx {

namespace {
// Rounds first and clamps after: from 200 with delta 100, t 0.5 gives 250, while t 1 gives 300 and
// is held at 255.
uint8_t shift(uint8_t from, int delta, float t) {
    long v = std::lround(from + delta * t);
    return static_cast<uint8_t>(std::clamp(v, 0L, 255L));
}
} // namespace

TintBy::TintBy(float duration, int deltaRed, int deltaGreen, int deltaBlue)
    : m_dr(deltaRed), m_dg(deltaGreen), m_db(deltaBlue) {
    initWithDuration(duration);
}

TintBy* TintBy::create(float duration, int deltaRed, int deltaGreen, int deltaBlue) {
    auto* a = new TintBy(duration, deltaRed, deltaGreen, deltaBlue);
    a->autorelease();
    return a;
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

void TintBy::update(float t) {
    if (!m_target)
        return;
    m_target->setColor(
        Color3B(shift(m_start.r, m_dr, t), shift(m_start.g, m_dg, t), shift(m_start.b, m_db, t)));
}

TintBy* TintBy::clone() const {
    return create(m_duration, m_dr, m_dg, m_db);
}

TintBy* TintBy::reverse() const {
    return create(m_duration, -m_dr, -m_dg, -m_db);
}

} // namespace gx
