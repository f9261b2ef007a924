/*
 * Runs several actions on one node side by side, for as long as the longest of them.
 * startWithTarget() starts them all at once, and update() gives each its own fraction of the
 * shared time, stopping the shorter ones as they end. m_running has one flag per action, in the
 * same order, and decides which ones update() and stop() still touch. Any call into an action may
 * stop the whole spawn, so m_target is checked again after it.
 */
#include "gx/actions/Spawn.h"

#include "gx/actions/ComposableActions.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace gx {

// The flags are counted from the member, because the parameter has already been moved from. This
// needs m_actions to be declared before m_running.
Spawn::Spawn(RefVector<FiniteTimeAction>&& actions)
    : m_actions(std::move(actions)), m_running(m_actions.size(), 0) {
    float longest = 0;
    for (FiniteTimeAction* a : m_actions)
        longest = std::max(longest, a->getDuration());
    initWithDuration(longest);
}

Spawn* Spawn::fromList(FiniteTimeAction* const* first, size_t count) {
    RefVector<FiniteTimeAction> kept = composableActions(first, count, "Spawn");
    if (kept.empty())
        return nullptr;
    auto* s = new Spawn(std::move(kept));
    s->autorelease();
    return s;
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return fromList(actions.begin(), actions.size());
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return fromList(actions.data(), actions.size());
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(m_running.begin(), m_running.end(), 0);
    for (size_t i = 0; i < m_actions.size(); ++i) {
        // Flagged one at a time, just before its start: if that start stops the spawn, stop()
        // reaches the actions begun so far and leaves the rest alone.
        m_running[i] = 1;
        m_actions[i]->startWithTarget(target);
        if (m_target != target)
            return;
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_running[i]) {
            // Cleared first so that a nested stop() skips this action.
            m_running[i] = 0;
            m_actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    Node* target = m_target;
    if (!target)
        return;
    const float time = t * m_duration;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_running[i])
            continue;
        FiniteTimeAction* a = m_actions[i];
        const float d = a->getDuration();
        // The longest actions run until the spawn ends, so that an
        // overshooting ease around the spawn reaches them.
        const bool longest = d > 0 && d + Scheduler::kTimeEpsilon >= m_duration;
        const bool reached = t == 1 || time + Scheduler::kTimeEpsilon >= d;
        // With durations 1 and 3, time 1.2 finishes and stops the first action, while the second
        // goes on at 1.2 / 3 = 0.4. The cleared flag keeps a finished action from getting its
        // final update again.
        if (reached && !longest) {
            a->update(1);
            if (m_target != target)
                return;
            m_running[i] = 0;
            a->stop();
            continue;
        }
        float local = d > 0 ? time / d : 1;
        // Snaps to exactly 1 near the end, so float drift does not leave the action a hair short
        // of its final state.
        if (t == 1 || std::fabs(time - d) <= Scheduler::kTimeEpsilon)
            local = 1;
        a->update(local);
        if (m_target != target)
            return;
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : m_actions)
        copies.push_back(a->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* a : m_actions) {
        FiniteTimeAction* r = a->reverse();
        if (!r)
            return nullptr;
        // Short actions ended early going forward, so in reverse they must begin late. With
        // durations 1 and 3, the short one waits 2 and then runs, and both end together.
        float wait = m_duration - a->getDuration();
        // An action as long as the spawn, give or take float drift, needs no delay in front.
        if (wait > Scheduler::kTimeEpsilon)
            r = Sequence::createWithTwoActions(DelayTime::create(wait), r);
        reversed.push_back(r);
    }
    return create(reversed);
}

} // namespace gx
