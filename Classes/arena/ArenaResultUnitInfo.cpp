/*
 * Fills one unit's result line and returns it autoreleased; a caller that keeps it must hold a
 * reference, as ArenaResultLayer does in m_Units.
 */
#include "arena/ArenaResultUnitInfo.h"

ArenaResultUnitInfo* ArenaResultUnitInfo::Create(const std::string& name, int damage, int taken, int heal,
                                                 bool playerSide) {
    auto* info = new ArenaResultUnitInfo();
    info->m_strName = name;
    info->m_nDamage = damage;
    info->m_nTaken = taken;
    info->m_nHeal = heal;
    info->m_bPlayerSide = playerSide;
    info->autorelease();
    return info;
}
