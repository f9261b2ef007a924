#pragma once
// Hands the device's back and menu keys to every registered handler, latest
// registration first, once per frame at the director's input stage. There is
// no claiming: a screen that must not react (a box is open over it) checks
// that itself. Handlers added during a delivery first hear the next key; a
// handler removed during one hears nothing more. Keys are dropped while the
// director runs a transition scene.
//
// Queueing keys is safe from any thread once the dispatcher exists (the
// first getInstance() is on the main thread); everything else is main thread.

#include <mutex>
#include <vector>

namespace gx {

class KeypadHandler;

enum class KeyCode { Back, Menu };

class KeypadDispatcher {
public:
    // Made on first use; hooks itself into the director's input stage and
    // reset (which drops every handler and queued key).
    static KeypadDispatcher* getInstance();
    static KeypadDispatcher* existingInstance();

    // Any thread.
    void queueKey(KeyCode key);

    void addHandler(KeypadHandler* handler);
    void removeHandler(KeypadHandler* handler);
    bool isRegistered(const KeypadHandler* handler) const;

    // The input stage.
    void dispatchQueued();
    void reset();

private:
    struct Entry {
        KeypadHandler* handler = nullptr;
        bool removed = false;
    };

    KeypadDispatcher() = default;
    void deliver(KeyCode key);
    void applyPending();

    std::vector<Entry> m_handlers; // latest registration first
    std::vector<Entry> m_pending;
    int m_dispatching = 0;

    std::mutex m_queueMutex;
    std::vector<KeyCode> m_queue;
};

} // namespace gx
