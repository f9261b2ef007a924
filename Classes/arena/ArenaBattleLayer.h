#pragma once
// The arena battle on screen: the field, the player's five units at the
// bottom and the opponent's five at the top, both kings' HP bars, the two
// morale gauges, the clock, both target markers and both magic logs. It
// owns the battle's rules (ArenaBattleRules), steps them every frame while
// it runs (the engine's scheduler at 1.3 times speed) and shows what they
// report: attacks, numbers, moves, effects, marks, morale and the end, with
// the victory or defeat banner and 3 seconds later the result screen.
//
// The loading screen (a child) sends the start request and calls
// Init_Controls, which builds the rules and the field. The player's inputs
// (drags on the units, touches on the opponent's units, the target
// pickers) go to the rules through this layer. The battle ends once; its
// counters are in g_ArenaBattleData when the result screen opens.
//
// Owns its units, gauges, markers, logs and effects as children, and its
// rules (destroyed with it, after its children). Main thread only.

#include "arena/ArenaBattleListener.h"
#include "arena/ArenaUnitAlly.h"
#include "battle/MagicTargetArenaHooks.h"
#include "battle/ZRBattleLayer.h"

#include <memory>
#include <vector>

class ArenaBattleRules;
class ArenaBattleUnit;
class ArenaUnitAlly;
class ArenaUnitEnemy;
class ShockShake;
struct MAGIC_DATA;

namespace gx {
class FiniteTimeAction;
class Label;
class Sprite;
} // namespace gx

class ArenaBattleLayer : public ZRBattleLayer, public ArenaBattleListener, public MagicTargetArenaHooks {
public:
    static constexpr int kClockStart = 120;
    static constexpr float kTimeScale = 1.3f;
    static constexpr float kResultDelay = 3.0f;
    static constexpr int kMarkSound = 54;
    static constexpr int kDeathSound = 45;
    static constexpr int kBuffSound = 39;
    static constexpr int kNewBuffSound = 55;
    static constexpr int kMusicTrack = 2;
    static constexpr int kUnitZ = 6;
    static constexpr int kMarkerZ = 7;
    static constexpr int kBarZ = 11;
    static constexpr int kPickerZ = 14;
    static constexpr int kStartEffectZ = 20;
    static constexpr int kLogPlates = 3;

    static ArenaBattleLayer* create();
    bool init() override;
    ~ArenaBattleLayer() override;

    // ---- ZRBattleLayer ----
    ArenaUnitAlly* GetAllyUnit(int index) override;
    void Init_Schdules() override;
    // ---- The arena's own ----
    virtual void AllyMagic(int caster, int target);
    ArenaUnitEnemy* GetEnemyUnit(int index);
    bool AllyMagicCheck(int index);
    ArenaBattleRules* GetRules() const { return m_pRules.get(); }

    // The loading screen is done: the rules, the field and the start animation.
    void Init_Controls();
    // The start animation is done.
    void BattleStart();
    void LoadResultLayer();

    // The player's inputs from the units.
    void PlayerMoveUp(int index);
    void PlayerMoveDown(int index);
    void PlayerStartMagic(int index);

    // The magic effects, played where the rules land their hits.
    float AttachMagicEffect(int side, ArenaBattleUnit* target, ZRCard* caster, const MAGIC_DATA* magic,
                            float delay);
    float AttachMagicEffectALL(int side, ArenaBattleUnit* first, const MAGIC_DATA* magic, float delay);
    void CheckMagicLog(const std::string& text);
    void CheckEnemyMagicLog(const std::string& text);

    // ---- Reading the screen ----
    bool IsVictory() const { return m_bVictory; }
    bool IsBattleEnded() const { return m_bEnded; }
    gx::Node* GetPlayerMarker() const { return m_pPlayerMarker; }
    gx::Node* GetEnemyMarker() const { return m_pEnemyMarker; }
    gx::Node* GetPlayerKingBar() const { return m_pPlayerKingBar; }
    gx::Node* GetEnemyKingBar() const { return m_pEnemyKingBar; }
    gx::Label* GetClockLabel() const { return m_pClockText; }
    // Lit flames of a side's gauge.
    int GetLitFlames(bool player) const;
    gx::Label* GetLogLabel(bool player, int plate) const;

    // ---- The pickers' owner ----
    BattleUnit* GetPickerAlly(int index) override;
    BattleUnit* GetPickerEnemy(int index) override;
    void PickerPause(int caster) override;
    void PickerResume() override;
    void PickerCancelled(int caster) override;

    // ---- What the rules report ----
    void OnAttackStarted(const ArenaUnitRules& unit) override;
    void OnNormalHit(const ArenaUnitRules& target, const ZRCard& attacker, bool byEnemy, int damage) override;
    void OnKingHit(ArenaSide king, int damage) override;
    void OnMagicDamage(const ArenaUnitRules& unit, int amount) override;
    void OnHealed(const ArenaUnitRules& unit, int amount) override;
    void OnDied(const ArenaUnitRules& unit) override;
    void OnRowMove(const ArenaUnitRules& unit, bool toFront) override;
    void OnCastMotion(const ArenaUnitRules& unit) override;
    void OnMagicCast(const ArenaUnitRules& caster, const MAGIC_DATA& magic,
                     const std::vector<const ArenaUnitRules*>& targets, bool allAtOnce) override;
    void OnBuffAdded(const ArenaUnitRules& unit, int magicType) override;
    void OnBuffsChanged(const ArenaUnitRules& unit) override;
    void OnMoraleUp(ArenaSide side, int morale) override;
    void OnMark(ArenaSide marker, int index) override;
    void OnClockTick(int clock) override;
    void OnBattleEnd(bool victory) override;

    void update(float dt) override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

private:
    ArenaBattleLayer() = default;
    ArenaBattleUnit* ViewOf(const ArenaUnitRules& unit) const;
    void CreateAllySide();
    int CreateEnemySide();
    void Init_TargetImage();
    void DrawMoralBar();
    void UpdateMoral();
    void UpdateKingBars();
    void ShowMarker(gx::Node* marker, bool show, const gx::Point& at);
    void AddMagicLog(bool player, const std::string& text);
    void PlaySE(int effect);

    std::unique_ptr<ArenaBattleRules> m_pRules;
    ArenaUnitAlly* m_pAllies[5] = {};             // children
    ArenaUnitEnemy* m_pEnemies[5] = {};           // children
    gx::Node* m_pMainNode = nullptr;              // child
    gx::Node* m_pPlayerBarNode = nullptr;         // child
    gx::Node* m_pEnemyBarNode = nullptr;          // child
    ShockShake* m_pPlayerShake = nullptr;         // retained
    ShockShake* m_pEnemyShake = nullptr;          // retained
    gx::Node* m_pPlayerKingBar = nullptr;         // child of the player bar node
    gx::Node* m_pEnemyKingBar = nullptr;          // child of the opponent bar node
    gx::Sprite* m_pFlames[2][12][2] = {};         // [side][slot][empty, lit]
    gx::Node* m_pPlayerMarker = nullptr;          // child
    gx::Node* m_pEnemyMarker = nullptr;           // child
    gx::Label* m_pClockText = nullptr;            // child
    gx::Sprite* m_pLogPlates[2][kLogPlates] = {}; // children, made on first use
    gx::Label* m_pLogLabels[2][kLogPlates] = {};
    int m_nLogIndex[2] = {0, 0};
    bool m_bVictory = false;
    bool m_bEnded = false;
    bool m_bResultLoaded = false;
};
