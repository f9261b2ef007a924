// The arena missions over the lobby against the veteran scenario: the
// level, its gauge and the level rewards, the hub's bars, touches kept from
// the lobby below, a failed request and the way back.

#include "ArenaLobbyWorld.h"

#include "arena/ArenaMissionReward.h"
#include "arena/layerArenaLobby.h"
#include "arena/listArenaMissionReward.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "zrserver/Fault.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

using namespace zrtest;

namespace {

constexpr const char* kMissions = "/arena/ARENA_MissionReward.php";

// Fixture that adds the missions page to the lobby world. OpenMissions walks the player's own
// path, so each test starts with the lobby still lying under the page.
class ArenaMissions : public ArenaLobbyWorld {
protected:
    // The lobby, unrolled, with the missions opened over it.
    ArenaMissionReward* OpenMissions() {
        Open(ESELECT_OFFICE_LAYER_ARENA);
        lobby = Find<layerArenaLobby>();
        // The lobby is checked before the lambda reads it, and the button is tapped only once the
        // unrolling is over. A lobby that never gets there gives null, which each test stops on.
        if (!lobby || !w.advanceUntilReplies([&] { return lobby->IsUnrolled(); }))
            return nullptr;
        w.advance(0.5f);
        tapNode(lobby->GetMissionButton());
        auto* missions = findNode<ArenaMissionReward>(lobby);
        // Waits for the request to end, not for it to succeed, so the failure test comes back from
        // here with a page as well.
        if (missions)
            w.advanceUntilReplies([&] { return !missions->IsRequesting(); });
        return missions;
    }
    // Filled in by OpenMissions and null before it; the tests look for the page under this node.
    layerArenaLobby* lobby = nullptr;
};

} // namespace

TEST_F(ArenaMissions, TheMissionsShowTheLevelItsGaugeAndTheRewardsWithTheReceivedOnes) {
    ArenaMissionReward* missions = OpenMissions();
    ASSERT_NE(missions, nullptr);
    EXPECT_EQ(Body(w.server().requestsTo(kMissions).at(0)), "");
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_NONE) << "the hub's bars are away";
    EXPECT_EQ(missions->GetLevelLabel()->getString(), "7");
    // The integers multiply first, 45 * 282 = 12690, and the float divisor keeps the fraction:
    // 126.9, where an integer 100 would give 126.
    EXPECT_NEAR(missions->GetFill()->getTextureRect().size.width, 45 * 282 / 100.0f, 0.01f);
    listArenaMissionReward* list = missions->GetList();
    // Twelve levels came: the first eleven are read and the one without a reward is left out.
    ASSERT_EQ(list->getCount(), 10u);
    std::vector<int> levels;
    for (size_t i = 0; i < list->RowCount(); ++i) {
        levels.push_back(list->RowAt(i)->m_nLevel);
        // The mark follows the level shown above: rows up to 7 are received, 8 to 11 are still
        // open.
        EXPECT_EQ(list->RowAt(i)->m_bReceived, list->RowAt(i)->m_nLevel <= 7);
    }
    // Level 3 is the one without a reward, and level 12 is past the eleven that are read, which
    // leaves ten rows.
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9, 10, 11}));
    auto* first = dynamic_cast<ZRArenaMissionRewardTableViewCell*>(list->GetTableView()->cellAtIndex(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNameLabel()->getString(), " 100 Gold ");
    EXPECT_TRUE(first->GetReceivedMark()->isVisible());

    // The lobby below takes no touch meanwhile, but the page's table scrolls.
    tapNode(lobby->GetButton(layerArenaLobby::BTN_SCORE_RANKING));
    // The same lobby still in the hub shows that the tap on the ranking button switched no layer.
    EXPECT_EQ(hub->GetArenaLobby(), lobby);
    const float before = list->GetTableView()->getContentOffset().y;
    const gx::Point in = nodeCentre(list->GetTableView());
    touchDown(in);
    for (int i = 1; i <= 5; ++i)
        touchMove(in + gx::Point(0, 20.0f * i));
    touchUp(in + gx::Point(0, 100));
    // The finger travels 5 * 20 = 100 points; asking for more than 50 keeps the check free of how
    // exactly the table follows it.
    EXPECT_GT(list->GetTableView()->getContentOffset().y, before + 50);
    EXPECT_EQ(hub->GetArenaLobby(), lobby);

    tapNode(missions->GetBackButton());
    w.step();
    EXPECT_EQ(findNode<ArenaMissionReward>(lobby), nullptr);
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);
}

TEST_F(ArenaMissions, AFailedRequestLeavesItsBoxAndTheWayBack) {
    // Has to be set before OpenMissions, which sends the request and waits for its end. The log is
    // captured from before it too, since the box's line is written in there.
    w.server().injectFault(kMissions, zrserver::Fault::drop());
    CapturedLog log;
    ArenaMissionReward* missions = OpenMissions();
    ASSERT_NE(missions, nullptr);
    EXPECT_TRUE(log.contains("error box: kind 0 title 3557 text 3665 buttons 3503"));
    EXPECT_EQ(missions->GetList()->getCount(), 0u);
    // With no reply read the label says 99, not the veteran's 7.
    EXPECT_EQ(missions->GetLevelLabel()->getString(), "99");
    CloseBox();
    tapNode(missions->GetBackButton());
    w.step();
    EXPECT_EQ(findNode<ArenaMissionReward>(lobby), nullptr);
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);
}

TEST_F(ArenaMissions, TheHubsLayerSwitchTakesThePageAndBringsTheBarsBack) {
    ArenaMissionReward* missions = OpenMissions();
    ASSERT_NE(missions, nullptr);
    // No back button is pressed here, so the switch itself has to bring the bars back. The page
    // and lobby pointers are not used after it.
    hub->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);
}
