/*
 * Sets the x flip to a stored value, not a toggle, so running it twice changes nothing more.
 */
#include "gx/actions/FlipX.h"

#include "gx/scene/Node.h"

namespace gx {

FlipX* FlipX::create(bool flip) {
    auto* a = new FlipX(flip);
    a->autorelease();
    return a;
}

void FlipX::update(float) {
    if (m_target)
        m_target->setFlipX(m_flip);
}

FlipX* FlipX::clone() const {
    return create(m_flip);
}

FlipX* FlipX::reverse() const {
    return create(!m_flip);
}

} // namespace gx
