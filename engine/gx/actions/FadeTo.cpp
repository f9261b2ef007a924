/*
 * Interpolates the target's opacity from the value found at the start to a fixed end value.
 */
#include "gx/actions/FadeTo.h"

#include "gx/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace gx {

FadeTo::FadeTo(float duration, uint8_t opacity) : m_to(opacity) {
    initWithDuration(duration);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo(duration, opacity);
    a->autorelease();
    return a;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read here and not at creation, so the fade begins from whatever earlier actions left.
    m_start = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!m_target)
        return;
    if (t == 1) {
        m_target->setOpacity(m_to);
        return;
    }
    // An overshooting ease may take t past either end.
    float value = m_start + (static_cast<float>(m_to) - m_start) * t;
    // Going from 0 to 255, t = 1.2 gives 306; without the clamp the cast would wrap it to 50.
    m_target->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

FadeTo* FadeTo::clone() const {
    return create(m_duration, m_to);
}

} // namespace gx
