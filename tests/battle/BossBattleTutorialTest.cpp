// The first-run tutorial's two scripted boss battles: paused at their start,
// each scripted step running the battle its set time or changing the units,
// the held strengths of steps 2 and 4 surviving a buff, and the boss
// battle's and magic list's gates at the tutorial steps that report to the
// driver.

#include "BossBattleFixture.h"
#include "DatabaseWorld.h"
#include "SceneQuery.h"
#include "TouchInput.h"

#include "battle/BossBattleTutorial.h"
#include "battle/BossBattleTutorial2.h"
#include "battle/MagicListLayer.h"
#include "battle/StoryBattleData.h"
#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoMgr.h"

#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

void Stats(ZRCard* c, int hp, int str, float spd) {
    zrtest::MakeCard(c, hp, str, spd, 0);
}

// A story battle record of the tutorial: a party of `allies`, three bosses,
// and the driver at a step, with no screens of its own.
class ScriptedBoss : public ::testing::Test {
protected:
    void SetUp() override {
        scene = w.runScene();
        for (bool& item : ZRGameData::GetInst()->m_bBattleItem)
            item = false;
        g_StoryBattleData.ResetBattleData();
        g_StoryBattleData.m_eBattleKind = ESTORY_BATTLE_KIND_STORY;
        g_StoryBattleData.m_nMoral = 9;
        Stats(&g_StoryBattleData.m_KingCard, 100000000, 1, 1);
        BossData_v4* bosses[3] = {&g_StoryBattleData.m_SubBoss1, &g_StoryBattleData.m_BossData,
                                  &g_StoryBattleData.m_SubBoss2};
        for (int i = 0; i < 3; ++i) {
            Stats(bosses[i], 100000000, 300 + i, 1);
            g_StoryBattleData.m_pBattleCard[EBATTLE_CARD_SUBBOSS1 + i] = bosses[i];
        }
        driver = layerTutoMgr::create();
        ASSERT_NE(driver, nullptr);
        driver->retain();
        g_pLayerTutoMgr = driver;
    }
    void TearDown() override {
        if (battle) {
            battle->removeFromParentAndCleanup(true);
            battle->release();
        }
        g_pLayerTutoMgr = nullptr;
        if (driver)
            driver->release();
        ZRTutorialMgr::Destroy();
        for (ZRCard*& slot : g_StoryBattleData.m_pBattleCard)
            slot = nullptr;
        g_StoryBattleData.ResetBattleData();
        gx::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
        ZRGameData::Release();
    }
    void Party(int count, int hp = 100000000, int magic = 0) {
        for (int slot = 0; slot < count; ++slot) {
            auto card = std::make_unique<ZRCardData>();
            Stats(card.get(), hp, 100, 1000.0f);
            card->magic_no = magic;
            g_StoryBattleData.m_pBattleCard[slot] = card.get();
            cards.push_back(std::move(card));
        }
    }
    // Made at the driver's step; runs until it has started.
    template <class B> B* Start(int step) {
        ZRTutorialMgr::JumpTutorial(step);
        B* made = B::create();
        if (!made)
            return nullptr;
        battle = made;
        battle->retain();
        scene->addChild(battle);
        if (!w.advanceUntil([&] { return made->IsStarted(); }, 30.0f))
            return nullptr;
        return made;
    }
    static int Step() { return g_pTutorialMgr ? g_pTutorialMgr->m_eTutorialSQ : 0; }

    std::vector<std::unique_ptr<ZRCardData>> cards;
    zrtest::DatabaseWorld w;
    gx::Scene* scene = nullptr;
    layerTutoMgr* driver = nullptr;
    BossBattleLayer* battle = nullptr;
};

TEST_F(ScriptedBoss, TheFirstStartsPausedWithItsTimersAndAdvancesTheDriver) {
    Party(3);
    BossBattleTutorial* b = Start<BossBattleTutorial>(27);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isPause());
    EXPECT_EQ(Step(), 28); // "the battle starts" reported
    EXPECT_EQ(g_StoryBattleData.m_nMoral, 0);
    EXPECT_FALSE(b->GetMagicButton()->isEnabled());
    EXPECT_FALSE(b->GetRetreatButton()->isEnabled());
    EXPECT_FALSE(b->GetSpeedButton()->isEnabled());
    struct Expect {
        BattleUnit* unit;
        float timer;
        float speed;
    };
    const Expect expected[] = {{b->GetBossUnit(0), 4.0f, 7.0f}, {b->GetBossUnit(1), 2.0f, 7.0f},
                               {b->GetBossUnit(2), 0.0f, 7.0f}, {b->GetAllyUnit(0), 4.5f, 4.5f},
                               {b->GetAllyUnit(1), 4.0f, 4.5f}, {b->GetAllyUnit(2), 0.0f, 1000.0f}};
    for (const Expect& e : expected) {
        ASSERT_NE(e.unit, nullptr);
        EXPECT_FLOAT_EQ(e.unit->GetAttackTimer(), e.timer);
        EXPECT_FLOAT_EQ(e.unit->GetCard()->battle_spd, e.speed);
    }
    EXPECT_EQ(b->GetUnitAreaNode(), b->GetAllyUnit(0));
    // Paused, nothing moves.
    w.advance(5.0f);
    EXPECT_FLOAT_EQ(b->GetBossUnit(1)->GetAttackTimer(), 2.0f);
    EXPECT_EQ(b->GetBattleTime(), 60);
}

