// The result tally on the virtual clock: drops summed into rewards and
// placed on their grid, the rows, EXP and silver shown at their times, the
// level-up notice before the items, the after-battle popups in their order,
// a held finger that speeds the tally up and every end that slows it down
// again, and the OK that puts the result into the player's record and opens
// the hub (with the befriend offer for a borrowed random player).

#include "EndsWorld.h"

#include "arena/PvPTreasure_CompleteTreasure.h"
#include "battle/ChestOpenEffect.h"
#include "battle/LevelUpEffect.h"
#include "data/ZRMaterialData.h"
#include "data/ZRTreasureData.h"
#include "story/BattleResultLayer.h"
#include "story/CaptureResultLayer.h"
#include "story/PopUp_BossOpenedLayer.h"
#include "story/RequestFriendLayer.h"
#include "story/RewardItemObject.h"
#include "town/gsSelectOffice.h"
#include "ui/DisplayText.h"

#include "gx/core/Scheduler.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

using zrtest::EndsWorld;

// A number of 0 stands for no drop, as the cases below use it; such an item gives no reward,
// whatever its count is.
DropItem Drop(const char* kind, int number, int count, bool rare = false) {
    DropItem d;
    d.item_ctgr = kind;
    d.item_sq = number;
    d.item_count = count;
    d.rare = rare;
    return d;
}

// The cases share the global g_StoryBattleData, which outlives each of them, so the fixture blanks
// it first and a case then fills in just what it needs. The data record, the running scene, Step,
// Tap and BattleBox come from EndsWorld.
class BattleResult : public EndsWorld {
protected:
    // The base has to run first, because the level below is read from the player record it sets
    // up. The numbers fit together: 4020 EXP after the battle less the 900 won is the 3120 that
    // the record holds until OK, and 3820 silver is 620 from the field plus 3200 from the boss.
    void SetUp() override {
        EndsWorld::SetUp();
        StoryBattleData& b = g_StoryBattleData;
        b.ResetBattleData();
        b.m_nChapNo = 3;
        b.m_BossDropData = BossDropData();
        b.m_pCaptureCardList->clear();
        b.m_FriendData = ZRFriendData();
        // The veteran stays at level 57: no level-up unless a case says so.
        UserResultData& r = b.m_UserResultData;
        r = UserResultData();
        // Equal levels on both sides are what makes IsLevelUp false; a case turns the level-up on
        // by setting 58 here.
        r.mem_lvl = data->mem_lvl;
        r.mem_exp = 4020;
        r.mem_needexp = 9800;
        r.silv = 3820;
        r.exp = 900;
    }
    // The drop is flattened into the enemy's own item fields, and silver and EXP count even when
    // the item number is 0.
    void AddEnemy(int silver, int exp, const DropItem& drop) {
        ZakoData* zako = ZakoData::create();
        zako->silv = silver;
        zako->exp = exp;
        zako->item_ctgr = drop.item_ctgr;
        zako->item_val = drop.item_sq;
        zako->item_cnt = drop.item_count;
        zako->rare_item_yn = drop.rare;
        g_StoryBattleData.m_pZakoList->pushBack(zako);
        // The battle count is a field of its own, shown in the first row of the tally, so it has
        // to follow the list whenever an enemy is added.
        g_StoryBattleData.m_nBattleCount = static_cast<int>(g_StoryBattleData.m_pZakoList->size());
    }
    // Fill in g_StoryBattleData before calling this: the sums and rewards can be read from the
    // returned tally without a single frame passing. A null tally is reported with EXPECT, since
    // ASSERT cannot be used in a function that returns a value; callers stop on null themselves.
    BattleResultLayer* Show() {
        BattleResultLayer* tally = BattleResultLayer::create();
        EXPECT_NE(tally, nullptr);
        if (tally)
            Running()->addChild(tally);
        return tally;
    }
    // Steps frames for `seconds` of game time from now.
    void RunFor(float seconds) {
        // The added 0.5 rounds to the nearest frame. The cast alone cuts off, so a quotient of
        // 23.999 would run 23 frames and miss a check placed right at its due time.
        const int frames = static_cast<int>(seconds / zrtest::World::kFrame + 0.5f);
        for (int i = 0; i < frames; ++i)
            Step();
    }
    // The scale belongs to the director's scheduler and not to the tally, so a value left behind
    // would also speed up whatever runs next.
    float Scale() { return gx::Director::getInstance()->getScheduler()->getTimeScale(); }
};

