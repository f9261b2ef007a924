/*
 * Turns queued platform events into Touch objects and offers them to targeted handlers, then to
 * standard ones. queueTouches appends under the mutex; dispatchQueued takes the whole batch,
 * dispatch matches finger ids to the touches in m_down, and deliver runs the callbacks. While
 * m_dispatching is above zero the live handler lists are neither resized nor sorted: additions
 * wait in the pending lists, removals set a flag, and applyPending settles them when the outermost
 * delivery ends. m_down owns the touches and claims are plain pointers to them, so finishTouches
 * clears the claims before it releases a touch.
 */
#include "gx/input/TouchDispatcher.h"

#include "gx/core/Ref.h"
#include "gx/input/Touch.h"
#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"
#include "gx/scene/TransitionScene.h"

#include <algorithm>

namespace gx {

namespace {
TouchDispatcher* s_instance = nullptr;

bool holds(const TouchSet& set, const Touch* t) {
    return std::find(set.begin(), set.end(), t) != set.end();
}

// Does nothing when the touch is absent, which finishTouches relies on.
void drop(TouchSet& set, const Touch* t) {
    set.erase(std::remove(set.begin(), set.end(), t), set.end());
}
} // namespace

TouchDispatcher* TouchDispatcher::getInstance() {
    if (!s_instance) {
        s_instance = new TouchDispatcher();
        Director* director = Director::getInstance();
        director->addInputStage([] { s_instance->dispatchQueued(); });
        director->addResetHook([] { s_instance->reset(); });
    }
    return s_instance;
}

TouchDispatcher* TouchDispatcher::existingInstance() {
    return s_instance;
}

void TouchDispatcher::queueTouches(TouchPhase phase, const std::vector<TouchPoint>& points) {
    if (points.empty())
        return;
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.push_back(Event{phase, points});
}

// --- registration -----------------------------------------------------------

TouchDispatcher::Entry* TouchDispatcher::findEntry(const TouchHandler* handler) {
    // Casting constness away is allowed because this object is not const here. The pointer goes
    // stale once a list is changed or sorted.
    return const_cast<Entry*>(static_cast<const TouchDispatcher*>(this)->findEntry(handler));
}

const TouchDispatcher::Entry* TouchDispatcher::findEntry(const TouchHandler* handler) const {
    // A handler has at most one entry not flagged removed, as both add methods call removeHandler
    // before adding. A flagged one may linger beside it until applyPending.
    for (const std::vector<Entry>* list : {&m_pendingTargeted, &m_pendingStandard, &m_targeted, &m_standard})
        for (const Entry& e : *list)
            if (e.handler == handler && !e.removed)
                return &e;
    return nullptr;
}

bool TouchDispatcher::isRegistered(const TouchHandler* handler) const {
    return findEntry(handler) != nullptr;
}

bool TouchDispatcher::isTargeted(const TouchHandler* handler) const {
    for (const std::vector<Entry>* list : {&m_pendingTargeted, &m_targeted})
        for (const Entry& e : *list)
            if (e.handler == handler && !e.removed)
                return true;
    return false;
}

void TouchDispatcher::addTargetedHandler(TouchHandler* handler, int priority, bool swallows) {
    if (!handler)
        return;
    // Updated in place rather than removed and added again, which would lose the touches in
    // claimed and take a new order number.
    if (isTargeted(handler)) {
        Entry* e = findEntry(handler);
        e->priority = priority;
        e->swallows = swallows;
        m_sortDirty = true;
        // During a dispatch deliver holds an index into the list, and a sort could make it skip a
        // handler or ask one twice; applyPending sorts later.
        if (!m_dispatching)
            sortEntries();
        return;
    }
    // Drops a standard registration, if there is one, so that the handler is not called in both
    // roles.
    removeHandler(handler);
    Entry e;
    e.handler = handler;
    e.priority = priority;
    e.swallows = swallows;
    e.order = m_nextOrder++;
    if (m_dispatching) {
        m_pendingTargeted.push_back(e);
        return;
    }
    m_targeted.push_back(e);
    sortEntries();
}

void TouchDispatcher::addStandardHandler(TouchHandler* handler, int priority) {
    if (!handler)
        return;
    // Registered but not targeted means standard. There is no swallow flag to update, as deliver
    // does not read it for standard handlers.
    if (isRegistered(handler) && !isTargeted(handler)) {
        findEntry(handler)->priority = priority;
        m_sortDirty = true;
        if (!m_dispatching)
            sortEntries();
        return;
    }
    // A targeted entry goes here together with its claims. Touches it had swallowed stay hidden
    // from standard handlers, this one included.
    removeHandler(handler);
    Entry e;
    e.handler = handler;
    e.priority = priority;
    e.order = m_nextOrder++;
    if (m_dispatching) {
        m_pendingStandard.push_back(e);
        return;
    }
    m_standard.push_back(e);
    sortEntries();
}

void TouchDispatcher::removeHandler(TouchHandler* handler) {
    if (!handler)
        return;
    auto isHandler = [handler](const Entry& e) { return e.handler == handler; };
    // deliver does not walk the pending lists, so they can be erased from even during a dispatch.
    for (std::vector<Entry>* list : {&m_pendingTargeted, &m_pendingStandard})
        list->erase(std::remove_if(list->begin(), list->end(), isHandler), list->end());
    for (std::vector<Entry>* list : {&m_targeted, &m_standard}) {
        if (m_dispatching) {
            for (Entry& e : *list)
                if (e.handler == handler)
                    e.removed = true;
        } else {
            list->erase(std::remove_if(list->begin(), list->end(), isHandler), list->end());
        }
    }
}

void TouchDispatcher::removeAllHandlers() {
    m_pendingTargeted.clear();
    m_pendingStandard.clear();
    if (m_dispatching) {
        for (std::vector<Entry>* list : {&m_targeted, &m_standard})
            for (Entry& e : *list)
                e.removed = true;
        return;
    }
    m_targeted.clear();
    m_standard.clear();
}

void TouchDispatcher::setPriority(TouchHandler* handler, int priority) {
    Entry* e = findEntry(handler);
    if (!e || e->priority == priority)
        return;
    e->priority = priority;
    m_sortDirty = true;
    if (!m_dispatching)
        sortEntries();
}

int TouchDispatcher::getPriority(const TouchHandler* handler) const {
    const Entry* e = findEntry(handler);
    return e ? e->priority : kDefaultPriority;
}

void TouchDispatcher::setSwallowsTouches(TouchHandler* handler, bool swallows) {
    // Set from inside onTouchBegan, this still counts for the touch being offered, as deliver
    // reads the flag after that call returns.
    if (Entry* e = findEntry(handler))
        e->swallows = swallows;
}

bool TouchDispatcher::handOverTouch(Touch* touch, TouchHandler* from, TouchHandler* to) {
    Entry* src = nullptr;
    Entry* dst = nullptr;
    // Pending entries are searched too, so a handler registered during this dispatch can take the
    // touch over; applyPending copies its claims along. Removed entries are skipped, so the
    // hand-over has to come before `from` is unregistered.
    for (std::vector<Entry>* list : {&m_targeted, &m_pendingTargeted}) {
        for (Entry& e : *list) {
            if (e.removed)
                continue;
            if (e.handler == from)
                src = &e;
            if (e.handler == to)
                dst = &e;
        }
    }
    if (!src || !holds(src->claimed, touch))
        return false;
    // Dropped before dst is checked, so the claim is gone even when there is no one to take it. If
    // `from` and `to` are the same handler, it is put straight back below.
    drop(src->claimed, touch);
    if (!dst)
        return false;
    if (!holds(dst->claimed, touch))
        dst->claimed.push_back(touch);
    return true;
}

bool TouchDispatcher::hasClaimed(const TouchHandler* handler, const Touch* touch) const {
    for (const std::vector<Entry>* list : {&m_targeted, &m_pendingTargeted})
        for (const Entry& e : *list)
            if (e.handler == handler && !e.removed && holds(e.claimed, touch))
                return true;
    return false;
}

void TouchDispatcher::sortEntries() {
    auto before = [](const Entry& a, const Entry& b) {
        // With (priority, order) pairs (0, 1), (0, 2) and (-1, 3) the result is (-1, 3), (0, 2),
        // (0, 1).
        return a.priority != b.priority ? a.priority < b.priority : a.order > b.order;
    };
    std::stable_sort(m_targeted.begin(), m_targeted.end(), before);
    std::stable_sort(m_standard.begin(), m_standard.end(), before);
    m_sortDirty = false;
}

void TouchDispatcher::applyPending() {
    auto gone = [](const Entry& e) { return e.removed; };
    m_targeted.erase(std::remove_if(m_targeted.begin(), m_targeted.end(), gone), m_targeted.end());
    m_standard.erase(std::remove_if(m_standard.begin(), m_standard.end(), gone), m_standard.end());
    // Worked out before the pending lists are cleared. New entries are appended at the end, so
    // they need a sort to reach their place.
    bool added = !m_pendingTargeted.empty() || !m_pendingStandard.empty();
    m_targeted.insert(m_targeted.end(), m_pendingTargeted.begin(), m_pendingTargeted.end());
    m_standard.insert(m_standard.end(), m_pendingStandard.begin(), m_pendingStandard.end());
    m_pendingTargeted.clear();
    m_pendingStandard.clear();
    if (added || m_sortDirty)
        sortEntries();
}

// --- touches ----------------------------------------------------------------

TouchSet TouchDispatcher::getTouches() const {
    TouchSet out;
    // These are plain pointers: a caller that keeps one past the end of the touch must retain it.
    for (const Down& d : m_down)
        out.push_back(d.touch);
    return out;
}

bool TouchDispatcher::findDown(int id, size_t& index) const {
    for (size_t i = 0; i < m_down.size(); ++i) {
        if (m_down[i].touch->getId() == id) {
            index = i;
            return true;
        }
    }
    return false;
}

Point TouchDispatcher::toDesign(const Point& view) const {
    Director* director = Director::getInstance();
    if (GLView* glView = director->getOpenGLView())
        return glView->convertFrameToDesign(view);
    // Without a view the y axis is flipped and nothing is scaled: in a window 320 high, y 100
    // becomes 220.
    return Point(view.x, director->getWinSize().height - view.y);
}

bool TouchDispatcher::transitionRunning() const {
    Director* director = Director::existingInstance();
    return director && dynamic_cast<TransitionScene*>(director->getRunningScene()) != nullptr;
}

void TouchDispatcher::dispatchQueued() {
    std::vector<Event> events;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // Handlers then run without the lock, so they and other threads can queue more events;
        // those wait for the next call.
        events.swap(m_queue);
    }
    const unsigned long resets = m_resets;
    for (const Event& ev : events) {
        if (m_resets != resets)
            break; // reset from inside a handler: what was queued before it is gone
        // Worked out anew for each event, as a handler may have started a transition or turned
        // dispatching off during the one before.
        dispatch(ev.phase, ev.points, !m_enabled || transitionRunning());
    }
}

