#pragma once
// The real-time boss battle: up to six party units in the lower band against
// up to three bosses (sub-boss 1, the main boss, sub-boss 2) in the upper
// band, a 60-second clock, a morale gauge of 12 flames that pays for magic,
// the king's HP bar and the magic menu. It builds its units from
// g_StoryBattleData, runs the clock and morale timers, dispatches party and
// boss magic to their effects, drives the auto battle and hands over to the
// victory or defeat screen.
//
// Its ends go through the battle scene's hand-over points
// (StoryBattleScene::HandOverVictory, HandOverResult, HandOverDefeat), which
// make the end screens or return to the hub.
//
// Owns its units, controls, effects and pickers as children; the panel
// shaker is retained and released in cleanup. Reads and writes
// g_StoryBattleData (morale, remaining time, defeat kind). Main thread only.

#include "battle/BattleUnitAlly.h"
#include "battle/BattleUnitBoss.h"
#include "battle/BossBattleHooks.h"
#include "battle/ZRBattleLayer.h"

#include <vector>

namespace gx {
class Label;
class Scale9Sprite;
class Sprite;
class Touch;
} // namespace gx

class BattleLoadingLayer;
class ShockShake;

class BossBattleLayer : public ZRBattleLayer, public BossBattleHooks {
public:
    static constexpr int kMaxMoral = 12;
    static constexpr float kKingBarWidth = 370;
    static constexpr float kKingBarHeight = 24;
    static constexpr float kDefeatDelay = 0.6f;
    static constexpr int kTopZ = 20;
    static constexpr int kMenuZ = 15;
    static constexpr int kPanelZ = 11;
    static constexpr int kMarkerZ = 7;
    static constexpr float kSpeedUpScale = 2.0f;
    static constexpr int kAutoItem = 3;  // battle item 4
    static constexpr int kSpeedItem = 2; // battle item 3
    // First-run tutorial steps the battle acts at: the first scripted
    // battle's span (no magic button), the scheme button, and the pauses
    // after the boss's and the party's magic where the driver takes over.
    static constexpr int kTutoFirstBattleFrom = 28;
    static constexpr int kTutoFirstBattleTo = 44;
    static constexpr int kTutoBossMagicStep = 90;
    static constexpr int kTutoSchemeStep = 96;
    static constexpr int kTutoMagicChoiceStep = 99;
    static constexpr int kTutoPartyMagicStep = 100;

    // Autoreleased; null on failure.
    static BossBattleLayer* create();
    bool init() override;
    void cleanup() override;

    // ---- Units (BossBattleHooks) ----
    BattleUnitAlly* GetAllyUnit(int slot) override;
    BattleUnitBoss* GetBossUnit(int index) override;
    int GetTargetBossIndex() override { return m_nTarget; }

    // ---- Start ----
    virtual void LoadingTextures();
    // The start animation, then BattleStart (the PvP boss battle first shows
    // its team bonuses).
    void RunBattleStartEffect();
    void TeamBonus();
    virtual void BattleStart();
    void Init_Schdules() override;

    // ---- Timers ----
    void BattleTimeUp(float dt);
    void MoralUp(float dt);
    void CheckAutoBattle(float dt);
    void AllyAutoPattern(int slot);

    // ---- Magic ----
    void AllyMagic(int casterSlot, int target) override;
    bool AllyMagicCheck(int casterSlot) override;
    void BossMagic(int bossIndex, int magicIndex, int target) override;
    bool BossMagicCheck(int bossIndex, int magicIndex) override;
    float AttachMagicEffect(int side, BattleUnit* unit, ZRCard* caster, const MAGIC_DATA* magic,
                            float delay) override;
    // One effect at the first unit for every collected ApplyMagic call.
    float AttachMagicEffectALL(int side, BattleUnit* unit, const std::vector<gx::FiniteTimeAction*>& calls,
                               const MAGIC_DATA* magic, float delay);
    void OpenTargetPicker(int casterSlot, bool bossSide, int target) override;
    void ShowMagicStartAnim(const std::string& picture, const MAGIC_DATA& magic,
                            gx::FiniteTimeAction* done) override;
    void removeUnitSelectMagicLayer();
    void UpdateMoral();

