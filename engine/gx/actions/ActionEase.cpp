/*
 * Drives the inner action by start, stop and update alone; its own step() is not used, so the
 * ease's clock is the only one running.
 */
#include "gx/actions/ActionEase.h"

#include "gx/actions/RepeatForever.h"
#include "gx/core/Log.h"

namespace gx {

ActionEase::ActionEase(ActionInterval* inner) : m_inner(inner) {
    m_inner->retain();
    initWithDuration(inner->getDuration());
}

ActionEase::~ActionEase() {
    m_inner->release();
}

bool ActionEase::canWrap(const ActionInterval* inner) {
    if (!inner)
        return false;
    // An endless action never reaches the end state that t == 1 stands for.
    if (dynamic_cast<const RepeatForever*>(inner)) {
        log("ActionEase: an endless action cannot be eased");
        return false;
    }
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    // Without a target the ease is not running, so the inner action is left alone.
    if (m_target)
        m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (!m_target)
        return;
    // The ends are exact whatever the curve's rounding.
    m_inner->update(t == 0 ? 0 : t == 1 ? 1 : ease(t));
}

} // namespace gx
