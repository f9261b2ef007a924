#pragma once
// The field battle, the first half of a story battle: the run of field
// encounters (enemy soldiers, chests, silver) the party crosses before the
// boss. After the loading screen, the talk before the battle
// (TalkEventLayer), the battle-start banner and the team-bonus cut-ins it
// walks the encounters of g_StoryBattleData: each enemy fight is decided at
// once by the fixed rule of passes (GetFightResult) and only then animated;
// the drops follow one after the other, and every encounter raises the
// morale the boss battle starts with. After the last one the boss appears,
// the doors close and the battle scene puts the boss battle in this layer's
// place (StoryBattleScene::GoToBossBattle). A lost fight hands over to the
// defeat screen (StoryBattleScene::HandOverDefeat); a paid continue comes
// back through ContinueBattle at the same enemy.
//
// The party is six tiles (AllyUnit) whose HP is the cards' battle HP; only
// heal magics are cast here, through MagicUseConfirmLayer and
// MagicTargetSelectLayer. Auto mode speeds up the scheduler's time scale,
// which the layer puts back to 1 at the boss, at a defeat and on retreat.
// In the first-run tutorial the layer calls the tutorial driver
// (layerTutoMgr::NextStep) where the tutorial takes over; TutoEvent,
// TutoMoralUp and ReadyToFight are the call-backs the driver runs.
//
// Owned by the battle scene; owns its tiles, controls and effects as
// children; reads and writes g_StoryBattleData (the party cards' HP, the
// morale, the magic-used flag, the defeat kind). Main thread only.

#include "gx/core/Point.h"
#include "gx/scene/Layer.h"

#include <vector>

namespace gx {
class ControlButton;
class Label;
class Node;
class ProgressTimer;
class Sprite;
class Touch;
} // namespace gx

class AllyUnit;
class ZakoData;

class ZakoBattleLayer : public gx::Layer {
public:
    static constexpr int kPartySlots = 6;
    static constexpr int kFlameCount = 12;
    static constexpr float kMaxMoral = 10;
    static constexpr float kEnemyWidth = 280;
    static constexpr float kEnemyY = -33;
    static constexpr int kTopZ = 10;
    static constexpr int kEffectZ = 7;
    static constexpr int kDefeatZ = 20;
    static constexpr int kHintSeconds = 10;
    static constexpr float kAutoScale = 1.5f;
    static constexpr float kAutoSpeedScale = 3.0f;
    static constexpr int kSpeedItem = 2; // battle item 3
    // A fight that goes on this many rounds is decided: the enemy stands.
    static constexpr int kMaxFightRounds = 1000;

    // Auto mode kept across battles for the whole run.
    static bool s_bAutoButtonOn;

    // Autoreleased; null on failure. Builds the controls and tiles, the 1 s
    // clock and queues the loading screen.
    static ZakoBattleLayer* create();
    bool init() override;

    // ---- Read-outs for the tiles, popups and retry screen ----
    AllyUnit* GetAllyUnit(int index) const;
    // The tile at the speller index, null outside 0..5.
    AllyUnit* GetSpellerUnit() const;
    float GetMoral() const { return m_fMoral; }
    void SetTargetIndex(int index) { m_nTargetIndex = index; }
    int GetTargetIndex() const { return m_nTargetIndex; }
    int GetSpellerIndex() const { return m_nSpellerIndex; }

    // ---- The road ----
    void UpdateAP(float dt);
    void TalkEvent();
    // The end of loading (tutorial) or of the talk; runs once.
    void RunBattleStartEffect();
    void TeamBonus();
    void TutoEvent();
    void FieldMove();
    void CheckDropType();
    void ZakoAppear();
    void ReadyToFight();
    void Fight();
    // Decides the fight in place (the enemy's and the tiles' HP): true when
    // won. A fight that stalls (nobody loses HP in a round) or reaches
    // kMaxFightRounds is lost: the enemy still stands.
    bool GetFightResult();
    void Fight_AllyAttack();
    void Fight_ZakoAttack();
    void ShowRewards();
    void ShowCapture();
    void FadeEnemy();
    void ShowChest();
    void ProcessFightResult();
    void MoralUp();
    void TutoMoralUp();
    void UpdateMoralGauge();
    void EnableMagicUnits();
    void DisableMagicUnits();
    // The end of the magic cut-in: pays the cost and heals by the target code.
    void SpellMagic();
    void RunBossAppearEffect();
    void CloseDoors();
    void GoToBossBattle();
    void Defeat();
    // After a paid continue: every tile back to full, the same enemy again.
    void ContinueBattle();
    void TutoZakoAttack();

