/*
 * Sends all decks in one form and repeats until the server accepts, then lowers the party flag.
 * SavePendingChanges is the entry point that picks this request or the smaller deck one, at most
 * one per call.
 */
#include "ui/layerLoopNetworkParty.h"

#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "ui/layerLoopNetworkChangeDeck.h"

#include "gx/core/Create.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"

#include <string>

layerLoopNetworkParty* layerLoopNetworkParty::create() {
    return gx::initialised(new layerLoopNetworkParty(), &layerLoopNetworkParty::init);
}

void layerLoopNetworkParty::SendParty() {
    ZRGameData* data = ZRGameData::GetInst();
    // Rebuilt from the game data at each send, so a retry carries the party as it is then.
    ZRFormBody body;
    for (int deck = 0; deck < ZRGameData::kDeckCount; ++deck) {
        for (int slot = 0; slot < ZRGameData::kDeckSlots; ++slot) {
            // Numbers run on across the decks from 1: with five slots a deck, deck 1 and slot 2
            // give 1 * 5 + 2 + 1, so "fm_slot8".
            const std::string name = "fm_slot" + std::to_string(deck * ZRGameData::kDeckSlots + slot + 1);
            body.add(name.c_str(), data->m_nDeckSlot[deck][slot]);
        }
    }
    body.add("fm_leaderno", data->ld_slot_no).add("fm_select_num", data->m_nCurDeck + 1);
    Send("/home/EditHero_Set.php", body, GX_CALLO(layerLoopNetworkParty::finish_SendParty), kBusyDelay,
         GX_CALL(layerLoopNetworkParty::SendParty));
}

void layerLoopNetworkParty::finish_SendParty(gx::Ref* sender) {
    if (!Accepted(Reply(sender))) {
        Failed(kRetryDelay, GX_CALL(layerLoopNetworkParty::SendParty));
        return;
    }
    // Cleared only on acceptance, so a failed save still counts as pending.
    ZRGameData::GetInst()->m_bPartyChanged = false;
    RemoveSelfNow();
}

void layerLoopNetworkParty::BtnMsgRetry(gx::Ref*, unsigned) {
    SendParty();
}

void layerLoopNetworkParty::SavePendingChanges() {
    ZRGameData* data = ZRGameData::GetInst();
    gx::Scene* running = gx::Director::getInstance()->getRunningScene();
    if (data->m_bPartyChanged) {
        if (layerLoopNetworkParty* save = layerLoopNetworkParty::create()) {
            // Added before sending, so the scene owns the layer while the request is out.
            if (running)
                running->addChild(save);
            save->SendParty();
        }
    } else if (data->m_bDeckChanged) {
        if (layerLoopNetworkChangeDeck* save = layerLoopNetworkChangeDeck::create()) {
            if (running)
                running->addChild(save);
            save->SendChangeDeck();
        }
    }
}
