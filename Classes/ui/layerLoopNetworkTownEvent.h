#pragma once
// Reloads the list of timed town events ("/event/Event_TownList.php") and,
// once the server answered, turns the hub's bars on again: the top bar's
// buttons and every bottom-bar button. Busy slot: again after 0.5 s; first
// failure: again after 0.1 s; then the error box.
//
// The reply's records are not read yet: the town-event table is emptied
// before the request and stays empty. Main thread only.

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
};
