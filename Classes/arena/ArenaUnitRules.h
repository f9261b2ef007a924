#pragma once
// The rules of one unit of an arena battle: its card (a copy, so the
// battle's counters and bonuses never touch the player's own cards), its
// magic, its row and row state, its attack and regeneration timers, its
// buffs and the magics aimed at it that wait for their hit, and for an
// opponent unit the AI's thresholds, move delay and cast orders.
//
// Row states: 4 front (start), 3 front below the retreat threshold, 2 back,
// 1 back above the advance threshold, 5 held in front by the AI, 0 dead.
//
// Owned by its ArenaBattleRules, which it must not outlive; it keeps a
// reference on its card and on every caster card of a buff or a waiting
// magic. Main thread only.

#include "arena/ArenaBuff.h"
#include "arena/ArenaSide.h"
#include "battle/SpelledMagicSet.h"
#include "battle/UnitType.h"
#include "data/MAGIC_DATA.h"
#include "data/ZRCardData.h"

#include <utility>
#include <vector>

class ArenaBattleRules;

class ArenaUnitRules {
public:
    static constexpr float kMoveSeconds = 0.13f;
    // A row change holds the unit "moving" for the move and as long again.
    static constexpr float kMovingSeconds = 0.26f;
    static constexpr float kPlayerRetreat = 0.3f;
    static constexpr float kPlayerAdvance = 0.7f;
    static constexpr float kRegenSeconds = 1.0f;
    static constexpr float kRegenShare = 0.05f;
    static constexpr float kEnemyRetreat = 0.3f;
    static constexpr float kEnemyAdvance = 0.7f;
    static constexpr float kEnemyMoveDelay = 1.0f;
    // The cast motion: a jump of 0.125 s, and the 0.13 s after the cast.
    static constexpr float kCastJumpSeconds = 0.125f;
    static constexpr float kCastTailSeconds = 0.13f;

    ArenaUnitRules(ArenaBattleRules* battle, ArenaSide side, int index, const ZRCardData& card);
    ~ArenaUnitRules();
    ArenaUnitRules(const ArenaUnitRules&) = delete;
    ArenaUnitRules& operator=(const ArenaUnitRules&) = delete;

    ArenaSide GetSide() const { return m_eSide; }
    bool IsEnemy() const { return m_eSide == ArenaSide::Enemy; }
    int GetUnitIndex() const { return m_nIndex; }
    UnitType GetUnitType() const { return IsEnemy() ? UnitType_ArenaEnemy : UnitType_Ally; }
    ZRCardData* GetCard() const { return m_pCard; }
    const MAGIC_DATA& GetMagicData() const { return m_MagicData; }
    bool isAlive() const { return m_pCard->battle_hp > 0; }
    bool IsAttackPosition() const { return m_bFrontRow; }
    bool IsMoving() const { return m_bMoving; }
    int GetState() const { return m_nState; }
    void SetState(int state) { m_nState = state; }
    float GetAttackTimer() const { return m_fAttackTimer; }
    float GetHPFraction() const;
    const std::vector<ArenaBuff>& GetBuffs() const { return m_Buffs; }
    bool HasDebuffOverlay() const { return m_bDebuffed; }
    // The received-attack side: the side whose units hit this one.
    int GetReceivedSide() const { return IsEnemy() ? 1 : 2; }

    bool isAppliedMagic(int magicNo) const;
    bool isAppliedBuff() const;
    bool isAppliedDebuff() const;
    // The magic's required class and affiliation match this card.
    bool CheckMagic(const MAGIC_DATA& magic) const;

    bool getMagicCasting() const { return m_bMagicCasting; }
    void setMagicCasting(bool casting) { m_bMagicCasting = casting; }

    // Damage dealt: ATK magic + INT magic + normal attacks.
    int GetDamageDealt() const;
    int GetDamageTaken() const;
    // HP + STR + INT + SPD of the battle values.
    int getUnitScore() const;

    // ---- The rules, run by the battle ----
    void Update(float dt);
    void MoveToUpperPosition();
    void MoveToLowerPosition();
    void evasionTarget();
    void UnderNormalAttack(ZRCard* attacker, UnitType attackerType, bool fromOpponent);
    // Queues a magic that an effect will land; its entry id (0: not accepted).
    int PrepareMagic(const MAGIC_DATA& magic, ZRCard* caster);
    // The hit of the effect that carries this entry; nothing when the entry
    // is gone (the unit died meanwhile).
    void ApplyMagic(int entryId);
    void MagicDamaged(int amount);
    void Recovered(int amount);
    void ReduceHP(int amount);
    void ProcessAfterDamage();
    void ApplyBuffs(const SpelledMagicSet* applying = nullptr);
    void UpdateBuffTimers(float dt);
    void RemoveAllBuffs();

    // ---- The opponent's casting (AI orders) ----
    bool IsMagicReady();
    bool IsCastPending() const { return m_bCastPending; }
    void SetCastPending(bool pending) { m_bCastPending = pending; }
    bool IsCastSequenceRunning() const { return m_bCastSequence; }
    void SettingMagic(int target);
    void CastingDone();

    // Guides and markers the view shows.
    bool m_bRecoverGuide = false;
    bool m_bAttackGuide = false;
    bool m_bBackMarker = false;
    // Statuses the normal attack reads (no arena magic sets them).
    bool m_bConfused = false;
    bool m_bBlind = false;
    // Opponent units: the AI's thresholds and move delay.
    float m_fRetreat = kEnemyRetreat;
    float m_fAdvance = kEnemyAdvance;
    float m_fMoveDelay = kEnemyMoveDelay;
    int m_nCastTarget = -1;
    bool m_bMagicReady = false;

private:
    void StartAttack();
    void Strike();
    void MoveNow(bool toFront);
    void FinishMove(bool toFront);
    void Damaged(int amount);

    ArenaBattleRules* m_pBattle; // not owned
    ArenaSide m_eSide;
    int m_nIndex;
    ZRCardData* m_pCard; // retained copy
    MAGIC_DATA m_MagicData;
    int m_nState = 4;
    bool m_bFrontRow = true;
    bool m_bMoving = false;
    bool m_bMagicCasting = false;
    bool m_bCastPending = false;
    bool m_bCastSequence = false;
    bool m_bDebuffed = false;
    float m_fAttackTimer = 0;
    float m_fRegenTimer = 0;
    std::vector<ArenaBuff> m_Buffs;
    std::vector<std::pair<int, SpelledMagicSet>> m_Pending;
};
