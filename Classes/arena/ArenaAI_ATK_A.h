#pragma once
// The aggressive opponent: it waits on its strongest living damage caster
// until the morale is there, targets the player's weak units and healers,
// and sends every unit forward when its target falls to a fifth of its HP,
// letting them retreat again once that unit is dead or back. Same
// ownership and thread rules as ArenaAI.

#include "arena/ArenaAI.h"

class ArenaAI_ATK_A : public ArenaAI {
public:
    static constexpr float kFocusHP = 0.2f;

    bool IsDefensive() const override { return false; }
    void changeSeq() override;
    void EnemyPlaySchedule() override;
    void EnemyMoveSchedule() override;
    void CheckMagic() override;
    void UseEnemyMoral() override;
    void setTarget() override;

    // Moves the strongest damage caster against the player's front row to
    // the head of the damage-caster list.
    void getPowerFullMagicUnit();
    void useDamageMagic(ArenaUnitRules* unit);
    const std::vector<int>& GetDamageCasters() const { return m_DamageCasters; }
    int GetFocused() const { return m_nFocused; }

private:
    int m_nDamageCursor = 0;
    std::vector<int> m_PlayerHealers;
    int m_nFocused = -1;
};
