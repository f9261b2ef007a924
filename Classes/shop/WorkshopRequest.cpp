/*
 * Carries a screen's request out and its answer back. Send puts up the waiting layer only after a
 * client has accepted the call, and Reply takes it down before it looks at the answer, so a failed
 * request clears it too.
 */
#include "shop/WorkshopRequest.h"

#include "AppGlobals.h"
#include "data/ZRGameData.h"
#include "data/ZRJsonField.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"

namespace WorkshopRequest {

bool Send(gx::Ref* target, gx::ObjectFn finish, const char* path, const std::string& body,
          bool ownClientWhenBusy) {
    ZRGameData* data = ZRGameData::GetInst();
    const std::string url = g_strDomain + path;
    // A Call result of 0 means accepted; a null shared client is treated like a busy one.
    bool sent = g_pAPICall && g_pAPICall->Call(target, finish, url, body.c_str()) == 0;
    if (!sent && ownClientWhenBusy)
        sent = ZRRequestAPI::Create()->Call(target, finish, url, body.c_str()) == 0;
    if (!sent) {
        data->RequestRetryMsg();
        return false;
    }
    data->CreateWatingLayer(nullptr);
    return true;
}

const cJSON* Reply(gx::Ref* sender, int& result) {
    ZRGameData::GetInst()->RemoveWatingLayer();
    auto* request = dynamic_cast<ZRNetwork*>(sender);
    const cJSON* reply = request && request->m_nStatus == ENETWORK_OK ? request->m_pJSON : nullptr;
    // Zeroed first, so a failed request cannot leave the caller's old value standing.
    result = 0;
    return reply && ZRJsonField::Int(reply, "result", result) ? reply : nullptr;
}

} // namespace WorkshopRequest
