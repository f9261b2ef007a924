#pragma once
// The defensive opponent: buff and debuff casters play first, it watches
// the player's buffs and its own debuffs to dispel them, targets the
// player's dispellers and strongest casters, and after ten seconds reorders
// its casters by the kind of damage it takes. A unit it sent forward to
// rescue an all-retreated side stands until another unit has come forward,
// then may retreat again. Same ownership and thread rules as ArenaAI.

#include "arena/ArenaAI.h"

class ArenaAI_DEF_A : public ArenaAI {
public:
    static constexpr float kDamageCheckAfter = 10.0f;

    bool IsDefensive() const override { return true; }
    void changeSeq() override;
    void EnemyPlaySchedule() override;
    void EnemyMoveSchedule() override;
    void CheckMagic() override;
    void UseEnemyMoral() override;
    void setTarget() override;

    void CheckAllyBuff();
    void CheckEnemyDeBuff();
    void DamageCheckSchedule(float elapsed);
    bool IsBuffDispelWatch() const { return m_bBuffDispelWatch; }
    bool IsDebuffDispelWatch() const { return m_bDebuffDispelWatch; }
    int GetMagicDamageTotal() const { return m_nMagicDamage; }
    int GetPhysicalDamageTotal() const { return m_nPhysicalDamage; }

protected:
    void StrategySchedule(float elapsed) override { DamageCheckSchedule(elapsed); }

private:
    int m_nCursor = 0;
    std::vector<int> m_PlayerBuffCasters;
    std::vector<int> m_PlayerDebuffCasters;
    std::vector<int> m_PlayerBuffRemovers;
    std::vector<int> m_PlayerOtherDispellers;
    int m_nMagicDamage = 0;
    int m_nPhysicalDamage = 0;
    float m_fDamageTimer = 0;
    bool m_bDamageCheckDone = false;
};
