#pragma once
// The opponent's mind in an arena battle, the part both strategies share:
// the AI's parameters (from each start reply), the play order of the
// opponent units, the lists of units by their magic's role, the player's
// marks the opponent may evade, the misplays, the delayed cast orders and
// target marks, the heals, and the rescue of a side that has all retreated.
// The strategies (ArenaAI_ATK_A, ArenaAI_DEF_A) decide what to cast at whom
// and when to move.
//
// Owned by its ArenaBattleRules, which it reads and orders through; every
// delay is a timer of the battle's timeline, every random draw a ZR_Random
// one. Its schedules run from Step (play every 1.0 s, moves every 0.5 s,
// the strategy's own every 0.5 s), each keeping its remainder. Main thread
// only.

#include "data/AI_LEVEL.h"
#include "data/AI_SPEED.h"

#include <memory>
#include <string>
#include <vector>

class ArenaBattleRules;
class ArenaUnitRules;

class ArenaAI {
public:
    static constexpr float kPlaySeconds = 1.0f;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr int kSlots = 5;

    // The parameters of the battle being set up (ArenaBattleData fills them).
    static AI_LEVEL ai_level;
    static AI_SPEED ai_speed;
    static std::string s_n_ai_type;
    // The values a battle plays with where its start reply gives none: the
    // middle level and speed, the aggressive type.
    static void ResetParameters();
    // ArenaAI_DEF_A when the type text contains "DEF", else ArenaAI_ATK_A.
    static std::unique_ptr<ArenaAI> CreateFor(const std::string& type);

    virtual ~ArenaAI() = default;

    void Init_ETC(ArenaBattleRules* battle);
    void Step(float dt);
    // The player has just marked an opponent unit: it may evade.
    void Targeted();

    void SetUnitCount(int count) { m_nUnitCount = count; }
    int GetUnitCount() const { return m_nUnitCount; }
    void AddBackRowCount(int delta) { m_nBackRowCount += delta; }
    int GetBackRowCount() const { return m_nBackRowCount; }
    const int* GetOrder() const { return m_nOrder; }
    virtual bool IsDefensive() const = 0;

    ArenaUnitRules* getAlly(int index) const;
    ArenaUnitRules* getEnemy(int index) const;

    // ---- Virtual operations ----
    // True when this decision is a misplay (a random cast was ordered instead).
    virtual bool MagicSlip();
    virtual void changeSeq() = 0;
    virtual void EnemyPlaySchedule() = 0;
    virtual void EnemyMoveSchedule() = 0;
    virtual void CheckMagic() = 0;
    virtual void UseEnemyMoral() = 0;
    virtual void setTarget() = 0;

    void UseMagic(ArenaUnitRules* unit, int target);
    void SlipMagic(ArenaUnitRules* unit, int target);
    void setDelayTarget(ArenaUnitRules* ally);
    void commonBehavior();
    void CheckEnemyHP();
    // Drops the dead from the list; the living one with the lowest morale
    // cost (the first of equals), or -1.
    int getMinCostEnemyUnit(std::vector<int>& list);

protected:
    ArenaAI() = default;
    // Ran every 0.5 s beside the moves (the defensive damage check).
    virtual void StrategySchedule(float elapsed) { (void)elapsed; }
    void setPowerfullCharacterSeq();
    // The common first step of the moves: when every opponent unit stands in
    // the back row, the living one that dealt least damage comes forward.
    void CommonMoveStep();
    // Among the listed player units (the dead dropped from the list), the
    // front-row one with the lowest HP, the first of equals; null for none.
    ArenaUnitRules* LowestFrontOf(std::vector<int>& list) const;
    ArenaUnitRules* LowestFrontAlly() const;
    // A random living front-row player unit (one draw when there is any).
    ArenaUnitRules* RandomAlly() const;
    // A decision is carried out as planned with the good percent.
    bool DrawGood() const;
    void ClearLists();

    ArenaBattleRules* m_pBattle = nullptr; // not owned
    int m_nOrder[kSlots] = {0, 1, 2, 3, 4};
    bool m_bBuffDispelWatch = false;
    bool m_bDebuffDispelWatch = false;
    bool m_bHealer = false;
    std::vector<int> m_AllHealers;
    std::vector<int> m_SingleHealers;
    std::vector<int> m_BuffCasters;
    std::vector<int> m_DebuffCasters;
    std::vector<int> m_SingleBuffDispellers;
    std::vector<int> m_AllBuffDispellers;
    std::vector<int> m_SingleDebuffDispellers;
    std::vector<int> m_AllDebuffDispellers;
    std::vector<int> m_DamageCasters;
    int m_nUnitCount = 0;
    int m_nBackRowCount = 0;
    float m_fPlayTimer = 0;
    float m_fMoveTimer = 0;
};
