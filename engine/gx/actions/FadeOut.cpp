/*
 * Makes fades to zero opacity; the reverse ends at 255, whatever opacity this fade started from.
 */
#include "gx/actions/FadeOut.h"

#include "gx/actions/FadeIn.h"

namespace gx {

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut(duration);
    a->autorelease();
    return a;
}

FadeOut* FadeOut::clone() const {
    return create(m_duration);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(m_duration);
}

} // namespace gx
