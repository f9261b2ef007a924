#pragma once
// The common base of the game's screen layers and popups, and the carrier of
// a screen's request life-cycle:
//   - SendRequest posts one request on the shared client g_pAPICall under
//     the waiting layer (the busy box when the slot is taken); the reply
//     comes to the screen's finish_* handler, which reads it with TakeReply
//     (the reply, or empty after the standard box).
//   - onExit drops a request that is still out: its waiting layer goes at
//     once, its reply never reaches the screen, and RequestDropped lets the
//     screen undo what it did for it (a locked bar, say). A request sent
//     through a ZRRecordReply is not dropped: its data still goes into the
//     game data, but nothing of it is shown, and RequestDropped runs too.
//   - onExit (and the destructor) also unbind the screen from every live
//     popup (layerPopup::ForgetTarget), so that a box left up after the
//     screen went calls nothing of it.
// Screens that override onExit call ZRLayer::onExit.
//
// Ownership: owned by its parent; the request holds a small relay, not the
// screen, while it is out. Main thread only.

#include "ui/ZRRequest.h"

#include "gx/scene/Layer.h"

class ZRFormBody;
class ZRRecordReply;

class ZRLayer : public gx::Layer {
public:
    // Autoreleased and initialised; null when initialisation fails.
    static ZRLayer* create();

    // A request of this screen (its own or a record reply) is out.
    bool IsRequesting() const;

    void onExit() override;

protected:
    ZRLayer();
    ~ZRLayer() override;

    // Posts g_strDomain + path with the body ({} for none); the reply goes
    // to `finish` (GX_CALLO(layerX::finish_Y)). False, after the busy box,
    // when the request slot is taken (this screen's request out included);
    // `busy` may ask for no box, or for a client of its own, and `wait` for
    // no waiting layer (ZRRequest.h).
    bool SendRequest(const char* path, const ZRFormBody& body, gx::ObjectFn finish,
                     EREQUEST_BUSY busy = EREQUEST_BUSY_BOX, EREQUEST_WAIT wait = EREQUEST_WAIT_LAYER);
    // In the finish handler: the reply with its "result" accepted (1 and
    // above, or exactly 1 with EREPLY_RESULT_ONE); else empty, after the
    // error-retry box (no reply, unreadable, no "result") or the server's
    // text (a refusal). The view lives as long as the handler runs.
    ZRReply TakeReply(gx::Ref* sender, EREPLY_RESULT accept = EREPLY_RESULT_POSITIVE);
    // The reply object as it came, without boxes; empty when none came. For
    // the screens whose replies are judged their own way.
    ZRReply TakeReplyAsIs(gx::Ref* sender);
    // The screen left while its request was out. Nothing by default.
    virtual void RequestDropped() {}

private:
    friend class ZRRecordReply;
    // Forgets the request out and the record reply; whether there was one.
    bool LetGoOfRequests();

    ZRRequest m_Request;
    ZRRecordReply* m_pRecordReply = nullptr; // not retained; it tells when it ends
};
