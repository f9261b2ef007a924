#pragma once
// Timers and per-frame updates for reference-counted targets (nodes or plain
// objects). A target is retained while it has a timer or an update and handed
// to the autorelease pool when its last one goes, so a callback may
// unschedule its own target safely. Scheduling and unscheduling from inside a
// callback is safe; timers added during an update first run in the next one.
// Main thread only, except performInMainThread.

#include "gx/core/Selectors.h"

#include <functional>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gx {

class Ref;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = 0xffffffffu;
    // Time comparisons allow this much float drift, so that 60 steps of 1/60 s
    // make a full second.
    static constexpr float kTimeEpsilon = 1e-5f;

    Scheduler();
    ~Scheduler();

    // Fires after `delay`, then every `interval` seconds (0: every update);
    // `repeat` more times after the first (kRepeatForever: until unscheduled).
    // Scheduling the same pair again changes its interval, repeat and delay.
    void schedule(TimerFn fn, Ref* target, float interval, unsigned repeat, float delay, bool paused);
    void schedule(TimerFn fn, Ref* target, float interval, bool paused) {
        schedule(fn, target, interval, kRepeatForever, 0.0f, paused);
    }
    void unschedule(TimerFn fn, Ref* target);
    bool isScheduled(TimerFn fn, Ref* target) const;

    // Called every update with the frame's (scaled) time; lower priority first.
    void scheduleUpdate(Ref* target, TimerFn fn, int priority, bool paused);
    void unscheduleUpdate(Ref* target);

    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // Any thread: runs fn on the main thread at the start of the next update.
    void performInMainThread(std::function<void()> fn);

    // Runs queued main-thread functions, then updates, then timers.
    void update(float dt);

private:
    struct Timer {
        TimerFn fn = nullptr;
        float interval = 0;
        float delay = 0;
        unsigned repeat = 0;
        unsigned fired = 0;
        float elapsed = 0;
        bool useDelay = false;
        bool removed = false;
        bool fresh = false;
    };
    struct Update {
        Ref* target = nullptr;
        TimerFn fn = nullptr;
        int priority = 0;
        bool removed = false;
        bool fresh = false;
    };
    struct Entry {
        Ref* target = nullptr;
        std::vector<Timer> timers;
        bool hasUpdate = false;
        bool paused = false;
        bool removed = false;
    };

    Entry* entryFor(Ref* target, bool paused);
    Entry* findEntry(Ref* target) const;
    void tickTimer(Entry* entry, size_t index, float dt);
    void dropEntryIfEmpty(Entry* entry);
    void compact();

    std::vector<Entry*> m_entries; // in order of first scheduling
    std::unordered_map<Ref*, Entry*> m_index;
    std::vector<Update> m_updates; // sorted by priority, stable
    std::unordered_set<Ref*> m_pausedTargets;
    float m_timeScale = 1.0f;
    bool m_updating = false;

    std::mutex m_queueMutex;
    std::vector<std::function<void()>> m_mainThreadQueue;
};

} // namespace gx