    // ---- Buttons and touch ----
    void RetreatButton(gx::Ref* sender, unsigned controlEvent);
    void RetreatOkButton(gx::Ref* sender, unsigned controlEvent);
    void AutoButton(gx::Ref* sender, unsigned controlEvent);
    void CardButton(gx::Ref* sender, unsigned controlEvent);
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

    // ---- State, for tests and the host ----
    int GetEncounterIndex() const { return m_nZakoIndex; }
    int GetEncounterCount() const;
    bool IsWaitingForTap() const { return m_bWaitTouch; }
    bool IsAutoOn() const { return m_bAuto; }
    bool IsFightWon() const { return m_bFightWon; }
    bool WasEnemyStruck() const { return m_bZakoAttacked; }
    int GetChestCount() const { return m_nChestCount; }
    int GetHintTimer() const { return m_nHintTimer; }
    bool IsBattleStarted() const { return m_bBattleStarted; }
    ZakoData* GetCurrentEncounter() const { return m_pCurZako; }
    gx::Sprite* GetEnemySprite() const { return m_pEnemy; }
    gx::Sprite* GetTapHint() const { return m_pTapHint; }
    gx::Sprite* GetAutoSpinner() const { return m_pAutoSpinner; }
    gx::Sprite* GetLitFlame(int i) const { return i >= 0 && i < kFlameCount ? m_pFlameLit[i] : nullptr; }
    gx::Label* GetProgressLabel() const { return m_pProgressLabel; }
    gx::Label* GetChestLabel() const { return m_pChestLabel; }
    gx::Label* GetTitleLabel() const { return m_pTitleLabel; }
    gx::ProgressTimer* GetProgressBar() const { return m_pProgressBar; }
    gx::ControlButton* GetRetreatButton() const { return m_pRetreatButton; }
    gx::ControlButton* GetAutoButton() const { return m_pAutoButton; }
    gx::Node* GetFieldStrip() const { return m_pField; }
    const std::vector<AllyUnit*>& GetPartyBySpeed() const { return m_vecParty; }

protected:
    ZakoBattleLayer() = default;
    ~ZakoBattleLayer() override;

private:
    void Init_Controls();
    void Init_Field();
    void Init_Party();
    void LoadingTextures();
    void SetAuto(bool on);
    void AddFlames(int from, int to);
    void AddMoral(float gain);
    // The enemy's lunge and its claw frames; `then` runs at their end.
    void PlayZakoAttack(void (ZakoBattleLayer::*then)());
    void After(float seconds, void (ZakoBattleLayer::*step)());
    void AdvanceTutorial();
    // The tutorial driver's event call-back becomes this layer's `callback`.
    void SetTutorialCallBack(gx::CallFn callback);
    static int TutorialStep();
    float Strike(AllyUnit* tile);

    gx::Point m_FieldRight = gx::Point(310, -30);
    gx::Point m_FieldLeft = gx::Point(-310, -30);
    bool m_bFieldLeft = false;
    gx::Node* m_pField = nullptr;         // child
    std::vector<AllyUnit*> m_vecParty;    // retained (sorted by battle speed)
    AllyUnit* m_pUnits[kPartySlots] = {}; // children
    gx::Sprite* m_pFlameOff[kFlameCount] = {};
    gx::Sprite* m_pFlameLit[kFlameCount] = {};
    gx::Label* m_pChestLabel = nullptr;
    gx::Label* m_pTitleLabel = nullptr;
    ZakoData* m_pCurZako = nullptr; // retained
    gx::Sprite* m_pEnemy = nullptr;
    gx::Sprite* m_pTapHint = nullptr;
    gx::Sprite* m_pAutoSpinner = nullptr;
    gx::Label* m_pProgressLabel = nullptr;
    gx::ProgressTimer* m_pProgressBar = nullptr;
    gx::ControlButton* m_pRetreatButton = nullptr;
    gx::ControlButton* m_pAutoButton = nullptr;
    gx::Node* m_pTopBar = nullptr;
    int m_nSpellerIndex = -1;
    int m_nTargetIndex = -1;
    int m_nZakoIndex = 0;
    float m_fMoral = 0;
    bool m_bWaitTouch = false;
    bool m_bAuto = false;
    bool m_bFightWon = false;
    bool m_bZakoAttacked = false;
    bool m_bInFight = false;
    bool m_bBattleStarted = false;
    bool m_bLeaving = false;
    int m_nChestCount = 0;
    int m_nBonusIndex = 0;
    int m_nHintTimer = -1;
    bool m_bSpeedItem = false;
    // Seconds until the next drop of ShowRewards, counted from its call.
    float m_fRewardDelay = 0;
};
