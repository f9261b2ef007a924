/*
 * Bends an inner action's time with two exponential pieces, each the other turned half round, so
 * the reverse keeps the same curve.
 */
#include "gx/actions/EaseExponentialInOut.h"

#include <cmath>

namespace gx {

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
    if (!canWrap(action))
        return nullptr;
    auto* e = new EaseExponentialInOut(action);
    e->autorelease();
    return e;
}

float EaseExponentialInOut::ease(float t) const {
    t *= 2;
    // t = 0.25 gives 0.5 * 2^-5, about 0.016, and t = 0.75 about 0.984; the pieces meet at 0.5.
    if (t < 1)
        return 0.5f * std::pow(2.0f, 10 * (t - 1));
    return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
}

EaseExponentialInOut* EaseExponentialInOut::clone() const {
    return create(m_inner->clone());
}

ActionEase* EaseExponentialInOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseExponentialInOut::create(r) : nullptr;
}

} // namespace gx
