#pragma once
// The BP potion box (layerPotionMsgBox): three BP potions and the battle
// points of the player record. Opened by the arena and PvP screens when the
// player is short of battle points. At most one box at a time
// (s_playerMsgBox, cleared when its close starts and by the destructor).
// Main thread only.

#include "shop/layerPotionMsgBox.h"

class layerPotionBPMsgBox : public layerPotionMsgBox {
public:
    static constexpr const char* kStockPath = "/store/Portion_BPInfo.php";
    static const SPotionBoxKind kKind;

    static layerPotionBPMsgBox* s_playerMsgBox;

    // The box, made hidden on the running scene when there is none.
    static layerPotionBPMsgBox* sharedMsgBox();
    static layerPotionBPMsgBox* create();

protected:
    layerPotionBPMsgBox() : layerPotionMsgBox(kKind) {}
    ~layerPotionBPMsgBox() override;
    void Forget() override;
};
