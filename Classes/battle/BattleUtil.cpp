/*
 * Turns card stats, classes and formula texts into the numbers a battle uses. A normal attack is
 * computed in double precision from ratios restored to their decimals, while a magic formula has
 * its variables replaced by printed numbers and then goes to the expression evaluator.
 * ComputeDamage reads the ratios that SetSkillRatio writes, so a card's skills count only once
 * that has run. The rest maps magic codes to numbers, builds picture paths, fills the texture
 * cache and pauses or resumes node trees.
 */
#include "battle/BattleUtil.h"

#include "GdTreeNode.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "ZR_Random.h"
#include "data/MAGIC_DATA.h"
#include "data/SKILL_DATA.h"
#include "data/ZRCard.h"
#include "data/ZRSQLite.h"
#include "gx/core/Log.h"
#include "gx/scene/Node.h"
#include "gx/texture/TextureCache.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// The position of a code is its MagicType, so this list and the enum must change together. An
// entry too few would leave a null pointer, which GetMagicTypeNumber would compare with a string.
const char* const kMagicCodes[MAGICTYPE_COUNT] = {
    "DEWAT", "DEFIR", "DETHU", "DEPSN", "DESTN", "DESWD", "DESSC", "DESSH", "DEROA",
    "DEINS", "DECUD", "DEHEL", "DEDSP", "DEBUF", "DEDBF", "CSZMB", "CCPRL", "CCSLC",
    "CCSTU", "CCBLD", "CCSLP", "CCWPB", "CCCNF", "CCFER", "CCKNB", "DTFIR", "DTWAT",
    "DTSTN", "DTTHU", "DTPSN", "DTRID", "DTARC", "DTLAN", "DTPHS", "DTHEL",
};

float Evaluate(std::string text) {
    if (text.empty())
        return 0;
    // Starting at 0 keeps the result defined if evalExpression does not write to it.
    float result = 0;
    GdTreeNode::evalExpression(text, result);
    return result;
}

float EvaluateWith(std::string formula, const char* name, float value) {
    if (formula.empty())
        return 0;
    BattleUtil::FormulaReplaceVariable(formula, name, value);
    return Evaluate(std::move(formula));
}

// The class factor m of a magic type on a target class; false for none.
bool ClassFactor(int type, CardClass caster, CardClass target, float& m) {
    if (target < 0 || target > 2)
        return false;
    // The columns are the target's class: 0 rider, 1 archer, 2 lancer. The rows of kSword are the
    // caster's, so a lancer's sword dance on a rider reads kSword[2][0], 1.5.
    static const float kWater[3] = {1.5f, 1.0f, 0.5f};
    static const float kFire[3] = {0.5f, 1.5f, 1.0f};
    static const float kStone[3] = {1.0f, 0.5f, 1.5f};
    static const float kSword[3][3] = {{1.0f, 1.5f, 0.5f}, {0.5f, 1.5f, 1.0f}, {1.5f, 1.0f, 0.5f}};
    switch (type) {
    case MAGICTYPE_DEWAT:
    case MAGICTYPE_DTWAT:
        m = kWater[target];
        return true;
    case MAGICTYPE_DEFIR:
    case MAGICTYPE_DTFIR:
        m = kFire[target];
        return true;
    case MAGICTYPE_DETHU:
    case MAGICTYPE_DEINS:
    case MAGICTYPE_DTTHU:
        m = 1.1f;
        return true;
    case MAGICTYPE_DEPSN:
    case MAGICTYPE_DECUD:
    case MAGICTYPE_DTPSN:
        m = 1.0f;
        return true;
    case MAGICTYPE_DESTN:
    case MAGICTYPE_DTSTN:
        m = kStone[target];
        return true;
    case MAGICTYPE_DESWD:
    case MAGICTYPE_DESSC:
    case MAGICTYPE_DESSH:
    case MAGICTYPE_DEROA:
        // Only the sword and arrow types look at the caster's class, so an unknown caster does not
        // matter to the others.
        if (caster < 0 || caster > 2)
            return false;
        m = kSword[caster][target];
        return true;
    default:
        return false;
    }
}

// A factor held as a 32-bit float (a skill value such as 0.2, a class
// ratio such as 0.8) as the decimal it stands for: as a float it lies a
// little off, and a product that should be whole would fall just below it
// and lose one when the caller truncates.
double Decimal(float factor) {
    // 0.8f is really about 0.800000012; times 1e6 it rounds to 800000 and comes back as 0.8.
    // Digits beyond the sixth decimal are lost.
    return std::round(static_cast<double>(factor) * 1e6) / 1e6;
}

