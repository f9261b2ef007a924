/*
 * Bends an inner action's time with a power curve and its mirror image, joined at 0.5.
 */
#include "gx/actions/EaseInOut.h"

#include <cmath>

namespace gx {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    if (!canWrap(action))
        return nullptr;
    auto* e = new EaseInOut(action, rate);
    e->autorelease();
    return e;
}

float EaseInOut::ease(float t) const {
    t *= 2;
    // With rate 2, t = 0.25 gives 0.5 * 0.25 = 0.125, and t = 0.75 gives 1 - 0.125 = 0.875.
    if (t < 1)
        return 0.5f * std::pow(t, m_rate);
    return 1 - 0.5f * std::pow(2 - t, m_rate);
}

EaseInOut* EaseInOut::clone() const {
    return create(m_inner->clone(), m_rate);
}

ActionEase* EaseInOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseInOut::create(r, m_rate) : nullptr;
}

} // namespace gx
