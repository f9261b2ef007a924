// The PvP mode select against the veteran scenario: the hub's way in
// through the treasure list, the three banners, the seal count, the
// battle-point bar on a hand-set server clock and its refill with the
// potion box and its way to the shop.

#include "PvPWorld.h"

#include "arena/BattlePointBar.h"
#include "arena/PvPBoss_SelectBoss.h"
#include "arena/PvPSilver_SelectOpponent.h"
#include "arena/PvPTreasure_SelectTreasure.h"
#include "tutorial/ZRTutorialMgr.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

using namespace zrtest;

namespace {

class PvPSelect : public PvPWorld {
protected:
    // Counts the lit points only; that the empty sprites match them is checked in the bar's own
    // test.
    static int Filled(BattlePointBar* bar) {
        int n = 0;
        for (int i = 0; i < BattlePointBar::kPoints; ++i)
            n += bar->GetFilled(i)->isVisible();
        return n;
    }
};

} // namespace

TEST_F(PvPSelect, TheHubOpensTheTreasureListFirstAndItsBackRevealsTheBanners) {
    PvPBattleSelectLayer* select = OpenSelect();
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(select->IsTreasureMode());
    auto* treasures = findNode<PvPTreasure_SelectTreasure>(select);
    ASSERT_NE(treasures, nullptr);
    // Exactly one request: the way in must not ask for the list twice.
    EXPECT_EQ(Asked(PvPTreasure_SelectTreasure::kListPath), 1u);
    // Leaving the treasure list is what uncovers the banners and the seal count.
    tapNode(treasures->GetBackButton());
    w.step();
    EXPECT_EQ(findNode<PvPTreasure_SelectTreasure>(select), nullptr);
    EXPECT_EQ(select->GetSealLabel()->getString(), "x  7");

    tapNode(select->GetBanner(0));
    Settle();
    ASSERT_NE(findNode<PvPBoss_SelectBoss>(select), nullptr);
    // A banner counts as hidden when either it or its parent is invisible, so the check fails only
    // if both show.
    EXPECT_FALSE(select->GetBanner(1)->isVisible() && select->GetBanner(1)->getParent()->isVisible())
        << "a list over the screen leaves no banner to press";
    findNode<PvPBoss_SelectBoss>(select)->removeFromParent();
    // The banners need a frame to come back after a list is removed, before the next one can be
    // tapped.
    w.step();
    tapNode(select->GetBanner(1));
    Settle();
    ASSERT_NE(findNode<PvPSilver_SelectOpponent>(select), nullptr);
    findNode<PvPSilver_SelectOpponent>(select)->removeFromParent();
    w.step();
    tapNode(select->GetBanner(2));
    Settle();
    EXPECT_NE(findNode<PvPTreasure_SelectTreasure>(select), nullptr);
}

TEST_F(PvPSelect, TheBarCountsToTheNextPointOnTheServerClock) {
    // 1200 seconds make a point and 3600 fill the bar. At 3599 two points are lit with one second
    // to go, and a second later the third lights and the wait ends at 00 : 00, where a full bar
    // stays.
    const struct {
        int bp;
        int points;
        const char* wait;
        int pointsASecondLater;
        const char* waitASecondLater;
    } cases[] = {
        {0, 0, "00 : 00", 0, "19 : 59"},    {1199, 0, "00 : 01", 1, "00 : 00"},
        {1200, 1, "00 : 00", 1, "19 : 59"}, {3599, 2, "00 : 01", 3, "00 : 00"},
        {3600, 3, "00 : 00", 3, "00 : 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bp);
        PvPBattleSelectLayer* select = OpenSelect();
        ASSERT_NE(select, nullptr);
        SetBP(c.bp);
        // The select drew its bar before SetBP changed the points; this call redraws it at once,
        // without a second passing.
        select->UpdateBP(0);
        BattlePointBar* bar = select->GetBar();
        EXPECT_EQ(Filled(bar), c.points);
        EXPECT_EQ(bar->GetWaitLabel()->getString(), c.wait);
        // Clock and frames move together: the clock changes the points, the frames bring the
        // redraw.
        MoveClock(1);
        w.advance(1.0f);
        EXPECT_EQ(Filled(bar), c.pointsASecondLater);
        EXPECT_EQ(bar->GetWaitLabel()->getString(), c.waitASecondLater);
    }
}

TEST_F(PvPSelect, TheRefillOpensThePotionBoxWhoseShopButtonOpensTheShop) {
    PvPBattleSelectLayer* select = OpenSelect();
    ASSERT_NE(select, nullptr);
    // The treasure list opens on top of the select and has to go before the refill button can be
    // tapped.
    findNode<PvPTreasure_SelectTreasure>(select)->removeFromParent();
    w.step();
    // Half of the first point, so the bar has room for a refill.
    SetBP(600);
    ASSERT_NE(select->GetBar()->GetRefillButton(), nullptr);
    tapNode(select->GetBar()->GetRefillButton());
    w.step();
    ASSERT_TRUE(PotionBoxUp());
    // The box shows once its stocks came.
    ASSERT_TRUE(w.advanceUntilReplies(
        [] { return PotionBoxUp() && layerPotionBPMsgBox::s_playerMsgBox->isVisible(); }));
    tapNode(layerPotionBPMsgBox::s_playerMsgBox->GetMiddleButton());
    w.advance(1.0f);
    // The hub has changed over to the shop and let go of the PvP select, so the select pointer is
    // not used from here on.
    EXPECT_EQ(hub->GetLayerName(), ESELECT_OFFICE_LAYER_SHOP);
    EXPECT_EQ(hub->GetPvPBattleSelect(), nullptr);
}

TEST_F(PvPSelect, DuringTheFirstRunTutorialTheWayInAsksForNoTreasureList) {
    // Created before the select opens, because the way in decides at that moment whether to ask
    // for the list.
    ZRTutorialMgr::Create();
    PvPBattleSelectLayer* select = OpenSelect();
    ASSERT_NE(select, nullptr);
    w.step();
    EXPECT_TRUE(select->IsTreasureMode());
    EXPECT_EQ(findNode<PvPTreasure_SelectTreasure>(select), nullptr)
        << "the tutorial's own road shows the pieces";
    // Counting requests as well as nodes catches a list that was asked for but never shown.
    EXPECT_EQ(Asked(PvPTreasure_SelectTreasure::kListPath), 0u);
    ZRTutorialMgr::Destroy();
}
