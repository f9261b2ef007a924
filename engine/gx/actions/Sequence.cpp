/*
 * Plays a list of actions on one timeline. The constructor adds up the durations into m_ends;
 * update() turns the fraction into seconds, then starts, finishes and steps over actions until it
 * meets one that is still under way. m_current and m_currentStarted remember the place between
 * calls, so startWithTarget() has to reset them before each run. Finished actions are not visited
 * again, which is what makes the timeline one-way.
 */
#include "gx/actions/Sequence.h"

#include "gx/actions/ComposableActions.h"

#include "gx/core/Scheduler.h"

#include <cmath>

namespace gx {

Sequence::Sequence(RefVector<FiniteTimeAction>&& actions) : m_actions(std::move(actions)) {
    float end = 0;
    for (FiniteTimeAction* a : m_actions) {
        end += a->getDuration();
        // Durations 1, 0 and 2 give ends 1, 1 and 3, so an instant action shares its end with the
        // one before it.
        m_ends.push_back(end);
    }
    initWithDuration(end);
}

Sequence* Sequence::fromList(FiniteTimeAction* const* first, size_t count) {
    RefVector<FiniteTimeAction> kept = composableActions(first, count, "Sequence");
    if (kept.empty())
        return nullptr;
    auto* s = new Sequence(std::move(kept));
    s->autorelease();
    return s;
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return fromList(actions.begin(), actions.size());
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return fromList(actions.data(), actions.size());
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    // Only the action under way is stopped here; finished ones were stopped in update(), and later
    // ones have not started.
    if (m_currentStarted && m_current < m_actions.size()) {
        m_currentStarted = false;
        m_actions[m_current]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    Node* target = m_target;
    if (!target)
        return;
    const float time = t * m_duration;
    const size_t n = m_actions.size();
    // Every call below may stop this sequence (a call-back removing the node);
    // then m_target is no longer `target` and nothing more may run.
    while (m_current < n) {
        FiniteTimeAction* a = m_actions[m_current];
        if (!m_currentStarted) {
            // Set before the start so that a stop() made during it also stops this action.
            m_currentStarted = true;
            a->startWithTarget(target);
            if (m_target != target)
                return;
        }
        const float d = a->getDuration();
        const float end = m_ends[m_current];
        const bool last = m_current + 1 == n;
        const bool reached = t == 1 || time + Scheduler::kTimeEpsilon >= end;
        // A last action that has a duration is not closed here. It stays started and gets its
        // fraction below, even past 1, until stop() ends it. An instant last action is closed at
        // once, so that it does not fire again on the next update.
        if (reached && (!last || d <= 0)) {
            a->update(1);
            if (m_target != target)
                return;
            m_currentStarted = false;
            a->stop();
            ++m_current;
            continue;
        }
        // With durations 1, 0 and 2, a jump to time 1.5 finishes the first two and gives the third
        // (1.5 - 1) / 2 = 0.25.
        float local = d > 0 ? (time - (end - d)) / d : 1;
        if (t == 1 || std::fabs(time - end) <= Scheduler::kTimeEpsilon)
            local = 1;
        else if (m_current > 0 && time - (end - d) <= Scheduler::kTimeEpsilon)
            local = 0; // a join, give or take float drift; only the first action sees an undershoot
        a->update(local);
        return;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : m_actions)
        copies.push_back(a->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    // The index is tested before it is lowered, so the unsigned count ends at 0 without wrapping.
    for (size_t i = m_actions.size(); i-- > 0;) {
        FiniteTimeAction* r = m_actions[i]->reverse();
        if (!r)
            return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

} // namespace gx
