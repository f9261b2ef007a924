#pragma once
// Reloads the list of timed town events ("/event/Event_TownList.php") into
// the game data's town-event table (emptied before the request; the first
// record of a type wins; an unknown repeat kind is read as "A") and, once
// the server answered, redraws the town header bar's event alerts and turns
// the hub's bars on again: the top bar's buttons and every bottom-bar
// button. Busy slot: again after 0.5 s; first failure:
// again after 0.1 s; then the error box. Main thread only.

#include "ui/layerLoopNetwork.h"

class layerLoopNetworkTownEvent : public layerLoopNetwork {
public:
    static constexpr float kBusyDelay = 0.5f;
    static constexpr float kRetryDelay = 0.1f;

    static layerLoopNetworkTownEvent* create();
    void SendTownEvent();
    void finishSendEventTown(gx::Ref* sender);
    void BtnMsgRetry(gx::Ref* sender, unsigned controlEvent) override;

protected:
    layerLoopNetworkTownEvent() = default;

private:
    static void ReadTownEvents(const ZRReply::Rows& list);
};
