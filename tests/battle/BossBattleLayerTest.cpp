// The boss battle built from the battle record: its units and gauges, the
// clock that ends it, the king and the main boss ending it, the party and
// boss magics it dispatches, its pause, the auto battle and its buttons.

#include "DatabaseWorld.h"
#include "SceneQuery.h"
#include "TouchInput.h"

#include "ZRUTIL.h"
#include "battle/BattleMsgBoxLayer.h"
#include "battle/BattleTipLoadingLayer.h"
#include "battle/BossBattleLayer.h"
#include "battle/StoryBattleData.h"
#include "battle/StoryBattleScene.h"
#include "data/MAGIC_DATA.h"
#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "network/ZRNetwork.h"
#include "town/gsSelectOffice.h"

#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kBossWater = 101;  // DEWAT on one enemy
// SetUp inserts the rows 9501 and 9502, while 101 comes with the fixture's data.
constexpr int kWater5 = 9501;    // DEWAT on one boss, morale 5
constexpr int kHealThree = 9502; // DEHEL on three party slots, morale 0

// INT is fixed at 100, which the worked magic results count on, and rarity decides the leader. The
// Set and Reset calls stay last because they work from the fields above.
void MakeCard(ZRCard* c, int hp, int str, float spd, int rarity = 1) {
    c->card_sq = 1;
    c->first_hp = hp;
    c->first_str = str;
    c->first_int = 100;
    c->first_spd = spd;
    c->card_rarity = rarity;
    c->card_class = "ZBLAN";
    c->card_affil = "ZAWEI";
    c->card_img = "test";
    c->SetCardClass();
    c->ResetActiveHP();
    c->ResetActiveSTR();
    c->ResetActiveINT();
    c->ResetActiveSPD();
}

// Counts how often an end screen was asked for. The callbacks handed to StoryBattleScene share it
// with the fixture.
struct Screens {
    int victories = 0;
    int results = 0;
    int defeats = 0;
};

// Runs the real BossBattleLayer on the global battle record. A test fills the record with Ally and
// Boss, builds the battle with Start, drives it by calls, touches or time, and reads the units,
// the record and the screen counters. Cards and bosses have to be entered before Start, since the
// layer builds its units from them.
class BossBattle : public ::testing::Test {
protected:
    void SetUp() override {
        scene = w.runScene();
        ZRGameData::GetInst();
        for (bool& item : ZRGameData::GetInst()->m_bBattleItem)
            item = false;
        AddMagic(kWater5, 5, "DBESE", "DEWAT", "INT*5.0", "");
        AddMagic(kHealThree, 0, "DBAST", "DEHEL", "", "INT*1.0+50");
        g_StoryBattleData.ResetBattleData();
        g_StoryBattleData.m_eBattleKind = ESTORY_BATTLE_KIND_STORY;
        g_StoryBattleData.m_nMoral = 12;
        g_StoryBattleData.m_eDefeatKind = 0;
        MakeCard(&g_StoryBattleData.m_KingCard, 1000, 1000, 1);
        auto screens = screensSeen;
        StoryBattleScene::SetEndScreens({
            [screens](gx::FiniteTimeAction*) {
                ++screens->victories;
                return gx::Node::create();
            },
            [screens] {
                ++screens->results;
                return gx::Node::create();
            },
            [screens] {
                ++screens->defeats;
                return gx::Node::create();
            },
        });
    }
    void TearDown() override {
        // Comes first, because the units point at the cards and bosses that the lines below clear.
        // The slots hold pointers to cards the fixture owns, so they must not reach the next test.
        Drop();
        StoryBattleScene::ResetEndScreens();
        for (ZRCard*& slot : g_StoryBattleData.m_pBattleCard)
            slot = nullptr;
        g_StoryBattleData.m_BossData = BossData_v4();
        g_StoryBattleData.m_SubBoss1 = BossData_v4();
        g_StoryBattleData.m_SubBoss2 = BossData_v4();
        g_StoryBattleData.ResetBattleData();
        // The scheduler is shared, so a speed-up left on would make the next test run at double
        // time.
        gx::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
        ZRGameData::Release();
    }

