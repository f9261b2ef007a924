#pragma once
// The base of the requests whose reply must change the game data even when
// the screen that sent them has gone (building upgrades, the free recruit,
// gift claims). Send posts the request the standard way (g_pAPICall, the
// waiting layer, the busy box); when the reply comes:
//   - an accepted reply goes to Apply, always: the player's record changes
//     whether or not the screen is still there;
//   - then, only while the sending screen is in the scene, Show (after an
//     Apply that succeeded) or ShowFailed (after the standard box for no
//     reply, a refusal or a reply Apply could not use).
// With the screen gone no box and nothing of the screen is touched. The
// screen lets go of the reply when it leaves (ZRLayer::onExit): the waiting
// layer goes then, and the screen's RequestDropped runs.
//
// Ownership: reference-counted; holds one reference to itself from Send
// until its reply has been handled, so the sender may let go of it at once.
// The screen is not retained (it tells the reply when it leaves). One
// request at a time per object. Main thread only.

#include "ui/ZRRequest.h"

#include "gx/core/Ref.h"

class ZRFormBody;
class ZRLayer;

class ZRRecordReply : public gx::Ref {
public:
    // Posts g_strDomain + path with the body for `screen` (null: no screen
    // to show anything on). False, after the busy box, when the request
    // slot is taken (this object's request out included).
    bool Send(ZRLayer* screen, const char* path, const ZRFormBody& body);
    bool IsOut() const { return m_Request.IsPending(); }

    // The client's hand-over of the reply.
    void finish_Reply(gx::Ref* sender);

protected:
    explicit ZRRecordReply(EREPLY_RESULT accept = EREPLY_RESULT_POSITIVE);
    ~ZRRecordReply() override;

    // The accepted reply into the game data. False when the reply is of no
    // use: then nothing may have changed, and the error-retry box follows.
    virtual bool Apply(const ZRReply& reply) = 0;
    // What the screen shows of an applied reply; Screen() is set.
    virtual void Show(const ZRReply& reply) { (void)reply; }
    // What the screen does after a failed request's box; Screen() is set.
    virtual void ShowFailed() {}
    // A refusal (the server's "result") that this reply shows its own way
    // while the screen is there: true when it showed its box, so that the
    // server's text does not follow. ShowFailed runs after it all the same.
    virtual bool ShowRefusal(int result) {
        (void)result;
        return false;
    }
    // The screen that sent the request while it is in the scene, else null.
    ZRLayer* Screen() const;

private:
    friend class ZRLayer;
    // The screen is leaving: forget it and take the waiting layer down.
    void ScreenLeft();
    void DetachScreen();

    ZRRequest m_Request;
    ZRLayer* m_pScreen = nullptr; // not retained; cleared when it leaves
    EREPLY_RESULT m_eAccept;
};
