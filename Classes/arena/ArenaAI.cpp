/*
 * Runs the half of the arena opponent that both strategies share. Init_ETC binds a battle, has the
 * strategy sort the units by their magic and then ranks them; Step turns elapsed time into play
 * and move passes. A pass reads both sides through the battle, where "ally" means the player's
 * units and "enemy" the opponent's own, and its casts and marks become battle timers that act
 * later. Planned casts pass through UseMagic, where MagicSlip may put a random one in their place.
 * Init_ETC has to come first, since several methods use m_pBattle without testing it.
 */
#include "arena/ArenaAI.h"

#include "arena/ArenaAI_ATK_A.h"
#include "arena/ArenaAI_DEF_A.h"
#include "arena/ArenaBattleRules.h"
#include "arena/ArenaUnitRules.h"
#include "battle/BattleUtil.h"

#include <algorithm>

AI_LEVEL ArenaAI::ai_level;
AI_SPEED ArenaAI::ai_speed;
std::string ArenaAI::s_n_ai_type;

namespace {

bool Is(const std::string& code, const char* a, const char* b = nullptr) {
    return code == a || (b && code == b);
}

// Constructed during static initialisation, after the three statics above, because objects of one
// source file are built in the order they are defined. Placed before them, it would assign to a
// string that does not exist yet.
struct DefaultsAtStart {
    DefaultsAtStart() { ArenaAI::ResetParameters(); }
} s_Defaults;

} // namespace

// Both structs are value-initialised before their fields are set, so a field not named here also
// loses what an earlier battle left in it.
void ArenaAI::ResetParameters() {
    ai_level = AI_LEVEL();
    ai_level.good = 60;
    ai_level.bad = 15;
    ai_level.evasion = 20;
    ai_level.atk_back = 0.25f;
    ai_level.def_back = 0.45f;
    ai_level.atk_forward = 0.65f;
    ai_level.def_forward = 0.85f;
    ai_speed = AI_SPEED();
    ai_speed.field = 2.0f;
    ai_speed.magic = 1.5f;
    ai_speed.target = 1.2f;
    s_n_ai_type = "ATK";
}

// The search is case-sensitive and matches anywhere in the text; an empty type gives the attacking
// strategy.
std::unique_ptr<ArenaAI> ArenaAI::CreateFor(const std::string& type) {
    if (type.find("DEF") != std::string::npos)
        return std::make_unique<ArenaAI_DEF_A>();
    return std::make_unique<ArenaAI_ATK_A>();
}

void ArenaAI::Init_ETC(ArenaBattleRules* battle) {
    m_pBattle = battle;
    // CheckMagic has to run before the ranking: the defensive one resets m_nOrder to slot order,
    // which would wipe the ranking out, and the attacking changeSeq needs the damage-caster list
    // that CheckMagic fills.
    CheckMagic();
    setPowerfullCharacterSeq();
    m_fPlayTimer = 0;
    m_fMoveTimer = 0;
}

// With both timers at zero, a dt of 2.3 runs two play passes and then four move passes, leaving
// about 0.3 in each timer. The end of the battle is tested before every pass, so a long step
// starts none after it.
void ArenaAI::Step(float dt) {
    if (!m_pBattle)
        return;
    m_fPlayTimer += dt;
    while (m_fPlayTimer >= kPlaySeconds && !m_pBattle->IsEnded()) {
        m_fPlayTimer -= kPlaySeconds;
        EnemyPlaySchedule();
    }
    m_fMoveTimer += dt;
    while (m_fMoveTimer >= kMoveSeconds && !m_pBattle->IsEnded()) {
        m_fMoveTimer -= kMoveSeconds;
        EnemyMoveSchedule();
        StrategySchedule(kMoveSeconds);
    }
}

ArenaUnitRules* ArenaAI::getAlly(int index) const {
    return m_pBattle ? m_pBattle->GetAllyUnit(index) : nullptr;
}

ArenaUnitRules* ArenaAI::getEnemy(int index) const {
    return m_pBattle ? m_pBattle->GetEnemyUnit(index) : nullptr;
}

// With good at 60, a draw of 60 still passes and 61 is a misplay.
bool ArenaAI::DrawGood() const {
    return m_pBattle->Random(1, 100) <= ai_level.good;
}

void ArenaAI::ClearLists() {
    for (auto* list :
         {&m_AllHealers, &m_SingleHealers, &m_BuffCasters, &m_DebuffCasters, &m_SingleBuffDispellers,
          &m_AllBuffDispellers, &m_SingleDebuffDispellers, &m_AllDebuffDispellers, &m_DamageCasters})
        list->clear();
}

