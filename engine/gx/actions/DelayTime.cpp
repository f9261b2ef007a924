/*
 * Builds autoreleased pauses; a caller that keeps one must retain it.
 */
#include "gx/actions/DelayTime.h"

namespace gx {

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime(duration);
    a->autorelease();
    return a;
}

} // namespace gx
