#pragma once
// One unit's line on the arena result screen: its card picture name, the
// damage it dealt and took, the healing it did and its side. A reference-
// counted value held by the result screen. Main thread.

#include "gx/core/Ref.h"

#include <string>

class ArenaResultUnitInfo : public gx::Ref {
public:
    // Autoreleased.
    static ArenaResultUnitInfo* Create(const std::string& name, int damage, int taken, int heal,
                                       bool playerSide);

    std::string m_strName;
    int m_nDamage = 0;
    int m_nTaken = 0;
    int m_nHeal = 0;
    bool m_bPlayerSide = true;

    // The value of a category: 0 damage dealt, 1 damage taken, 2 healing.
    int Value(int category) const { return category == 0 ? m_nDamage : category == 1 ? m_nTaken : m_nHeal; }

private:
    ArenaResultUnitInfo() = default;
};