void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<TouchPoint>& points, bool blocked) {
    size_t index = 0;
    if (phase == TouchPhase::Began) {
        // A finger id that is still down was lost by the platform: end it first.
        TouchSet stale;
        // holds() keeps an id repeated in the event from being cancelled twice. The cancel goes
        // out even when blocked, so that no old claim is left behind.
        for (const TouchPoint& p : points)
            if (findDown(p.id, index) && !holds(stale, m_down[index].touch))
                stale.push_back(m_down[index].touch);
        deliver(TouchPhase::Cancelled, stale);
        if (blocked)
            return;
        TouchSet fresh;
        for (const TouchPoint& p : points) {
            if (findDown(p.id, index))
                continue; // the same id twice in one event
            Point view(p.x, p.y);
            // Made with new rather than create(), so this reference belongs to m_down until
            // finishTouches or releaseTouches gives it up.
            auto* t = new Touch(p.id, view, toDesign(view));
            m_down.push_back(Down{t, false});
            fresh.push_back(t);
        }
        deliver(TouchPhase::Began, fresh);
        return;
    }
    // Returns before moveTo, so the touch keeps the last location its handlers were told of.
    if (blocked && phase == TouchPhase::Moved)
        return;
    TouchSet touches;
    for (const TouchPoint& p : points) {
        // Skips ids not in m_down, such as a finger whose start was ignored during a transition,
        // and ids repeated in the event.
        if (!findDown(p.id, index) || holds(touches, m_down[index].touch))
            continue;
        Point view(p.x, p.y);
        m_down[index].touch->moveTo(view, toDesign(view));
        touches.push_back(m_down[index].touch);
    }
    // When blocked, just ends and cancels get this far, and both go out as a cancel.
    deliver(blocked ? TouchPhase::Cancelled : phase, touches);
}