    // The hp formula goes into the row before the dmg formula, the reverse of the parameter order.
    void AddMagic(int no, int moral, const char* target, const char* code, const char* dmg, const char* hp) {
        ASSERT_TRUE(zrtest::DatabaseWorld::runSQL(
            w.installedPath("zr_data.db2"), "INSERT INTO tbq8_magic VALUES (" + std::to_string(no) + ", " +
                                                std::to_string(no) + ", 0, 0, " + std::to_string(moral) +
                                                ", 'mg', '" + target + "', '', '', '" + code + "', '0', '" +
                                                hp + "', '', '', '', '" + dmg + "', 'se')"));
    }
    // Party card in a deck slot.
    ZRCardData* Ally(int slot, int hp = 100000, int magic = 0, float spd = 1000.0f, int rarity = 1) {
        // The fixture owns the card and the record gets a raw pointer, which stays valid when the
        // vector grows because the card itself does not move. Filling a slot again keeps the
        // earlier card alive.
        auto card = std::make_unique<ZRCardData>();
        MakeCard(card.get(), hp, 100, spd, rarity);
        card->magic_no = magic;
        g_StoryBattleData.m_pBattleCard[slot] = card.get();
        cards.push_back(std::move(card));
        return cards.back().get();
    }
    BossData_v4* Boss(int index, int hp = 100000, float spd = 1000.0f) {
        // Index 0 and 2 are the sub-bosses and 1 is the main boss, as in GetBossUnit. The data
        // lives in the global record, and the card slot points at it without owning it.
        BossData_v4* b = index == 0   ? &g_StoryBattleData.m_SubBoss1
                         : index == 1 ? &g_StoryBattleData.m_BossData
                                      : &g_StoryBattleData.m_SubBoss2;
        MakeCard(b, hp, 100, spd);
        b->card_img = "boss" + std::to_string(index);
        g_StoryBattleData.m_pBattleCard[EBATTLE_CARD_SUBBOSS1 + index] = b;
        return b;
    }
    // Builds the battle and runs it until it has started; `made` sees it first.
    BossBattleLayer* Start(const std::function<void(BossBattleLayer*)>& made = nullptr) {
        battle = BossBattleLayer::create();
        if (!battle)
            return nullptr;
        if (made)
            made(battle);
        // Held by the test too: a defeat takes it off the scene.
        battle->retain();
        scene->addChild(battle);
        // Waits out the loading. A null after 30 seconds still leaves battle set, so that Drop can
        // clear it away.
        if (!w.advanceUntil([&] { return battle->IsStarted(); }, 30.0f))
            return nullptr;
        return battle;
    }
    // Undoes both holds, the scene's and the one Start took. Clearing the pointer turns a second
    // call into a no-op, which TearDown needs after tests that drop the battle in a loop.
    void Drop() {
        if (!battle)
            return;
        battle->removeFromParentAndCleanup(true);
        battle->release();
        battle = nullptr;
    }
    bool InScene() const { return battle && battle->getParent() == scene; }

    // Before the world: the units under its scene point at them.
    std::vector<std::unique_ptr<ZRCardData>> cards;
    zrtest::DatabaseWorld w;
    gx::Scene* scene = nullptr;
    BossBattleLayer* battle = nullptr;
    std::shared_ptr<Screens> screensSeen = std::make_shared<Screens>();
};

