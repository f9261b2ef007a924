/*
 * Turns the target's visibility off; reverse returns a Show without regard to whether the node was
 * visible before.
 */
#include "gx/actions/Hide.h"

#include "gx/actions/Show.h"
#include "gx/scene/Node.h"

namespace gx {

Hide* Hide::create() {
    auto* a = new Hide();
    a->autorelease();
    return a;
}

void Hide::update(float) {
    if (m_target)
        m_target->setVisible(false);
}

Hide* Hide::clone() const {
    return create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

} // namespace gx
