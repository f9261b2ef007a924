/*
 * Supplies the target choices that both sides share, built on the virtual unit lookups. Each
 * picker gathers the units that qualify, then draws one through Pick.
 */
#include "battle/BossBattleHooks.h"

#include "ZR_Random.h"
#include "battle/BattleUnitAlly.h"
#include "battle/BattleUnitBoss.h"
#include "battle/BuffObject.h"

#include <vector>

namespace {

// Range includes both ends, hence size minus one: three units draw 0, 1 or 2. An empty list must
// leave first, as its upper bound would be -1.
BattleUnit* Pick(const std::vector<BattleUnit*>& units) {
    if (units.empty())
        return nullptr;
    return units[static_cast<size_t>(ZR_Random::Range(0, static_cast<int>(units.size()) - 1))];
}

} // namespace

BattleUnit* BossBattleHooks::GetAlly_Randomly() {
    std::vector<BattleUnit*> front;
    for (int i = 0; i < 6; ++i) {
        BattleUnitAlly* u = GetAllyUnit(i);
        if (u && u->isAlive() && u->IsAttackPosition())
            front.push_back(u);
    }
    return Pick(front);
}

BattleUnit* BossBattleHooks::GetBoss_Randomly() {
    std::vector<BattleUnit*> living;
    for (int i = 0; i < 3; ++i) {
        BattleUnitBoss* u = GetBossUnit(i);
        if (u && u->isAlive())
            living.push_back(u);
    }
    return Pick(living);
}

BattleUnit* BossBattleHooks::GetBoss_Targeted() {
    BattleUnitBoss* marked = GetBossUnit(GetTargetBossIndex());
    if (marked && marked->isAlive())
        return marked;
    return GetBoss_Randomly();
}

// A party with no units at all answers false, because `any` stays unset.
bool BossBattleHooks::IsAllInRearRow() {
    bool any = false;
    for (int i = 0; i < 6; ++i) {
        BattleUnitAlly* u = GetAllyUnit(i);
        if (!u)
            continue;
        any = true;
        if (u->IsAttackPosition())
            return false;
    }
    return any;
}