TEST_F(BossBattle, BuildsUnitsGaugesAndClockFromTheRecord) {
    // The gap at slot 1 has to stay, so units keep their slot numbers instead of moving up. Slots
    // 2 and 3 tie at rarity 5 and the lower one leads.
    Ally(0, 1000, 0, 1000.0f, 3);
    Ally(2, 1000, kHealThree, 1000.0f, 5);
    Ally(3, 1000, 0, 1000.0f, 5);
    Boss(1);
    g_StoryBattleData.m_nMoral = 7;
    ASSERT_NE(Start(), nullptr);

    EXPECT_EQ(battle->GetAllyCount(), 3);
    ASSERT_NE(battle->GetAllyUnit(2), nullptr);
    EXPECT_EQ(battle->GetAllyUnit(1), nullptr);
    EXPECT_EQ(battle->GetAllyUnit(6), nullptr);
    // 105 * 2 - 263 = -53, so x is negative for the slots on the left.
    EXPECT_FLOAT_EQ(battle->GetAllyUnit(2)->GetFirstPostion().x, 105.0f * 2 - 263.0f);
    // Only the main boss: the sub-boss slots stay empty.
    EXPECT_EQ(battle->GetBossUnit(0), nullptr);
    EXPECT_EQ(battle->GetBossUnit(2), nullptr);
    ASSERT_NE(battle->GetBossUnit(1), nullptr);
    EXPECT_EQ(battle->GetBossUnit(1)->GetFirstPostion(), gx::Point(0, 215));
    // The first card of the highest rarity leads; the heal magic on the own side makes a healer.
    EXPECT_EQ(battle->GetLeaderIndex(), 2);
    EXPECT_EQ(battle->GetHealerIndex(), 2);
    EXPECT_EQ(battle->GetDispellerIndex(), -1);

    EXPECT_FLOAT_EQ(battle->GetKingHPBar()->getPreferredSize().width, BossBattleLayer::kKingBarWidth);
    EXPECT_EQ(battle->GetClockLabel()->getString(), "60");
    for (int k = 0; k < BossBattleLayer::kMaxMoral; ++k)
        EXPECT_EQ(battle->GetMoralFlame(k)->isVisible(), k < 7) << k;
    EXPECT_TRUE(battle->GetMagicButton()->isEnabled());
    // Speed-up without its item is hidden.
    EXPECT_FALSE(battle->GetSpeedButton()->isVisible());
}

TEST_F(BossBattle, MoraleRisesOncePerSecondUpToTwelve) {
    Ally(0);
    Boss(1);
    g_StoryBattleData.m_nMoral = 10;
    ASSERT_NE(Start(), nullptr);
    w.advance(1.0f);
    EXPECT_EQ(g_StoryBattleData.m_nMoral, 11);
    // Five more seconds would bring 16 without the cap. Index 11 is the twelfth flame.
    w.advance(5.0f);
    EXPECT_EQ(g_StoryBattleData.m_nMoral, 12);
    EXPECT_TRUE(battle->GetMoralFlame(11)->isVisible());
}

TEST_F(BossBattle, TheClockRunsDownAndTheTickAfterZeroIsADefeat) {
    // HP of 100 million keeps the units standing, so that the clock is what ends the battle.
    Ally(0, 100000000, 0, 0.01f);
    Boss(1, 100000000, 0.01f);
    ASSERT_NE(Start(), nullptr);
    w.advance(50.0f);
    EXPECT_EQ(battle->GetBattleTime(), 10);
    EXPECT_NE(battle->GetAlertLayer(), nullptr);
    // Sixty seconds have passed: the clock shows 00 and the battle is still on. The defeat comes
    // with the 61st tick and sets defeat kind 2.
    w.advance(10.0f);
    EXPECT_EQ(battle->GetClockLabel()->getString(), "00");
    EXPECT_TRUE(InScene());
    EXPECT_EQ(screensSeen->defeats, 0);
    w.advance(1.0f);
    EXPECT_EQ(screensSeen->defeats, 1);
    EXPECT_EQ(g_StoryBattleData.m_eDefeatKind, 2);
    EXPECT_EQ(battle->getParent(), nullptr);
    // Start still holds the detached layer, so a clock that went on ticking could bring a second
    // defeat.
    w.advance(3.0f);
    EXPECT_EQ(screensSeen->defeats, 1);
}

TEST_F(BossBattle, TheKingsHPEndsTheBattleInDefeat) {
    Ally(0, 100000000, 0, 0.01f);
    Boss(1, 100000000, 0.01f);
    ASSERT_NE(Start(), nullptr);
    // The king has 1000 HP, so 250 takes the bar to three quarters. The 5000 that follows is more
    // than the 750 left and has to stop at 0, or the bar would get a negative width.
    battle->KingDamaged(250);
    EXPECT_FLOAT_EQ(battle->GetKingHPBar()->getPreferredSize().width, BossBattleLayer::kKingBarWidth * 0.75f);
    battle->KingDamaged(5000);
    EXPECT_EQ(g_StoryBattleData.m_KingCard.battle_hp, 0);
    EXPECT_FLOAT_EQ(battle->GetKingHPBar()->getPreferredSize().width, 0.0f);
    // Hits on a fallen king change nothing.
    battle->KingUnderAttack(&g_StoryBattleData.m_BossData);
    EXPECT_EQ(g_StoryBattleData.m_KingCard.battle_hp, 0);
    // The defeat comes between 0.3 and 0.8 seconds after the king's fall, so the layer is still in
    // the scene here.
    w.advance(0.3f);
    EXPECT_TRUE(InScene());
    w.advance(0.5f);
    EXPECT_EQ(screensSeen->defeats, 1);
    EXPECT_FALSE(InScene());
}

