/*
 * Bends an inner action's time with a power of two that stays small for most of the run.
 */
#include "gx/actions/EaseExponentialIn.h"

#include "gx/actions/EaseExponentialOut.h"

#include <cmath>

namespace gx {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    if (!canWrap(action))
        return nullptr;
    auto* e = new EaseExponentialIn(action);
    e->autorelease();
    return e;
}

float EaseExponentialIn::ease(float t) const {
    // t = 0.5 gives 2 to the power -5, about 0.031; t = 1 gives 1.
    return std::pow(2.0f, 10 * (t - 1));
}

EaseExponentialIn* EaseExponentialIn::clone() const {
    return create(m_inner->clone());
}

ActionEase* EaseExponentialIn::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseExponentialOut::create(r) : nullptr;
}

} // namespace gx