    // ---- King, clock and end ----
    void KingUnderAttack(ZRCard* attacker) override;
    void KingDamaged(int amount);
    int GetBattleTime() override { return m_nClock; }
    void UpdateTargetBoss() override;
    void DisableAllButtons() override { ZRBattleLayer::DisableAllButtons(); }
    void Conclusion() override;
    void Victory();
    void Defeat();
    void BattleResult();
    void NextTuto();
    void ResetTimeScale();

    // ---- Pause ----
    bool IsBattlePaused() override { return isPause(); }
    void PauseBattle() override { Pause(); }
    void ResumeBattle() override { Resume(); }

    // ---- Rows ----
    void AddRearRowCount(int delta) override { m_nRearRowCount += delta; }
    int GetRearRowCount() override { return m_nRearRowCount; }

    // ---- Buttons ----
    void BtnSpeedUp(gx::Ref* sender, unsigned controlEvent);
    void BtnMagic(gx::Ref* sender, unsigned controlEvent);
    void BtnRetreat(gx::Ref* sender, unsigned controlEvent);
    void BtnRetreatYes(gx::Ref* sender, unsigned controlEvent);
    void BtnRetreatNo(gx::Ref* sender, unsigned controlEvent);

    bool onTouchBegan(gx::Touch* touch) override;

    // ---- Read-outs ----
    int GetAllyCount() const { return m_nAllyCount; }
    int GetHealerIndex() const { return m_nHealer; }
    int GetDispellerIndex() const { return m_nDispeller; }
    int GetLeaderIndex() const { return m_nLeader; }
    bool IsSpeedUp() const { return m_bFlag; }
    bool IsStarted() const { return m_bStarted; }
    bool IsEnded() const { return m_bEnded; }
    gx::Label* GetClockLabel() const { return m_pClock; }
    gx::Scale9Sprite* GetKingHPBar() const { return m_pKingBar; }
    gx::Sprite* GetMoralFlame(int k) const { return k >= 0 && k < kMaxMoral ? m_pFlameLit[k] : nullptr; }
    gx::Sprite* GetTargetMarker() const { return m_pMarker; }
    gx::ControlButton* GetSpeedButton() const { return m_pSpeedButton; }
    gx::ControlButton* GetRetreatButton() const { return m_pRetreatButton; }
    gx::ControlButton* GetMagicButton() const { return m_pMagicButton; }
    gx::Node* GetPanel() const { return m_pPanel; }

protected:
    BossBattleLayer() = default;
    ~BossBattleLayer() override;

    void Init_Controls();
    void Init_BossUnits();
    void Init_AllyUnits();
    void DrawClock();
    void DrawKingBar();
    // The ApplyMagic call-back of a unit.
    static gx::FiniteTimeAction* ApplyCall(BattleUnit* unit);
    // Queues the language pictures of a frame pattern (kind 12), RGBA4444.
    static void QueueLanguageFrames(BattleLoadingLayer* loading, const char* pattern, int first, int last);
    // Queues the frames every boss battle shows whatever its units: the moral
    // fire, the magic and start cut-ins, the kill slash and the conclusion.
    static void QueueSharedFrames(BattleLoadingLayer* loading);
    // After a dispatch in the first-run tutorial.
    void ScheduleNextTuto(float playTime);
    // Runs `call` on this layer `seconds` from now, on a timer node of its
    // own: the layer's own actions stand still while it is paused.
    void After(float seconds, gx::CallFn call);
    void StopAlert();
    // Stops the panel's shaker and drops both holds on it.
    void DropPanelShake();
    void RemoveSelf();

    BattleUnitAlly* m_pAllies[6] = {}; // children
    BattleUnitBoss* m_pBosses[3] = {}; // children
    int m_nHealer = -1;
    int m_nDispeller = -1;
    int m_nLeader = 0;
    int m_nAllyCount = 0;
    int m_nRearRowCount = 0;
    bool m_bStarted = false;
    bool m_bEnded = false;

    gx::Label* m_pClock = nullptr;           // child
    gx::Scale9Sprite* m_pKingBar = nullptr;  // under the panel
    gx::Sprite* m_pFlameLit[kMaxMoral] = {}; // under the panel
    gx::Sprite* m_pFlameOff[kMaxMoral] = {}; // under the panel
    gx::Sprite* m_pMarker = nullptr;         // child
    gx::Node* m_pPanel = nullptr;            // child
    ShockShake* m_pPanelShake = nullptr;     // retained
};
