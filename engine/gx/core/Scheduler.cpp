/*
 * Drives callbacks from update(): queued functions first, then the priority-sorted updates, then
 * the timers of each target. A target with a timer or an update has one Entry, found through
 * m_index, which holds one reference to it. Unscheduling only marks things as removed, and
 * compact() erases them when no walk is in progress; m_updating says whether one is. That keeps
 * indexes and Entry pointers valid while callbacks change the schedule.
 */
#include "gx/core/Scheduler.h"

#include "gx/core/Ref.h"

#include <algorithm>
#include <cmath>

namespace gx {

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    unscheduleAll();
    compact();
}

Scheduler::Entry* Scheduler::findEntry(Ref* target) const {
    auto it = m_index.find(target);
    // A dropped entry stays in the index until compact(), yet counts as absent here.
    if (it == m_index.end() || it->second->removed)
        return nullptr;
    return it->second;
}

Scheduler::Entry* Scheduler::entryFor(Ref* target, bool paused) {
    // A live entry keeps its own pause state; the paused argument matters only for a new or
    // revived one.
    if (Entry* e = findEntry(target))
        return e;
    auto it = m_index.find(target);
    if (it != m_index.end()) {
        // Dropped earlier in this update but not yet compacted: revive it.
        Entry* e = it->second;
        e->removed = false;
        e->paused = paused || m_pausedTargets.count(target) > 0;
        // The earlier reference already belongs to the autorelease pool, so a revived entry needs
        // one of its own.
        target->retain();
        return e;
    }
    Entry* e = new Entry;
    e->target = target;
    e->paused = paused || m_pausedTargets.count(target) > 0;
    target->retain();
    m_entries.push_back(e);
    m_index[target] = e;
    return e;
}

void Scheduler::schedule(TimerFn fn, Ref* target, float interval, unsigned repeat, float delay, bool paused) {
    if (!fn || !target)
        return;
    Entry* e = entryFor(target, paused);
    // Rescheduling leaves elapsed time alone: a timer 0.75 s into a 1 s interval that is changed
    // to 0.5 s is due at the next tick.
    for (Timer& t : e->timers) {
        if (t.fn == fn && !t.removed) {
            t.interval = std::max(0.0f, interval);
            t.repeat = repeat;
            t.delay = std::max(0.0f, delay);
            return;
        }
    }
    Timer t;
    t.fn = fn;
    t.interval = std::max(0.0f, interval);
    t.repeat = repeat;
    t.delay = std::max(0.0f, delay);
    t.useDelay = t.delay > 0;
    // Marks a timer added during an update, so the walk in progress skips it; compact() clears the
    // mark.
    t.fresh = m_updating;
    e->timers.push_back(t);
}

void Scheduler::unschedule(TimerFn fn, Ref* target) {
    Entry* e = findEntry(target);
    if (!e)
        return;
    for (Timer& t : e->timers) {
        if (t.fn == fn && !t.removed) {
            t.removed = true;
            break;
        }
    }
    dropEntryIfEmpty(e);
}

bool Scheduler::isScheduled(TimerFn fn, Ref* target) const {
    Entry* e = findEntry(target);
    if (!e)
        return false;
    for (const Timer& t : e->timers)
        if (t.fn == fn && !t.removed)
            return true;
    return false;
}

void Scheduler::scheduleUpdate(Ref* target, TimerFn fn, int priority, bool paused) {
    if (!target || !fn)
        return;
    Entry* e = entryFor(target, paused);
    for (Update& u : m_updates) {
        if (u.target == target && !u.removed) {
            u.fn = fn;
            return;
        }
    }
    Update u;
    u.target = target;
    u.fn = fn;
    u.priority = priority;
    u.fresh = m_updating;
    // upper_bound puts the newcomer after its equals: adding 0 to priorities 0, 0, 5 inserts at
    // index 2, so equal priorities keep their order of scheduling.
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                [](int p, const Update& other) { return p < other.priority; });
    m_updates.insert(pos, u);
    e->hasUpdate = true;
}

void Scheduler::unscheduleUpdate(Ref* target) {
    Entry* e = findEntry(target);
    if (!e || !e->hasUpdate)
        return;
    for (Update& u : m_updates)
        if (u.target == target)
            u.removed = true;
    e->hasUpdate = false;
    dropEntryIfEmpty(e);
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    // Also forgets a pause, even when the target has nothing scheduled.
    m_pausedTargets.erase(target);
    Entry* e = findEntry(target);
    if (!e)
        return;
    for (Timer& t : e->timers)
        t.removed = true;
    if (e->hasUpdate) {
        for (Update& u : m_updates)
            if (u.target == target)
                u.removed = true;
        e->hasUpdate = false;
    }
    dropEntryIfEmpty(e);
}

void Scheduler::unscheduleAll() {
    bool wasUpdating = m_updating;
    // With the flag set, dropEntryIfEmpty() does not compact, which would reorder m_entries and
    // delete entries under this loop. The old value is restored because this may itself be called
    // from a callback.
    m_updating = true; // keep entries alive while walking them
    for (size_t n = 0; n < m_entries.size(); ++n)
        if (!m_entries[n]->removed)
            unscheduleAllForTarget(m_entries[n]->target);
    m_pausedTargets.clear();
    m_updating = wasUpdating;
    if (!m_updating)
        compact();
}

