/*
 * Makes the target visible on update, whatever fraction is passed; with no target it does nothing.
 */
#include "gx/actions/Show.h"

#include "gx/actions/Hide.h"
#include "gx/scene/Node.h"

namespace gx {

Show* Show::create() {
    auto* a = new Show();
    a->autorelease();
    return a;
}

void Show::update(float) {
    if (m_target)
        m_target->setVisible(true);
}

Show* Show::clone() const {
    return create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

} // namespace gx
