#pragma once
// Saves the party ("/home/EditHero_Set.php": the fifteen card serials of the
// three decks, the leader slot and the current deck) and clears the game
// data's party-changed flag once the server accepted. Busy slot: again after
// 0.1 s; first failure: again after 1.0 s; then the error box. Main thread
// only.

#include "ui/layerLoopNetwork.h"

class layerLoopNetworkParty : public layerLoopNetwork {
public:
    static constexpr float kBusyDelay = 0.1f;
    static constexpr float kRetryDelay = 1.0f;

    static layerLoopNetworkParty* create();
    // What the player changed goes out from the running scene: the party
    // (which carries the deck) when it changed, else the deck alone
    // (layerLoopNetworkChangeDeck) when that changed, else nothing.
    static void SavePendingChanges();
    void SendParty();
    void finish_SendParty(gx::Ref* sender);
    void BtnMsgRetry(gx::Ref* sender, unsigned controlEvent) override;

protected:
    layerLoopNetworkParty() = default;
};
