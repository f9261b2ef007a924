/*
 * Derives visibility from t alone, so skipped frames cannot upset the rhythm, and puts back the
 * state saved at the start.
 */
#include "gx/actions/Blink.h"

#include "gx/scene/Node.h"

#include <cmath>

namespace gx {

// At least one blink, which keeps the division in update() away from zero.
Blink::Blink(float duration, int times) : m_times(times < 1 ? 1 : times) {
    initWithDuration(duration);
}

Blink* Blink::create(float duration, int times) {
    auto* a = new Blink(duration, times);
    a->autorelease();
    return a;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::stop() {
    if (m_target)
        m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!m_target)
        return;
    if (t == 1) {
        m_target->setVisible(m_originalVisible);
        return;
    }
    float slice = 1.0f / static_cast<float>(m_times);
    float m = std::fmod(t, slice);
    // With two blinks a slice is 0.5: t = 0.2 hides the node, t = 0.3 shows it, and t = 0.6 hides
    // it again.
    m_target->setVisible(m > slice / 2);
}

Blink* Blink::clone() const {
    return create(m_duration, m_times);
}

Blink* Blink::reverse() const {
    return create(m_duration, m_times);
}

} // namespace gx
