#pragma once
// The ally choice of a PvP boss battle: the story's ally list with the PvP
// boss request ("/pvp/PVP_Boss_ScoutFriend.php", the page tour's own while
// it runs), opened by the boss list (PvPBoss_SelectBoss) with story kind 2
// already in g_StoryBattleData. Until the story's ally list is in this
// build it is a stand-in screen showing its name, whose back button takes
// it away again. Owned by the boss list (a child). Main thread only.

#include "town/layerStandIn.h"

class PvPBoss_SelectAlly : public layerStandIn {
public:
    static constexpr const char* kPath = "/pvp/PVP_Boss_ScoutFriend.php";
    static constexpr const char* kTutorialPath = "/pvp/PVP_Boss_ScoutFriend_Tutorial.php";

    // Autoreleased; null when it cannot be made.
    static PvPBoss_SelectAlly* create();
    void BackButton(gx::Ref* sender, unsigned controlEvent);

protected:
    PvPBoss_SelectAlly() = default;
};
