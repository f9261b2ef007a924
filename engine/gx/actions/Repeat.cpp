/*
 * Maps one time fraction over the whole repeat onto rounds of an inner action. update() first
 * finishes the rounds that the time has passed, then places the current round at its own fraction.
 * m_done and m_innerRunning carry the place between calls, and startWithTarget() resets both.
 * After each call into the inner action, m_target is compared with the node seen at entry, to
 * notice a stop made from inside.
 */
#include "gx/actions/Repeat.h"

#include "gx/actions/RepeatForever.h"
#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"

#include <cmath>

namespace gx {

Repeat::Repeat(FiniteTimeAction* action, unsigned times) : m_inner(action), m_times(times) {
    m_inner->retain();
    initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    m_inner->release();
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action || times == 0)
        return nullptr;
    if (dynamic_cast<RepeatForever*>(action)) {
        log("Repeat: an endless action cannot be repeated a number of times");
        return nullptr;
    }
    auto* r = new Repeat(action, times);
    r->autorelease();
    return r;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_done = 0;
    m_innerRunning = false;
}

void Repeat::stop() {
    if (m_innerRunning) {
        // Cleared before the call so that a nested stop() does not stop the inner action twice.
        m_innerRunning = false;
        m_inner->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    Node* target = m_target;
    if (!target)
        return;
    const float d = m_inner->getDuration();
    const float time = t * m_duration;
    // The round that t falls in; instant rounds all happen at once.
    unsigned round = m_times;
    if (d > 0 && t != 1) {
        // With d = 2 and 3 times, time 4.5 gives round 2, so rounds 0 and 1 must be finished. The
        // range is checked before the cast, as converting a negative or too large float to
        // unsigned is undefined.
        float r = std::floor((time + Scheduler::kTimeEpsilon) / d);
        round = r <= 0 ? 0 : r >= static_cast<float>(m_times) ? m_times : static_cast<unsigned>(r);
    }
    // Calls below may stop this repeat (a call-back removing the node).
    auto startRound = [&] {
        if (!m_innerRunning) {
            // Set before the start so that a stop() made during it also reaches the inner action.
            m_innerRunning = true;
            m_inner->startWithTarget(target);
        }
        return m_target == target;
    };
    while (m_done < round) {
        // The last round ends with the repeat, so that an overshooting ease
        // around the repeat reaches it.
        if (m_done + 1 == m_times && t != 1 && d > 0)
            break;
        if (!startRound())
            return;
        m_inner->update(1);
        if (m_target != target)
            return;
        m_innerRunning = false;
        m_inner->stop();
        ++m_done;
    }
    // Instant rounds are all done by now and leave here, so the division by d below does not meet
    // a zero.
    if (m_done >= m_times || !startRound())
        return;
    // Time 4.5 with two rounds of 2 done gives 0.25. In the last of 3 rounds, an ease reaching
    // time 6.6 gives 1.3.
    float local = (time - static_cast<float>(m_done) * d) / d;
    if (std::fabs(time - static_cast<float>(m_done + 1) * d) <= Scheduler::kTimeEpsilon)
        local = 1;
    else if (m_done > 0 && time - static_cast<float>(m_done) * d <= Scheduler::kTimeEpsilon)
        local = 0; // a join, give or take float drift
    m_inner->update(local);
}

Repeat* Repeat::clone() const {
    return create(m_inner->clone(), m_times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = m_inner->reverse();
    return r ? create(r, m_times) : nullptr;
}

} // namespace gx
