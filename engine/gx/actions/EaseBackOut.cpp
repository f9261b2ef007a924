/*
 * Bends an inner action's time with a cubic that passes 1 and then comes back to it.
 */
#include "gx/actions/EaseBackOut.h"

#include "gx/actions/EaseBackIn.h"

namespace gx {

namespace {
constexpr float kOvershoot = 1.70158f;
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    if (!canWrap(action))
        return nullptr;
    auto* e = new EaseBackOut(action);
    e->autorelease();
    return e;
}

float EaseBackOut::ease(float t) const {
    const float s = kOvershoot;
    // With t = 0.5 this becomes -0.5, and the result is 0.25 * 0.35079 + 1, about 1.088.
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}

EaseBackOut* EaseBackOut::clone() const {
    return create(m_inner->clone());
}

ActionEase* EaseBackOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseBackIn::create(r) : nullptr;
}

} // namespace gx
