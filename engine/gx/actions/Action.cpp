/*
 * By default an action only tracks its target; stop() keeps m_originalTarget, which
 * ActionManager::removeAction() looks up.
 */
#include "gx/actions/Action.h"

namespace gx {

void Action::startWithTarget(Node* target) {
    m_originalTarget = target;
    m_target = target;
}

void Action::stop() {
    m_target = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

} // namespace gx
