/*
 * Plays the attacking opponent: it saves its turns for one damage caster at a time and presses on
 * a weakened player unit. CheckMagic fills the role lists, and changeSeq puts the strongest caster
 * at their head. Each play pass then orders a mark, heals if a healer lives, and lets
 * UseEnemyMoral serve the caster under m_nDamageCursor, with commonBehavior as the fallback. Each
 * move pass starts or ends the rush that m_nFocused remembers. The cursor is an index into
 * m_DamageCasters, so reordering that list during a battle would change which caster it stands
 * for.
 */
#include "arena/ArenaAI_ATK_A.h"

#include "arena/ArenaBattleRules.h"
#include "arena/ArenaUnitRules.h"
#include "battle/BattleUtil.h"

#include <algorithm>

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Relies on the order of the enum: every type declared between these two, both included, counts as
// damage.
bool IsDamageType(int type) {
    return type >= MAGICTYPE_DEWAT && type <= MAGICTYPE_DECUD;
}

} // namespace

void ArenaAI_ATK_A::CheckMagic() {
    m_nDamageCursor = 0;
    m_bHealer = false;
    m_nFocused = -1;
    ClearLists();
    m_PlayerHealers.clear();
    for (int i = 0; i < kSlots; ++i) {
        // The player's unit is read before the test for an empty opponent slot, since that test
        // skips the rest of the turn of the loop.
        if (ArenaUnitRules* ally = getAlly(i))
            if (ally->GetMagicData().MagicType == MAGICTYPE_DEHEL)
                m_PlayerHealers.push_back(i);
        ArenaUnitRules* unit = getEnemy(i);
        if (!unit)
            continue;
        unit->m_fRetreat = ai_level.atk_back;
        unit->m_fAdvance = ai_level.atk_forward;
        unit->m_fMoveDelay = ai_speed.field;
        const MAGIC_DATA& magic = unit->GetMagicData();
        const std::string& code = magic.magic_target;
        if (magic.MagicType == MAGICTYPE_DEDBF) {
            m_DebuffCasters.push_back(i);
        } else if (magic.MagicType == MAGICTYPE_DEBUF) {
            // A buff that reaches only its caster is not listed; commonBehavior finds such a unit
            // through the play order.
            if (code != BattleUtil::kTargetCaster)
                m_BuffCasters.push_back(i);
        } else if (IsDamageType(magic.MagicType)) {
            m_DamageCasters.push_back(i);
        } else if (magic.MagicType == MAGICTYPE_DEHEL) {
            // A heal with another target code joins neither list and leaves m_bHealer alone, so it
            // does not start CheckEnemyHP.
            if (code == BattleUtil::kTargetOwnOne || code == BattleUtil::kTargetOwnThree) {
                m_SingleHealers.push_back(i);
                m_bHealer = true;
            } else if (code == BattleUtil::kTargetOwnAll) {
                m_AllHealers.push_back(i);
                m_bHealer = true;
            }
        }
    }
}

// Weighs each living damage caster's stat against the average of that stat in the player's front
// row. A caster that beats the best so far moves to the head, so the strongest ends up first:
// values 1.0, 1.2, 0.9, 2.0 in slots 0 to 3 give the list 3, 1, 0, 2.
void ArenaAI_ATK_A::getPowerFullMagicUnit() {
    float best = 0;
    for (size_t k = 0; k < m_DamageCasters.size(); ++k) {
        ArenaUnitRules* unit = getEnemy(m_DamageCasters[k]);
        if (!unit || !unit->isAlive())
            continue;
        const MAGIC_DATA& magic = unit->GetMagicData();
        // A formula that names both stats counts as ATK; one that names neither has stat 0 and so
        // never moves forward.
        const bool atk = Contains(magic.magic_dmg, "ATK");
        const bool intl = !atk && Contains(magic.magic_dmg, "INT");
        auto stat = [&](ArenaUnitRules* u) {
            return atk ? u->GetCard()->battle_str : (intl ? u->GetCard()->battle_int : 0.0f);
        };
        double sum = 0;
        int n = 0;
        for (int i = 0; i < kSlots; ++i) {
            ArenaUnitRules* ally = getAlly(i);
            if (ally && ally->IsAttackPosition()) {
                sum += stat(ally);
                ++n;
            }
        }
        // Without a front row (or with no stat there) there is nothing to weigh against.
        const double average = n > 0 ? sum / n : 0;
        // Magic on the whole side is multiplied by the number of front-row units. A stat of 300
        // against three units averaging 200 is worth 4.5, and the same stat on a single target 1.5
        // * 1.52 = 2.28.
        double value = 0;
        if (average > 0) {
            if (magic.magic_target == BattleUtil::kTargetEnemyAll)
                value = stat(unit) / average * n;
            else if (magic.magic_target == BattleUtil::kTargetEnemyOne ||
                     magic.magic_target == BattleUtil::kTargetEnemyThree)
                value = stat(unit) / average * 1.52;
        }
        if (value > best) {
            best = static_cast<float>(value);
            const int index = m_DamageCasters[k];
            // Taking entry k out and putting it back at the front shifts only the entries before
            // k, so the loop neither skips nor repeats a caster.
            m_DamageCasters.erase(m_DamageCasters.begin() + static_cast<long>(k));
            m_DamageCasters.insert(m_DamageCasters.begin(), index);
        }
    }
}

