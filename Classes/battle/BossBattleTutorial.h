#pragma once
// The first-run tutorial's first scripted boss battle: attacks, the two rows
// and a speed-up. It starts paused after the battle-start animation; the
// tutorial driver then calls NextStep at its steps, each step lets the battle
// run a set time or changes the units, and the driver waits for the pause
// again. After the last step the battle runs as any boss battle.
//
// While a step holds a boss at a scripted strength, a buff landing on it
// recomputes its strength from that held value, and the step after puts the
// saved strength back.
//
// Made by the tutorial driver at step 26 and added to its scene, which owns
// it; the driver only points at it. Main thread only.

#include "battle/BossBattleLayer.h"
#include "tutorial/TutoBossBattleHooks.h"

class BossBattleTutorial : public BossBattleLayer, public TutoBossBattleHooks {
public:
    static constexpr float kBossSpeed = 7.0f;
    static constexpr float kAllySpeed = 4.5f;
    static constexpr float kSubBossStrength = 7000;
    static constexpr float kBossStrength = 10000;
    static constexpr float kFastScale = 3.0f;
    static constexpr int kLastStep = 8;

    static BossBattleTutorial* create();
    bool init() override;

    // ---- The driver's side (TutoBossBattleHooks) ----
    void NextStep() override;
    bool isPause() override { return ZRBattleLayer::isPause(); }
    void Resume() override { ZRBattleLayer::Resume(); }
    // The ally of slot 0: the talk popup watches the drags on it.
    gx::Node* GetUnitAreaNode() override;

    // ---- The battle's start ----
    void LoadingTextures() override;
    void BattleStart() override;
    void Init_Schdules() override;

    // Ally 0 while step 2 holds, ally 1 while step 4 holds, else a random
    // front-row ally.
    BattleUnit* GetAlly_Randomly() override;
    bool HeldStrength(const BattleUnit* unit, float& strength) const override;

    // The pictures both scripted battles load (the sub-bosses' only when
    // asked).
    static void QueueScriptFiles(BattleLoadingLayer* loading, bool subBosses);

    // Runs the battle `seconds` and pauses it again.
    void ResumeDelayPause(float seconds);

    int GetStep() const { return m_nStep; }
    float GetSavedStrength() const { return m_fSavedStrength; }

protected:
    BossBattleTutorial() = default;

private:
    void SettingUnits();
    // Resumes the battle without giving the player the touch or the magic
    // button back (the script keeps both until its end).
    void RunScripted();
    void PauseAgain();
    void HoldStrength(int bossIndex, float strength);
    void RestoreStrength();

    void Step_01();
    void Step_02();
    void Step_03();
    void Step_04();
    void Step_05();
    void Step_06();
    void Step_07();
    void Step_07a();
    void Step_07b();
    void Step_08();
    void Step_End();

    int m_nStep = 0;
    float m_fSavedStrength = 0;
    // The boss a step holds at a scripted strength, -1 none.
    int m_nHeldBoss = -1;
    float m_fHeldStrength = 0;
};
