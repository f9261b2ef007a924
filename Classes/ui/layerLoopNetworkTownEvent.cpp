#include "ui/layerLoopNetworkTownEvent.h"

#include "AppGlobals.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "data/ZRJsonField.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "town/objTimeBarTown.h"

#include "gx/core/Log.h"

#include <cjson/cJSON.h>

#include <string>

namespace {

int RepeatKind(const std::string& code) {
    if (code == "T")
        return 1;
    if (code == "W")
        return 2;
    if (code != "A")
        gx::log("layerLoopNetworkTownEvent: repeat kind \"%s\" read as always", code.c_str());
    return 0;
}

int WeekdayMask(const std::string& days) {
    int mask = 0;
    for (size_t i = 0; i < days.size() && i < 7; ++i)
        if (days[i] == '1')
            mask |= 1 << (i + 1);
    return mask;
}

} // namespace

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
    ReadTownEvents(cJSON_GetObjectItemCaseSensitive(request->m_pJSON, "event_data"));
    if (g_pObjTimeBarTown)
        g_pObjTimeBarTown->DrawEventAlert();
    if (g_pObjInfoUser)
        g_pObjInfoUser->EnableTopBtn(true);
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_ALL);
    RemoveSelfNow();
}

void layerLoopNetworkTownEvent::ReadTownEvents(const cJSON* list) {
    auto& table = ZRGameData::GetInst()->m_mapTownEvent;
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, list) {
        if (!cJSON_IsObject(item))
            continue;
        int type = 0;
        if (!ZRJsonField::Int(item, "evt_type", type)) {
            gx::log("layerLoopNetworkTownEvent: a town event without its type is skipped");
            continue;
        }
        SEVENT_DATA event;
        ZRJsonField::Float(item, "evt_value", event.evt_value);
        ZRJsonField::Long(item, "open_dttm", event.open_dttm);
        ZRJsonField::Long(item, "close_dttm", event.close_dttm);
        std::string text;
        if (ZRJsonField::String(item, "date_type", text))
            event.date_type = RepeatKind(text);
        text.clear();
        if (ZRJsonField::String(item, "week_val", text))
            event.week_val = WeekdayMask(text);
        text.clear();
        ZRJsonField::String(item, "open_time", text);
        ZRUTIL::CalcTimeHMS(text.c_str(), event.open_time);
        text.clear();
        ZRJsonField::String(item, "close_time", text);
        ZRUTIL::CalcTimeHMS(text.c_str(), event.close_time);
        // A type already listed keeps its first record.
        table.emplace(static_cast<ETOWN_EVENT_TYPE>(type), event);
    }
}

void layerLoopNetworkTownEvent::BtnMsgRetry(gx::Ref*, unsigned) {
    SendTownEvent();
}
