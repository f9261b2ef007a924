/*
 * Takes the target out of its parent when updated, passing on the cleanup choice.
 */
#include "gx/actions/RemoveSelf.h"

#include "gx/scene/Node.h"

namespace gx {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf(cleanup);
    a->autorelease();
    return a;
}

void RemoveSelf::update(float) {
    if (Node* node = m_target) {
        // The node is held through the call because removal can stop this action and drop
        // references to the node midway.
        RefGuard keep(node);
        node->removeFromParentAndCleanup(m_cleanup);
    }
}

RemoveSelf* RemoveSelf::clone() const {
    return create(m_cleanup);
}

} // namespace gx