void Scheduler::dropEntryIfEmpty(Entry* e) {
    // Dropped already: a last one-shot timer whose handler unscheduled it
    // comes here twice, and the reference must go only once.
    if (e->removed || e->hasUpdate)
        return;
    for (const Timer& t : e->timers)
        if (!t.removed)
            return;
    e->removed = true;
    // The last callback of the target may be running right now: let the pool
    // drop the scheduler's reference at the end of the frame.
    e->target->autorelease();
    if (!m_updating)
        compact();
}

void Scheduler::pauseTarget(Ref* target) {
    // Remembered apart from the entry, so a target paused before it schedules anything starts out
    // paused.
    m_pausedTargets.insert(target);
    if (Entry* e = findEntry(target))
        e->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    m_pausedTargets.erase(target);
    if (Entry* e = findEntry(target))
        e->paused = false;
}

bool Scheduler::isTargetPaused(Ref* target) const {
    if (Entry* e = findEntry(target))
        return e->paused;
    return m_pausedTargets.count(target) > 0;
}

void Scheduler::performInMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_mainThreadQueue.push_back(std::move(fn));
}

void Scheduler::tickTimer(Entry* e, size_t i, float dt) {
    Timer& t = e->timers[i];
    t.elapsed += dt;
    bool fire = false;
    float passed = 0;
    if (t.useDelay) {
        // The first firing waits for the delay, and the overshoot counts towards the interval:
        // with delay 0.5 and steps of 0.3, the second step reaches 0.6, fires and leaves about
        // 0.1.
        if (t.elapsed + kTimeEpsilon >= t.delay) {
            fire = true;
            passed = t.elapsed;
            t.elapsed = std::max(0.0f, t.elapsed - t.delay);
            t.useDelay = false;
        }
    } else if (t.interval <= 0) {
        fire = true;
        passed = t.elapsed;
        t.elapsed = 0;
    } else if (t.elapsed + kTimeEpsilon >= t.interval) {
        fire = true;
        passed = t.elapsed;
        // With interval 1 and elapsed 3.25, rest is 2.25 and is cut to 0.25; the callback is still
        // told the full 3.25.
        float rest = t.elapsed - t.interval;
        // A long frame fires once and keeps less than one interval.
        if (rest >= t.interval)
            rest = std::fmod(rest, t.interval);
        // The epsilon allows firing slightly early, which would otherwise leave a small negative
        // rest.
        t.elapsed = std::max(0.0f, rest);
    }
    if (!fire)
        return;
    t.fired++;
    // repeat counts the firings after the first: with 2, the third firing gives 3 > 2 and is the
    // last; with 0 the first one is.
    bool last = t.repeat != kRepeatForever && t.fired > t.repeat;
    // Copied out because the callback may add a timer and reallocate the vector, leaving t
    // dangling.
    TimerFn fn = t.fn;
    Ref* target = e->target;
    // Marked before the call, so the callback can schedule the same function again as a new timer;
    // dropEntryIfEmpty() then finds that timer and keeps the entry.
    if (last)
        t.removed = true;
    (target->*fn)(passed);
    if (last)
        dropEntryIfEmpty(e);
}

void Scheduler::update(float dt) {
    std::vector<std::function<void()>> queued;
    {
        // Only the swap is done under the lock. A queued function may therefore call
        // performInMainThread() itself without deadlock, and what it adds waits for the next
        // update.
        std::lock_guard<std::mutex> lock(m_queueMutex);
        queued.swap(m_mainThreadQueue);
    }
    // Run before m_updating is set, so timers scheduled here are not fresh and already tick in
    // this update.
    for (auto& fn : queued)
        fn();

    dt *= m_timeScale;
    m_updating = true;

    for (size_t i = 0; i < m_updates.size(); ++i) {
        // A copy, as a callback that schedules an update may reallocate m_updates.
        Update u = m_updates[i];
        if (u.removed || u.fresh)
            continue;
        Entry* e = findEntry(u.target);
        if (!e || e->paused)
            continue;
        (u.target->*u.fn)(dt);
    }

    // Indexed because callbacks may append entries; those hold only fresh timers, which are
    // skipped.
    for (size_t n = 0; n < m_entries.size(); ++n) {
        Entry* e = m_entries[n];
        for (size_t i = 0; i < e->timers.size(); ++i) {
            if (e->removed || e->paused)
                break;
            const Timer& t = e->timers[i];
            if (t.removed || t.fresh)
                continue;
            tickTimer(e, i, dt);
        }
    }

    m_updating = false;
    compact();
}

// The one place where entries are deleted, so it must not run while update() or unscheduleAll() is
// walking them. Survivors keep their order.
void Scheduler::compact() {
    for (Update& u : m_updates)
        u.fresh = false;
    m_updates.erase(
        std::remove_if(m_updates.begin(), m_updates.end(), [](const Update& u) { return u.removed; }),
        m_updates.end());
    std::vector<Entry*> kept;
    kept.reserve(m_entries.size());
    for (Entry* e : m_entries) {
        if (e->removed) {
            // The index must let go of the entry before it is deleted, or a later lookup would
            // follow a dangling pointer.
            m_index.erase(e->target);
            delete e;
            continue;
        }
        e->timers.erase(
            std::remove_if(e->timers.begin(), e->timers.end(), [](const Timer& t) { return t.removed; }),
            e->timers.end());
        for (Timer& t : e->timers)
            t.fresh = false;
        kept.push_back(e);
    }
    m_entries.swap(kept);
}

} // namespace gx
