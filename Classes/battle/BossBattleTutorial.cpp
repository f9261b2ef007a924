// The first scripted boss battle of the first-run tutorial.

#include "battle/BossBattleTutorial.h"

#include "ZRUTIL.h"
#include "battle/BattleLoadingLayer.h"
#include "battle/StoryBattleData.h"
#include "data/ZRCard.h"
#include "tutorial/layerTutoMgr.h"

#include "gx/actions/CallFunc.h"
#include "gx/core/Create.h"
#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"
#include "gx/ui/ControlButton.h"

#include <vector>

namespace {

struct UnitStart {
    bool boss;
    int index;
    float attackTimer;
    float speed; // the card's attack interval; 0 keeps the card's own
};

// Timers and speeds the script is written for.
constexpr UnitStart kStarts[] = {
    {true, 0, 4.0f, BossBattleTutorial::kBossSpeed},  {true, 1, 2.0f, BossBattleTutorial::kBossSpeed},
    {true, 2, 0.0f, BossBattleTutorial::kBossSpeed},  {false, 0, 4.5f, BossBattleTutorial::kAllySpeed},
    {false, 1, 4.0f, BossBattleTutorial::kAllySpeed},
};

// With no tutorial manager present this does nothing, so both callers, which pause the battle
// first, leave it paused.
void AdvanceDriver() {
    if (g_pLayerTutoMgr)
        g_pLayerTutoMgr->NextStep();
}

} // namespace

BossBattleTutorial* BossBattleTutorial::create() {
    return gx::initialised(new BossBattleTutorial(), &BossBattleTutorial::init);
}

bool BossBattleTutorial::init() {
    // Morale lives in the shared battle data, so it is zeroed before the base init runs and reads
    // from it can't see a value left by an earlier battle.
    g_StoryBattleData.m_nMoral = 0;
    m_nStep = 0;
    if (!BossBattleLayer::init())
        return false;
    SettingUnits();
    for (gx::ControlButton* b : {m_pSpeedButton, m_pRetreatButton, m_pMagicButton})
        if (b)
            b->setEnabled(false);
    return true;
}

gx::Node* BossBattleTutorial::GetUnitAreaNode() {
    return GetAllyUnit(0);
}

void BossBattleTutorial::SettingUnits() {
    for (int slot = 0; slot < 6; ++slot) {
        if (BattleUnitAlly* u = GetAllyUnit(slot)) {
            u->SetAttackTimer(0);
            u->setTouchEnabled(false);
        }
    }
    for (const UnitStart& s : kStarts) {
        BattleUnit* u = s.boss ? static_cast<BattleUnit*>(GetBossUnit(s.index)) : GetAllyUnit(s.index);
        if (!u)
            continue;
        u->SetAttackTimer(s.attackTimer);
        if (u->GetCard())
            u->GetCard()->battle_spd = s.speed;
    }
}

// The range is inclusive and fills the pattern, so 1 to 16 queues cavalry_01.png up to
// cavalry_16.png. The loader must not be null.
void BossBattleTutorial::QueueScriptFiles(BattleLoadingLayer* loading, bool subBosses) {
    loading->AddFiles("p_battle/effect/attack/cavalry/cavalry_%02d.png", 1, 16);
    loading->AddFiles("p_battle/effect/attack/lancer/lancer_%02d.png", 1, 14);
    loading->AddFiles("p_battle/effect/attack/archer/archer_%02d.png", 1, 15);
    loading->AddFiles("p_battle/effect/attack/boss/boss_%02d.png", 1, 16);
    if (subBosses)
        loading->AddFiles("p_battle/effect/attack/subboss/subboss_%02d.png", 1, 12);
    loading->AddFiles("p_battle/effect/damage/cavalry/cavalry_damage_%02d.png", 1, 14);
    loading->AddFiles("p_battle/effect/damage/archer/archer_damage_%02d.png", 1, 20);
    loading->AddFiles("p_battle/effect/damage/lancer/lancer_damage_%02d.png", 1, 13);
    loading->AddFiles("p_battle/effect/damage/boss/boss_damage_%02d.png", 1, 20);
    if (subBosses)
        loading->AddFiles("p_battle/effect/damage/subboss/subboss_damage_%02d.png", 1, 20);
    QueueSharedFrames(loading);
}

void BossBattleTutorial::LoadingTextures() {
    auto* loading = BattleLoadingLayer::create(
        gx::CallFunc::create(this, GX_CALL(BossBattleLayer::RunBattleStartEffect)), true, 1.0f);
    // Without a loader the start effect is run directly, since no caching call-back would ever
    // start the battle.
    if (!loading) {
        RunBattleStartEffect();
        return;
    }
    QueueScriptFiles(loading, true);
    addChild(loading, kTopZ);
    loading->RunCaching();
}

void BossBattleTutorial::BattleStart() {
    // A second call would register the timers again and advance the driver twice.
    if (m_bStarted)
        return;
    m_bStarted = true;
    // The driver runs code outside this class that may drop the layer, so a reference is held
    // until the call returns.
    gx::RefGuard keep(this);
    Init_Schdules();
    Pause();
    AdvanceDriver();
}

// Registers the one-second clock and the unit updates, but neither MoralUp nor CheckAutoBattle, so
// those timers don't run in the script.
void BossBattleTutorial::Init_Schdules() {
    schedule(GX_TIMER(BossBattleLayer::BattleTimeUp), 1.0f);
    for (int slot = 0; slot < 6; ++slot)
        if (BattleUnitAlly* u = GetAllyUnit(slot))
            u->scheduleUpdate();
    for (int i = 0; i < 3; ++i)
        if (BattleUnitBoss* u = GetBossUnit(i))
            u->scheduleUpdate();
}

