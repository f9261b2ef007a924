#pragma once
// One request of a screen to the game server, the standard way: posted on
// the shared client g_pAPICall under the waiting layer, the busy box
// (ZRGameData::RequestRetryMsg) when the slot is taken, and the reply handed
// to the owner's finish handler on the main thread, where Take reads it with
// the standard boxes. ZRLayer carries one for every screen; an object that
// is not a screen (a list, a popup's helper) holds one as a member and
// drops it when it lets go of its screen.
//
// A request that is dropped (Drop, or the destruction of this object) is
// forgotten at once: its waiting layer goes, and its reply, when it comes,
// reaches nobody. The finish handler therefore only ever sees the reply of
// the request this object has out; a reply that is not that one (handed in
// by anything else) reads as empty and shows nothing.
//
// Ownership: a member of its owner; the owner is not retained (it outlives
// the member), except through the finish handler, during which it is kept
// alive. The client holds a small relay, not the owner, while the request
// is out. Main thread only.

#include "data/ZRReply.h"

#include "gx/core/Selectors.h"

class ZRFormBody;
class ZRRequestAPI;

// What Send does when the shared client is busy (another request out, or
// this one).
enum EREQUEST_BUSY {
    EREQUEST_BUSY_BOX = 0,   // the busy box (RequestRetryMsg); nothing is sent
    EREQUEST_BUSY_QUIET = 1, // nothing is sent and no box: the caller tries again its own way
    // Another client, of this request alone, sends it (the busy box only
    // when that cannot start either); for the screens whose data must come
    // even while another screen's request is out.
    EREQUEST_BUSY_OWN_CLIENT = 2,
};

// Whether a request puts the waiting layer up while it is out.
enum EREQUEST_WAIT {
    EREQUEST_WAIT_LAYER = 0, // the waiting layer blocks the screen (most requests)
    EREQUEST_WAIT_NONE = 1,  // a request in the background (banners, the ticker)
};

// Which "result" values a reply is accepted with.
enum EREPLY_RESULT {
    EREPLY_RESULT_POSITIVE = 0, // 1 and above (most screens)
    EREPLY_RESULT_ONE = 1,      // exactly 1; any other value is a refusal
};

class ZRRequest {
public:
    explicit ZRRequest(gx::Ref* owner);
    ~ZRRequest();
    ZRRequest(const ZRRequest&) = delete;
    ZRRequest& operator=(const ZRRequest&) = delete;

    // Posts g_strDomain + path with the body; `finish` (a member of the
    // owner, GX_CALLO) gets the reply. Puts the waiting layer up. False when
    // this request is out already or the client is missing, and when the
    // client is busy unless `busy` says to use a client of its own; the busy
    // box comes with it unless `busy` is EREQUEST_BUSY_QUIET.
    bool Send(const char* path, const ZRFormBody& body, gx::ObjectFn finish,
              EREQUEST_BUSY busy = EREQUEST_BUSY_BOX, EREQUEST_WAIT wait = EREQUEST_WAIT_LAYER);
    // Sends on `client` (retained) instead of the shared g_pAPICall: for a
    // request in the background that must not take the screens' slot (the
    // news ticker). Null: the shared client again.
    void UseClient(ZRRequestAPI* client);

    // In the finish handler, with its sender: the reply when it came, parsed,
    // and its "result" is accepted. Otherwise empty, after the standard box:
    // the error-retry box (RequestErrorRetryMsg) for no reply, an unreadable
    // one or one without "result"; the server's text (RequestErrorData) for
    // a refusal. Empty and silent for a reply that is not this request's or
    // that was taken already.
    ZRReply Take(gx::Ref* sender, EREPLY_RESULT accept = EREPLY_RESULT_POSITIVE);
    // The same without any box (for a reply whose screen has gone).
    ZRReply TakeSilently(gx::Ref* sender, EREPLY_RESULT accept = EREPLY_RESULT_POSITIVE);
    // The reply object as it came, "result" unread and no box; empty when
    // none came. For the screens that judge their replies their own way.
    ZRReply TakeAsIs(gx::Ref* sender);

    // Forgets the request that is out: the waiting layer goes, the reply
    // will reach nobody. Whether one was out.
    bool Drop();
    // Takes this request's waiting layer down now; the request stays out.
    void EndWaiting() { TakeWaitingDown(); }
    bool IsPending() const { return m_pRelay != nullptr; }

private:
    class Relay;
    friend class Relay;
    // The relay's reply: the request is over; the owner's handler runs.
    void Deliver(Relay* relay, gx::Ref* sender);
    // The parsed reply of the request being handed over, or null.
    const cJSON* Handed(gx::Ref* sender);
    void TakeWaitingDown();

    gx::Ref* m_pOwner;                  // not retained
    ZRRequestAPI* m_pClient = nullptr;  // retained; null: g_pAPICall
    gx::ObjectFn m_pfnFinish = nullptr; // the owner's handler of the request out
    Relay* m_pRelay = nullptr;          // retained while a request is out
    gx::Ref* m_pHanded = nullptr;       // the request during its finish handler, until taken
    bool m_bWaiting = false;            // this request put the waiting layer up
};
