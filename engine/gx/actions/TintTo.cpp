/*
 * Blends each channel between the colour read at start and a fixed end colour, working from those
 * two on every update and not from the colour last set.
 */
#include "gx/actions/TintTo.h"

#include "gx/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace gx {

namespace {
uint8_t mix(uint8_t from, uint8_t to, float t) {
    // An overshooting ease may take t past either end.
    long v = std::lround(from + (static_cast<float>(to) - from) * t);
    // From 200 to 250 at t 1.2 the sum is 260, which would wrap to 4 in a uint8_t without the
    // clamp.
    return static_cast<uint8_t>(std::clamp(v, 0L, 255L));
}
} // namespace

TintTo::TintTo(float duration, const Color3B& to) : m_to(to) {
    initWithDuration(duration);
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    auto* a = new TintTo(duration, Color3B(red, green, blue));
    a->autorelease();
    return a;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

void TintTo::update(float t) {
    if (!m_target)
        return;
    // Setting m_to directly keeps float rounding out of the final colour.
    if (t == 1) {
        m_target->setColor(m_to);
        return;
    }
    m_target->setColor(
        Color3B(mix(m_start.r, m_to.r, t), mix(m_start.g, m_to.g, t), mix(m_start.b, m_to.b, t)));
}

TintTo* TintTo::clone() const {
    return create(m_duration, m_to.r, m_to.g, m_to.b);
}

} // namespace gx