// A product within rounding noise of a whole number is that number.
double Whole(double value) {
    const double nearest = std::round(value);
    // The tolerance grows with the value: 57.99999999999999 becomes 58, while 57.99 stays and
    // later truncates to 57.
    return std::fabs(value - nearest) <= 1e-9 * std::max(1.0, std::fabs(value)) ? nearest : value;
}

} // namespace

int BattleUtil::TruncToInt(double value) {
    // Casting a double outside the int range is undefined, so both ends are caught before the
    // cast. NaN fails this comparison and is not below 0 either, so it gives 0.
    if (!(value > INT_MIN)) // also NaN
        return value < 0 ? INT_MIN : 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(value);
}

float BattleUtil::ComputeDamage(ZRCard* attacker, ZRCard* defender) {
    if (!attacker || !defender)
        return 0;
    // The defender's strength and attack ratio weaken the blow here; the defence ratio comes in
    // below. For example, strength 1000 with ratio 1.2 against 800 with 1.0 gives 235.2 - 62.96 =
    // 172.24. A rider hitting an archer makes that 258.36, and a defence ratio of 1.2 leaves 80
    // percent, 206.688, before the random addend. The floor at 0 means a much weaker attacker
    // still deals the addend.
    const double base = std::max(0.0, attacker->battle_str * Decimal(attacker->atk_ratio) * 0.196 -
                                          defender->battle_str * Decimal(defender->atk_ratio) * 0.0787);
    const double ratio = Decimal(GetRelativeClassRatio(static_cast<CardClass>(attacker->card_class_type),
                                                       static_cast<CardClass>(defender->card_class_type)));
    const double damage = Whole(base * ratio * (2.0 - Decimal(defender->def_ratio)));
    return static_cast<float>(damage + ZR_Random::Range(1, TruncToInt(defender->battle_str * 0.01)));
}

float BattleUtil::GetRelativeClassRatio(CardClass attacker, CardClass defender) {
    if (attacker == defender)
        return 1.0f;
    if ((attacker == CARDCLASS_RIDER && defender == CARDCLASS_ARCHER) ||
        (attacker == CARDCLASS_ARCHER && defender == CARDCLASS_LANCER) ||
        (attacker == CARDCLASS_LANCER && defender == CARDCLASS_RIDER))
        return 1.5f;
    if ((attacker == CARDCLASS_ARCHER && defender == CARDCLASS_RIDER) ||
        (attacker == CARDCLASS_LANCER && defender == CARDCLASS_ARCHER) ||
        (attacker == CARDCLASS_RIDER && defender == CARDCLASS_LANCER))
        return 0.8f;
    // Reached only when a class number lies outside the three known ones.
    return 1.0f;
}

void BattleUtil::FormulaReplaceVariable(std::string& text, const std::string& name, float value) {
    if (name.empty())
        return;
    char number[64];
    // Formulas see two decimals only: with 150, "INT*2" becomes "150.00*2". The buffer holds even
    // the largest float, which prints in fewer than 50 characters.
    std::snprintf(number, sizeof number, "%.2f", static_cast<double>(value));
    const std::string inserted = number;
    // The search goes on after the inserted number: a name that a number can
    // contain (a digit) would otherwise be replaced for ever.
    size_t at = text.find(name);
    while (at != std::string::npos) {
        text.replace(at, name.size(), inserted);
        at = text.find(name, at + inserted.size());
    }
}

float BattleUtil::ComputeMagicEffectTime(const std::string& formula, float INT) {
    return EvaluateWith(formula, "INT", INT);
}

float BattleUtil::ComputeMagicEffectHp(const std::string& formula, float INT) {
    return EvaluateWith(formula, "INT", INT);
}

float BattleUtil::ComputeMagicEffectAtk(const std::string& formula, float ATK) {
    return EvaluateWith(formula, "ATK", ATK);
}

float BattleUtil::ComputeMagicEffectInt(const std::string& formula, float INT) {
    return EvaluateWith(formula, "INT", INT);
}

float BattleUtil::ComputeMagicEffectSpd(const std::string& formula, float SPD) {
    return EvaluateWith(formula, "SPD", SPD);
}

float BattleUtil::ComputeMagicEffectDmg(const std::string& formula, float casterValue, float targetValue,
                                        int type, int dotCount, CardClass caster, CardClass target) {
    std::string text = formula;
    // ENEMY_ATK contains ATK, so a formula naming only the enemy's value takes this branch too.
    // For the same reason the longer name must be replaced first; otherwise ENEMY_ATK would turn
    // into "ENEMY_" and the caster's number.
    if (text.find("ATK") != std::string::npos) {
        FormulaReplaceVariable(text, "ENEMY_ATK", targetValue);
        FormulaReplaceVariable(text, "ATK", casterValue);
    } else {
        FormulaReplaceVariable(text, "ENEMY_INT", targetValue);
        FormulaReplaceVariable(text, "INT", casterValue);
    }
    float r = Evaluate(std::move(text));
    float m = 0;
    // The stacks add to the class factor instead of multiplying it: water on a rider with two
    // stacks gives 1.5 + 0.4 = 1.9, so 100 becomes 190. Types without a class factor keep the
    // plain result and ignore dotCount.
    if (ClassFactor(type, caster, target, m))
        r *= m + 0.2f * dotCount;
    // Only a negative result is replaced; exactly 0 stays 0. A caster value of 350 draws from
    // Range(1, 3) and multiplies by 4.
    if (r < 0)
        r = static_cast<float>(ZR_Random::Range(1, TruncToInt(casterValue * 0.01)) * 4.0);
    return r;
}

