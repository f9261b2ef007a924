#pragma once
// Saves the choice of deck ("/home/Hero_SlotChange.php": the current deck
// + 1) and clears the game data's deck-changed flag once the server
// accepted, then runs the completion call-back when one was given (the
// target is not retained). Busy slot: again after 0.1 s; first failure:
// again after 1.0 s; then the error box. Main thread only.

#include "ui/layerLoopNetwork.h"

class layerLoopNetworkChangeDeck : public layerLoopNetwork {
public:
    static constexpr float kBusyDelay = 0.1f;
    static constexpr float kRetryDelay = 1.0f;

    static layerLoopNetworkChangeDeck* create();
    void SendChangeDeck();
    void SendChangeDeck(gx::Ref* target, gx::CallFn selector);
    void finish_SendChangeDeck(gx::Ref* sender);
    void BtnMsgRetry(gx::Ref* sender, unsigned controlEvent) override;

protected:
    layerLoopNetworkChangeDeck() = default;

private:
    gx::Ref* m_pTarget = nullptr;
    gx::CallFn m_pfnSelector = nullptr;
};
