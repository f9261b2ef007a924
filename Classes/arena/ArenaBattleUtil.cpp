/*
 * Turns the stats of two cards into damage numbers, and magic formulas into buff amounts.
 * SetSkillRatio has to run on a card first, because both damage methods read the ratios it writes.
 * A damage call works out a fixed part from the stats, scales it by class and, for magic, by
 * rarity and target, then adds the draw of RandomAddend. The class keeps no state of its own; the
 * level comes from the game data or the arena battle data, according to the side.
 */
#include "arena/ArenaBattleUtil.h"

#include "GdTreeNode.h"
#include "ZR_Random.h"
#include "arena/ArenaBattleData.h"
#include "battle/BattleUtil.h"
#include "data/MAGIC_DATA.h"
#include "data/SKILL_DATA.h"
#include "data/ZRCard.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"

#include <cmath>

namespace {

// A stat from the server may be anything; a value that is not a number counts as 0.
double Finite(double v) {
    return std::isfinite(v) ? v : 0.0;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

bool IsDamageOverTime(int type) {
    return type == MAGICTYPE_DEPSN || (type >= MAGICTYPE_DTFIR && type <= MAGICTYPE_DTPHS);
}

// Puts the base value in place of the name in a copy of the formula and returns half of the
// change. A formula that gives 260 for a base of 200 returns (260 - 200) x 0.5 = 30; one that
// gives 140 returns -30.
float HalfOverBase(const std::string& formula, const char* name, float base) {
    std::string text = formula;
    BattleUtil::FormulaReplaceVariable(text, name, base);
    float result = 0;
    GdTreeNode::evalExpression(text, result);
    return static_cast<float>(Finite((static_cast<double>(result) - base) * 0.5));
}

} // namespace

int ArenaBattleUtil::LevelOf(ECAMP side) {
    if (side == ECAMP_PLAYER)
        return ZRGameData::GetInst()->mem_lvl;
    return g_ArenaBattleData.GetOpponentLevel();
}

int ArenaBattleUtil::RandomAddend(ECAMP side, ZR_Random::Stream* stream) {
    return stream ? ZR_Random::Range(*stream, 1, LevelOf(side)) : ZR_Random::Range(1, LevelOf(side));
}

float ArenaBattleUtil::ComputeDamage(ZRCard* attacker, ZRCard* defender, ECAMP side,
                                     ZR_Random::Stream* stream) {
    if (!attacker || !defender)
        return 0;
    // The ratio adds a share of the card's STR to its battle value: battle_str 500, atk_ratio 0.1
    // and STR 400 give 540.
    const double a =
        Finite(attacker->battle_str + static_cast<double>(attacker->atk_ratio) * attacker->GetSTR());
    const double d =
        Finite(defender->battle_str + static_cast<double>(defender->def_ratio) * defender->GetSTR());
    const double ratio = BattleUtil::GetRelativeClassRatio(static_cast<CardClass>(attacker->card_class_type),
                                                           static_cast<CardClass>(defender->card_class_type));
    // Attack 1000 against defence 500 at ratio 1 gives 112 - 39.35 = 72.65. Attack 100 against
    // defence 1000 gives 11.2 - 78.7, which is below 0, so the hit is worth just the random
    // addend.
    const double base = (a * 0.112 - d * 0.0787) * ratio;
    return static_cast<float>((base > 0 ? base : 0) + RandomAddend(side, stream));
}

float ArenaBattleUtil::ComputeMagicEffectDmg(ZRCard* defender, ZRCard* caster, const MAGIC_DATA* magic,
                                             ECAMP side, ZR_Random::Stream* stream) {
    if (!defender || !caster || !magic)
        return 0;
    double p = 0;
    double q = 0;
    // The formula text is searched, not evaluated: ATK anywhere in it picks the STR stats,
    // otherwise INT is weighed, with no skill factor on the caster's side.
    if (Contains(magic->magic_dmg, "ATK")) {
        p = caster->battle_str + static_cast<double>(caster->atk_ratio) * caster->GetSTR();
        q = defender->battle_str + static_cast<double>(defender->def_ratio) * defender->GetSTR();
    } else {
        p = caster->battle_int;
        q = defender->battle_int + static_cast<double>(defender->mdmg_ratio) * defender->GetINT();
    }
    p = Finite(p);
    q = Finite(q);
    const double m = GetRelativeMagicRatio(caster->card_rarity, magic->magic_target);
    const double c = GetRelativeClassRatio(defender->card_class_type, magic->MagicType);
    // Without any defence the ratio has no value: the magic deals its random part only.
    const double h = q > 0 ? Finite(p / q * m * c) : 0.0;
    const int r = RandomAddend(side, stream);
    if (IsDamageOverTime(magic->MagicType)) {
        // Twice the direct damage is spread over the ticks: h 500, r 10 and 5 ticks give (1000 +
        // 30) / 5 = 206 a tick. TickCount gets the same ATK or INT value as the damage, and its
        // result is above 0, so the division is defined.
        const double total = (2 * h > 0 ? 2 * h : 0) + 3.0 * r;
        return static_cast<float>(total / TickCount(magic, static_cast<float>(p)));
    }
    return static_cast<float>((h > 0 ? h : 0) + 3.0 * r);
}

float ArenaBattleUtil::TickCount(const MAGIC_DATA* magic, float casterValue) {
    if (!magic)
        return 1;
    const float ticks = BattleUtil::ComputeMagicEffectTime(magic->magic_time, casterValue);
    return std::isfinite(ticks) && ticks > 0 ? ticks : 1.0f;
}

float ArenaBattleUtil::ComputeMagicEffectAtk(const std::string& formula, float baseSTR) {
    return HalfOverBase(formula, "ATK", baseSTR);
}

float ArenaBattleUtil::ComputeMagicEffectInt(const std::string& formula, float baseINT) {
    return HalfOverBase(formula, "INT", baseINT);
}

// When attack and defence values are equal, the entry is the damage itself before the class ratio
// and random part: rarity 4 gives 1800 on one enemy and 1200 on three or all.
int ArenaBattleUtil::GetRelativeMagicRatio(int rarity, const std::string& targetCode) {
    static const int kSpread[6] = {300, 500, 700, 1200, 1900, 2500};
    static const int kSingle[6] = {400, 600, 1000, 1800, 2800, 3800};
    if (rarity < 1 || rarity > 6)
        return 1;
    if (targetCode == BattleUtil::kTargetEnemyAll || targetCode == BattleUtil::kTargetEnemyThree)
        return kSpread[rarity - 1];
    if (targetCode == BattleUtil::kTargetEnemyOne)
        return kSingle[rarity - 1];
    return 1;
}

float ArenaBattleUtil::GetRelativeClassRatio(int defenderClass, int magicType) {
    // Cavalry, archer, lancer.
    static const float kWater[3] = {1.2f, 1.0f, 0.8f};
    static const float kFire[3] = {0.8f, 1.2f, 1.0f};
    static const float kStone[3] = {1.0f, 0.8f, 1.2f};
    // The class value is the array index below, so this test has to come before the switch.
    if (defenderClass < CARDCLASS_RIDER || defenderClass > CARDCLASS_LANCER)
        return 1.0f;
    switch (magicType) {
    case MAGICTYPE_DEWAT:
        return kWater[defenderClass];
    case MAGICTYPE_DEFIR:
        return kFire[defenderClass];
    case MAGICTYPE_DESTN:
        return kStone[defenderClass];
    default:
        return 1.0f;
    }
}

void ArenaBattleUtil::SetSkillRatio(ZRCard* card) {
    if (!card)
        return;
    // Starting again from the neutral values keeps a second call from adding the same skills
    // twice.
    card->atk_ratio = 0;
    card->def_ratio = 0;
    card->mdmg_ratio = 0;
    card->spd_ratio = 1.0f;
    card->revival_ratio = 1.0f;
    for (int id : {card->skl1_sq, card->skl2_sq, card->skl3_sq}) {
        if (id <= 0 || !g_pDataDB)
            continue;
        SKILL_DATA skill;
        if (!g_pDataDB->GetSkillData(id, skill))
            continue;
        // Skills with the same code add up. A value of 0.2 counts as 0.1, so two such speed skills
        // take spd_ratio from 1.0 to 0.8.
        const float half = std::isfinite(skill.skl_value) ? skill.skl_value * 0.5f : 0.0f;
        if (skill.skl_code == BattleUtil::kSkillAttackUp)
            card->atk_ratio += half;
        else if (skill.skl_code == BattleUtil::kSkillDefenceUp)
            card->def_ratio += half;
        else if (skill.skl_code == BattleUtil::kSkillSpeedUp)
            card->spd_ratio -= half;
        else if (skill.skl_code == BattleUtil::kSkillMagicDown)
            card->mdmg_ratio -= half;
        else if (skill.skl_code == BattleUtil::kSkillRevivalDown)
            card->revival_ratio -= half;
    }
    if (card->mdmg_ratio < 0)
        card->mdmg_ratio = 0;
}
