/*
 * Bends an inner action's time with a sine that is steepest at the start and flat at the end.
 */
#include "gx/actions/EaseSineOut.h"

#include "gx/actions/EaseSineIn.h"

#include <cmath>

namespace gx {

namespace {
constexpr float kHalfPi = 1.57079632679f;
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    if (!canWrap(action))
        return nullptr;
    auto* e = new EaseSineOut(action);
    e->autorelease();
    return e;
}

float EaseSineOut::ease(float t) const {
    // t = 0.5 gives sin(pi / 4), about 0.707, so the inner action runs ahead.
    return std::sin(t * kHalfPi);
}

EaseSineOut* EaseSineOut::clone() const {
    return create(m_inner->clone());
}

ActionEase* EaseSineOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseSineIn::create(r) : nullptr;
}

} // namespace gx
