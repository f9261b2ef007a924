#pragma once
// The AP potion box (layerPotionMsgBox): three AP potions, the AP of the
// player record and the top bar's AP refreshed after a use. Opened by the
// top bar's AP area, the story section screen and the drop guide's start.
// At most one box at a time (s_playerMsgBox). Main thread only.

#include "shop/layerPotionMsgBox.h"

class layerPotionAPMsgBox : public layerPotionTwin<layerPotionAPMsgBox> {
public:
    static constexpr const char* kStockPath = "/store/Portion_APInfo.php";
    static constexpr const char* kName = "layerPotionAPMsgBox";
    static const SPotionBoxKind kKind;

private:
    friend class layerPotionTwin<layerPotionAPMsgBox>;
    layerPotionAPMsgBox() = default;
};
