#include "ui/ZRRequest.h"

#include "AppGlobals.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"

#include "gx/core/Log.h"

#include <string>

// The client's target while a request is out: it hands the reply on to the
// request that sent it, unless that request was dropped meanwhile.
class ZRRequest::Relay : public gx::Ref {
public:
    explicit Relay(ZRRequest* request) : m_pRequest(request) {}
    void Forget() { m_pRequest = nullptr; }
    void finish_Relay(gx::Ref* sender) {
        if (m_pRequest)
            m_pRequest->Deliver(this, sender);
        else
            gx::log("ZRRequest: a reply after its request was dropped, not handed on");
    }

private:
    ZRRequest* m_pRequest; // null once dropped
};

ZRRequest::ZRRequest(gx::Ref* owner) : m_pOwner(owner) {}

ZRRequest::~ZRRequest() {
    Drop();
    GX_SAFE_RELEASE(m_pClient);
}

bool ZRRequest::Send(const char* path, const ZRFormBody& body, gx::ObjectFn finish, EREQUEST_BUSY busy,
                     EREQUEST_WAIT wait) {
    ZRGameData* data = ZRGameData::GetInst();
    auto refuse = [&] {
        if (busy != EREQUEST_BUSY_QUIET)
            data->RequestRetryMsg();
        return false;
    };
    ZRRequestAPI* client = m_pClient ? m_pClient : g_pAPICall;
    if (m_pRelay || !client)
        return refuse();
    const std::string url = g_strDomain + (path ? path : "");
    auto* relay = new Relay(this);
    bool sent = client->Call(relay, GX_CALLO(Relay::finish_Relay), url, body.c_str()) == 0;
    // The new client is autoreleased; its poll keeps it while the call runs.
    if (!sent && busy == EREQUEST_BUSY_OWN_CLIENT)
        sent = ZRRequestAPI::Create()->Call(relay, GX_CALLO(Relay::finish_Relay), url, body.c_str()) == 0;
    if (!sent) {
        relay->release();
        return refuse();
    }
    m_pRelay = relay;
    m_pfnFinish = finish;
    if (wait == EREQUEST_WAIT_LAYER) {
        m_bWaiting = true;
        data->CreateWatingLayer(nullptr);
    }
    return true;
}

void ZRRequest::UseClient(ZRRequestAPI* client) {
    GX_SAFE_RETAIN(client);
    GX_SAFE_RELEASE(m_pClient);
    m_pClient = client;
}

void ZRRequest::Deliver(Relay* relay, gx::Ref* sender) {
    if (relay != m_pRelay)
        return;
    // The handler may let go of the owner (a screen removing itself).
    gx::RefGuard keepOwner(m_pOwner);
    relay->Forget();
    relay->release();
    m_pRelay = nullptr;
    TakeWaitingDown();
    const gx::ObjectFn finish = m_pfnFinish;
    m_pfnFinish = nullptr;
    m_pHanded = sender;
    if (m_pOwner && finish)
        (m_pOwner->*finish)(sender);
    // The handler may have sent the next request; this one is over.
    if (m_pHanded == sender)
        m_pHanded = nullptr;
}

const cJSON* ZRRequest::Handed(gx::Ref* sender) {
    if (!sender || sender != m_pHanded)
        return nullptr;
    m_pHanded = nullptr;
    auto* request = dynamic_cast<ZRNetwork*>(sender);
    return request && request->m_nStatus == ENETWORK_OK ? request->m_pJSON : nullptr;
}

ZRReply ZRRequest::TakeAsIs(gx::Ref* sender) {
    return ZRReply(Handed(sender));
}

namespace {

// The reply if its result is accepted; else the box (when asked) and empty.
ZRReply Judge(const ZRReply& reply, EREPLY_RESULT accept, bool boxes, const char* url) {
    ZRGameData* data = ZRGameData::GetInst();
    if (!reply) {
        gx::log("ZRRequest: %s: no reply", url);
        if (boxes)
            data->RequestErrorRetryMsg();
        return ZRReply();
    }
    int result = 0;
    if (!reply.Read("result", result)) {
        gx::log("ZRRequest: %s: reply without a result", url);
        if (boxes)
            data->RequestErrorRetryMsg();
        return ZRReply();
    }
    const bool accepted = accept == EREPLY_RESULT_ONE ? result == 1 : result >= 1;
    if (!accepted) {
        gx::log("ZRRequest: %s: refused (%d)", url, result);
        if (boxes)
            data->RequestErrorData(result);
        return ZRReply();
    }
    return reply;
}

std::string UrlOf(gx::Ref* sender) {
    auto* request = dynamic_cast<ZRNetwork*>(sender);
    return request ? request->m_strURL : std::string();
}

} // namespace

ZRReply ZRRequest::Take(gx::Ref* sender, EREPLY_RESULT accept) {
    if (!sender || sender != m_pHanded)
        return ZRReply();
    return Judge(ZRReply(Handed(sender)), accept, true, UrlOf(sender).c_str());
}

ZRReply ZRRequest::TakeSilently(gx::Ref* sender, EREPLY_RESULT accept) {
    if (!sender || sender != m_pHanded)
        return ZRReply();
    return Judge(ZRReply(Handed(sender)), accept, false, UrlOf(sender).c_str());
}

bool ZRRequest::Drop() {
    if (!m_pRelay)
        return false;
    m_pRelay->Forget();
    m_pRelay->release();
    m_pRelay = nullptr;
    m_pfnFinish = nullptr;
    TakeWaitingDown();
    return true;
}

void ZRRequest::TakeWaitingDown() {
    if (!m_bWaiting)
        return;
    m_bWaiting = false;
    // Not made anew for this: a request dropped after the game data went.
    if (g_pGameData)
        g_pGameData->RemoveWatingLayer();
}
