// The PvP boss list against the veteran scenario: its rows and stars, the
// lock and the seal check of the challenge button (database texts filled,
// never formats), the hand-over to the ally choice with the battle record
// set, and a failed list that takes the screen (and a page tour) away.

#include "PvPWorld.h"

#include "arena/PvPBoss_SelectAlly.h"
#include "arena/PvPBoss_SelectBoss.h"
#include "battle/StoryBattleData.h"
#include "data/ZRGameData.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/layerPageTutoMgr.h"
#include "tutorial/layerTutoIntroNPC.h"
#include "tutorial/layerTutoPopupNPCTalk.h"
#include "zrserver/Fault.h"

#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

using namespace zrtest;

namespace {

class BossList : public PvPWorld {
protected:
    // The battle record is a global that outlives a test, so each test starts from a story battle
    // with no PvP number or cost. A later check can then tell that the challenge wrote them.
    void SetUp() override {
        PvPWorld::SetUp();
        g_StoryBattleData.m_eBattleKind = ESTORY_BATTLE_KIND_STORY;
        g_StoryBattleData.m_nPvPBattleNo = 0;
        g_StoryBattleData.m_nPvPSealCost = 0;
    }
    // The step counter is global too and a tour may leave one behind, so it goes before the base
    // class takes the world down.
    void TearDown() override {
        ZRPageTutorialMgr::Destroy();
        g_StoryBattleData.m_eBattleKind = ESTORY_BATTLE_KIND_STORY;
        PvPWorld::TearDown();
    }
    // Goes in through the mode select and lets the list's reply arrive. Null means either that the
    // select did not open or that the list closed itself, so callers assert on the result before
    // using it.
    PvPBoss_SelectBoss* OpenList() {
        PvPBattleSelectLayer* select = OpenSelect();
        if (!select)
            return nullptr;
        select->GotoBattle_Boss();
        Settle();
        return findNode<PvPBoss_SelectBoss>(select);
    }
    // Null when the table is not built, when it has no cell at that index, or when the cell is of
    // another type; the cast passes a null cell through as null.
    static PvPBoss_TableViewCell* Row(PvPBoss_SelectBoss* list, size_t i) {
        return list->GetTableView()
                   ? dynamic_cast<PvPBoss_TableViewCell*>(list->GetTableView()->cellAtIndex(i))
                   : nullptr;
    }
    // Each star has a lit and an unlit sprite, and exactly one of the two must show; the sum
    // counts the lit ones.
    static int Stars(PvPBoss_TableViewCell* row) {
        int n = 0;
        for (int i = 0; i < PvPBossBattleData::kStars; ++i) {
            EXPECT_NE(row->GetStar(i, true)->isVisible(), row->GetStar(i, false)->isVisible());
            n += row->GetStar(i, true)->isVisible();
        }
        return n;
    }
};

} // namespace

TEST_F(BossList, RowsWithoutABattleAreLeftOutAndTheStarsStopAtFive) {
    PvPBoss_SelectBoss* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Body(w.server().requestsTo(PvPBoss_SelectBoss::kListPath).at(0)), "");
    // The loop below uses the rows without a null check, so a wrong count has to end the test
    // here.
    ASSERT_EQ(list->RowCount(), 3u);
    const int stars[] = {2, 4, 5};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Stars(Row(list, i)), stars[i]) << i;
    EXPECT_EQ(Row(list, 1)->GetSealLabel()->getString(), "10");
    // A reused row shows the next boss's stars, none of the last's.
    Row(list, 2)->SetData(0, list->RowAt(0));
    // This cell showed five stars a moment ago. Reading two proves that SetData also puts out the
    // other three, not just lights the ones it needs.
    EXPECT_EQ(Stars(Row(list, 2)), 2);
}

