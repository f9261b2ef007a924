// The second scripted boss battle of the first-run tutorial.

#include "battle/BossBattleTutorial2.h"

#include "ZRUTIL.h"
#include "battle/BattleLoadingLayer.h"
#include "battle/BossBattleTutorial.h"
#include "battle/StoryBattleData.h"
#include "data/ZRCard.h"
#include "tutorial/layerTutoMgr.h"

#include "gx/actions/CallFunc.h"
#include "gx/core/Create.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>

BossBattleTutorial2* BossBattleTutorial2::create() {
    return gx::initialised(new BossBattleTutorial2(), &BossBattleTutorial2::init);
}

bool BossBattleTutorial2::init() {
    // The morale lives in shared battle data, so a value left by an earlier battle would carry
    // over without this reset. Step_02 counts up from here.
    g_StoryBattleData.m_nMoral = 0;
    m_nStep = 0;
    if (!BossBattleLayer::init())
        return false;
    // Runs after the base init, because it looks up units and their cards.
    SettingUnits();
    for (gx::ControlButton* b : {m_pSpeedButton, m_pRetreatButton})
        if (b)
            b->setEnabled(false);
    return true;
}

void BossBattleTutorial2::SettingUnits() {
    for (int slot = 0; slot < 6; ++slot) {
        BattleUnitAlly* u = GetAllyUnit(slot);
        if (!u)
            continue;
        // A card at 500 becomes 530, while one at 501 keeps its HP.
        if (ZRCard* card = u->GetCard(); card && card->battle_hp <= kLowHP) {
            card->battle_hp = kRaisedHP;
            u->UpdateHPGauge();
        }
        u->setTouchEnabled(false);
    }
    if (BattleUnitBoss* boss = GetBossUnit(BattleUnitBoss::kMainBoss); boss && boss->GetCard())
        boss->GetCard()->battle_int = kBossINT;
}

void BossBattleTutorial2::EnableSchemeBtn() {
    if (m_pMagicButton)
        m_pMagicButton->setEnabled(true);
}

void BossBattleTutorial2::LoadingTextures() {
    // The loading layer calls RunBattleStartEffect through this action. If the layer can't be
    // made, the branch below runs the effect directly, so the battle still starts.
    auto* loading = BattleLoadingLayer::create(
        gx::CallFunc::create(this, GX_CALL(BossBattleLayer::RunBattleStartEffect)), true, 1.0f);
    if (!loading) {
        RunBattleStartEffect();
        return;
    }
    BossBattleTutorial::QueueScriptFiles(loading, false);
    addChild(loading, kTopZ);
    loading->RunCaching();
}

void BossBattleTutorial2::BattleStart() {
    if (m_bStarted)
        return;
    // Set before the driver is called, so a repeated BattleStart can't schedule the battle or
    // advance the script twice.
    m_bStarted = true;
    // Holds this layer until the function returns, so the NextStep call below still has a live
    // object even if the driver's own step lets go of it.
    gx::RefGuard keep(this);
    BossBattleLayer::Init_Schdules();
    Pause();
    if (g_pLayerTutoMgr)
        g_pLayerTutoMgr->NextStep();
    NextStep();
}

void BossBattleTutorial2::NextStep() {
    if (m_nStep >= kLastStep)
        return;
    // The first call, made by BattleStart, runs the magic, the second fills the gauge and the
    // third ends the script. Later calls stop at the check above.
    ++m_nStep;
    if (m_nStep == 1)
        Step_01();
    else if (m_nStep == 2)
        Step_02();
    else
        Step_End();
}

void BossBattleTutorial2::Step_01() {
    BossMagic(BattleUnitBoss::kMainBoss, 0, 0);
}

void BossBattleTutorial2::Step_02() {
    // UpdateMoral runs after each single point, ten times in all. The cap keeps the value at
    // kMaxMoral if that is reached sooner.
    for (int i = 0; i < kMoralSteps; ++i) {
        g_StoryBattleData.m_nMoral = std::min(g_StoryBattleData.m_nMoral + 1, kMaxMoral);
        UpdateMoral();
    }
}

void BossBattleTutorial2::Step_End() {
    Resume();
    // Gives back the unit touch that SettingUnits took away.
    for (int slot = 0; slot < 6; ++slot)
        if (BattleUnitAlly* u = GetAllyUnit(slot))
            u->setTouchEnabled(true);
    setTouchEnabled(true);
}
