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
}

bool ZRRequest::Send(const char* path, const ZRFormBody& body, gx::ObjectFn finish, EREQUEST_CLIENT client) {
    ZRGameData* data = ZRGameData::GetInst();
    if (m_pRelay || !g_pAPICall) {
        data->RequestRetryMsg();
        return false;
    }
    ZRRequestAPI* caller = g_pAPICall;
    // The client of its own keeps itself alive while its call runs.
    if (client == EREQUEST_CLIENT_OWN_WHEN_BUSY && caller->IsBusy())
        caller = ZRRequestAPI::Create();
    auto* relay = new Relay(this);
    if (caller->Call(relay, GX_CALLO(Relay::finish_Relay), g_strDomain + (path ? path : ""), body.c_str()) ==
        -1) {
        relay->release();
        data->RequestRetryMsg();
        return false;
    }
    m_pRelay = relay;
    m_pfnFinish = finish;
    m_bWaiting = true;
    data->CreateWatingLayer(nullptr);
    return true;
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
