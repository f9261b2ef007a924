#pragma once
// The main boss or one of the two sub-bosses of the boss battle. It attacks
// a random front-row party unit on its speed timer, or the player's king
// when the front row is empty, and casts the magics of its three patterns
// as its record says: on a timer (type 5), when a boss's HP crosses steps
// (types 1 to 4) or in reaction to the party's magic (types 6 to 8). The
// main boss's death ends the battle; a sub-boss's shows its break mark.
//
// Ownership: as BattleUnit; its gauges, break mark and overlays are its own
// children. The boss record (in g_StoryBattleData) and the boss battle are
// not owned. Main thread only (update and action call-backs).

#include "battle/BattleUnit.h"
#include "battle/PatternMagicSet.h"
#include "gx/core/Point.h"

#include <deque>

class BossBattleHooks;
class BossData_v4;

class BattleUnitBoss : public BattleUnit {
public:
    static constexpr int kSubBoss1 = 0;
    static constexpr int kMainBoss = 1;
    static constexpr int kSubBoss2 = 2;
    static constexpr float kConclusionDelay = 1.2f;
    static constexpr float kReactionDelay = 1.7f;

    static BattleUnitBoss* create();
    // Index 0 sub-boss 1, 1 the main boss, 2 sub-boss 2; false for another
    // index or no record.
    bool Init(BossData_v4* data, int index, ZRBattleLayer* layer, BossBattleHooks* battle);
    // Places the unit where it stands in the battle.
    void SetHomePosition(const gx::Point& position);

    void update(float dt) override;

    void MakeNormalAttack() override;
    void UnderNormalAttack(ZRCard* attacker, UnitType attackerType) override;
    gx::Point GetFirstPostion() override { return m_ptHome; }
    void ProcessAfterDamage() override;
    void MagicDamaged(int amount) override;
    // Bosses have no rows.
    void MoveToUpperPosition(bool forced) override { (void)forced; }
    void MoveToLowerPosition(bool forced) override { (void)forced; }

    // The magic of pattern i (0..2); null for another index.
    MAGIC_DATA* GetMagicData(int i);
    using BattleUnit::GetMagicData;

    void ReadyMagic(int magicIndex, int target);
    void RunMagicStartEffect();
    void SpellMagic();

    // Reactions to a party magic aimed at `partyTarget`, for this boss's
    // pattern `pattern` of type 6, 7 or 8.
    void MagicPattern_6(MAGIC_DATA* partyMagic, int partyTarget, int pattern);
    void MagicPattern_7(MAGIC_DATA* partyMagic, int partyTarget, int pattern);
    void MagicPattern_8(MAGIC_DATA* partyMagic, int partyTarget, int pattern);

    static bool isMagicTrapped(int trapClass, const std::string& code);
    // The cut-ins of a queued reaction; its end casts the first entry.
    void SetPattern_7_8Magic(gx::Node* node, int magicNumber);
    void SetPatternMagic(gx::Node* node, int pattern);
    void SpellPatternMagic();
    BossBattleHooks* GetBossBattleLayer() const { return m_pBossBattle; }

    BossData_v4* GetBossData() const { return m_pBossData; }
    const std::deque<PatternMagicSet>& GetPatternQueue() const { return m_quePattern; }
    int GetHPBefore() const { return m_nHPBefore; }
    bool IsTimedPattern(int i) const { return i >= 0 && i < 3 && m_bTimed[i]; }
    float GetPatternTimer(int i) const { return i >= 0 && i < 3 ? m_fPatternTimer[i] : -1; }
    gx::Sprite* GetBreakMark() const { return m_pBreakMark; }

private:
    BattleUnitBoss() = default;

    void BuildControls();
    // Queues a reaction and its cut-in; nothing without a magic record.
    void QueueReaction(const PatternMagicSet& entry);
    void ShowNextCutIn();
    // The first entry goes without being cast.
    void DropFirstReaction(const char* why);
    void ConclusionCallBack();
    void ResumeNextFrame();
    bool IsTrappedHere(const MAGIC_DATA* partyMagic, int pattern);
    bool CanCastNow();

    BossData_v4* m_pBossData = nullptr;       // not owned
    BossBattleHooks* m_pBossBattle = nullptr; // not owned
    gx::Point m_ptHome;
    MAGIC_DATA m_PatternMagic[3];
    std::deque<PatternMagicSet> m_quePattern;
    int m_nHPBefore = 0;
    int m_nChosenMagic = -1;
    int m_nChosenTarget = -1;
    gx::Sprite* m_pBreakMark = nullptr; // child of the card node
    bool m_bTimed[3] = {false, false, false};
    float m_fPatternTimer[3] = {-1, -1, -1};
    // The death was handled (the battle's end runs once).
    bool m_bDeathHandled = false;
};
