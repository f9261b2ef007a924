#pragma once
// The rules of one arena battle, apart from its pictures: the ten units,
// the two kings, morale, the 120-second clock, both sides' marks, every
// cast, the opponent AI and the end. Time is what Step is given (the
// engine's scaled seconds, so the battle's 1.3 speed-up is the caller's);
// every delay of the rules (strikes, hits, moves, AI orders) is a timer of
// its own timeline, so the battle runs the same headless, in a test or a
// benchmark, as under its view. Every random draw of the rules comes from a
// ZR_Random stream of the battle's own, seeded by one draw of the seeded
// process-wide generator when the battle is set up, in an order fixed by
// the inputs and the times Step is called with; what the view draws
// (number offsets, particles, volleys) cannot change the outcome.
//
// The battle ends once: the fall of a king or the clock running out sets
// the outcome, writes the magic use count and the seconds left into the
// battle data and stops every timer; Step and the inputs do nothing after.
//
// Owns its units and its AI; reads the opponent, the cards, the kings and
// the AI's parameters from the battle data (which it writes the results
// into) and must not outlive it. The listener is not owned. Main thread
// only.

#include "ZR_Random.h"
#include "arena/ArenaBattleListener.h"
#include "arena/ArenaSide.h"
#include "data/ZRCard.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class ArenaAI;
class ArenaBattleData;
class ArenaUnitRules;
class ZRCardData;
struct MAGIC_DATA;

// What a player's cast asks for next.
enum EARENA_CAST_START : int {
    EARENA_CAST_NONE = 0,       // not possible now
    EARENA_CAST_DONE = 1,       // no target to choose: cast it with target 0
    EARENA_CAST_PICK_ALLY = 2,  // choose one of the player's units
    EARENA_CAST_PICK_ENEMY = 3, // choose a front-row opponent unit
};

class ArenaBattleRules {
public:
    static constexpr int kSlots = 5;
    static constexpr int kClockStart = 120;
    static constexpr int kMoraleStart = 3;
    static constexpr int kMoraleMax = 12;
    static constexpr float kClockSeconds = 1.0f;
    static constexpr float kMoraleSeconds = 1.0f;
    static constexpr int kRedAlertClock = 10;
    // The shortest attack interval a card may have (a server stat of 0).
    static constexpr float kMinAttackInterval = 0.1f;

    // Timer tags: one pending timer of a kind per owner unit.
    enum ETimerTag : int {
        kTagMoving = 1,
        kTagMove,
        kTagStrike,
        kTagCastOrder,
        kTagCastSequence,
        kTagCastDone,
        kTagHit,
        kTagDelayTarget,
    };

    explicit ArenaBattleRules(ArenaBattleData& data);
    ~ArenaBattleRules();
    ArenaBattleRules(const ArenaBattleRules&) = delete;
    ArenaBattleRules& operator=(const ArenaBattleRules&) = delete;

    // The units: the player's deck (five slots, null where empty; cards
    // with card_sq 0 stay out) and the data's opponent cards by their slot.
    // Each card is copied and prepared (ArenaBattleData::ResetCard); the AI
    // is chosen by the type text. Returns the number of opponent units.
    int Setup(ZRCardData* const playerDeck[kSlots]);
    void SetListener(ArenaBattleListener* listener) { m_pListener = listener ? listener : &m_NoListener; }
    // The start animation has ended: the clock, morale and the AI run.
    void Start();
    void Step(float dt);

    bool IsStarted() const { return m_bStarted; }
    bool IsEnded() const { return m_bEnded; }
    bool IsVictory() const { return m_bVictory; }
    int GetEndCount() const { return m_nEndCount; }
    float Now() const { return m_fNow; }
    float GetEndTime() const { return m_fEndTime; }
    int GetClock() const { return m_nClock; }
    int GetMorale(ArenaSide side) const { return m_nMorale[Side(side)]; }
    void SetMorale(ArenaSide side, int morale);
    ZRCard& GetKing(ArenaSide side);
    int GetMagicUseCount() const { return m_nMagicUseCount; }
    ArenaBattleData& GetData() { return m_Data; }
    ArenaAI* GetAI() const { return m_pAI.get(); }
    ArenaBattleListener& Events() { return *m_pListener; }
    // A number from a to a + n inclusive, from the battle's stream.
    int Random(int a, int n) { return ZR_Random::Range(m_Random, a, n); }
    ZR_Random::Stream* GetStream() { return &m_Random; }

