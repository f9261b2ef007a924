/*
 * Builds an opponent's unit and reports the magic-ready flag its rules last stored, or false
 * without rules.
 */
#include "arena/ArenaUnitEnemy.h"

#include "arena/ArenaUnitRules.h"

ArenaUnitEnemy* ArenaUnitEnemy::create() {
    auto* unit = new ArenaUnitEnemy();
    unit->autorelease();
    return unit;
}

bool ArenaUnitEnemy::Init_Controls() {
    return BuildCommonControls(true);
}

bool ArenaUnitEnemy::IsMagicReady() const {
    return m_pRules && m_pRules->m_bMagicReady;
}