int BattleUtil::GetMagicTypeNumber(const std::string& code) {
    for (int i = 0; i < MAGICTYPE_COUNT; ++i) {
        if (code == kMagicCodes[i])
            return i;
    }
    return MAGICTYPE_NONE;
}

int BattleUtil::GetBuffType(const MAGIC_DATA* magic) {
    if (!magic || magic->magic_code != kMagicCodes[MAGICTYPE_DEBUF])
        return 0;
    if (!magic->magic_atk.empty())
        return 1;
    if (!magic->magic_int.empty())
        return 2;
    if (!magic->magic_spd.empty())
        return 3;
    return 0;
}

void BattleUtil::SetSkillRatio(ZRCard* card) {
    if (!card)
        return;
    // Starting over from 1.0 lets this run again on the same card without adding its skills twice.
    card->atk_ratio = 1.0f;
    card->def_ratio = 1.0f;
    card->spd_ratio = 1.0f;
    card->mdmg_ratio = 1.0f;
    card->revival_ratio = 1.0f;
    // Skills add up rather than multiply: two attack skills of 0.2 and 0.1 give 1.3, not 1.32.
    for (int sq : {card->skl1_sq, card->skl2_sq, card->skl3_sq}) {
        if (sq <= 0)
            continue;
        SKILL_DATA skill;
        // A skill that cannot be read is skipped, and the card's other skills still count.
        if (!g_pDataDB || !g_pDataDB->GetSkillData(sq, skill)) {
            gx::log("SetSkillRatio: no skill %d", sq);
            continue;
        }
        const float v = skill.skl_value;
        if (skill.skl_code == kSkillAttackUp)
            card->atk_ratio += v;
        else if (skill.skl_code == kSkillDefenceUp)
            card->def_ratio += v;
        else if (skill.skl_code == kSkillSpeedUp)
            card->spd_ratio -= v;
        else if (skill.skl_code == kSkillMagicDown)
            card->mdmg_ratio -= v;
        else if (skill.skl_code == kSkillRevivalDown)
            card->revival_ratio -= v;
    }
    if (card->mdmg_ratio < 0)
        card->mdmg_ratio = 0;
}

void BattleUtil::GetCardImageFile(const std::string& name, std::string& buffer) {
    buffer = ZRUTIL::GetResDir(1, name);
}

void BattleUtil::GetCardTnImageFile(const std::string& name, std::string& buffer) {
    buffer = ZRUTIL::GetResDir(2, name);
}

void BattleUtil::GetCardVtnImageFile(const std::string& name, std::string& buffer) {
    buffer = ZRUTIL::GetResDir(3, name);
}

std::string BattleUtil::PlainPictureName(const std::string& name) {
    if (name.empty() || ZRUTIL::IsSafeFileName(name))
        return name;
    // The refused name itself is kept out of the log.
    gx::log("BattleUtil: refused picture name");
    return "";
}

std::string BattleUtil::GetAwakeCardName(const std::string& name, const std::string& grade) {
    if (grade == "2" || grade == "3")
        return name + "_" + grade;
    return name;
}

void BattleUtil::CachingTexture(const std::string& file) {
    gx::TextureCache::getInstance()->addImage(file);
}

void BattleUtil::CachingTextures(const std::string& pattern, int first, int last) {
    // A long long counter can step past a last of INT_MAX, where an int would overflow. When first
    // is above last, nothing is loaded.
    for (long long i = first; i <= last; ++i)
        CachingTexture(ZRUTIL::FillText(pattern, {i}));
}

void BattleUtil::RecursivelyPauseAllChildren(gx::Node* node) {
    if (!node)
        return;
    node->pauseSchedulerAndActions();
    for (gx::Node* child : node->getChildren())
        RecursivelyPauseAllChildren(child);
}

void BattleUtil::RecursivelyResumeAllChildren(gx::Node* node) {
    if (!node)
        return;
    // No record is kept of what was paused before, so a node that had been paused on its own
    // starts running again as well.
    node->resumeSchedulerAndActions();
    for (gx::Node* child : node->getChildren())
        RecursivelyResumeAllChildren(child);
}
