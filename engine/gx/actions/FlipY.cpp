/*
 * Sets the y flip to a stored value, not a toggle, so running it twice changes nothing more.
 */
#include "gx/actions/FlipY.h"

#include "gx/scene/Node.h"

namespace gx {

FlipY* FlipY::create(bool flip) {
    auto* a = new FlipY(flip);
    a->autorelease();
    return a;
}

void FlipY::update(float) {
    if (m_target)
        m_target->setFlipY(m_flip);
}

FlipY* FlipY::clone() const {
    return create(m_flip);
}

FlipY* FlipY::reverse() const {
    return create(!m_flip);
}

} // namespace gx
