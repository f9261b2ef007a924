/*
 * Keeps its own clock within the round: step() adds dt to m_roundElapsed, finishes each round that
 * time covers, then places the inner action at what is left. A round change is an update to 1, a
 * stop and a fresh start on the same target, so a relative action carries on from where it got to.
 */
#include "gx/actions/RepeatForever.h"

#include "gx/core/Scheduler.h"

#include <cmath>

namespace gx {

RepeatForever::RepeatForever(FiniteTimeAction* action) : m_inner(action) {
    m_inner->retain();
    initWithDuration(action->getDuration());
}

RepeatForever::~RepeatForever() {
    m_inner->release();
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action || dynamic_cast<RepeatForever*>(action))
        return nullptr;
    auto* r = new RepeatForever(action);
    r->autorelease();
    return r;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_roundElapsed = 0;
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    // The inner action starts together with this one, so having a target also means that it is
    // running.
    if (m_target)
        m_inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    Node* target = m_target;
    if (!target)
        return;
    // Calls below may stop this action (a call-back removing the node).
    auto nextRound = [&] {
        m_inner->update(1);
        if (m_target != target)
            return false;
        m_inner->stop();
        m_inner->startWithTarget(target);
        return m_target == target;
    };
    const float d = m_inner->getDuration();
    // With d at 0 the loop below would run to its cap, and fmod and the division would have no
    // usable result.
    if (d <= Scheduler::kTimeEpsilon) {
        nextRound();
        return;
    }
    m_roundElapsed += dt;
    for (int rounds = 0; m_roundElapsed + Scheduler::kTimeEpsilon >= d; ++rounds) {
        if (rounds == kMaxRoundsPerStep) {
            m_roundElapsed = std::fmod(m_roundElapsed, d);
            break;
        }
        // With d = 0.5, 0.4 elapsed and dt = 0.3, one round ends at 0.5 and the next is placed at
        // 0.2 / 0.5 = 0.4.
        if (!nextRound())
            return;
        // May go a hair below zero; kept so that no time is lost.
        m_roundElapsed -= d;
    }
    m_inner->update(m_roundElapsed <= Scheduler::kTimeEpsilon ? 0 : m_roundElapsed / d);
}

RepeatForever* RepeatForever::clone() const {
    return create(m_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* r = m_inner->reverse();
    return r ? create(r) : nullptr;
}

} // namespace gx
