#pragma once
// The base of the small invisible layers that save or load one piece of
// player state in the background and insist until the server accepts: one
// automatic retry after a failure, then the standard network-error box whose
// button starts again. A subclass sends with Send (ZRLayer's request on the
// shared client; a busy slot is tried again after a delay of its own, with no
// box) and hands its reply to Accepted or Failed. Delays run on the layer
// itself, so they die with it; the layer removes itself once accepted, and a
// layer that leaves the scene with its request out drops it (ZRLayer).
//
// Added to the running scene (owned by its parent); main thread only.

#include "ui/ZRLayer.h"

class layerLoopNetwork : public ZRLayer {
public:
    // The error box's button: send again.
    virtual void BtnMsgRetry(gx::Ref* sender, unsigned controlEvent) = 0;
    int GetRetryCount() const { return m_nRetry; }

protected:
    layerLoopNetwork() = default;
    bool init() override;

    // Posts the request; a busy slot sends again after `busyDelay`
    // (target->resend()).
    void Send(const char* path, const ZRFormBody& body, gx::ObjectFn finish, float busyDelay,
              gx::CallFn resend);
    // The reply in the finish handler, judged by the layer itself (no box).
    ZRReply Reply(gx::Ref* sender) { return TakeReplyAsIs(sender); }
    // The reply came and its "result" is above 0.
    static bool Accepted(const ZRReply& reply) { return reply.Int("result") > 0; }
    // Counts a failure: the first sends again after `delay` (target->resend()),
    // the second shows the error box and starts the count again.
    void Failed(float delay, gx::CallFn resend);
    void RemoveSelfNow();

private:
    int m_nRetry = 0;
};
