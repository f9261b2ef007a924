/*
 * Makes fades to full opacity; the reverse ends at 0, whatever opacity this fade started from.
 */
#include "gx/actions/FadeIn.h"

#include "gx/actions/FadeOut.h"

namespace gx {

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn(duration);
    a->autorelease();
    return a;
}

FadeIn* FadeIn::clone() const {
    return create(m_duration);
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(m_duration);
}

} // namespace gx
