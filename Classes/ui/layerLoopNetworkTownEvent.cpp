#include "ui/layerLoopNetworkTownEvent.h"

#include "AppGlobals.h"
#include "data/ZRGameData.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"

#include <cjson/cJSON.h>

layerLoopNetworkTownEvent* layerLoopNetworkTownEvent::create() {
    auto* layer = new layerLoopNetworkTownEvent();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void layerLoopNetworkTownEvent::SendTownEvent() {
    ZRGameData* data = ZRGameData::GetInst();
    data->m_mapTownEvent.clear();
    if (!g_pAPICall || g_pAPICall->Call(this, GX_CALLO(layerLoopNetworkTownEvent::finishSendEventTown),
                                        g_strDomain + "/event/Event_TownList.php", "") == -1) {
        RetryWhenFree(kBusyDelay, GX_CALL(layerLoopNetworkTownEvent::SendTownEvent));
        return;
    }
    data->CreateWatingLayer(nullptr);
}

void layerLoopNetworkTownEvent::finishSendEventTown(gx::Ref* sender) {
    ZRGameData::GetInst()->RemoveWatingLayer();
    auto* request = dynamic_cast<ZRNetwork*>(sender);
    if (!Accepted(request) || !cJSON_GetObjectItemCaseSensitive(request->m_pJSON, "event_data")) {
        Failed(kRetryDelay, GX_CALL(layerLoopNetworkTownEvent::SendTownEvent));
        return;
    }
    if (g_pObjInfoUser)
        g_pObjInfoUser->EnableTopBtn(true);
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_ALL);
    RemoveSelfNow();
}

void layerLoopNetworkTownEvent::BtnMsgRetry(gx::Ref*, unsigned) {
    SendTownEvent();
}
