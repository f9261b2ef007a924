/*
 * Keeps the clock that timed actions share: step() adds up frame times and hands the resulting
 * fraction to update(), while starting again rewinds it.
 */
#include "gx/actions/ActionInterval.h"

#include "gx/core/Scheduler.h"

#include <algorithm>

namespace gx {

bool ActionInterval::initWithDuration(float d) {
    // A zero duration would divide by zero; treat it as the smallest step.
    m_duration = d <= 0 ? 1e-6f : d;
    m_elapsed = 0;
    m_firstTick = true;
    return true;
}

bool ActionInterval::isDone() const {
    // The same tolerance as in step(), so the step that finishes the action also passes exactly t
    // = 1.
    return m_elapsed + Scheduler::kTimeEpsilon >= m_duration;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_firstTick = true;
}

void ActionInterval::step(float dt) {
    if (m_firstTick) {
        m_firstTick = false;
        m_elapsed = 0;
    }
    // The first frame counts too: a 1 s action stepped by 0.25 s begins at t = 0.25.
    m_elapsed += dt;
    float t = m_elapsed / m_duration;
    if (m_elapsed + Scheduler::kTimeEpsilon >= m_duration)
        t = 1;
    update(std::clamp(t, 0.0f, 1.0f));
}

} // namespace gx
