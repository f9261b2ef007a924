/*
 * Bends an inner action's time with a single formula for both halves, symmetric about 0.5, so the
 * reverse keeps the curve.
 */
#include "gx/actions/EaseSineInOut.h"

#include <cmath>

namespace gx {

namespace {
constexpr float kHalfPi = 1.57079632679f;
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    if (!canWrap(action))
        return nullptr;
    auto* e = new EaseSineInOut(action);
    e->autorelease();
    return e;
}

float EaseSineInOut::ease(float t) const {
    // Twice kHalfPi is a half turn: t = 0.25 gives about 0.146 and t = 0.5 gives 0.5.
    return 0.5f * (1 - std::cos(t * 2 * kHalfPi));
}

EaseSineInOut* EaseSineInOut::clone() const {
    return create(m_inner->clone());
}

ActionEase* EaseSineInOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseSineInOut::create(r) : nullptr;
}

} // namespace gx
