#pragma once
// The flag a request's worker raises when its transfer has finished. It is
// the worker's call-back target in place of the screen that asked, so a
// screen that went away while its request was out is never called or
// touched: it just drops its reference, and a flag held by the worker alone
// is not called either.
//
// Owned by the asking screen (one reference) and by the worker until its
// call-back ran. RequestCallback runs on the worker; IsDone and Raise on any
// thread.

#include "gx/core/Ref.h"

#include <atomic>

class RequestDoneFlag : public gx::Ref {
public:
    // Autoreleased.
    static RequestDoneFlag* create();

    // The worker's completion call-back: raises the flag.
    void RequestCallback(gx::Ref* sender);
    void Raise() { m_bDone.store(true, std::memory_order_release); }
    // Once true, whatever the worker wrote into its request is visible.
    bool IsDone() const { return m_bDone.load(std::memory_order_acquire); }

protected:
    RequestDoneFlag() = default;

private:
    std::atomic<bool> m_bDone{false};
};
