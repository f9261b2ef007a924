#pragma once
// A screen stand-in for request tests: a finish handler that keeps what the
// request carried, and a flag set when it is destroyed. The handler may run
// on a worker (ZRNetwork::loadJSON) or on the main thread (ZRRequestAPI);
// its fields may be read once calls() is above zero. A Fate outlives it, for
// tests whose receiver is destroyed.

#include "network/ZRNetwork.h"

#include "gx/scene/Director.h"
#include "gx/scene/Node.h"

#include <atomic>
#include <cJSON.h>
#include <functional>
#include <string>
#include <thread>

namespace zrtest {

// What a test learns about a receiver that may be destroyed before the end.
struct Fate {
    std::atomic<bool> gone{false};
    std::thread::id goneOn; // written before `gone`
    std::atomic<int> calls{0};
};

template <class Base> struct ReceiverOf : Base {
    explicit ReceiverOf(Fate* fate = nullptr) : fate(fate) {}
    ~ReceiverOf() override {
        if (fate) {
            fate->goneOn = std::this_thread::get_id();
            fate->gone.store(true);
        }
    }

    void finish(gx::Ref* sender) {
        auto* request = static_cast<ZRNetwork*>(sender);
        thread = std::this_thread::get_id();
        gx::Director* d = gx::Director::getInstance();
        if (thread == mainThread)
            frameEnd = d->getTotalTime() + d->getDeltaTime();
        status = request ? request->m_nStatus : -1;
        json.clear();
        if (request && request->m_pJSON) {
            char* text = cJSON_PrintUnformatted(request->m_pJSON);
            json = text;
            cJSON_free(text);
        }
        if (then)
            then(request);
        if (fate)
            fate->calls.fetch_add(1);
        m_calls.fetch_add(1, std::memory_order_release);
    }
    int calls() const { return m_calls.load(std::memory_order_acquire); }

    Fate* fate;
    std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id thread;
    double frameEnd = -1; // virtual time at the end of the frame of the call
    int status = -1;
    std::string json;
    std::function<void(ZRNetwork*)> then;

private:
    std::atomic<int> m_calls{0};
};

using Receiver = ReceiverOf<gx::Ref>;
using NodeReceiver = ReceiverOf<gx::Node>;

} // namespace zrtest