void ArenaAI::Targeted() {
    if (!m_pBattle)
        return;
    if (m_pBattle->Random(1, 100) > ai_level.evasion)
        return;
    if (ArenaUnitRules* marked = getEnemy(m_pBattle->GetPlayerTarget()))
        if (marked->isAlive())
            marked->evasionTarget();
}

// Bubble sort of the slots by strength plus intelligence, highest first. A missing unit counts as
// -1 and sinks to the end; the strict comparison keeps equals in slot order. Values 300, none,
// 500, 500, 100 give the order 2, 3, 0, 4, 1. The strategy's changeSeq then adjusts this order.
void ArenaAI::setPowerfullCharacterSeq() {
    float value[kSlots];
    for (int i = 0; i < kSlots; ++i) {
        ArenaUnitRules* unit = getEnemy(i);
        value[i] = unit ? unit->GetCard()->battle_str + unit->GetCard()->battle_int : -1.0f;
        m_nOrder[i] = i;
    }
    for (int pass = 0; pass < kSlots - 1; ++pass)
        for (int k = 0; k + 1 < kSlots; ++k)
            if (value[m_nOrder[k]] < value[m_nOrder[k + 1]])
                std::swap(m_nOrder[k], m_nOrder[k + 1]);
    changeSeq();
}

// True tells UseMagic to drop its planned cast, even when no unit was found for the random one.
// The order goes straight to SlipMagic, because UseMagic would draw for a misplay again. A target
// code outside the two groups keeps target 0.
bool ArenaAI::MagicSlip() {
    if (DrawGood())
        return false;
    ArenaUnitRules* unit = m_pBattle->GetEnemy_Randomly();
    if (!unit)
        return true;
    const std::string& code = unit->GetMagicData().magic_target;
    int target = 0;
    if (Is(code, BattleUtil::kTargetEnemyOne, BattleUtil::kTargetEnemyThree)) {
        ArenaUnitRules* ally = m_pBattle->GetAlly_Randomly();
        if (!ally)
            return true;
        target = ally->GetUnitIndex();
    } else if (Is(code, BattleUtil::kTargetOwnOne, BattleUtil::kTargetOwnThree)) {
        ArenaUnitRules* own = m_pBattle->GetEnemy_Randomly();
        if (!own)
            return true;
        target = own->GetUnitIndex();
    }
    SlipMagic(unit, target);
    return true;
}

void ArenaAI::UseMagic(ArenaUnitRules* unit, int target) {
    // Tested before MagicSlip so that a unit already waiting to cast uses up no draw.
    if (!unit || unit->IsCastPending())
        return;
    if (MagicSlip())
        return;
    SlipMagic(unit, target);
}

void ArenaAI::SlipMagic(ArenaUnitRules* unit, int target) {
    if (!unit || unit->IsCastPending())
        return;
    // The mark is set at once, while the cast waits ai_speed.magic seconds; without it the next
    // pass could order the same unit again. The callback keeps the raw unit pointer and the target
    // slot chosen now.
    unit->SetCastPending(true);
    m_pBattle->After(ai_speed.magic, unit, ArenaBattleRules::kTagCastOrder,
                     [unit, target] { unit->SettingMagic(target); });
}

void ArenaAI::setDelayTarget(ArenaUnitRules* ally) {
    if (!ally)
        return;
    // The callback captures the battle rather than this object. The unit may die or step back
    // during the delay, so both conditions are tested when the timer fires.
    ArenaBattleRules* battle = m_pBattle;
    battle->After(ai_speed.target, ally, ArenaBattleRules::kTagDelayTarget, [battle, ally] {
        if (ally->isAlive() && ally->IsAttackPosition())
            battle->setAllyTarget(ally->GetUnitIndex());
    });
}

int ArenaAI::getMinCostEnemyUnit(std::vector<int>& list) {
    // The erasure changes the caller's own list and lasts until CheckMagic rebuilds it. Callers
    // rely on that: an emptied list is how they learn that a role has died out. It also lets the
    // loop below use getEnemy(i) without a null test.
    std::erase_if(list, [&](int i) {
        ArenaUnitRules* unit = getEnemy(i);
        return !unit || !unit->isAlive();
    });
    int best = -1;
    int cost = 0;
    for (int i : list) {
        const int c = getEnemy(i)->GetMagicData().magic_moral;
        if (best < 0 || c < cost) {
            best = i;
            cost = c;
        }
    }
    return best;
}