void TouchDispatcher::keepAlive(TouchHandler* handler, std::vector<Ref*>& kept) {
    Ref* ref = dynamic_cast<Ref*>(handler);
    // One retain per Ref is enough for the whole delivery, however many touches the handler gets;
    // the find keeps it to one.
    if (!ref || std::find(kept.begin(), kept.end(), ref) != kept.end())
        return;
    ref->retain();
    kept.push_back(ref);
}

void TouchDispatcher::deliver(TouchPhase phase, const TouchSet& touches) {
    if (touches.empty())
        return;
    ++m_dispatching;
    std::vector<Ref*> kept;
    const bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    TouchSet open; // not swallowed: for the standard handlers

    for (Touch* t : touches) {
        bool swallowed = false;
        if (phase == TouchPhase::Began) {
            for (size_t i = 0; i < m_targeted.size() && !swallowed; ++i) {
                if (m_targeted[i].removed)
                    continue;
                TouchHandler* handler = m_targeted[i].handler;
                keepAlive(handler, kept);
                bool claims = handler->onTouchBegan(t);
                if (i >= m_targeted.size())
                    break; // reset from inside the handler
                // Read after the callback, which may have set removed or changed swallows.
                Entry& e = m_targeted[i];
                if (!claims)
                    continue;
                // A handler that went away in its own callback (a box closed by
                // its button) gets no more of the touch but still swallows it,
                // so that the tap does not fall through to what is below.
                if (!e.removed)
                    e.claimed.push_back(t);
                swallowed = e.swallows;
            }
            // Remembered for the later phases, when the claimer may be gone and its claim with it.
            size_t index = 0;
            if (findDown(t->getId(), index))
                m_down[index].swallowed = swallowed;
        } else {
            for (size_t i = 0; i < m_targeted.size(); ++i) {
                Entry& e = m_targeted[i];
                if (e.removed || !holds(e.claimed, t))
                    continue;
                TouchHandler* handler = e.handler;
                // Copied before the callback, so that a change of the flag made inside it does not
                // alter this step.
                bool swallows = e.swallows;
                // Dropped before the callback, so inside it hasClaimed is already false and the
                // touch can no longer be handed over.
                if (ending)
                    drop(e.claimed, t);
                keepAlive(handler, kept);
                switch (phase) {
                case TouchPhase::Moved:
                    handler->onTouchMoved(t);
                    break;
                case TouchPhase::Ended:
                    handler->onTouchEnded(t);
                    break;
                default:
                    handler->onTouchCancelled(t);
                    break;
                }
                if (swallows) {
                    swallowed = true;
                    break;
                }
            }
            // Covers a touch whose swallowing claimer has since gone: no entry claims it, yet
            // standard handlers must not get the end of a touch whose start they did not see.
            size_t index = 0;
            if (findDown(t->getId(), index) && m_down[index].swallowed)
                swallowed = true;
        }
        if (!swallowed)
            open.push_back(t);
    }

    // Each standard handler gets one call for the whole set: if touches 1 and 2 moved and 1 was
    // swallowed, it gets a set with just 2.
    if (!open.empty()) {
        for (size_t i = 0; i < m_standard.size(); ++i) {
            if (m_standard[i].removed)
                continue;
            TouchHandler* handler = m_standard[i].handler;
            keepAlive(handler, kept);
            switch (phase) {
            case TouchPhase::Began:
                handler->onTouchesBegan(open);
                break;
            case TouchPhase::Moved:
                handler->onTouchesMoved(open);
                break;
            case TouchPhase::Ended:
                handler->onTouchesEnded(open);
                break;
            case TouchPhase::Cancelled:
                handler->onTouchesCancelled(open);
                break;
            }
        }
    }

    // Has to follow the callbacks, which still read the touches; the release inside may free them.
    if (ending)
        finishTouches(touches);
    if (--m_dispatching == 0) {
        applyPending();
        if (m_resetPending)
            releaseTouches();
    }
    // Last: a handler released here may unregister itself from its destructor.
    for (Ref* ref : kept)
        ref->release();
}