// Rewards stand in the order their kind and number first turn up, enemies before the boss. Item
// 1000002 comes from two enemies and from normal2, 1 + 2 + 1 = 4, and keeps index 0; 1000001, the
// HAPIC piece and the T treasure follow as 1, 2 and 3.
TEST_F(BattleResult, DropsOfOneKindAndNumberMakeOneRewardOnTheGrid) {
    StoryBattleData& b = g_StoryBattleData;
    AddEnemy(120, 40, Drop("HAMAT", 1000002, 1));
    AddEnemy(0, 0, Drop("HAMAT", 1000002, 2));
    // No reward comes from this enemy, yet its 500 silver joins the 120 of the first to make the
    // 620 checked below.
    AddEnemy(500, 0, Drop("HAMAT", 0, 1)); // no drop
    b.m_BossDropData.normal1 = Drop("HAMAT", 1000001, 2);
    b.m_BossDropData.normal2 = Drop("HAMAT", 1000002, 1);
    b.m_BossDropData.rare1 = Drop("HAPIC", 1000021, 1, true);
    b.m_BossDropData.rare2 = Drop("T", 3, 1, true);
    b.m_BossDropData.silv = 3200;
    b.m_BossDropData.exp = 860;
    b.m_BossDropData.magic_silv = 400;
    // Both passes build a tally from the same drops, so the second would show larger counts if the
    // first had added anything back into the battle data. Just the magic silver may differ, as it
    // counts only when magic was used.
    for (bool magic : {false, true}) {
        SCOPED_TRACE(magic ? "magic used" : "no magic");
        b.m_bMagicUsed = magic;
        BattleResultLayer* tally = Show();
        ASSERT_NE(tally, nullptr);
        EXPECT_EQ(tally->GetFieldSilver(), 620);
        EXPECT_EQ(tally->GetBossSilver(), 3200);
        EXPECT_EQ(tally->GetMagicSilver(), magic ? 400 : 0);
        // 40 from the first enemy and 860 from the boss.
        EXPECT_EQ(tally->GetExpSum(), 900);
        EXPECT_FALSE(tally->IsLevelUp());
        const auto& rewards = tally->GetRewards();
        // The size is asserted, not just expected, because the lines below index up to 3.
        ASSERT_EQ(rewards.size(), 4u);
        EXPECT_EQ(rewards.at(0)->GetItem().item_sq, 1000002);
        EXPECT_EQ(rewards.at(0)->GetItem().item_count, 4) << "two enemies and the boss";
        EXPECT_EQ(rewards.at(1)->GetItem().item_sq, 1000001);
        EXPECT_TRUE(rewards.at(2)->GetItem().rare);
        EXPECT_EQ(rewards.at(3)->GetItem().item_ctgr, "T");
        for (size_t i = 0; i < rewards.size(); ++i)
            EXPECT_EQ(rewards.at(i)->getPosition(), RewardItemObject::PlaceOf(static_cast<int>(i)));
        // The first tally has to go before the second pass adds its own to the same running scene.
        tally->removeFromParentAndCleanup(true);
    }
    // Five places make a row: index 4 is the last of the first row at x 240, and index 5 goes back
    // to x -248, 174 lower.
    EXPECT_EQ(RewardItemObject::PlaceOf(5), gx::Point(-248, -247)) << "the sixth starts the second row";
    EXPECT_EQ(RewardItemObject::PlaceOf(4), gx::Point(240, -73));
}

