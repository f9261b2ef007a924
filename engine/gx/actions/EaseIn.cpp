/*
 * Bends an inner action's time with a power curve whose exponent is the rate.
 */
#include "gx/actions/EaseIn.h"

#include "gx/actions/EaseOut.h"

#include <cmath>

namespace gx {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    if (!canWrap(action))
        return nullptr;
    auto* e = new EaseIn(action, rate);
    e->autorelease();
    return e;
}

float EaseIn::ease(float t) const {
    // With rate 2, t = 0.5 gives 0.25.
    return std::pow(t, m_rate);
}

// Passes the current rate, so a change made through setRate carries over to the copy.
EaseIn* EaseIn::clone() const {
    return create(m_inner->clone(), m_rate);
}

ActionEase* EaseIn::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseOut::create(r, m_rate) : nullptr;
}

} // namespace gx
