/*
 * Plays the defending opponent: it removes the player's buffs and its own debuffs, heals, and only
 * then spends turns on other magic. CheckMagic sorts both sides by role and sets the two dispel
 * watches; each play pass orders a mark, runs the watched checks and ends in UseEnemyMoral, which
 * walks m_nOrder with a cursor kept between passes. The watches tie these together: while one is
 * on and its effect is present, UseEnemyMoral holds back, so they must go off once no dispeller is
 * left. DamageCheckSchedule later reorders m_nOrder by the damage taken.
 */
#include "arena/ArenaAI_DEF_A.h"

#include "arena/ArenaBattleRules.h"
#include "arena/ArenaUnitRules.h"
#include "battle/BattleUtil.h"

#include <algorithm>
#include <climits>

namespace {

bool Is(const std::string& code, const char* a, const char* b = nullptr) {
    return code == a || (b && code == b);
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// An empty slot reports MAGICTYPE_NONE, so changeSeq treats it as a unit without buff magic.
int TypeOf(ArenaUnitRules* unit) {
    return unit ? unit->GetMagicData().MagicType : MAGICTYPE_NONE;
}

// Adds in 64 bits and stops at INT_MAX: 2000000000 + 500000000 gives 2147483647 instead of
// overflowing. Only the upper end is held, so it is meant for amounts that are not negative.
int Add(int a, int b) {
    long long s = static_cast<long long>(a) + b;
    return s > INT_MAX ? INT_MAX : static_cast<int>(s);
}

} // namespace

// Starts again from slot order with empty lists. Init_ETC ranks m_nOrder straight afterwards, so
// the reset here must stay ahead of that ranking.
void ArenaAI_DEF_A::CheckMagic() {
    for (int i = 0; i < kSlots; ++i)
        m_nOrder[i] = i;
    m_bBuffDispelWatch = false;
    m_bDebuffDispelWatch = false;
    m_bHealer = false;
    m_nCursor = 0;
    m_fDamageTimer = 0;
    m_bDamageCheckDone = false;
    ClearLists();
    m_PlayerBuffCasters.clear();
    m_PlayerDebuffCasters.clear();
    m_PlayerBuffRemovers.clear();
    m_PlayerOtherDispellers.clear();
    for (int i = 0; i < kSlots; ++i) {
        ArenaUnitRules* unit = getEnemy(i);
        if (!unit)
            continue;
        unit->m_fRetreat = ai_level.def_back;
        unit->m_fAdvance = ai_level.def_forward;
        unit->m_fMoveDelay = ai_speed.field;
        const MAGIC_DATA& magic = unit->GetMagicData();
        const std::string& code = magic.magic_target;
        switch (magic.MagicType) {
        // The side a dispel aims at tells what it removes: aimed at the player it takes off buffs,
        // aimed at its own side debuffs. Each kind is split again into single and whole-side
        // magic, because the checks choose between them by the number of units affected.
        case MAGICTYPE_DEDSP:
            if (Is(code, BattleUtil::kTargetEnemyOne, BattleUtil::kTargetEnemyThree))
                m_SingleBuffDispellers.push_back(i);
            else if (code == BattleUtil::kTargetEnemyAll)
                m_AllBuffDispellers.push_back(i);
            else if (Is(code, BattleUtil::kTargetOwnOne, BattleUtil::kTargetOwnThree))
                m_SingleDebuffDispellers.push_back(i);
            else if (code == BattleUtil::kTargetOwnAll)
                m_AllDebuffDispellers.push_back(i);
            break;
        case MAGICTYPE_DEBUF:
            m_BuffCasters.push_back(i);
            break;
        case MAGICTYPE_DEDBF:
            m_DebuffCasters.push_back(i);
            break;
        case MAGICTYPE_DEHEL:
            if (Is(code, BattleUtil::kTargetOwnOne, BattleUtil::kTargetOwnThree)) {
                m_SingleHealers.push_back(i);
                m_bHealer = true;
            } else if (code == BattleUtil::kTargetOwnAll) {
                m_AllHealers.push_back(i);
                m_bHealer = true;
            }
            break;
        // Other magic needs no list; UseEnemyMoral reaches those units through the play order.
        default:
            break;
        }
    }
    // A watch needs both halves: a player unit that can cast the effect and a unit here that can
    // remove it. With only one of them the watch stays off, and UseEnemyMoral does not wait for a
    // dispel that cannot come.
    const bool dispelBuffs = !m_SingleBuffDispellers.empty() || !m_AllBuffDispellers.empty();
    const bool dispelDebuffs = !m_SingleDebuffDispellers.empty() || !m_AllDebuffDispellers.empty();
    for (int i = 0; i < kSlots; ++i) {
        ArenaUnitRules* ally = getAlly(i);
        if (!ally)
            continue;
        const MAGIC_DATA& magic = ally->GetMagicData();
        if (magic.MagicType == MAGICTYPE_DEBUF && dispelBuffs)
            m_bBuffDispelWatch = true;
        else if (magic.MagicType == MAGICTYPE_DEDBF && dispelDebuffs)
            m_bDebuffDispelWatch = true;
        if (magic.MagicType == MAGICTYPE_DEBUF)
            m_PlayerBuffCasters.push_back(i);
        else if (magic.MagicType == MAGICTYPE_DEDBF)
            m_PlayerDebuffCasters.push_back(i);
        else if (magic.MagicType == MAGICTYPE_DEDSP) {
            // Seen from the player, a dispel aimed at the enemy strips this side's buffs; any
            // other target puts its caster among the other dispellers. setTarget hunts the first
            // group when this side has buff casters and the second when it has debuff casters.
            if (Is(magic.magic_target, BattleUtil::kTargetEnemyAll, BattleUtil::kTargetEnemyOne) ||
                magic.magic_target == BattleUtil::kTargetEnemyThree)
                m_PlayerBuffRemovers.push_back(i);
            else
                m_PlayerOtherDispellers.push_back(i);
        }
    }
}

// Brings buff and debuff casters to the front of the play order. The inner loop goes on after a
// swap, so the last such unit found ends up at place k. From the order 0, 1, 2, 3, 4 with 1 and 3
// as casters, the first round gives 3, 0, 2, 1, 4 and the second 3, 1, 2, 0, 4.
void ArenaAI_DEF_A::changeSeq() {
    auto buffing = [&](int slot) {
        const int t = TypeOf(getEnemy(slot));
        return t == MAGICTYPE_DEBUF || t == MAGICTYPE_DEDBF;
    };
    for (int k = 0; k + 1 < kSlots; ++k) {
        if (buffing(m_nOrder[k]))
            continue;
        for (int j = k + 1; j < kSlots; ++j)
            if (buffing(m_nOrder[j]))
                std::swap(m_nOrder[k], m_nOrder[j]);
    }
}

// Dispels and heals are ordered ahead of the general casts. A unit picked twice in one pass is not
// ordered twice, because UseMagic turns away one whose cast is pending.
void ArenaAI_DEF_A::EnemyPlaySchedule() {
    setTarget();
    if (m_bBuffDispelWatch)
        CheckAllyBuff();
    if (m_bDebuffDispelWatch)
        CheckEnemyDeBuff();
    if (m_bHealer)
        CheckEnemyHP();
    UseEnemyMoral();
}

void ArenaAI_DEF_A::UseEnemyMoral() {
    // Other casts are held while a watched effect is present, which leaves the turn to
    // CheckAllyBuff and CheckEnemyDeBuff. Clearing the watch is what lifts the hold.
    if (m_bBuffDispelWatch)
        for (int i = 0; i < kSlots; ++i)
            if (ArenaUnitRules* ally = getAlly(i); ally && ally->isAppliedBuff())
                return;
    if (m_bDebuffDispelWatch)
        for (int i = 0; i < kSlots; ++i)
            if (ArenaUnitRules* unit = getEnemy(i); unit && unit->isAlive() && unit->isAppliedDebuff())
                return;
    // The cursor is a member, so a pass resumes where the last one stopped. It passes over units
    // with nothing useful to cast and stops at the first that has something. If that magic is not
    // ready, the pass ends there and the next asks the same unit again; places before it are not
    // looked at until the cursor returns to 0.
    for (; m_nCursor < kSlots; ++m_nCursor) {
        ArenaUnitRules* unit = getEnemy(m_nOrder[m_nCursor]);
        if (!unit || !unit->isAlive())
            continue;
        const MAGIC_DATA& magic = unit->GetMagicData();
        if (magic.MagicType == MAGICTYPE_DEHEL || magic.MagicType == MAGICTYPE_DEDSP)
            continue;
        const std::string& code = magic.magic_target;
        if (Is(code, BattleUtil::kTargetCaster, BattleUtil::kTargetOwnAll)) {
            // The caster stands for its whole side here: while it carries the effect itself, the
            // magic is not cast again.
            if (unit->isAppliedMagic(magic.magic_no))
                continue;
            if (unit->IsMagicReady()) {
                UseMagic(unit, 0);
                // Back to the head of the order after each attempt, so the buff and debuff casters
                // in front are considered again before the rest.
                m_nCursor = 0;
            }
            return;
        }
        if (Is(code, BattleUtil::kTargetEnemyOne, BattleUtil::kTargetEnemyThree) ||
            code == BattleUtil::kTargetEnemyAll) {
            ArenaUnitRules* target = m_pBattle->GetAlly_Targeted();
            // These two types leave an effect behind, so a marked unit that still carries it is
            // passed over and the next unit gets its chance.
            const bool lasting = magic.MagicType == MAGICTYPE_DEPSN || magic.MagicType == MAGICTYPE_DEDBF;
            if (!target || (lasting && target->isAppliedMagic(magic.magic_no)))
                continue;
            if (unit->IsMagicReady()) {
                UseMagic(unit, target->GetUnitIndex());
                m_nCursor = 0;
            }
            return;
        }
    }
    // Nobody had anything to cast; the next pass starts at the head instead of finding the loop
    // already finished.
    if (m_nCursor >= kSlots)
        m_nCursor = 0;
}

// Tries the choices in turn, each only when the one before found nobody: the player's units that
// can undo this side's debuffs or buffs, the front-row unit that dealt the most magic damage, the
// buff and debuff casters, and last the front-row unit with the fewest HP.
void ArenaAI_DEF_A::setTarget() {
    ArenaUnitRules* chosen = nullptr;
    if (!DrawGood()) {
        chosen = RandomAlly();
    } else {
        if (!m_DebuffCasters.empty() && !m_PlayerOtherDispellers.empty())
            chosen = LowestFrontOf(m_PlayerOtherDispellers);
        if (!chosen && !m_BuffCasters.empty() && !m_PlayerBuffRemovers.empty())
            chosen = LowestFrontOf(m_PlayerBuffRemovers);
        if (!chosen) {
            // Starting at 0 with a strict comparison leaves out units that have dealt nothing, so
            // until some magic damage is done the choice passes on to the casters below.
            int most = 0;
            for (int i = 0; i < kSlots; ++i) {
                ArenaUnitRules* ally = getAlly(i);
                if (!ally || !ally->isAlive() || !ally->IsAttackPosition())
                    continue;
                const int dealt = Add(ally->GetCard()->dmg_atk_magic, ally->GetCard()->dmg_int_magic);
                if (dealt > most) {
                    most = dealt;
                    chosen = ally;
                }
            }
        }
        // Buff casters are hunted only while the buff watch is off; when it is on, CheckAllyBuff
        // deals with their buffs. The next step does the same for debuffs.
        if (!chosen && !m_bBuffDispelWatch)
            chosen = LowestFrontOf(m_PlayerBuffCasters);
        if (!chosen && !m_bDebuffDispelWatch)
            chosen = LowestFrontOf(m_PlayerDebuffCasters);
        if (!chosen)
            chosen = LowestFrontAlly();
    }
    if (chosen)
        setDelayTarget(chosen);
}

void ArenaAI_DEF_A::CheckAllyBuff() {
    std::vector<ArenaUnitRules*> buffed;
    for (int i = 0; i < kSlots; ++i)
        if (ArenaUnitRules* ally = getAlly(i); ally && ally->isAppliedBuff())
            buffed.push_back(ally);
    int caster = -1;
    int target = 0;
    // Three or more buffed units call for a whole-side dispel, a lone one for a single dispel,
    // each falling back on the other kind. A single dispel against several goes to the highest
    // unit score: scores 40, 70, 70 pick the second unit.
    if (buffed.size() >= 3) {
        if (!m_AllBuffDispellers.empty()) {
            caster = getMinCostEnemyUnit(m_AllBuffDispellers);
        } else if (!m_SingleBuffDispellers.empty()) {
            caster = getMinCostEnemyUnit(m_SingleBuffDispellers);
            int best = 0;
            for (ArenaUnitRules* ally : buffed)
                if (ally->getUnitScore() > best) {
                    best = ally->getUnitScore();
                    target = ally->GetUnitIndex();
                }
        } else {
            // Reached on a pass after the dead were dropped from both lists. If the only dispeller
            // dies, one pass empties its list and orders nothing, and a later one gets here and
            // releases UseEnemyMoral.
            m_bBuffDispelWatch = false;
        }
    } else if (buffed.size() == 1) {
        if (!m_SingleBuffDispellers.empty()) {
            caster = getMinCostEnemyUnit(m_SingleBuffDispellers);
            target = buffed.front()->GetUnitIndex();
        } else if (!m_AllBuffDispellers.empty()) {
            caster = getMinCostEnemyUnit(m_AllBuffDispellers);
        } else {
            m_bBuffDispelWatch = false;
        }
    }
    if (caster >= 0)
        UseMagic(getEnemy(caster), target);
}

// The counterpart of CheckAllyBuff for debuffs on this side's living units, with the same
// preference by number and the same way of ending its watch.
void ArenaAI_DEF_A::CheckEnemyDeBuff() {
    std::vector<ArenaUnitRules*> debuffed;
    for (int i = 0; i < kSlots; ++i)
        if (ArenaUnitRules* unit = getEnemy(i); unit && unit->isAlive() && unit->isAppliedDebuff())
            debuffed.push_back(unit);
    int caster = -1;
    int target = 0;
    if (debuffed.size() >= 3) {
        if (!m_AllDebuffDispellers.empty()) {
            caster = getMinCostEnemyUnit(m_AllDebuffDispellers);
        } else if (!m_SingleDebuffDispellers.empty()) {
            caster = getMinCostEnemyUnit(m_SingleDebuffDispellers);
            // The target is overwritten on each match, so the debuffed unit latest in play order
            // is kept: with the order 2, 0, 4, 1, 3 and units 0, 1 and 4 debuffed, it is unit 1.
            for (int k = 0; k < kSlots; ++k)
                for (ArenaUnitRules* unit : debuffed)
                    if (unit->GetUnitIndex() == m_nOrder[k])
                        target = unit->GetUnitIndex();
        } else {
            m_bDebuffDispelWatch = false;
        }
    } else if (debuffed.size() == 1) {
        if (!m_SingleDebuffDispellers.empty()) {
            caster = getMinCostEnemyUnit(m_SingleDebuffDispellers);
            target = debuffed.front()->GetUnitIndex();
        } else if (!m_AllDebuffDispellers.empty()) {
            caster = getMinCostEnemyUnit(m_AllDebuffDispellers);
        } else {
            m_bDebuffDispelWatch = false;
        }
    }
    if (caster >= 0)
        UseMagic(getEnemy(caster), target);
}

void ArenaAI_DEF_A::DamageCheckSchedule(float elapsed) {
    // A latch: once the time has passed, every later call goes on to the sums, until CheckMagic
    // clears the flag and the timer together.
    if (!m_bDamageCheckDone) {
        m_fDamageTimer += elapsed;
        if (m_fDamageTimer > kDamageCheckAfter)
            m_bDamageCheckDone = true;
    }
    if (!m_bDamageCheckDone)
        return;
    for (int i = 0; i < kSlots; ++i) {
        ArenaUnitRules* unit = getEnemy(i);
        if (!unit)
            continue;
        // The sums are members and grow on each call, so every addition goes through Add to stay
        // within int.
        m_nPhysicalDamage =
            Add(m_nPhysicalDamage, Add(unit->GetCard()->taken_atk_magic, unit->GetCard()->taken_attack));
        m_nMagicDamage = Add(m_nMagicDamage, unit->GetCard()->taken_int_magic);
    }
    // False for an empty slot, so the swaps below never bring one forward. m_nCursor counts
    // places, not units; after a swap it may stand on a different unit from the one it was waiting
    // for.
    auto formula = [&](int slot, const char* name) {
        ArenaUnitRules* unit = getEnemy(slot);
        return unit && Contains(unit->GetMagicData().magic_dmg, name);
    };
    for (int k = 0; k + 1 < kSlots; ++k) {
        if (!getEnemy(m_nOrder[k]))
            continue;
        const char* wanted = nullptr;
        if (m_nMagicDamage < m_nPhysicalDamage && !formula(m_nOrder[k], "ATK"))
            wanted = "ATK";
        else if (!formula(m_nOrder[k], "INT"))
            wanted = "INT";
        if (!wanted)
            continue;
        for (int j = k + 1; j < kSlots; ++j)
            if (formula(m_nOrder[j], wanted))
                std::swap(m_nOrder[k], m_nOrder[j]);
    }
}

void ArenaAI_DEF_A::EnemyMoveSchedule() {
    CommonMoveStep();
    // A unit held forward to rescue the side stands until another has come forward.
    for (int i = 0; i < kSlots; ++i) {
        ArenaUnitRules* held = getEnemy(i);
        // Only a unit that has arrived is released: still in state 5, in the front row and no
        // longer moving. One on its way forward keeps its state.
        if (!held || !held->isAlive() || held->GetState() != 5 || !held->IsAttackPosition() ||
            held->IsMoving())
            continue;
        for (int j = 0; j < kSlots; ++j) {
            ArenaUnitRules* other = getEnemy(j);
            // The other unit's own state does not matter. If units 1 and 3 are both held in front,
            // each finds the other and both are released in the same pass.
            if (j != i && other && other->isAlive() && other->IsAttackPosition()) {
                held->SetState(4);
                break;
            }
        }
    }
}
