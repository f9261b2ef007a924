#pragma once
// The action-point checks before a story battle, as the section screen and
// the drop guide's start make them, in this order:
//   - the section costs more AP than the player can hold ("max_ap"): the
//     plain message box (title 18, text 3632, button 205);
//   - it costs more than the player has now (ZRGameData::GetAP): the AP
//     potion box, whose middle button runs the caller's go-to-shop handler.
// Costs are whole AP; the record holds hundredths. Nothing of the player's
// record changes here. Main thread only.

#include "gx/core/Selectors.h"

enum ESTORY_AP_CHECK {
    ESTORY_AP_ENOUGH = 0,
    ESTORY_AP_OVER_MAX = 1,
    ESTORY_AP_SHORT = 2,
};

class StoryStartCheck {
public:
    // What the player's AP says about a section of that cost.
    static ESTORY_AP_CHECK CheckAP(int apCost);
    // The check, with its box when the AP does not do: true when the
    // battle may go on.
    static bool APAllows(int apCost, gx::Ref* shopTarget, gx::ControlFn goShop);
};