TEST_F(BossList, TheChallengeChecksTheLockThenTheSealsThenHandsOverToTheAllyChoice) {
    // The veteran has 7 seals; the bosses cost 3, 10 and 5, the third locked.
    const struct {
        // Index into the shown list, from zero. Row 2 gets 99 seals, far above its cost of 5, so
        // only the lock can stop it. Row 1 costs 10: with 9 the message names 1 missing, with 10
        // it passes, so an exact match is enough. Row 0 passes with exactly 3.
        size_t row;
        int seals;
        // Null means that no box may appear, and picks the branch of checks below.
        const char* message;
        bool picks;
    } cases[] = {
        {2, 99, "Clear chapter 5, section 4 to unlock this boss.", false},
        {1, 9, "You need 1 more seals.\nYou have 9.", false},
        {1, 10, nullptr, true},
        {0, 3, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        PvPBoss_SelectBoss* list = OpenList();
        ASSERT_NE(list, nullptr);
        // Set after the list has opened, so the challenge has to compare the count held at the tap
        // and not one remembered from the opening.
        w.data()->mem_seal_cnt = c.seals;
        tapNode(Row(list, c.row)->GetChallengeButton());
        w.step();
        auto* picker = findNode<PvPBoss_SelectAlly>(list);
        EXPECT_EQ(picker != nullptr, c.picks);
        if (c.message) {
            ASSERT_NE(BattleBox(), nullptr);
            EXPECT_EQ(BattleBoxMessage(), c.message);
            // A refused challenge must leave the battle record as it was.
            EXPECT_EQ(g_StoryBattleData.m_eBattleKind, ESTORY_BATTLE_KIND_STORY);
            // The box would otherwise still be up when a later case expects none.
            BattleBox()->removeFromParent();
        } else {
            EXPECT_EQ(BattleBox(), nullptr);
            EXPECT_EQ(g_StoryBattleData.m_eBattleKind, ESTORY_BATTLE_KIND_PVP_BOSS);
            // The record takes the battle number and the seal cost from the tapped row; the cost
            // is only noted here, as the unchanged count below shows.
            EXPECT_EQ(g_StoryBattleData.m_nPvPBattleNo, list->RowAt(c.row)->bs_bat_no);
            EXPECT_EQ(g_StoryBattleData.m_nPvPSealCost, list->RowAt(c.row)->bs_bat_seal);
            // Back to a story battle, so that a refused case placed after this one would still
            // prove something.
            g_StoryBattleData.m_eBattleKind = ESTORY_BATTLE_KIND_STORY;
        }
        EXPECT_EQ(w.data()->mem_seal_cnt, c.seals) << "the battle start pays, not the list";
    }
}

TEST_F(BossList, AFailedListTakesTheScreenAndThePageTourAway) {
    const struct {
        // A server error and an unreadable body both end in the network box. A well-formed reply
        // with a negative result is a refusal by the server and gets the plain OK box instead.
        const char* name;
        zrserver::Fault fault;
        BattleMsgBoxType box;
    } cases[] = {
        {"HTTP 500", zrserver::Fault::httpStatus(500), BattleMsgBoxType_NetworkError},
        {"not JSON", zrserver::Fault::notJson(), BattleMsgBoxType_NetworkError},
        {"refused", zrserver::Fault::httpStatus(200, R"({"result":-2,"result_msg":"Closed"})"),
         BattleMsgBoxType_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is made up front, so finding it gone at the end shows that the failed list
        // destroyed it.
        ZRPageTutorialMgr::Create();
        w.server().injectFault(PvPBoss_SelectBoss::kListPath, c.fault);
        // OpenList is no use here: it returns null both for a select that never opened and for a
        // list that closed, and this test has to tell them apart.
        PvPBattleSelectLayer* select = OpenSelect();
        ASSERT_NE(select, nullptr);
        select->GotoBattle_Boss();
        Settle();
        w.step();
        EXPECT_EQ(findNode<PvPBoss_SelectBoss>(select), nullptr);
        ASSERT_NE(BattleBox(), nullptr);
        EXPECT_EQ(BattleBox()->GetType(), c.box);
        EXPECT_EQ(g_pPageTutorialMgr, nullptr) << "no tour counter outlives its list";
        // Box and fault both go, so the next case meets only its own.
        BattleBox()->removeFromParent();
        w.server().clearFaults(PvPBoss_SelectBoss::kListPath);
    }
}

TEST_F(BossList, AReplyAfterTheBackButtonReachesNothing) {
    w.server().injectFault(PvPBoss_SelectBoss::kListPath, zrserver::Fault::delay(1.0));
    PvPBattleSelectLayer* select = OpenSelect();
    ASSERT_NE(select, nullptr);
    select->GotoBattle_Boss();
    // A single frame sends the request but leaves the delayed reply outstanding, which
    // IsRequesting confirms below.
    w.step();
    auto* list = findNode<PvPBoss_SelectBoss>(select);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsRequesting());
    // Removing the list stands in for the back button, with the request still open.
    list->removeFromParent();
    // The late reply is let through now, and the frames that follow give it time to do harm: no
    // box, no list and no waiting state may come of it.
    w.server().releaseDelays();
    Settle();
    w.advance(0.5f);
    EXPECT_EQ(BattleBox(), nullptr);
    EXPECT_EQ(findNode<PvPBoss_SelectBoss>(select), nullptr);
    EXPECT_FALSE(w.data()->m_bWaiting) << "its waiting layer went with it";
}

TEST_F(BossList, TheAllyChoiceAsksForTheBossAlliesAndDuringATourEndsItOnAnError) {
    const struct {
        const char* name;
        // With a tour up the picker must ask the tutorial path, without one the normal path. A
        // refusal during a tour leaves the rows empty and ends the tour.
        bool tour;
        const char* path;
        const char* fault; // a refusal's reply, or null
        bool listed;
        bool tourAfter;
    } cases[] = {
        {"the boss allies", false, PvPBoss_SelectAlly::kPath, nullptr, true, false},
        {"the tour's allies", true, PvPBoss_SelectAlly::kTutorialPath, nullptr, true, true},
        {"refused in a tour", true, PvPBoss_SelectAlly::kTutorialPath, R"({"result":-3,"result_msg":"x"})",
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PvPBoss_SelectBoss* list = OpenList();
        ASSERT_NE(list, nullptr);
        layerPageTutoMgr* tour = nullptr;
        if (c.tour) {
            tour = layerPageTutoMgr::create();
            ASSERT_NE(tour, nullptr);
            // The tour is announced through this global before the tap, as the choice of path
            // depends on it.
            g_pLayerPageTutoMgr = tour;
            gx::Director::getInstance()->getRunningScene()->addChild(tour, 50);
        }
        if (c.fault)
            w.server().injectFault(c.path, zrserver::Fault::httpStatus(200, c.fault));
        // Drops the requests made while opening the list, so that the count below covers the tap
        // alone.
        w.server().clearRecord();
        // Row 0 costs 3, so the seal check cannot get in the way.
        w.data()->mem_seal_cnt = 10;
        tapNode(Row(list, 0)->GetChallengeButton());
        Settle();
        w.step();
        auto* picker = findNode<PvPBoss_SelectAlly>(list);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(w.server().requestsTo(c.path).size(), 1u);
        EXPECT_EQ(picker->RowCount() > 0, c.listed);
        EXPECT_EQ(g_pLayerPageTutoMgr != nullptr, c.tourAfter);
        if (!c.tourAfter) {
            EXPECT_EQ(g_pPageTutorialMgr, nullptr) << "no step counter outlives its tour";
        }
        if (c.fault) {
            ASSERT_NE(BattleBox(), nullptr);
            EXPECT_EQ(BattleBox()->GetType(), BattleMsgBoxType_OK);
            // The box shows the server's result code as its sub message.
            EXPECT_EQ(BattleBox()->GetSubMessageLabel()->getString(), "-3");
            BattleBox()->removeFromParent();
            ASSERT_NE(picker->GetBackButton(), nullptr);
            EXPECT_TRUE(picker->GetBackButton()->isEnabled()) << "the way back is open again";
            w.server().clearFaults(c.path);
        }
        // Still set only where the tour survives. The pointer is cleared along with the node, or
        // the next case would open its list with a tour that is gone.
        if (g_pLayerPageTutoMgr) {
            g_pLayerPageTutoMgr->removeFromParent();
            g_pLayerPageTutoMgr = nullptr;
        }
        list->removeFromParent();
        g_StoryBattleData.m_eBattleKind = ESTORY_BATTLE_KIND_STORY;
    }
}

// The list starts the boss tour only while its flag is clear; the tour's
// gift comes once however often the list opens, its back button is off, and
// the first row's challenge reaches the driver.
TEST_F(BossList, TheListStartsTheBossTourWhileItIsDueAndItsChallengeReportsToTheDriver) {
    ZRGameData* data = ZRGameData::GetInst();
    ASSERT_NE(data->m_pTutorialFlags, nullptr);
    // A set flag means the tour is done: the list opens without one and its back button works.
    data->m_pTutorialFlags[PvPBoss_SelectBoss::kTourType] = true;
    {
        SCOPED_TRACE("done");
        PvPBoss_SelectBoss* list = OpenList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(g_pLayerPageTutoMgr, nullptr);
        EXPECT_TRUE(list->GetBackButton()->isEnabled());
        list->removeFromParent();
    }
    data->m_pTutorialFlags[PvPBoss_SelectBoss::kTourType] = false;
    // Taken before the first opening, so both rounds measure against the count without the gift.
    const int seals = data->mem_seal_cnt;
    // The second round opens the list with the flag still clear: the tour starts again, but the
    // seals must stay at one gift.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        PvPBoss_SelectBoss* list = OpenList();
        ASSERT_NE(list, nullptr);
        layerPageTutoMgr* tour = g_pLayerPageTutoMgr;
        ASSERT_NE(tour, nullptr);
        EXPECT_EQ(tour->GetType(), PvPBoss_SelectBoss::kTourType);
        // The tour hangs on the scene and not on the list, so removing the list does not remove
        // it; the round has to do that itself.
        EXPECT_EQ(tour->getParent(), gx::Director::getInstance()->getRunningScene());
        EXPECT_EQ(data->mem_seal_cnt, seals + layerPageTutoMgr::kBossSeals) << "one gift a login";
        EXPECT_FALSE(list->GetBackButton()->isEnabled());
        ASSERT_NE(g_pPageTutorialMgr, nullptr);
        // Past the guide and its talk: the pointer waits on the first row.
        layerTutoIntroNPC* guide = tour->GetGuide();
        ASSERT_NE(guide, nullptr);
        // A tap while the text is still typing only completes it; the next tap moves on.
        if (guide->GetTextState() == layerTutoIntroNPC::ETEXT_TYPING)
            tapNode(guide->GetTapButton());
        tapNode(guide->GetTapButton());
        Settle();
        layerTutoPopupNPCTalk* popup = tour->GetPopup();
        ASSERT_NE(popup, nullptr);
        // The talk is closed by its button when that shows, otherwise by its tap area.
        tapNode(popup->GetButton()->isVisible() ? popup->GetButton() : popup->GetTapArea());
        Settle();
        ASSERT_EQ(g_pPageTutorialMgr->m_ePageTutorialSQ, 15);
        // Enough seals for the challenge to pass, whatever the gift left.
        data->mem_seal_cnt = std::max(data->mem_seal_cnt, 100);
        ASSERT_NE(Row(list, 0), nullptr);
        tapNode(Row(list, 0)->GetChallengeButton());
        Settle();
        EXPECT_NE(findNode<PvPBoss_SelectAlly>(list), nullptr);
        // From 15 to 16 is one step; a report handled twice would overshoot.
        EXPECT_EQ(g_pPageTutorialMgr->m_ePageTutorialSQ, 16) << "the row's report runs the driver's row once";
        // Undoes the raise to 100, or the gift check of the second round would fail.
        data->mem_seal_cnt = seals + layerPageTutoMgr::kBossSeals;
        // Holds a reference so that the tour stays valid through both calls below, even if one of
        // them drops the last other one.
        gx::RefGuard keep(tour);
        tour->FreeSceneLayer();
        tour->removeFromParent();
        g_pLayerPageTutoMgr = nullptr;
        list->removeFromParent();
        // The next round needs a fresh counter, not one standing at 16.
        ZRPageTutorialMgr::Destroy();
    }
}