// Due times from the start are 0.4, 0.8 and 1.2 s for the lines, 1.6 s for EXP, 2.0 s for silver
// and 2.5 s for the items. The PvP boss has two lines, yet its EXP and silver keep the same times.
TEST_F(BattleResult, TheRowsEXPAndSilverShowAtTheirTimesAndOKComesAfterTheItems) {
    struct {
        const char* what;
        ESTORY_BATTLE_KIND kind;
        int lines;
    } cases[] = {{"story", ESTORY_BATTLE_KIND_STORY, 3}, {"PvP boss", ESTORY_BATTLE_KIND_PVP_BOSS, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StoryBattleData& b = g_StoryBattleData;
        // Enemies of the previous case would otherwise add their silver and drops to this one.
        b.m_pZakoList->clear();
        if (c.kind == ESTORY_BATTLE_KIND_STORY) {
            AddEnemy(120, 40, Drop("HAMAT", 1000002, 1));
            AddEnemy(500, 0, Drop("HAMAT", 0, 0));
        } else {
            // AddEnemy is what normally keeps the count, and it is not called for the PvP boss, so
            // the 2 of the story case must be cleared by hand.
            b.m_nBattleCount = 0;
        }
        b.m_eBattleKind = c.kind;
        b.m_BossDropData = BossDropData();
        b.m_BossDropData.normal1 = Drop("HAMAT", 1000001, 2);
        b.m_BossDropData.silv = 3200;
        b.m_bMagicUsed = false;
        BattleResultLayer* tally = Show();
        ASSERT_NE(tally, nullptr);
        // This one frame puts every later check a frame past its multiple of 0.4 s, so a value due
        // at 0.4 s is already there after the first RunFor.
        Step();
        // Each line, its three values, at 0.4 s steps.
        for (int line = 0; line < c.lines; ++line) {
            SCOPED_TRACE(line);
            EXPECT_FALSE(tally->GetValueLabel(0, line)->isVisible());
        }
        // GetValueLabel takes the column first and the line second; the three columns of a line
        // appear together while the next line stays hidden.
        RunFor(0.4f);
        EXPECT_TRUE(tally->GetValueLabel(0, 0)->isVisible());
        EXPECT_TRUE(tally->GetValueLabel(2, 0)->isVisible());
        EXPECT_FALSE(tally->GetValueLabel(0, 1)->isVisible());
        RunFor(0.4f);
        EXPECT_TRUE(tally->GetValueLabel(1, 1)->isVisible());
        RunFor(0.4f);
        // The label of the unused third line still exists for the PvP boss, so it is its empty
        // text that is checked and not a null pointer.
        if (c.lines == 3)
            EXPECT_TRUE(tally->GetValueLabel(0, 2)->isVisible());
        else
            EXPECT_EQ(tally->GetValueLabel(0, 2)->getString(), "") << "two lines only";
        // With no field battles to count, the PvP boss case starts with a different caption, 1068,
        // and the boss's 3200 moves up into the first line.
        if (c.lines == 3) {
            EXPECT_EQ(tally->GetValueLabel(0, 0)->getString(), ZRUI::DisplayText(1067));
            EXPECT_EQ(tally->GetValueLabel(1, 0)->getString(), "2") << "the field battles";
            EXPECT_EQ(tally->GetValueLabel(2, 0)->getString(), "620");
            EXPECT_EQ(tally->GetValueLabel(1, 2)->getString(), ZRUI::DisplayText(1091)) << "no magic used";
        } else {
            EXPECT_EQ(tally->GetValueLabel(0, 0)->getString(), ZRUI::DisplayText(1068));
            EXPECT_EQ(tally->GetValueLabel(2, 0)->getString(), "3200");
        }
        EXPECT_FALSE(tally->GetExpLabel()->isVisible());
        RunFor(0.4f); // 1.6 s
        EXPECT_TRUE(tally->GetExpLabel()->isVisible());
        // The label shows the 900 of m_UserResultData, not the sum of the drops, which is 40 in
        // the story case and 0 for the PvP boss.
        EXPECT_EQ(tally->GetExpLabel()->getString(), "900");
        EXPECT_TRUE(tally->GetExpNewFill()->isVisible());
        EXPECT_TRUE(tally->GetExpOldFill()->isVisible()) << "no level-up: the old fill stays under the new";
        // A full bar is 198 wide. The new fill is 4020 / 9800 of it, about 81.2, and the old one
        // leaves out the 900 just won: 3120 / 9800, about 63.0.
        EXPECT_NEAR(tally->GetExpNewFill()->getTextureRect().size.width, 4020.0f / 9800 * 198, 0.01);
        EXPECT_NEAR(tally->GetExpOldFill()->getTextureRect().size.width, 3120.0f / 9800 * 198, 0.01);
        EXPECT_FALSE(tally->GetSilverLabel()->isVisible());
        RunFor(0.4f); // 2.0 s
        EXPECT_TRUE(tally->GetSilverLabel()->isVisible());
        // The silver is the sum of the lines shown, 620 + 3200 = 3820, or the boss's 3200 alone.
        // In the PvP case m_UserResultData.silv still says 3820, so the label cannot come from
        // there.
        EXPECT_EQ(tally->GetSilverLabel()->getString(), c.lines == 3 ? "3820" : "3200");
        EXPECT_TRUE(zrtest::findNodes<ChestOpenEffect>(tally).empty());
        RunFor(0.5f); // 2.5 s: the items
        const size_t rewards = tally->GetRewards().size();
        // A chest exists for every reward as soon as the items start, although the wait for OK
        // grows with each of them.
        EXPECT_EQ(zrtest::findNodes<ChestOpenEffect>(tally).size(), rewards);
        // Nothing after the items: OK after rewards x 0.5 + 0.5 s.
        RunFor(static_cast<float>(rewards) * 0.5f + 0.4f);
        EXPECT_FALSE(tally->GetOKButton()->isEnabled());
        RunFor(0.2f);
        EXPECT_TRUE(tally->GetOKButton()->isEnabled());
        EXPECT_TRUE(tally->IsShowFinished());
        tally->removeFromParentAndCleanup(true);
    }
}

TEST_F(BattleResult, ALevelUpShowsItsEffectAndNoticeBeforeTheItems) {
    UserResultData& r = g_StoryBattleData.m_UserResultData;
    // One above the record's 57, which is all that IsLevelUp needs here.
    r.mem_lvl = 58;
    // Each value of the notice is compared with the record, so two of them are raised and the
    // maximum AP is kept equal to show that it is left out.
    r.max_hp = data->max_hp + 50;
    r.mem_maxap = data->max_ap; // unchanged
    r.mem_cost = data->mem_cost + 1;
    g_StoryBattleData.m_BossDropData.normal1 = Drop("HAMAT", 1000001, 2);
    BattleResultLayer* tally = Show();
    ASSERT_NE(tally, nullptr);
    EXPECT_TRUE(tally->IsLevelUp());
    RunFor(1.65f);
    EXPECT_FALSE(tally->GetExpOldFill()->isVisible()) << "a level-up hides the old fill";
    // Items would have started at 2.5 s without a level-up; at this point the effect plays instead
    // and the notice has not come up yet.
    RunFor(0.9f); // 2.55 s
    EXPECT_NE(zrtest::findNode<LevelUpEffect>(tally), nullptr);
    EXPECT_TRUE(zrtest::findNodes<ChestOpenEffect>(tally).empty()) << "the items wait for the notice";
    EXPECT_EQ(BattleBox(), nullptr);
    RunFor(2.0f);
    BattleMsgBoxLayer* box = BattleBox();
    ASSERT_NE(box, nullptr);
    // Three texts, each closed by its own line break, the last one too. The unchanged AP adds no
    // line.
    EXPECT_EQ(Message(box), ZRUI::DisplayText(3699) + "\n" + ZRUI::DisplayText(3701) + "\n" +
                                ZRUI::DisplayText(3702) + "\n");
    // Closing the notice is what lets the tally go on: one frame later the chest of the single
    // reward is there.
    Tap(box->GetOKButton());
    Step();
    EXPECT_EQ(zrtest::findNodes<ChestOpenEffect>(tally).size(), 1u);
}

// Each popup is called up by its own field: new_trea_sq the treasure, the capture list the card,
// the bs_ fields the opened boss and clear_reward_type the first-clear reward. One must be closed
// before the next appears, and OK stays off until the last is gone.
TEST_F(BattleResult, TheAfterBattlePopupsComeInTheirOrderAndThenOK) {
    UserResultData& r = g_StoryBattleData.m_UserResultData;
    r.new_trea_sq = 3;
    r.bs_title_sq = 2001031;
    r.bs_card_img = "card_1031";
    r.clear_reward_type = 6;
    r.clear_reward_value = 29;
    auto* card = new ZRCardData();
    card->card_sq = 1029;
    card->card_img = "card_1029";
    g_StoryBattleData.m_pCaptureCardList->pushBack(card);
    // The list holds a reference of its own, so the one from new is given up here and the card
    // lives as long as the list keeps it.
    card->release();
    BattleResultLayer* tally = Show();
    ASSERT_NE(tally, nullptr);
    RunFor(3.1f); // no rewards: the chain starts 0.5 s after the items
    auto* treasure = zrtest::findNode<PvPTreasure_CompleteTreasure>(tally);
    ASSERT_NE(treasure, nullptr);
    EXPECT_EQ(zrtest::findNode<CaptureResultLayer>(tally), nullptr);
    // The tap is held back until the popup says it is waiting, because its opening comes first;
    // the capture result below is handled the same way with IsReady.
    ASSERT_TRUE(RunUntil([&] { return treasure->IsWaitingForTouch(); }, 2));
    zrtest::tap(gx::Point(320, 480));
    ASSERT_TRUE(RunUntil([&] { return zrtest::findNode<CaptureResultLayer>(tally) != nullptr; }, 2));
    EXPECT_EQ(zrtest::findNode<PvPTreasure_CompleteTreasure>(tally), nullptr);
    CaptureResultLayer* capture = zrtest::findNode<CaptureResultLayer>(tally);
    ASSERT_TRUE(RunUntil([&] { return capture->IsReady(); }, 2));
    EXPECT_FALSE(tally->GetOKButton()->isEnabled());
    zrtest::tap(gx::Point(320, 480));
    ASSERT_TRUE(RunUntil([&] { return zrtest::findNode<PopUp_BossOpenedLayer>(tally) != nullptr; }, 2));
    EXPECT_EQ(zrtest::findNode<CaptureResultLayer>(tally), nullptr);
    Tap(zrtest::findNode<PopUp_BossOpenedLayer>(tally)->GetOKButton());
    Step();
    ASSERT_NE(tally->GetRewardPopup(), nullptr) << "the first-clear reward";
    EXPECT_FALSE(tally->GetOKButton()->isEnabled());
    // The reward popup offers exactly one button, and closing through it also resets the tally's
    // pointer to null, which the check after the tap relies on.
    auto buttons = zrtest::findNodes<gx::ControlButton>(tally->GetRewardPopup());
    ASSERT_EQ(buttons.size(), 1u);
    Tap(buttons[0]);
    Step();
    EXPECT_EQ(tally->GetRewardPopup(), nullptr);
    EXPECT_TRUE(tally->GetOKButton()->isEnabled());
}

// The speed-up is a change to the global time scale, so each way of ending the hold must restore
// 1. The checks come straight after the touch with no frame between, as the change takes effect in
// the touch handler itself.
TEST_F(BattleResult, AHeldFingerSpeedsTheTallyAndEveryEndSlowsItAgain) {
    BattleResultLayer* tally = Show();
    ASSERT_NE(tally, nullptr);
    Step();
    const gx::Point middle(320, 300);
    zrtest::touchDown(middle);
    EXPECT_FLOAT_EQ(Scale(), BattleResultLayer::kFastScale);
    zrtest::touchUp(middle);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    zrtest::touchDown(middle);
    zrtest::touchCancel(middle);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "a cancelled touch";
    zrtest::touchDown(middle);
    // The finger is still down here, so no touch end has reached the tally and its removal alone
    // has to restore the scale.
    tally->removeFromParentAndCleanup(true);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "the tally leaving";
    zrtest::touchUp(middle);

    // Held to the end: the end of the show puts it back.
    tally = Show();
    Step();
    zrtest::touchDown(middle);
    // Nothing lifts the finger during this wait; the scale must be back at 1 while it still rests
    // on the screen.
    ASSERT_TRUE(RunUntil([&] { return tally->IsShowFinished(); }, 10));
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    zrtest::touchUp(middle);
}

// OK replaces some values and adds others. EXP, level, AP, HP and cost are taken over as the new
// totals, while silver, seals, gold, items, treasures and cards come on top of what the player
// had.
TEST_F(BattleResult, OKPutsTheResultIntoTheRecordAndOpensTheStoryHub) {
    StoryBattleData& b = g_StoryBattleData;
    AddEnemy(120, 40, Drop("HAMAT", 1000002, 1));
    b.m_BossDropData.normal1 = Drop("HAMAT", 1000002, 2);
    b.m_BossDropData.rare1 = Drop("HAPIC", 1000021, 1, true);
    b.m_BossDropData.rare2 = Drop("HASEA", 1000031, 1, true);
    b.m_BossDropData.normal2 = Drop("T", 2, 1);
    UserResultData& r = b.m_UserResultData;
    r.mem_lvl = 58;
    r.mem_exp = 420;
    r.mem_needexp = 10400;
    r.mem_cost = 86;
    r.mem_bp = 3600;
    r.mem_maxap = 4700;
    r.mem_ap = 4700;
    r.max_hp = 2700;
    r.silv = 3820;
    r.add_seal_cnt = 2;
    r.give_gold = 5;
    r.new_trea_sq = 3;
    auto* card = new ZRCardData();
    card->card_sq = 1029;
    card->mc_sq = 50101;
    b.m_pCaptureCardList->pushBack(card);
    card->release();

    // An item missing from the list counts as 0, so the differences below hold whether the player
    // already had it or OK adds a new entry.
    auto count = [&](int item) {
        for (ZRMaterialData* m : *data->m_pMaterialList)
            if (m->item_sq == item)
                return m->item_cnt;
        return 0;
    };
    auto treasures = [&](int sq) {
        for (ZRTreasureData* t : *data->m_pTreasureList)
            if (t->trea_sq == sq)
                return t->trea_cnt;
        return 0;
    };
    // The amounts are noted before OK, so the checks do not depend on what the player's record
    // starts with.
    const int material = count(1000002), piece = count(1000021), seal = count(1000031);
    const int treasure2 = treasures(2), treasure3 = treasures(3);
    const size_t cards = data->m_pCardList->size();
    const int silver = data->mem_silv, seals = data->mem_seal_cnt, gold = data->mem_gold;

    BattleResultLayer* tally = Show();
    ASSERT_NE(tally, nullptr);
    // The show stops at each of these popups, so they are closed one by one in order. No opened
    // boss and no first-clear reward are set, which makes OK the next thing after the capture.
    ASSERT_TRUE(RunUntil([&] { return BattleBox() != nullptr; }, 10)) << "the level-up notice";
    Tap(BattleBox()->GetOKButton());
    ASSERT_TRUE(
        RunUntil([&] { return zrtest::findNode<PvPTreasure_CompleteTreasure>(tally) != nullptr; }, 10));
    ASSERT_TRUE(RunUntil(
        [&] { return zrtest::findNode<PvPTreasure_CompleteTreasure>(tally)->IsWaitingForTouch(); }, 2));
    zrtest::tap(gx::Point(320, 480));
    ASSERT_TRUE(RunUntil([&] { return zrtest::findNode<CaptureResultLayer>(tally) != nullptr; }, 2));
    ASSERT_TRUE(RunUntil([&] { return zrtest::findNode<CaptureResultLayer>(tally)->IsReady(); }, 2));
    zrtest::tap(gx::Point(320, 480));
    ASSERT_TRUE(RunUntil([&] { return tally->GetOKButton()->isEnabled(); }, 2));
    EXPECT_EQ(data->mem_exp, 3120) << "nothing is taken before OK";
    Tap(tally->GetOKButton());
    Step();

    EXPECT_EQ(data->mem_exp, 420);
    EXPECT_EQ(data->mem_lvl, 58);
    EXPECT_EQ(data->mem_needexp, 10400);
    EXPECT_EQ(data->mem_cost, 86);
    EXPECT_EQ(data->max_ap, 4700);
    EXPECT_EQ(data->mem_ap, 4700);
    EXPECT_EQ(data->max_hp, 2700);
    // The silver added is the 3820 of m_UserResultData; the drops of this case alone come to 120.
    EXPECT_EQ(data->mem_silv, silver + 3820);
    EXPECT_EQ(data->mem_seal_cnt, seals + 2);
    EXPECT_EQ(data->mem_gold, gold + 5);
    // One from the enemy and two from the boss, merged into a single reward.
    EXPECT_EQ(count(1000002), material + 3) << "materials";
    EXPECT_EQ(count(1000021), piece + 1) << "treasure pieces";
    EXPECT_EQ(count(1000031), seal + 1) << "seal items";
    EXPECT_EQ(treasures(2), treasure2 + 1) << "a dropped treasure";
    EXPECT_EQ(treasures(3), treasure3 + 1) << "the completed treasure";
    EXPECT_EQ(data->m_pCardList->size(), cards + 1);
    // A captured card goes to the end of the list, so the old size is its index.
    EXPECT_EQ(data->m_pCardList->at(cards)->mc_sq, 50101);
    EXPECT_TRUE(b.m_bResultShown);
    EXPECT_EQ(gsSelectOffice::s_eStartLayerName, ESELECT_OFFICE_LAYER_STORY);
    EXPECT_NE(gsSelectOffice::GetRunningHub(), nullptr);
    EXPECT_EQ(zrtest::findNode<RequestFriendLayer>(Running()), nullptr) << "no borrowed random player";
    LeaveHub();
}

// Two conditions must both hold: the ally is a random player and the friend count is below the
// maximum. 4 of 5 leaves room, 5 of 5 does not, and an ally who is a friend already gets no offer
// even at 0 of 5.
TEST_F(BattleResult, ABorrowedRandomPlayerIsOfferedFriendshipWhileThereIsRoom) {
    struct {
        int kind;
        int friends;
        bool offer;
    } cases[] = {{ZRFriendData::KIND_RANDOM, 4, true},
                 {ZRFriendData::KIND_RANDOM, 5, false},
                 {ZRFriendData::KIND_FRIEND, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", friends " << c.friends << " of 5");
        ZRFriendData& ally = g_StoryBattleData.m_FriendData;
        ally = ZRFriendData();
        ally.kind = c.kind;
        ally.card_sq = 1006;
        ally.card_img = "card_1006";
        ally.frd_nick = "Ostrander";
        ally.frd_code = "QQ8812ZT";
        data->mem_friend_cnt = c.friends;
        data->max_friends = 5;
        BattleResultLayer* tally = Show();
        ASSERT_NE(tally, nullptr);
        ASSERT_TRUE(RunUntil([&] { return tally->GetOKButton()->isEnabled(); }, 10));
        Tap(tally->GetOKButton());
        Step();
        ASSERT_NE(gsSelectOffice::GetRunningHub(), nullptr);
        RequestFriendLayer* offer = zrtest::findNode<RequestFriendLayer>(Running());
        // Comparing the two truth values covers both directions, an offer that is missing and one
        // that should not be there.
        EXPECT_EQ(offer != nullptr, c.offer);
        if (offer) {
            EXPECT_EQ(offer->GetAlly().frd_code, "QQ8812ZT");
        }
        // The hub opened by OK has to be left before the next case shows its own tally.
        LeaveHub();
    }
}

} // namespace
