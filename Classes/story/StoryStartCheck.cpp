/*
 * Weighs a section's AP cost against the player's record and, when the cost is too high, shows the
 * matching box and refuses the battle.
 */
#include "story/StoryStartCheck.h"

#include "data/ZRGameData.h"
#include "shop/layerPotionAPMsgBox.h"
#include "ui/DisplayText.h"
#include "ui/layerMsgBox.h"

#include "gx/ui/ControlEvent.h"

ESTORY_AP_CHECK StoryStartCheck::CheckAP(int apCost) {
    ZRGameData* data = ZRGameData::GetInst();
    // Division drops the remainder: 1250 hundredths count as 12, so a cost of 12 passes and 13
    // does not. The maximum goes first, so a cost above it gets the plain message and not the
    // potion box.
    if (data->max_ap / 100 < apCost)
        return ESTORY_AP_OVER_MAX;
    if (data->GetAP() / 100 < apCost)
        return ESTORY_AP_SHORT;
    return ESTORY_AP_ENOUGH;
}

bool StoryStartCheck::APAllows(int apCost, gx::Ref* shopTarget, gx::ControlFn goShop) {
    switch (CheckAP(apCost)) {
    case ESTORY_AP_OVER_MAX:
        if (layerMsgBox* box = layerMsgBox::sharedlayerMsgBox())
            box->Init(ELAYER_MSG_BOX_TYPE_OK, ZRUI::DisplayText(18).c_str(), ZRUI::DisplayText(3632).c_str(),
                      ZRUI::DisplayText(205).c_str(), nullptr);
        // The battle is refused even when no box could be had.
        return false;
    case ESTORY_AP_SHORT:
        if (layerPotionAPMsgBox* box = layerPotionAPMsgBox::sharedMsgBox()) {
            box->InitData();
            box->SetEvent(shopTarget, gx::ControlEvent::TouchDown, goShop);
        }
        return false;
    case ESTORY_AP_ENOUGH:
        break;
    }
    return true;
}