void TouchDispatcher::finishTouches(const TouchSet& touches) {
    for (Touch* t : touches) {
        // Pending entries and those flagged removed are included, so that no claim still points at
        // the touch once it is released.
        for (std::vector<Entry>* list : {&m_targeted, &m_pendingTargeted})
            for (Entry& e : *list)
                drop(e.claimed, t);
        size_t index = 0;
        // The pointer is compared as well, because the id alone could belong to a newer touch.
        if (findDown(t->getId(), index) && m_down[index].touch == t) {
            m_down.erase(m_down.begin() + static_cast<long>(index));
            t->release();
        }
    }
}

void TouchDispatcher::reset() {
    // Makes dispatchQueued give up the batch it has already taken out of m_queue, which clearing
    // the queue below does not reach.
    ++m_resets;
    // With the handlers gone first, touches still down are released without a cancel being sent.
    removeAllHandlers();
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.clear();
    }
    m_enabled = true;
    if (m_dispatching) {
        m_resetPending = true; // the touches are in use until the dispatch ends
        return;
    }
    releaseTouches();
}

void TouchDispatcher::releaseTouches() {
    m_resetPending = false;
    std::vector<Down> down;
    // Swapped out first, so that m_down is already empty while the touches are being released.
    down.swap(m_down);
    for (Down& d : down)
        d.touch->release();
}

} // namespace gx
