#pragma once
// The base of the small invisible layers that save or load one piece of
// player state in the background and insist until the server accepts: one
// automatic retry after a failure, then the standard network-error box whose
// button starts again. A subclass sends with the shared request client and
// hands its reply to Accepted or Failed. Delays run on the layer itself, so
// they die with it; the layer removes itself once accepted.
//
// Added to the running scene (owned by its parent); main thread only.

#include "ui/ZRLayer.h"

class ZRNetwork;

class layerLoopNetwork : public ZRLayer {
public:
    // The error box's button: send again.
    virtual void BtnMsgRetry(gx::Ref* sender, unsigned controlEvent) = 0;
    int GetRetryCount() const { return m_nRetry; }

protected:
    layerLoopNetwork() = default;
    bool init() override;

    // The request arrived, parsed, and its "result" is above 0.
    static bool Accepted(const ZRNetwork* request);
    // Counts a failure: the first sends again after `delay` (target->resend()),
    // the second shows the error box and starts the count again.
    void Failed(float delay, gx::CallFn resend);
    // The call was refused because the slot is busy: resend after `delay`.
    void RetryWhenFree(float delay, gx::CallFn resend);
    void RemoveSelfNow();

private:
    int m_nRetry = 0;
};
