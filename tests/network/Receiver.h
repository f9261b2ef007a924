#pragma once
// A screen stand-in for request tests: a finish handler that keeps what the
// request carried, and a flag set when it is destroyed. The handler may run
// on a worker (ZRNetwork::loadJSON) or on the main thread (ZRRequestAPI);
// its fields may be read once calls() is above zero. `gone` and `called`
// outlive it, for tests whose receiver is destroyed.

#include "network/ZRNetwork.h"

#include "gx/scene/Director.h"
#include "gx/scene/Node.h"

#include <atomic>
#include <cJSON.h>
#include <functional>
#include <string>
#include <thread>

namespace zrtest {

template <class Base> struct ReceiverOf : Base {
    explicit ReceiverOf(std::atomic<bool>* gone = nullptr, std::atomic<int>* called = nullptr)
        : gone(gone), called(called) {}
    ~ReceiverOf() override {
        goneOn = std::this_thread::get_id();
        if (gone)
            gone->store(true);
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
        if (called)
            called->fetch_add(1);
        m_calls.fetch_add(1, std::memory_order_release);
    }
    int calls() const { return m_calls.load(std::memory_order_acquire); }

    std::atomic<bool>* gone;
    std::atomic<int>* called; // counts calls past the receiver's life
    std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id thread;
    std::thread::id goneOn;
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
