#pragma once
// Hands the platform's touches to the handlers that asked for them, once per
// frame at the director's input stage.
//
// Order: targeted handlers first, by priority (lower is asked first; among
// equal priorities the latest registration is asked first, as what was added
// later is usually drawn on top), then standard handlers in the same order
// with the touches of the event that were not swallowed. A targeted handler
// claims a touch by returning true from onTouchBegan; from then on only the
// claimers get its moves, end and cancel. A claimer that swallows stops the
// touch there: no later handler is asked and standard handlers never see it.
// A handler that removes itself while claiming a touch still swallows it.
//
// Handlers added during a dispatch are first asked at the next event; a
// handler removed during a dispatch gets nothing more, not even the rest of
// the current event. Handlers are not owned (see TouchHandler.h).
//
// While the director runs a transition scene, new touches are ignored; a
// touch that was down before it and ends during it is cancelled for the
// handlers that had it, so that none is left holding a claim.
//
// Queueing events is safe from any thread once the dispatcher exists (the
// first getInstance() is on the main thread); everything else is main thread.

#include "gx/core/Point.h"
#include "gx/input/TouchHandler.h"

#include <mutex>
#include <vector>

namespace gx {

class Ref;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger as the platform reports it: frame pixels, origin at the top left.
struct TouchPoint {
    int id = 0;
    float x = 0;
    float y = 0;
};

class TouchDispatcher {
public:
    // Priority of handlers that do not ask for one.
    static constexpr int kDefaultPriority = 0;

    // Made on first use; it hooks itself into the director's input stage and
    // reset (which drops every handler, touch and queued event).
    static TouchDispatcher* getInstance();
    // Null when nothing made it yet (for destructors).
    static TouchDispatcher* existingInstance();

    // Any thread: the event is dispatched at the next frame's input stage.
    void queueTouches(TouchPhase phase, const std::vector<TouchPoint>& points);
    void queueTouch(TouchPhase phase, int id, float x, float y) { queueTouches(phase, {{id, x, y}}); }

    // Adding a handler that is already registered the same way changes its
    // priority (and swallow flag) and keeps its claims; registered the other
    // way, it is moved over.
    void addTargetedHandler(TouchHandler* handler, int priority, bool swallows);
    void addStandardHandler(TouchHandler* handler, int priority);
    void removeHandler(TouchHandler* handler);
    void removeAllHandlers();
    bool isRegistered(const TouchHandler* handler) const;
    bool isTargeted(const TouchHandler* handler) const;
    void setPriority(TouchHandler* handler, int priority);
    // kDefaultPriority when the handler is not registered.
    int getPriority(const TouchHandler* handler) const;
    void setSwallowsTouches(TouchHandler* handler, bool swallows);
    // Moves `from`'s claim on a touch that is down to `to`, a registered
    // targeted handler, which then alone gets the rest of it (moves, end or
    // cancel) as if it had claimed it. A control that leaves the scene in the
    // middle of a touch it shares with its scroll view hands it over this way.
    // False (and the claim of `from` dropped) when `to` is not a targeted
    // handler; false when `from` has no claim on the touch.
    bool handOverTouch(Touch* touch, TouchHandler* from, TouchHandler* to);
    // Whether the handler has claimed the touch.
    bool hasClaimed(const TouchHandler* handler, const Touch* touch) const;

    // Off: queued and later events are dropped until it is turned on again.
    void setDispatchEnabled(bool enabled) { m_enabled = enabled; }
    bool isDispatchEnabled() const { return m_enabled; }

    // Fingers down now, in the order they came down.
    size_t getTouchCount() const { return m_down.size(); }
    TouchSet getTouches() const;
    bool isDispatching() const { return m_dispatching > 0; }

    // The input stage: dispatches every event queued so far.
    void dispatchQueued();
    // Drops handlers, touches and queued events.
    void reset();

private:
    struct Entry {
        TouchHandler* handler = nullptr;
        int priority = kDefaultPriority;
        bool swallows = false;
        bool removed = false;
        unsigned long order = 0; // registration order; later is asked first among equals
        TouchSet claimed;        // targeted only; the touches stay alive in m_down
    };
    struct Down {
        Touch* touch = nullptr; // retained
        bool swallowed = false; // swallowed when it began: standard handlers never see it
    };
    struct Event {
        TouchPhase phase;
        std::vector<TouchPoint> points;
    };

    TouchDispatcher() = default;
    void dispatch(TouchPhase phase, const std::vector<TouchPoint>& points, bool blocked);
    void deliver(TouchPhase phase, const TouchSet& touches);
    void keepAlive(TouchHandler* handler, std::vector<Ref*>& kept);
    void finishTouches(const TouchSet& touches);
    void applyPending();
    void releaseTouches();
    void sortEntries();
    Entry* findEntry(const TouchHandler* handler);
    const Entry* findEntry(const TouchHandler* handler) const;
    bool findDown(int id, size_t& index) const;
    Point toDesign(const Point& view) const;
    bool transitionRunning() const;

    std::vector<Entry> m_targeted;
    std::vector<Entry> m_standard;
    std::vector<Entry> m_pendingTargeted;
    std::vector<Entry> m_pendingStandard;
    unsigned long m_nextOrder = 1;
    bool m_sortDirty = false;
    int m_dispatching = 0;
    bool m_resetPending = false;
    unsigned long m_resets = 0;
    bool m_enabled = true;
    std::vector<Down> m_down;

    std::mutex m_queueMutex;
    std::vector<Event> m_queue;
};

} // namespace gx