TEST_F(BossBattle, OnlyTheMainBossFallingEndsItInVictory) {
    Ally(0, 100000000, 0, 0.01f);
    Boss(0, 100000000, 0.01f);
    Boss(1, 100000000, 0.01f);
    Boss(2, 100000000, 0.01f);
    ASSERT_NE(Start(), nullptr);
    // Moves the clock well away from 60, so that the remaining time stored at the end cannot pass
    // by being the starting value.
    w.advance(23.0f);
    battle->GetBossUnit(0)->MagicDamaged(1000000000);
    battle->GetBossUnit(2)->MagicDamaged(1000000000);
    w.advance(3.0f);
    EXPECT_FALSE(battle->IsEnded());
    // Read before the main boss falls: from then on the clock has to stand still, though the
    // conclusion may take up to 20 seconds more.
    const int clock = battle->GetBattleTime();
    battle->GetBossUnit(1)->MagicDamaged(1000000000);
    EXPECT_FALSE(battle->GetRetreatButton()->isEnabled());
    ASSERT_TRUE(w.advanceUntil([&] { return screensSeen->victories == 1; }, 20.0f));
    EXPECT_EQ(g_StoryBattleData.m_nRemainTime, clock);
    EXPECT_EQ(battle->GetBattleTime(), clock);
    EXPECT_TRUE(battle->isPause());
    EXPECT_EQ(screensSeen->defeats, 0);
    // Called by hand, because the fixture's victory callback ignores the action it is given and
    // nothing leads on to the result.
    battle->BattleResult();
    EXPECT_EQ(screensSeen->results, 1);
}

TEST_F(BossBattle, APartyMagicPaysItsMoraleAndLandsOnTheBoss) {
    Ally(0, 100000000, kWater5, 0.01f);
    BossData_v4* boss = Boss(1, 100000000, 0.01f);
    ASSERT_NE(Start(), nullptr);
    const int hp = boss->battle_hp;
    // Slot 0 casts at boss 1. The cost is taken at once, 12 - 5 = 7, which darkens flame 7, while
    // the damage may land later, so its check waits.
    battle->AllyMagic(0, 1);
    EXPECT_EQ(g_StoryBattleData.m_nMoral, 7);
    EXPECT_EQ(battle->GetMoralFlame(7)->isVisible(), false);
    EXPECT_EQ(g_StoryBattleData.m_nMagicCount, 1);
    EXPECT_TRUE(g_StoryBattleData.m_bMagicUsed);
    ASSERT_TRUE(w.advanceUntil([&] { return boss->battle_hp < hp; }, 10.0f));
}

