/*
 * Fetches the town events, turns each row into an SEVENT_DATA in the game data's table and then
 * wakes the town's bars. The table is filled before the alerts are redrawn, and the buttons come
 * back only on the accepted path, so they are not enabled here while retries go on.
 */
#include "ui/layerLoopNetworkTownEvent.h"

#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "town/objTimeBarTown.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"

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

// Character i sets bit i + 1, so bit 0 stays clear: "1000001" gives 2 + 128 = 130. Characters past
// the seventh are ignored, and a shorter string leaves the remaining days off.
int WeekdayMask(const std::string& days) {
    int mask = 0;
    for (size_t i = 0; i < days.size() && i < 7; ++i)
        if (days[i] == '1')
            mask |= 1 << (i + 1);
    return mask;
}

} // namespace

layerLoopNetworkTownEvent* layerLoopNetworkTownEvent::create() {
    return gx::initialised(new layerLoopNetworkTownEvent(), &layerLoopNetworkTownEvent::init);
}

void layerLoopNetworkTownEvent::SendTownEvent() {
    // Needed because emplace does not overwrite: old records left here would win over the new
    // ones. A retry empties the table again.
    ZRGameData::GetInst()->m_mapTownEvent.clear();
    Send("/event/Event_TownList.php", {}, GX_CALLO(layerLoopNetworkTownEvent::finishSendEventTown),
         kBusyDelay, GX_CALL(layerLoopNetworkTownEvent::SendTownEvent));
}

void layerLoopNetworkTownEvent::finishSendEventTown(gx::Ref* sender) {
    const ZRReply reply = Reply(sender);
    // An accepted reply without the list counts as a failure too and is asked for again.
    if (!Accepted(reply) || !reply.Has("event_data")) {
        Failed(kRetryDelay, GX_CALL(layerLoopNetworkTownEvent::SendTownEvent));
        return;
    }
    ReadTownEvents(reply.List("event_data"));
    // The bars are reached through global pointers, each tested on its own so that a missing one
    // does not stop the others.
    if (g_pObjTimeBarTown)
        g_pObjTimeBarTown->DrawEventAlert();
    if (g_pObjInfoUser)
        g_pObjInfoUser->EnableTopBtn(true);
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_ALL);
    RemoveSelfNow();
}

void layerLoopNetworkTownEvent::ReadTownEvents(const ZRReply::Rows& list) {
    auto& table = ZRGameData::GetInst()->m_mapTownEvent;
    for (const ZRReply item : list) {
        // The type is the table's key, so a row without it cannot be stored; the rest of the list
        // is still read.
        int type = 0;
        if (!item.Read("evt_type", type)) {
            gx::log("layerLoopNetworkTownEvent: a town event without its type is skipped");
            continue;
        }
        SEVENT_DATA event;
        item.Read("evt_value", event.evt_value);
        item.Read("open_dttm", event.open_dttm);
        item.Read("close_dttm", event.close_dttm);
        std::string text;
        // When the field is absent, the event keeps the value it was constructed with; week_val
        // below works the same way.
        if (item.Read("date_type", text))
            event.date_type = RepeatKind(text);
        // The string is reused, so the repeat kind is wiped before the weekdays are read.
        text.clear();
        if (item.Read("week_val", text))
            event.week_val = WeekdayMask(text);
        ZRUTIL::CalcTimeHMS(item.Text("open_time").c_str(), event.open_time);
        ZRUTIL::CalcTimeHMS(item.Text("close_time").c_str(), event.close_time);
        // A type already listed keeps its first record.
        table.emplace(static_cast<ETOWN_EVENT_TYPE>(type), event);
    }
}

void layerLoopNetworkTownEvent::BtnMsgRetry(gx::Ref*, unsigned) {
    SendTownEvent();
}
