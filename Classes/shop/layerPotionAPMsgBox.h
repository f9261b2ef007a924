#pragma once
// The AP potion box (layerPotionMsgBox): three AP potions, the AP of the
// player record and the top bar's AP refreshed after a use. Opened by the
// top bar's AP area, the story section screen and the drop guide's start.
// At most one box at a time (s_playerMsgBox, cleared when its close starts
// and by the destructor). Main thread only.

#include "shop/layerPotionMsgBox.h"

class layerPotionAPMsgBox : public layerPotionMsgBox {
public:
    static constexpr const char* kStockPath = "/store/Portion_APInfo.php";
    static const SPotionBoxKind kKind;

    static layerPotionAPMsgBox* s_playerMsgBox;

    // The box, made hidden on the running scene when there is none.
    static layerPotionAPMsgBox* sharedMsgBox();
    static layerPotionAPMsgBox* create();

protected:
    layerPotionAPMsgBox() : layerPotionMsgBox(kKind) {}
    ~layerPotionAPMsgBox() override;
    void Forget() override;
};
