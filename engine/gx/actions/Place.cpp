/*
 * Sets the target's position outright on update, whatever time fraction is passed, and does
 * nothing without a target.
 */
#include "gx/actions/Place.h"

#include "gx/scene/Node.h"

namespace gx {

Place* Place::create(const Point& position) {
    auto* a = new Place(position);
    a->autorelease();
    return a;
}

void Place::update(float) {
    if (m_target)
        m_target->setPosition(m_position);
}

Place* Place::clone() const {
    return create(m_position);
}

} // namespace gx