TEST_F(BossBattle, AThreeSlotPartyMagicReachesTheNeighboursInside) {
    struct Case {
        int target;
        std::vector<int> healed;
    };
    const Case cases[] = {{0, {0, 1}}, {5, {4, 5}}, {2, {1, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        for (int i = 0; i < 6; ++i)
            Ally(i, 10000, i == 0 ? kHealThree : 0, 0.01f);
        Boss(1, 100000000, 0.01f);
        ASSERT_NE(Start(), nullptr);
        // The boss stands still so only the heal moves the HP.
        battle->GetBossUnit(1)->pauseSchedulerAndActions();
        // Far below the 10000 the cards start with, so a heal has room. The formula gives 100 *
        // 1.0 + 50 = 150 from the caster's INT.
        for (int i = 0; i < 6; ++i)
            g_StoryBattleData.m_pBattleCard[i]->battle_hp = 100;
        // The target slot and one on either side are healed, and a neighbour past the end is left
        // out: 5 heals 4 and 5, not a slot 6.
        battle->AllyMagic(0, c.target);
        w.advance(5.0f);
        std::vector<int> healed;
        for (int i = 0; i < 6; ++i)
            if (g_StoryBattleData.m_pBattleCard[i]->battle_hp > 100)
                healed.push_back(i);
        EXPECT_EQ(healed, c.healed);
        Drop();
    }
}

TEST_F(BossBattle, ABossMagicLandsOnAFrontRowUnitOnly) {
    ZRCardData* front = Ally(0, 100000000, 0, 0.01f);
    ZRCardData* rear = Ally(1, 100000000, 0, 0.01f);
    BossData_v4* boss = Boss(1, 100000000, 0.01f);
    boss->m_nPatternType[0] = 9;
    boss->m_nPatternValue[0] = 100;
    boss->m_nPatternMagic[0] = kBossWater;
    ASSERT_NE(Start(), nullptr);
    // Sends unit 1 to the rear and gives it a second to get there, because the choice of target
    // goes by where units stand.
    battle->GetAllyUnit(1)->MoveToLowerPosition(true);
    w.advance(1.0f);
    ASSERT_TRUE(battle->BossMagicCheck(1, 0));
    // Read after the wait, since hits up to here would otherwise count as damage of the magic.
    const int frontHP = front->battle_hp;
    const int rearHP = rear->battle_hp;
    battle->BossMagic(1, 0, 1); // the chosen unit stands in the rear: a front-row one instead
    ASSERT_TRUE(w.advanceUntil([&] { return front->battle_hp < frontHP; }, 10.0f));
    EXPECT_EQ(rear->battle_hp, rearHP);
}

TEST_F(BossBattle, PauseStopsTheClockAndTheUnits) {
    Ally(0, 100000000, 0, 2.0f);
    BossData_v4* boss = Boss(1, 100000000, 0.01f);
    ASSERT_NE(Start(), nullptr);
    battle->PauseBattle();
    EXPECT_TRUE(battle->IsBattlePaused());
    // Clock and boss HP are read once the pause has begun, so a tick or hit just before it cannot
    // blur the comparison.
    const int clock = battle->GetBattleTime();
    const int hp = boss->battle_hp;
    w.advance(5.0f);
    EXPECT_EQ(battle->GetBattleTime(), clock);
    EXPECT_EQ(boss->battle_hp, hp);
    battle->ResumeBattle();
    w.advance(5.0f);
    EXPECT_LT(battle->GetBattleTime(), clock);
    EXPECT_LT(boss->battle_hp, hp);
}

TEST_F(BossBattle, TheAutoBattleCastsOnlyWithItsItem) {
    for (bool item : {false, true}) {
        SCOPED_TRACE(item);
        ZRGameData::GetInst()->m_bBattleItem[BossBattleLayer::kAutoItem] = item;
        Ally(0, 100000000, kWater5, 0.01f);
        Boss(1, 100000000, 0.01f);
        g_StoryBattleData.m_nMoral = 12;
        g_StoryBattleData.m_nMagicCount = 0;
        ASSERT_NE(Start(), nullptr);
        EXPECT_EQ(battle->GetMagicButton()->isEnabled(), !item);
        // The return value is left aside: without the item the wait is meant to run its full 15
        // seconds.
        w.advanceUntil([] { return g_StoryBattleData.m_nMagicCount > 0; }, 15.0f);
        EXPECT_EQ(g_StoryBattleData.m_nMagicCount > 0, item);
        Drop();
    }
}

TEST_F(BossBattle, SpeedUpTogglesTheTimeScaleAndTheEndResetsIt) {
    ZRGameData::GetInst()->m_bBattleItem[BossBattleLayer::kSpeedItem] = true;
    Ally(0, 100000000, 0, 0.01f);
    Boss(1, 100000000, 0.01f);
    ASSERT_NE(Start(), nullptr);
    gx::Scheduler* s = gx::Director::getInstance()->getScheduler();
    // With the item the battle starts at double speed, and the button then switches between 2 and
    // 1.
    EXPECT_TRUE(battle->IsSpeedUp());
    EXPECT_FLOAT_EQ(s->getTimeScale(), 2.0f);
    battle->BtnSpeedUp(nullptr, 0);
    EXPECT_FLOAT_EQ(s->getTimeScale(), 1.0f);
    battle->BtnSpeedUp(nullptr, 0);
    EXPECT_FLOAT_EQ(s->getTimeScale(), 2.0f);
    // The king falls while the scale is 2. The second that follows covers the delay of the defeat,
    // which has to put the shared scheduler back to 1, or the scenes after it would run at double
    // speed.
    battle->KingDamaged(100000);
    w.advance(1.0f);
    EXPECT_FLOAT_EQ(s->getTimeScale(), 1.0f);
    EXPECT_FALSE(battle->IsSpeedUp());
}

TEST_F(BossBattle, RetreatAsksFirstAndNoResumes) {
    Ally(0, 100000000, 0, 0.01f);
    Boss(1, 100000000, 0.01f);
    ASSERT_NE(Start(), nullptr);
    // The question stops the battle: the clock must not move while the box is open, and the answer
    // no lets it go on from there.
    battle->BtnRetreat(nullptr, 0);
    EXPECT_TRUE(battle->isPause());
    auto boxes = zrtest::findNodes<BattleMsgBoxLayer>(battle);
    ASSERT_EQ(boxes.size(), 1u);
    const int clock = battle->GetBattleTime();
    w.advance(3.0f);
    EXPECT_EQ(battle->GetBattleTime(), clock);
    battle->BtnRetreatNo(nullptr, 0);
    EXPECT_FALSE(battle->isPause());
    w.advance(2.0f);
    EXPECT_LT(battle->GetBattleTime(), clock);
}

TEST_F(BossBattle, RetreatYesOpensTheHubAtTheLayerOfTheBattleKind) {
    struct Case {
        ESTORY_BATTLE_KIND kind;
        int layer;
    };
    for (const Case& c : {Case{ESTORY_BATTLE_KIND_STORY, 1}, Case{ESTORY_BATTLE_KIND_PVP_BOSS, 2}}) {
        SCOPED_TRACE(c.kind);
        g_StoryBattleData.m_eBattleKind = c.kind;
        Ally(0, 100000000, 0, 0.01f);
        Boss(1, 100000000, 0.01f);
        ASSERT_NE(Start(), nullptr);
        // Set to 2 so that the check below can see the reset to 1; the start layer is cleared to 0
        // for the same reason.
        gx::Director::getInstance()->getScheduler()->setTimeScale(2.0f);
        gsSelectOffice::s_eStartLayerName = 0;
        battle->BtnRetreatYes(nullptr, 0);
        EXPECT_EQ(gsSelectOffice::s_eStartLayerName, c.layer);
        EXPECT_FLOAT_EQ(gx::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);
        w.step();
        EXPECT_NE(gx::Director::getInstance()->getRunningScene(), scene);
        // The hub's news ticker asks at once; its reply goes to the hub,
        // which it holds until then.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The workers run on real time, so the wait goes by the steady clock and not by the test's
        // own advance. It gives up after 30 seconds if a reply does not come, and the advance
        // after it lets the reply be delivered.
        while (ZRNetwork::workerCount() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        w.advance(0.3f);
        Drop();
        // The hub has replaced the running scene, so the next pass needs a new one to add its
        // battle to.
        scene = w.runScene();
    }
}

} // namespace

namespace {

TEST_F(BossBattle, TouchingABossMarksItAndTouchingItAgainClearsTheMark) {
    Ally(0, 100000000, 0, 0.01f);
    Boss(0, 100000000, 0.01f);
    Boss(1, 100000000, 0.01f);
    ASSERT_NE(Start(), nullptr);
    auto tapBoss = [&](int i) {
        // Unit positions are relative to the layer and touches are in world coordinates, so the
        // point has to be converted.
        const gx::Point at = battle->convertToWorldSpace(battle->GetBossUnit(i)->getPosition());
        zrtest::touchDown(at);
        zrtest::touchUp(at);
    };
    tapBoss(1);
    EXPECT_EQ(battle->GetTargetBossIndex(), 1);
    EXPECT_TRUE(battle->GetTargetMarker()->isVisible());
    EXPECT_EQ(battle->GetBoss_Targeted(), battle->GetBossUnit(1));
    // Touching another boss moves the mark straight over, without clearing it first.
    tapBoss(0);
    EXPECT_EQ(battle->GetTargetBossIndex(), 0);
    tapBoss(0);
    EXPECT_EQ(battle->GetTargetBossIndex(), -1);
    EXPECT_FALSE(battle->GetTargetMarker()->isVisible());
    // A marked boss that dies is forgotten.
    tapBoss(0);
    // The mark has to go within this call, with no step in between, so that code reading the index
    // next does not aim at a fallen boss.
    battle->GetBossUnit(0)->MagicDamaged(1000000000);
    EXPECT_EQ(battle->GetTargetBossIndex(), -1);
    EXPECT_FALSE(battle->GetTargetMarker()->isVisible());
    // The layer leaves the touch to the party unit under it.
    const gx::Point from = battle->convertToWorldSpace(battle->GetAllyUnit(0)->getPosition());
    // A drag of 200 downwards takes the unit out of its attack position, which could not happen if
    // the layer swallowed the touch.
    zrtest::touchDown(from);
    zrtest::touchMove(from + gx::Point(0, -200));
    zrtest::touchUp(from + gx::Point(0, -200));
    w.step();
    EXPECT_FALSE(battle->GetAllyUnit(0)->IsAttackPosition());
}

} // namespace

namespace {

TEST_F(BossBattle, TheBattleEndsOnceWhateverEndsItFirst) {
    Ally(0, 100000000, 0, 0.01f);
    Boss(1, 100000000, 0.01f);
    ASSERT_NE(Start(), nullptr);
    // The clock's last tick and the king's fall in the same frame, then the main boss's conclusion.
    battle->Defeat();
    // The first Defeat settles the outcome: the repeat must not add a screen, and the conclusion
    // must not turn it into a victory.
    battle->Defeat();
    battle->Conclusion();
    w.advance(5.0f);
    EXPECT_EQ(screensSeen->defeats, 1);
    EXPECT_EQ(screensSeen->victories, 0);
    EXPECT_EQ(battle->getParent(), nullptr);
}

} // namespace

namespace {

TEST_F(BossBattle, TheLoadingQueuesTheFramesTheEffectsDraw) {
    auto has = [](const std::vector<std::string>& all, const std::string& file) {
        return std::find(all.begin(), all.end(), file) != all.end();
    };
    for (bool subBoss : {true, false}) {
        SCOPED_TRACE(subBoss);
        Ally(0);
        Boss(1);
        // The first pass leaves its sub-boss in the record, which is reset in TearDown and not by
        // Drop, so the slot is emptied by hand.
        g_StoryBattleData.m_pBattleCard[EBATTLE_CARD_SUBBOSS1] = nullptr;
        if (subBoss)
            Boss(0);
        // What the loading screen of the battle asks for, seen as it starts.
        std::vector<std::string> all, low;
        // The lists are read before the battle runs, while the loading layer is still there. The
        // 4444 list is merged into all, so a search there finds a file of either list; low is kept
        // apart for the start banner check.
        ASSERT_NE(Start([&](BossBattleLayer* b) {
                      if (auto* loading = zrtest::findNode<BattleTipLoadingLayer>(b)) {
                          all = loading->GetFiles();
                          low = loading->GetFiles4444();
                          all.insert(all.end(), low.begin(), low.end());
                      }
                  }),
                  nullptr);
        // The sub-boss frames from the folders the attack and hit effects draw them from.
        EXPECT_EQ(has(all, "p_battle/effect/attack/subboss/subboss_12.png"), subBoss);
        // Compared with subBoss and not with true: without a sub-boss its frames must not be
        // loaded.
        EXPECT_EQ(has(all, "p_battle/effect/damage/subboss/subboss_damage_20.png"), subBoss);
        EXPECT_FALSE(has(all, "p_battle/effect/attack/boss/subboss_01.png"));
        // The language sets of the magic cut-in, the start banner and the conclusion.
        for (const std::string& file :
             {ZRUTIL::GetResDir(12, "animation/magic_start_front/magic_start_front_15"),
              ZRUTIL::GetResDir(12, "animation/battle_start/battle_start_27"),
              ZRUTIL::GetResDir(12, "battle/conclusion")})
            EXPECT_TRUE(has(all, file)) << file;
        EXPECT_TRUE(has(low, ZRUTIL::GetResDir(12, "animation/battle_start/battle_start_01")));
        Drop();
    }
}

} // namespace
