/*
 * Bends an inner action's time so that most of the progress comes early.
 */
#include "gx/actions/EaseExponentialOut.h"

#include "gx/actions/EaseExponentialIn.h"

#include <cmath>

namespace gx {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    if (!canWrap(action))
        return nullptr;
    auto* e = new EaseExponentialOut(action);
    e->autorelease();
    return e;
}

float EaseExponentialOut::ease(float t) const {
    return 1 - std::pow(2.0f, -10 * t);
}

EaseExponentialOut* EaseExponentialOut::clone() const {
    return create(m_inner->clone());
}

// Played backwards, this curve is 1 - ease(1 - t), which is the EaseExponentialIn formula, hence
// the swap of classes.
ActionEase* EaseExponentialOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseExponentialIn::create(r) : nullptr;
}

} // namespace gx