TEST_F(ScriptedBoss, EachTimedStepRunsItsSecondsAndPausesAgain) {
    Party(2);
    BossBattleTutorial* b = Start<BossBattleTutorial>(27);
    ASSERT_NE(b, nullptr);
    struct Case {
        int step;
        float runs;
    };
    // Steps 1, 2 and 4 run; 3 keeps the pause.
    for (const Case& c : {Case{1, 2.0f}, Case{2, 2.0f}, Case{3, 0.0f}, Case{4, 2.5f}}) {
        SCOPED_TRACE(c.step);
        b->NextStep();
        EXPECT_EQ(b->GetStep(), c.step);
        EXPECT_EQ(b->isPause(), c.runs == 0);
        if (c.runs > 0) {
            w.advance(c.runs - 0.2f);
            EXPECT_FALSE(b->isPause());
            // The player's touch stays with the script.
            EXPECT_FALSE(b->isTouchEnabled());
            EXPECT_FALSE(b->GetMagicButton()->isEnabled());
            w.advance(0.4f);
            EXPECT_TRUE(b->isPause());
        }
    }
    // Step 5 runs ten seconds at three times the speed, step 6 slows down.
    b->NextStep();
    EXPECT_FLOAT_EQ(gx::Director::getInstance()->getScheduler()->getTimeScale(),
                    BossBattleTutorial::kFastScale);
    EXPECT_TRUE(w.advanceUntil([&] { return b->isPause(); }, 10.0f));
    b->NextStep();
    EXPECT_FLOAT_EQ(gx::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);
}

TEST_F(ScriptedBoss, AHeldStrengthSurvivesABuffAndTheNextStepRestoresIt) {
    Party(2);
    BossBattleTutorial* b = Start<BossBattleTutorial>(27);
    ASSERT_NE(b, nullptr);
    struct Case {
        int holdingStep;
        int boss;
        float held;
        BattleUnit* target;
    };
    b->NextStep(); // 1
    w.advance(2.5f);
    for (const Case& c : {Case{2, 0, BossBattleTutorial::kSubBossStrength, b->GetAllyUnit(0)},
                          Case{4, 1, BossBattleTutorial::kBossStrength, b->GetAllyUnit(1)}}) {
        SCOPED_TRACE(c.holdingStep);
        BattleUnitBoss* boss = b->GetBossUnit(c.boss);
        const float own = boss->GetCard()->battle_str;
        while (b->GetStep() < c.holdingStep)
            b->NextStep();
        EXPECT_FLOAT_EQ(boss->GetCard()->battle_str, c.held);
        EXPECT_FLOAT_EQ(b->GetSavedStrength(), own);
        // The boss strikes the ally the step shows.
        EXPECT_EQ(b->GetAlly_Randomly(), c.target);
        // A buff landing recomputes the stats: the held strength stays.
        boss->ApplyBuffs();
        EXPECT_FLOAT_EQ(boss->GetCard()->battle_str, c.held);
        // Other units are not held.
        b->GetBossUnit(2)->ApplyBuffs();
        EXPECT_FLOAT_EQ(b->GetBossUnit(2)->GetCard()->battle_str, 302.0f);
        w.advance(3.0f);
        b->NextStep();
        EXPECT_FLOAT_EQ(boss->GetCard()->battle_str, own);
        boss->ApplyBuffs();
        EXPECT_FLOAT_EQ(boss->GetCard()->battle_str, own);
    }
}