// After the damage casters, the head of the play order may change. If its unit's magic lies
// outside the two ranges, it trades places with the first later unit of which the same is true and
// whose INT plus STR differs by less than 1000. With a head of 5200, a 4100 is passed over (1100
// away) and a 4300 is taken (900 away).
void ArenaAI_ATK_A::changeSeq() {
    getPowerFullMagicUnit();
    auto outside = [&](ArenaUnitRules* unit) {
        if (!unit)
            return false;
        const int t = unit->GetMagicData().MagicType;
        return !((t >= MAGICTYPE_DEWAT && t <= MAGICTYPE_DETHU) ||
                 (t >= MAGICTYPE_DESTN && t <= MAGICTYPE_DECUD));
    };
    ArenaUnitRules* first = getEnemy(m_nOrder[0]);
    if (!outside(first))
        return;
    const int firstSum = first->GetCard()->GetINT() + first->GetCard()->GetSTR();
    for (int k = 1; k < kSlots; ++k) {
        ArenaUnitRules* unit = getEnemy(m_nOrder[k]);
        if (!outside(unit))
            continue;
        const int sum = unit->GetCard()->GetINT() + unit->GetCard()->GetSTR();
        if (std::abs(sum - firstSum) < 1000) {
            std::swap(m_nOrder[0], m_nOrder[k]);
            return;
        }
    }
}

// The mark is only scheduled here, so casts of this pass that ask for the marked unit go by what
// the battle reports now.
void ArenaAI_ATK_A::EnemyPlaySchedule() {
    setTarget();
    if (m_bHealer)
        CheckEnemyHP();
    UseEnemyMoral();
}

void ArenaAI_ATK_A::setTarget() {
    ArenaUnitRules* chosen = nullptr;
    // A failed draw spoils the choice itself: any unit RandomAlly returns is marked, weak or not.
    if (!DrawGood()) {
        chosen = RandomAlly();
    } else {
        // A weak front-row unit, a healer first.
        for (int i = 0; i < kSlots && !chosen; ++i) {
            ArenaUnitRules* ally = getAlly(i);
            if (!ally || !ally->isAlive() || !ally->IsAttackPosition() || ally->GetHPFraction() >= kFocusHP)
                continue;
            if (std::find(m_PlayerHealers.begin(), m_PlayerHealers.end(), i) != m_PlayerHealers.end())
                chosen = ally;
        }
        if (!chosen) {
            for (int i = 0; i < kSlots; ++i) {
                ArenaUnitRules* ally = getAlly(i);
                // Here the fraction only admits a unit and HP in points decides: one at 0.15 with
                // 900 points is chosen before one at 0.10 with 1200.
                if (ally && ally->isAlive() && ally->IsAttackPosition() && ally->GetHPFraction() < kFocusHP &&
                    (!chosen || ally->GetCard()->battle_hp < chosen->GetCard()->battle_hp))
                    chosen = ally;
            }
        }
        // With nobody weak, a front-row healer of any health comes next, then the front-row unit
        // with the fewest points. With no living unit in front, nothing is marked.
        if (!chosen)
            chosen = LowestFrontOf(m_PlayerHealers);
        if (!chosen)
            chosen = LowestFrontAlly();
    }
    if (chosen)
        setDelayTarget(chosen);
}

