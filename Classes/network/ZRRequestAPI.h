#pragma once
// The one-at-a-time asynchronous request of the screens. Call() starts a
// worker transfer (ZRNetwork::loadJSON); a 0.1 s poll on the main thread
// hands the finished request to the screen's callback, once, whether it
// succeeded (m_nStatus 0 with a reply) or failed (26). A second Call while
// one is in flight is refused. The request object is released right after
// the callback: a screen copies what it needs inside it.
//
// The screen is retained from Call until the hand-over; a screen that
// nobody else holds by then (released or removed from its scene) is not
// called. The shared instance g_pAPICall is made at application start; a
// screen may make another with Create(). Main thread only, except
// RequestFinished, which the worker calls.

#include "gx/core/Ref.h"
#include "gx/core/Selectors.h"

#include <atomic>
#include <string>

class ZRNetwork;

class ZRRequestAPI : public gx::Ref {
public:
    static constexpr float kPollInterval = 0.1f;

    // A new autoreleased instance; the poll keeps it alive while a call runs.
    static ZRRequestAPI* Create();
    ZRRequestAPI() = default;
    ~ZRRequestAPI() override;

    // -1 (logging "Network is in use.") while a call is in flight, and -1
    // when no worker thread can be started; nothing changes then. Otherwise
    // 0. A null body is sent as "" (GET).
    int Call(gx::Ref* target, gx::ObjectFn callback, std::string url, const char* body);
    bool IsBusy() const { return m_pNetwork != nullptr; }

    // Worker thread: the transfer has ended.
    void RequestFinished(gx::Ref* sender);
    // Main thread, every 0.1 s while busy.
    void updateCheck(float dt);

    gx::ObjectFn m_pfnCallback = nullptr;
    gx::Ref* m_pTarget = nullptr; // retained while a call is in flight
    std::string m_strURL;
    std::string m_strBody;
    ZRNetwork* m_pNetwork = nullptr; // the call in flight; null when idle
    std::atomic<bool> m_bDone{false};
};
