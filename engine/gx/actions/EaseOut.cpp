/*
 * Bends an inner action's time with the inverse function of EaseIn's curve at the same rate.
 */
#include "gx/actions/EaseOut.h"

#include "gx/actions/EaseIn.h"

#include <cmath>

namespace gx {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    if (!canWrap(action))
        return nullptr;
    auto* e = new EaseOut(action, rate);
    e->autorelease();
    return e;
}

float EaseOut::ease(float t) const {
    // With rate 2 this is a square root: t = 0.25 gives 0.5.
    return std::pow(t, 1 / m_rate);
}

EaseOut* EaseOut::clone() const {
    return create(m_inner->clone(), m_rate);
}

ActionEase* EaseOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseIn::create(r, m_rate) : nullptr;
}

} // namespace gx
