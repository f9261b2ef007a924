/*
 * Bends an inner action's time with two mirrored cubics that meet at 0.5, so its reverse can use
 * the same curve.
 */
#include "gx/actions/EaseBackInOut.h"

namespace gx {

namespace {
constexpr float kOvershoot = 1.70158f;
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    if (!canWrap(action))
        return nullptr;
    auto* e = new EaseBackInOut(action);
    e->autorelease();
    return e;
}

float EaseBackInOut::ease(float t) const {
    const float s = kOvershoot * 1.525f;
    t *= 2;
    // t = 0.25 becomes 0.5 here and gives about -0.1, below the start.
    if (t < 1)
        return t * t * ((s + 1) * t - s) / 2;
    // Shifts the second half to -1..0, so that it ends at exactly 1.
    t -= 2;
    return t * t * ((s + 1) * t + s) / 2 + 1;
}

EaseBackInOut* EaseBackInOut::clone() const {
    return create(m_inner->clone());
}

ActionEase* EaseBackInOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseBackInOut::create(r) : nullptr;
}

} // namespace gx
