#pragma once
// The PvP corner against the stand-in server's veteran scenario: the arena
// lobby's world with helpers to open the mode select (hub main layer 13)
// and its lists, wait for their replies, find the battle box on the running
// scene and take the potion box down again. Main thread only.

#include "ArenaLobbyWorld.h"

#include "arena/PvPBattleSelectLayer.h"
#include "battle/BattleMsgBoxLayer.h"
#include "shop/layerPotionBPMsgBox.h"
#include "ui/ShadowLabel.h"

#include <string>

namespace zrtest {

class PvPWorld : public ArenaLobbyWorld {
protected:
    void TearDown() override {
        if (layerPotionBPMsgBox* box = layerPotionBPMsgBox::s_playerMsgBox)
            if (box->getParent())
                box->removeFromParent();
        ArenaLobbyWorld::TearDown();
    }
    PvPBattleSelectLayer* OpenSelect() {
        Open(ESELECT_OFFICE_LAYER_PVP_TREASURE);
        return hub ? hub->GetPvPBattleSelect() : nullptr;
    }
    // Steps until no request is out.
    void Settle() { w.settleRequests(); }
    static bool PotionBoxUp() {
        return layerPotionBPMsgBox::s_playerMsgBox && layerPotionBPMsgBox::s_playerMsgBox->getParent();
    }
    static BattleMsgBoxLayer* BattleBox() { return Find<BattleMsgBoxLayer>(); }
    static std::string BattleBoxMessage() {
        BattleMsgBoxLayer* box = BattleBox();
        return box && box->GetMessageLabel() ? box->GetMessageLabel()->getString() : std::string();
    }
};

} // namespace zrtest
