#pragma once
// The ally choice of a PvP boss battle: the story's ally list
// (SelectAllyLayer) with the PvP boss request ("/pvp/PVP_Boss_ScoutFriend.php",
// the tour form while a page tour runs), opened by the boss list
// (PvPBoss_SelectBoss) with story kind 2 already in g_StoryBattleData. During
// a page tour it shows its errors itself: the tour ends (its layer goes), the
// back button works again and the "Error !" battle box (or the network-error
// box) shows on the running scene.
//
// Ownership: a child of the boss list; the story base owns its rows and the
// party confirmation. Main thread only.

#include "story/SelectAllyLayer.h"

class PvPBoss_SelectAlly : public SelectAllyLayer {
public:
    static constexpr const char* kPath = "/pvp/PVP_Boss_ScoutFriend.php";
    static constexpr const char* kTutorialPath = "/pvp/PVP_Boss_ScoutFriend_Tutorial.php";

    // Autoreleased, with its request sent; null when it cannot be made.
    static PvPBoss_SelectAlly* create();
    void RequestAllyList() override;
    void ErrorMsg(std::string message, std::string code) override;

protected:
    PvPBoss_SelectAlly() = default;
};