// Fixes the victim of the scripted blows: slot 0 during step 2, when sub-boss 1 is held, and slot
// 1 during step 4, when the main boss is. May return null if that slot is empty.
BattleUnit* BossBattleTutorial::GetAlly_Randomly() {
    if (m_nStep == 2)
        return GetAllyUnit(0);
    if (m_nStep == 4)
        return GetAllyUnit(1);
    return BossBattleLayer::GetAlly_Randomly();
}

bool BossBattleTutorial::HeldStrength(const BattleUnit* unit, float& strength) const {
    // The negative test must come first, as -1 means no boss is held and can't index the array. On
    // false the output is left untouched.
    if (m_nHeldBoss < 0 || !unit || unit != m_pBosses[m_nHeldBoss])
        return false;
    strength = m_fHeldStrength;
    return true;
}

void BossBattleTutorial::RunScripted() {
    Resume();
    setTouchEnabled(false);
    if (m_pMagicButton)
        m_pMagicButton->setEnabled(false);
}

// Runs the battle for a while and pauses it without telling the driver, so the next step waits for
// an outside NextStep call. The delay goes through After because the layer's own actions stop
// while it is paused.
void BossBattleTutorial::ResumeDelayPause(float seconds) {
    RunScripted();
    After(seconds, GX_CALL(BossBattleTutorial::PauseAgain));
}

void BossBattleTutorial::PauseAgain() {
    Pause();
}

// There is room for one hold only. A second hold before RestoreStrength would overwrite the saved
// value, so each holding step is followed by one that restores.
void BossBattleTutorial::HoldStrength(int bossIndex, float strength) {
    BattleUnitBoss* boss = GetBossUnit(bossIndex);
    if (!boss || !boss->GetCard())
        return;
    m_fSavedStrength = boss->GetCard()->battle_str;
    m_nHeldBoss = bossIndex;
    m_fHeldStrength = strength;
    boss->GetCard()->battle_str = strength;
}

void BossBattleTutorial::RestoreStrength() {
    BattleUnitBoss* boss = m_nHeldBoss >= 0 ? GetBossUnit(m_nHeldBoss) : nullptr;
    // The index is cleared even if the boss is gone, which also makes a repeated call do nothing.
    m_nHeldBoss = -1;
    if (boss && boss->GetCard())
        boss->GetCard()->battle_str = m_fSavedStrength;
}

void BossBattleTutorial::NextStep() {
    if (m_nStep >= kLastStep)
        return;
    // Counted up before the dispatch so that GetAlly_Randomly already sees the new step while its
    // method runs; the number then holds through the pause that follows.
    ++m_nStep;
    switch (m_nStep) {
    case 1:
        Step_01();
        break;
    case 2:
        Step_02();
        break;
    case 3:
        Step_03();
        break;
    case 4:
        Step_04();
        break;
    case 5:
        Step_05();
        break;
    case 6:
        Step_06();
        break;
    case 7:
        Step_07();
        break;
    default:
        Step_08();
        break;
    }
}

void BossBattleTutorial::Step_01() {
    ResumeDelayPause(2.0f);
}

void BossBattleTutorial::Step_02() {
    HoldStrength(BattleUnitBoss::kSubBoss1, kSubBossStrength);
    ResumeDelayPause(2.0f);
}

void BossBattleTutorial::Step_03() {
    RestoreStrength();
    if (BattleUnitAlly* u = GetAllyUnit(0))
        u->MoveToLowerPosition(false);
}

void BossBattleTutorial::Step_04() {
    HoldStrength(BattleUnitBoss::kMainBoss, kBossStrength);
    ResumeDelayPause(2.5f);
}

void BossBattleTutorial::Step_05() {
    RestoreStrength();
    // The scale belongs to the director's shared scheduler, not to this layer, and stays fast
    // through the pause until Step_06 sets it back to 1.
    gx::Director::getInstance()->getScheduler()->setTimeScale(kFastScale);
    ResumeDelayPause(10.0f);
}

void BossBattleTutorial::Step_06() {
    gx::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    if (BattleUnitAlly* u = GetAllyUnit(0))
        u->MoveToUpperPosition(false);
}

// Starts a chain of timers: one second for the units to move down, two seconds of battle in
// Step_07a, then Step_07b pauses and advances the driver itself.
void BossBattleTutorial::Step_07() {
    for (int slot = 0; slot < 6; ++slot) {
        BattleUnitAlly* u = GetAllyUnit(slot);
        if (u && u->IsAttackPosition())
            u->MoveToLowerPosition(false);
    }
    After(1.0f, GX_CALL(BossBattleTutorial::Step_07a));
}

void BossBattleTutorial::Step_07a() {
    RunScripted();
    After(2.0f, GX_CALL(BossBattleTutorial::Step_07b));
}

void BossBattleTutorial::Step_07b() {
    gx::RefGuard keep(this);
    Pause();
    AdvanceDriver();
}

void BossBattleTutorial::Step_08() {
    for (int slot = 0; slot < 6; ++slot) {
        BattleUnitAlly* u = GetAllyUnit(slot);
        // Fallen units and those already in the attack position are left where they are.
        if (u && u->isAlive() && !u->IsAttackPosition())
            u->MoveToUpperPosition(false);
    }
    After(1.0f, GX_CALL(BossBattleTutorial::Step_End));
}

// Ends the script: the battle resumes with no further pause queued, and the touch locks from
// SettingUnits and RunScripted are lifted.
void BossBattleTutorial::Step_End() {
    Resume();
    for (int slot = 0; slot < 6; ++slot)
        if (BattleUnitAlly* u = GetAllyUnit(slot))
            u->setTouchEnabled(true);
    setTouchEnabled(true);
}
