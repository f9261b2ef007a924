/*
 * Bends an inner action's time with a cubic that dips below zero before it climbs to 1.
 */
#include "gx/actions/EaseBackIn.h"

#include "gx/actions/EaseBackOut.h"

namespace gx {

namespace {
constexpr float kOvershoot = 1.70158f;
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    if (!canWrap(action))
        return nullptr;
    auto* e = new EaseBackIn(action);
    e->autorelease();
    return e;
}

float EaseBackIn::ease(float t) const {
    const float s = kOvershoot;
    // At t = 0.5 this is 0.25 * (1.35079 - 1.70158), about -0.088; 0 and 1 map to themselves.
    return t * t * ((s + 1) * t - s);
}

EaseBackIn* EaseBackIn::clone() const {
    return create(m_inner->clone());
}

ActionEase* EaseBackIn::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseBackOut::create(r) : nullptr;
}

} // namespace gx