// The cursor leaves a caster only when it is dead, one step per pass, and returns to 0 only in
// CheckMagic. With the list 3, 1 and unit 3 dead, one pass just moves the cursor and the next
// considers unit 1. Past the end, each pass goes to commonBehavior.
void ArenaAI_ATK_A::UseEnemyMoral() {
    if (m_nDamageCursor >= static_cast<int>(m_DamageCasters.size())) {
        commonBehavior();
        return;
    }
    ArenaUnitRules* unit = getEnemy(m_DamageCasters[static_cast<size_t>(m_nDamageCursor)]);
    if (unit && unit->isAlive())
        useDamageMagic(unit);
    else
        ++m_nDamageCursor;
}

void ArenaAI_ATK_A::useDamageMagic(ArenaUnitRules* unit) {
    // Returning without commonBehavior while the magic is not ready is what makes the side wait:
    // no other unit gets an order from here in the meantime.
    if (!unit || !unit->isAlive() || !unit->IsMagicReady())
        return;
    const MAGIC_DATA& magic = unit->GetMagicData();
    int target = -1;
    if (magic.magic_target == BattleUtil::kTargetEnemyAll) {
        if (magic.MagicType == MAGICTYPE_DEPSN) {
            int without = 0;
            int front = 0;
            for (int i = 0; i < kSlots; ++i) {
                ArenaUnitRules* ally = getAlly(i);
                if (!ally)
                    continue;
                without += ally->isAppliedMagic(magic.magic_no) ? 0 : 1;
                front += ally->isAlive() && ally->IsAttackPosition() ? 1 : 0;
            }
            // Without a front row the share has no value: nothing to spread over.
            if (front == 0 || static_cast<double>(without) / front <= 0.5) {
                commonBehavior();
                return;
            }
            ArenaUnitRules* random = RandomAlly();
            if (!random)
                return;
            target = random->GetUnitIndex();
        } else {
            ArenaUnitRules* random = RandomAlly();
            if (!random) {
                commonBehavior();
                return;
            }
            target = random->GetUnitIndex();
        }
    } else {
        const bool atk = Contains(magic.magic_dmg, "ATK");
        const bool intl = !atk && Contains(magic.magic_dmg, "INT");
        ArenaUnitRules* best = nullptr;
        // A formula naming neither stat skips the loop, leaves best null and ends in
        // commonBehavior. Otherwise the living front-row unit with the lowest value of the named
        // stat is taken, the lower slot among equals: 320, 280, 280 picks the second.
        for (int i = 0; i < kSlots && (atk || intl); ++i) {
            ArenaUnitRules* ally = getAlly(i);
            if (!ally || !ally->isAlive() || !ally->IsAttackPosition())
                continue;
            if (intl && magic.MagicType == MAGICTYPE_DEPSN && ally->isAppliedMagic(magic.magic_no))
                continue;
            const float v = atk ? ally->GetCard()->battle_str : ally->GetCard()->battle_int;
            const float b = best ? (atk ? best->GetCard()->battle_str : best->GetCard()->battle_int) : 0;
            if (!best || v < b)
                best = ally;
        }
        if (!best) {
            commonBehavior();
            return;
        }
        target = best->GetUnitIndex();
    }
    UseMagic(unit, target);
}

void ArenaAI_ATK_A::EnemyMoveSchedule() {
    CommonMoveStep();
    ArenaUnitRules* focused = getAlly(m_nFocused);
    // The rush ends when its target dies or leaves the front row, not when it is healed above
    // kFocusHP. Units below their retreat share fall back: with 0.25, a unit at 0.2 goes back and
    // one at exactly 0.25 only changes state.
    if (m_nFocused >= 0 && (!focused || !focused->isAlive() || !focused->IsAttackPosition())) {
        m_nFocused = -1;
        for (int i = 0; i < kSlots; ++i) {
            ArenaUnitRules* unit = getEnemy(i);
            if (!unit || !unit->isAlive())
                continue;
            if (unit->GetHPFraction() < unit->m_fRetreat) {
                unit->SetState(3);
                unit->MoveToLowerPosition();
            } else {
                unit->SetState(4);
            }
        }
    }
    ArenaUnitRules* target = m_pBattle->GetAlly_Targeted();
    if (!target || target->GetHPFraction() > kFocusHP)
        return;
    // Comes after the release above, so if the marked unit is already weak, the same pass sends
    // everyone forward again and overrides the retreat. The orders are repeated on each pass while
    // that unit stays marked and weak.
    m_nFocused = target->GetUnitIndex();
    for (int i = 0; i < kSlots; ++i) {
        ArenaUnitRules* unit = getEnemy(i);
        if (unit && unit->isAlive()) {
            unit->SetState(5);
            unit->MoveToUpperPosition();
        }
    }
}