TEST_F(ScriptedBoss, TheRowStepsMoveThePartyAndTheLastGivesTheBattleBack) {
    Party(3);
    BossBattleTutorial* b = Start<BossBattleTutorial>(27);
    ASSERT_NE(b, nullptr);
    for (int i = 0; i < 2; ++i) {
        b->NextStep();
        w.advance(2.5f);
    }
    b->NextStep(); // 3: ally 0 to the rear
    w.advance(0.5f);
    EXPECT_FALSE(b->GetAllyUnit(0)->IsAttackPosition());
    b->NextStep(); // 4
    w.advance(3.0f);
    b->NextStep(); // 5
    ASSERT_TRUE(w.advanceUntil([&] { return b->isPause(); }, 10.0f));
    b->NextStep(); // 6: ally 0 back to the front
    w.advance(0.5f);
    EXPECT_TRUE(b->GetAllyUnit(0)->IsAttackPosition());

    // 7: the whole front row to the rear; a second later it runs two
    // seconds, then pauses and reports to the driver.
    ZRTutorialMgr::JumpTutorial(41);
    b->NextStep();
    w.advance(0.5f);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_FALSE(b->GetAllyUnit(slot)->IsAttackPosition()) << slot;
    w.advance(1.0f);
    EXPECT_FALSE(b->isPause());
    EXPECT_EQ(Step(), 41);
    w.advance(1.7f);
    EXPECT_TRUE(b->isPause());
    EXPECT_EQ(Step(), 42);

    // 8: the living rear row forward; a second later the battle is the player's.
    b->NextStep();
    w.advance(0.5f);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_TRUE(b->GetAllyUnit(slot)->IsAttackPosition()) << slot;
    EXPECT_TRUE(b->isPause());
    w.advance(0.7f);
    EXPECT_FALSE(b->isPause());
    EXPECT_TRUE(b->isTouchEnabled());
    EXPECT_TRUE(b->GetAllyUnit(0)->isTouchEnabled());
    // Later calls do nothing.
    b->NextStep();
    EXPECT_EQ(b->GetStep(), BossBattleTutorial::kLastStep);
    EXPECT_FALSE(b->isPause());
}

TEST_F(ScriptedBoss, TheSecondRaisesWeakCardsCastsTheBossMagicAndHandsOverAtStep90) {
    Party(2, 400);
    cards[1]->first_hp = 900;
    cards[1]->ResetActiveHP();
    BossBattleTutorial2* b = Start<BossBattleTutorial2>(89);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetAllyUnit(0)->GetCard()->battle_hp, BossBattleTutorial2::kRaisedHP);
    EXPECT_EQ(b->GetAllyUnit(1)->GetCard()->battle_hp, 900);
    EXPECT_FLOAT_EQ(b->GetBossUnit(1)->GetCard()->battle_int, BossBattleTutorial2::kBossINT);
    EXPECT_EQ(b->GetStep(), 1); // the boss's magic came at once
    EXPECT_TRUE(b->isPause());
    EXPECT_EQ(Step(), 90);
    // The boss's magic played out: the driver takes the pause over.
    ASSERT_TRUE(w.advanceUntil([] { return Step() == 91; }, 10.0f));
    EXPECT_TRUE(b->isPause());

    b->NextStep(); // 2: ten flames
    EXPECT_EQ(g_StoryBattleData.m_nMoral, 10);
    EXPECT_TRUE(b->GetMoralFlame(9)->isVisible());
    EXPECT_FALSE(b->GetMoralFlame(10)->isVisible());
    EXPECT_FALSE(b->GetMagicButton()->isEnabled());
    b->EnableSchemeBtn();
    EXPECT_TRUE(b->GetMagicButton()->isEnabled());
    b->NextStep(); // the end
    EXPECT_FALSE(b->isPause());
    EXPECT_TRUE(b->GetAllyUnit(0)->isTouchEnabled());
}

TEST_F(ScriptedBoss, TheMagicButtonAndListKeepToTheTutorialsSteps) {
    // A magic on every enemy, cheap enough for the ten flames.
    ASSERT_TRUE(zrtest::DatabaseWorld::runSQL(
        w.installedPath("zr_data.db2"), "INSERT INTO tbq8_magic VALUES (9601, 9601, 0, 0, 3, 'mg', 'DBEAL', "
                                        "'', '', 'DEWAT', '0', '', '', '', '', 'INT*1.0', 'se')"));
    Party(6, 100000000, 9601);
    BossBattleTutorial2* b = Start<BossBattleTutorial2>(89);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(w.advanceUntil([] { return Step() == 91; }, 10.0f));
    b->NextStep();
    b->EnableSchemeBtn();

    // Step 96: the scheme button reports and opens the list.
    ZRTutorialMgr::JumpTutorial(96);
    b->BtnMagic(b->GetMagicButton(), 0);
    EXPECT_EQ(Step(), 97);
    auto* list = zrtest::findNode<MagicListLayer>(b);
    ASSERT_NE(list, nullptr);

    // Step 99: the close button and the other rows do nothing.
    ZRTutorialMgr::JumpTutorial(99);
    zrtest::tapNode(list->GetCloseButton());
    EXPECT_EQ(list->getParent(), b);
    EXPECT_TRUE(b->isPause());
    gx::ControlButton* other = list->GetCastButton(2);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(other->isEnabled());
    zrtest::tapNode(other);
    EXPECT_EQ(Step(), 99);
    EXPECT_EQ(list->GetChosenSlot(), -1);
    EXPECT_TRUE(list->isVisible());

    // Row 6 reports; after its cut-in the battle stays paused for the
    // driver, which takes over once the magic played out.
    zrtest::tapNode(list->GetCastButton(5));
    EXPECT_EQ(Step(), 100);
    ASSERT_TRUE(w.advanceUntil([] { return Step() == 101; }, 15.0f));
    EXPECT_TRUE(b->isPause());
    EXPECT_EQ(zrtest::findNode<MagicListLayer>(b), nullptr);
}

} // namespace
