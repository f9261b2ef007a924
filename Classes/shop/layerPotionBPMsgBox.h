#pragma once
// The BP potion box (layerPotionMsgBox): three BP potions and the battle
// points of the player record. Opened by the arena and PvP screens when the
// player is short of battle points. At most one box at a time
// (s_playerMsgBox).
// Main thread only.

#include "shop/layerPotionMsgBox.h"

class layerPotionBPMsgBox : public layerPotionTwin<layerPotionBPMsgBox> {
public:
    static constexpr const char* kStockPath = "/store/Portion_BPInfo.php";
    static constexpr const char* kName = "layerPotionBPMsgBox";
    static const SPotionBoxKind kKind;

private:
    friend class layerPotionTwin<layerPotionBPMsgBox>;
    layerPotionBPMsgBox() = default;
};
