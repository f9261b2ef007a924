/*
 * Keeps no state of its own: each update inverts whatever visibility the target has then, so a
 * second call undoes the first.
 */
#include "gx/actions/ToggleVisibility.h"

#include "gx/scene/Node.h"

namespace gx {

ToggleVisibility* ToggleVisibility::create() {
    auto* a = new ToggleVisibility();
    a->autorelease();
    return a;
}

void ToggleVisibility::update(float) {
    if (m_target)
        m_target->setVisible(!m_target->isVisible());
}

ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}

ToggleVisibility* ToggleVisibility::reverse() const {
    return create();
}

} // namespace gx