// Goes through the units in play order and may order several casts in one pass. Heals and dispels
// are left out, as they have checks of their own.
void ArenaAI::commonBehavior() {
    for (int k = 0; k < kSlots; ++k) {
        ArenaUnitRules* unit = getEnemy(m_nOrder[k]);
        if (!unit || !unit->isAlive() || unit->getMagicCasting() || !unit->IsMagicReady())
            continue;
        const MAGIC_DATA& magic = unit->GetMagicData();
        if (magic.MagicType == MAGICTYPE_DEHEL || magic.MagicType == MAGICTYPE_DEDSP)
            continue;
        const std::string& code = magic.magic_target;
        if (Is(code, BattleUtil::kTargetCaster, BattleUtil::kTargetOwnAll)) {
            if (!unit->isAppliedMagic(magic.magic_no))
                UseMagic(unit, 0);
        } else if (Is(code, BattleUtil::kTargetEnemyOne, BattleUtil::kTargetEnemyThree) ||
                   code == BattleUtil::kTargetEnemyAll) {
            ArenaUnitRules* target = m_pBattle->GetAlly_Targeted();
            if (!target)
                continue;
            // Magic of these two types is not repeated on a marked unit that still carries it;
            // other types are cast again.
            if ((magic.MagicType == MAGICTYPE_DEPSN || magic.MagicType == MAGICTYPE_DEDBF) &&
                target->isAppliedMagic(magic.magic_no))
                continue;
            UseMagic(unit, target->GetUnitIndex());
        }
    }
}

void ArenaAI::CheckEnemyHP() {
    std::vector<int> critical;
    std::vector<int> low;
    double sum = 0;
    int living = 0;
    for (int i = 0; i < kSlots; ++i) {
        ArenaUnitRules* unit = getEnemy(i);
        if (!unit || !unit->isAlive())
            continue;
        const float f = unit->GetHPFraction();
        sum += f;
        ++living;
        if (f <= 0.25f)
            critical.push_back(i);
        else if (f <= 0.5f)
            low.push_back(i);
    }
    // An average of half or less calls for a heal of the whole side: 0.9, 0.2 and 0.1 average 0.4.
    // Otherwise a critical unit also prefers a whole-side healer, and a merely low one gets a
    // single heal. The front of either list is its lowest slot, not its weakest unit.
    int caster = -1;
    int target = 0;
    // Without a living unit there is nobody to heal (and no average).
    if (living > 0) {
        const double average = sum / living;
        if (average <= 0.5 && !m_AllHealers.empty()) {
            caster = getMinCostEnemyUnit(m_AllHealers);
        } else if (critical.empty()) {
            if (!low.empty() && !m_SingleHealers.empty()) {
                caster = getMinCostEnemyUnit(m_SingleHealers);
                target = low.front();
            }
        } else if (!m_AllHealers.empty()) {
            caster = getMinCostEnemyUnit(m_AllHealers);
        } else if (!m_SingleHealers.empty()) {
            caster = getMinCostEnemyUnit(m_SingleHealers);
            target = critical.front();
        }
    }
    if (caster >= 0)
        UseMagic(getEnemy(caster), target);
    // The lists shrink only inside getMinCostEnemyUnit, so the check goes on until a pass has
    // emptied both; the strategies then stop calling it.
    if (m_AllHealers.empty() && m_SingleHealers.empty())
        m_bHealer = false;
}

void ArenaAI::CommonMoveStep() {
    if (m_nUnitCount <= 0 || m_nBackRowCount != m_nUnitCount)
        return;
    ArenaUnitRules* least = nullptr;
    for (int i = 0; i < kSlots; ++i) {
        ArenaUnitRules* unit = getEnemy(i);
        // The strict comparison gives equal damage to the lower slot.
        if (unit && unit->isAlive() && (!least || unit->GetDamageDealt() < least->GetDamageDealt()))
            least = unit;
    }
    if (!least)
        return;
    least->SetState(5);
    least->MoveToUpperPosition();
}

// Only the dead leave the list. A living unit in the back row stays and can be chosen once it
// steps forward. HP is compared in points, not as a fraction.
ArenaUnitRules* ArenaAI::LowestFrontOf(std::vector<int>& list) const {
    std::erase_if(list, [&](int i) {
        ArenaUnitRules* unit = getAlly(i);
        return !unit || !unit->isAlive();
    });
    ArenaUnitRules* best = nullptr;
    for (int i : list) {
        ArenaUnitRules* unit = getAlly(i);
        if (unit->IsAttackPosition() && (!best || unit->GetCard()->battle_hp < best->GetCard()->battle_hp))
            best = unit;
    }
    return best;
}

ArenaUnitRules* ArenaAI::LowestFrontAlly() const {
    ArenaUnitRules* best = nullptr;
    for (int i = 0; i < kSlots; ++i) {
        ArenaUnitRules* unit = getAlly(i);
        if (unit && unit->isAlive() && unit->IsAttackPosition() &&
            (!best || unit->GetCard()->battle_hp < best->GetCard()->battle_hp))
            best = unit;
    }
    return best;
}

ArenaUnitRules* ArenaAI::RandomAlly() const {
    return m_pBattle->GetAlly_Randomly();
}
