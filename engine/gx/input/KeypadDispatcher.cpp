/*
 * Collects back and menu keys under a mutex and, once per frame, passes them to the handlers on
 * the main thread. queueKey fills the queue, dispatchQueued empties it and deliver walks the
 * handler list. While m_dispatching is above zero that list keeps its size: additions wait in
 * m_pending and removals set a flag, until applyPending settles both.
 */
#include "gx/input/KeypadDispatcher.h"

#include "gx/core/Ref.h"
#include "gx/input/KeypadHandler.h"
#include "gx/scene/Director.h"
#include "gx/scene/TransitionScene.h"

#include <algorithm>

namespace gx {

namespace {
KeypadDispatcher* s_instance = nullptr;
}

KeypadDispatcher* KeypadDispatcher::getInstance() {
    if (!s_instance) {
        s_instance = new KeypadDispatcher();
        Director* director = Director::getInstance();
        director->addInputStage([] { s_instance->dispatchQueued(); });
        director->addResetHook([] { s_instance->reset(); });
    }
    return s_instance;
}

KeypadDispatcher* KeypadDispatcher::existingInstance() {
    return s_instance;
}

void KeypadDispatcher::queueKey(KeyCode key) {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.push_back(key);
}

bool KeypadDispatcher::isRegistered(const KeypadHandler* handler) const {
    // An entry flagged removed does not count, so a handler removed and added again within one
    // delivery gets a fresh pending entry.
    for (const std::vector<Entry>* list : {&m_pending, &m_handlers})
        for (const Entry& e : *list)
            if (e.handler == handler && !e.removed)
                return true;
    return false;
}

void KeypadDispatcher::addHandler(KeypadHandler* handler) {
    if (!handler || isRegistered(handler))
        return;
    if (m_dispatching)
        m_pending.push_back(Entry{handler, false});
    else
        m_handlers.insert(m_handlers.begin(), Entry{handler, false});
}

void KeypadDispatcher::removeHandler(KeypadHandler* handler) {
    if (!handler)
        return;
    auto isHandler = [handler](const Entry& e) { return e.handler == handler; };
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(), isHandler), m_pending.end());
    if (m_dispatching) {
        // deliver is walking m_handlers by index, so erasing here could make it skip an entry.
        for (Entry& e : m_handlers)
            if (e.handler == handler)
                e.removed = true;
    } else {
        m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(), isHandler), m_handlers.end());
    }
}

void KeypadDispatcher::applyPending() {
    m_handlers.erase(
        std::remove_if(m_handlers.begin(), m_handlers.end(), [](const Entry& e) { return e.removed; }),
        m_handlers.end());
    // Each goes to the front in turn, so with A then B pending the list starts B, A.
    for (const Entry& e : m_pending)
        m_handlers.insert(m_handlers.begin(), e);
    m_pending.clear();
}

void KeypadDispatcher::dispatchQueued() {
    std::vector<KeyCode> keys;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        keys.swap(m_queue);
    }
    Director* director = Director::existingInstance();
    // Checked after the swap, so keys queued during a transition are lost rather than saved for
    // later.
    if (director && dynamic_cast<TransitionScene*>(director->getRunningScene()))
        return;
    for (KeyCode key : keys)
        deliver(key);
}

void KeypadDispatcher::deliver(KeyCode key) {
    ++m_dispatching;
    std::vector<Ref*> kept;
    for (size_t i = 0; i < m_handlers.size(); ++i) {
        if (m_handlers[i].removed)
            continue;
        KeypadHandler* handler = m_handlers[i].handler;
        // Retained before the call because the handler may lose its last owner inside it.
        if (Ref* ref = dynamic_cast<Ref*>(handler)) {
            ref->retain();
            kept.push_back(ref);
        }
        if (key == KeyCode::Back)
            handler->keyBackClicked();
        else
            handler->keyMenuClicked();
    }
    // Deliveries can nest; only the outermost one changes the list.
    if (--m_dispatching == 0)
        applyPending();
    // Released after the list is settled, since a destructor run from here may call removeHandler.
    for (Ref* ref : kept)
        ref->release();
}

void KeypadDispatcher::reset() {
    m_pending.clear();
    if (m_dispatching) {
        for (Entry& e : m_handlers)
            e.removed = true;
    } else {
        m_handlers.clear();
    }
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.clear();
}

} // namespace gx
