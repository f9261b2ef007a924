#pragma once
// The first-run tutorial's second scripted boss battle: a boss magic, the
// morale gauge and the magic button. It starts paused after the
// battle-start animation with the boss's magic; the tutorial driver then
// fills the gauge, enables the magic button and ends the script with
// NextStep, after which the battle runs as any boss battle.
//
// Made by the tutorial driver at step 88 and added to its scene, which owns
// it; the driver only points at it. Main thread only.

#include "battle/BossBattleLayer.h"
#include "tutorial/TutoBossBattleHooks.h"

class BossBattleTutorial2 : public BossBattleLayer, public TutoBossBattleHooks {
public:
    // Party cards at or below this HP are raised to kRaisedHP for the script.
    static constexpr int kLowHP = 500;
    static constexpr int kRaisedHP = 530;
    static constexpr float kBossINT = 800;
    static constexpr int kMoralSteps = 10;
    static constexpr int kLastStep = 3;

    static BossBattleTutorial2* create();
    bool init() override;

    // ---- The driver's side (TutoBossBattleHooks) ----
    void NextStep() override;
    bool isPause() override { return ZRBattleLayer::isPause(); }
    void Resume() override { ZRBattleLayer::Resume(); }
    void EnableSchemeBtn() override;

    // ---- The battle's start ----
    void LoadingTextures() override;
    void BattleStart() override;

    int GetStep() const { return m_nStep; }

protected:
    BossBattleTutorial2() = default;

private:
    void SettingUnits();
    void Step_01();
    void Step_02();
    void Step_End();

    int m_nStep = 0;
};
