/*
 * Bends an inner action's time with a cosine that is flat at the start and steepest at the end.
 */
#include "gx/actions/EaseSineIn.h"

#include "gx/actions/EaseSineOut.h"

#include <cmath>

namespace gx {

namespace {
constexpr float kHalfPi = 1.57079632679f;
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    if (!canWrap(action))
        return nullptr;
    auto* e = new EaseSineIn(action);
    e->autorelease();
    return e;
}

float EaseSineIn::ease(float t) const {
    // t = 0.5 gives 1 - cos(pi / 4), about 0.293, so the inner action lags behind.
    return 1 - std::cos(t * kHalfPi);
}

EaseSineIn* EaseSineIn::clone() const {
    return create(m_inner->clone());
}

ActionEase* EaseSineIn::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseSineOut::create(r) : nullptr;
}

} // namespace gx