    // ---- Units ----
    ArenaUnitRules* GetUnit(ArenaSide side, int index) const;
    ArenaUnitRules* GetAllyUnit(int index) const { return GetUnit(ArenaSide::Player, index); }
    ArenaUnitRules* GetEnemyUnit(int index) const { return GetUnit(ArenaSide::Enemy, index); }
    int GetUnitCount(ArenaSide side) const;
    // A uniformly random living front-row unit (one draw); null for none.
    ArenaUnitRules* GetRandomFront(ArenaSide side);
    ArenaUnitRules* GetAlly_Randomly() { return GetRandomFront(ArenaSide::Player); }
    ArenaUnitRules* GetEnemy_Randomly() { return GetRandomFront(ArenaSide::Enemy); }
    // The marked unit while it lives, else a random one.
    ArenaUnitRules* GetAlly_Targeted();
    ArenaUnitRules* GetEnemy_Targeted();

    // ---- Marks ----
    int GetPlayerTarget() const { return m_nTarget; }
    int GetEnemyTarget() const { return m_nEnemyTarget; }
    // The AI marks a player unit.
    void setAllyTarget(int index);
    // Drops a mark whose unit died or left the front row.
    void UpdateTarget();

    // ---- The player's inputs ----
    // A touch on an opponent unit: marks it, or unmarks the marked one;
    // false when the unit is not a living front-row one.
    bool TouchEnemy(int index);
    bool MoveAllyUp(int index);
    bool MoveAllyDown(int index);
    // The drag up of a front-row unit whose magic is ready.
    EARENA_CAST_START StartAllyMagic(int index);
    // The picker closed without a cast.
    void CancelAllyMagic(int index);
    bool AllyMagicCheck(int index) const;
    // The magic-ready marker: alive, enough morale, a target possible.
    bool IsAllyMagicReady(int index) const;
    void AllyMagic(int caster, int target);

    // ---- The opponent's cast and the kings ----
    void EnemyMagic(int caster, int target);
    void AllyKingDamaged(ZRCard* attacker);
    void EnemyKingDamaged(ZRCard* attacker);
    void increaseEnemyPatientCount();
    void decreaseEnemyPatientCount();

    // ---- The timeline ----
    void After(float delay, ArenaUnitRules* owner, int tag, std::function<void()> action);
    void Cancel(ArenaUnitRules* owner, int tag);
    void CancelAll(ArenaUnitRules* owner);
    bool IsPending(ArenaUnitRules* owner, int tag) const;

private:
    struct Timer {
        double at;
        unsigned long long order;
        ArenaUnitRules* owner;
        int tag;
        std::function<void()> action;
    };

    static int Side(ArenaSide side) { return side == ArenaSide::Player ? 0 : 1; }
    void RunTimers();
    void BattleTimeUp();
    void MoralUp();
    void End(bool victory);
    // The magic's effect on each target; the hit lands the queued entry.
    void CastOn(ArenaUnitRules& caster, const MAGIC_DATA& magic, const std::vector<ArenaUnitRules*>& targets,
                bool allAtOnce, float* playTime);
    // Units that pass PrepareMagic among the candidates (front row when asked).
    std::vector<ArenaUnitRules*> Accepting(ArenaSide side, const std::vector<int>& indexes, bool frontOnly,
                                           const MAGIC_DATA& magic, ZRCard* caster) const;
    std::vector<ArenaUnitRules*> TargetsOf(ArenaUnitRules& caster, int target, const MAGIC_DATA& magic);
    void PayMorale(ArenaSide side, int cost);

    ArenaBattleData& m_Data;
    ZR_Random::Stream m_Random;
    ArenaBattleListener m_NoListener;
    ArenaBattleListener* m_pListener = &m_NoListener;
    std::array<std::array<std::unique_ptr<ArenaUnitRules>, kSlots>, 2> m_Units;
    std::unique_ptr<ArenaAI> m_pAI;
    std::vector<Timer> m_Timers;
    unsigned long long m_nTimerOrder = 0;
    double m_fNow = 0;
    float m_fEndTime = 0;
    float m_fClockTimer = 0;
    float m_fMoraleTimer = 0;
    int m_nClock = kClockStart;
    int m_nMorale[2] = {kMoraleStart, kMoraleStart};
    int m_nTarget = -1;
    int m_nEnemyTarget = -1;
    int m_nMagicUseCount = 0;
    int m_nEndCount = 0;
    bool m_bStarted = false;
    bool m_bEnded = false;
    bool m_bVictory = false;
};
