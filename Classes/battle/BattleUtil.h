#pragma once
// The battle's arithmetic and vocabulary: the damage of a normal attack, the
// formula texts of a magic, the class triangle, the skills that move a card's
// battle ratios, the five-letter magic codes and their MagicType numbers, and
// the target, skill, class and affiliation codes the battle compares against.
// All static; no state of its own. Main thread (the skill rows come from
// g_pDataDB, the random addends from ZR_Random, pictures from the texture
// cache); the formula and class operations keep no state and may run on any
// thread.

#include <string>

class ZRCard;
struct MAGIC_DATA;

namespace gx {
class Node;
}

// From a magic's code (BattleUtil::GetMagicTypeNumber), in code-table order.
enum MagicType : int {
    MAGICTYPE_NONE = -1,
    MAGICTYPE_DEWAT = 0, // water
    MAGICTYPE_DEFIR,     // fire
    MAGICTYPE_DETHU,     // lightning
    MAGICTYPE_DEPSN,     // poison, ticks every second
    MAGICTYPE_DESTN,     // stone
    MAGICTYPE_DESWD,     // sword dance, by the caster's class
    MAGICTYPE_DESSC,     // sword sequence, by the caster's class
    MAGICTYPE_DESSH,     // sword sequence, second form, by the caster's class
    MAGICTYPE_DEROA,     // rain of arrows, by the caster's class
    MAGICTYPE_DEINS,     // infinity sword
    MAGICTYPE_DECUD,     // cut down
    MAGICTYPE_DEHEL,     // heal
    MAGICTYPE_DEDSP,     // dispel
    MAGICTYPE_DEBUF,     // stat buff
    MAGICTYPE_DEDBF,     // stat debuff
    MAGICTYPE_CSZMB,     // zombie
    MAGICTYPE_CCPRL,     // paralysis
    MAGICTYPE_CCSLC,     // silence
    MAGICTYPE_CCSTU,     // stun
    MAGICTYPE_CCBLD,     // blindness
    MAGICTYPE_CCSLP,     // sleep
    MAGICTYPE_CCWPB,     // weapon break
    MAGICTYPE_CCCNF,     // confusion
    MAGICTYPE_CCFER,     // fear
    MAGICTYPE_CCKNB,     // knock-back
    MAGICTYPE_DTFIR,     // damage over time: fire
    MAGICTYPE_DTWAT,     // water
    MAGICTYPE_DTSTN,     // stone
    MAGICTYPE_DTTHU,     // lightning
    MAGICTYPE_DTPSN,     // poison
    MAGICTYPE_DTRID,     // cavalry wound
    MAGICTYPE_DTARC,     // archer wound
    MAGICTYPE_DTLAN,     // lancer wound
    MAGICTYPE_DTPHS,     // physical
    MAGICTYPE_DTHEL,     // heal over time
    MAGICTYPE_COUNT
};

// ZRCard::card_class_type, from the class code.
enum CardClass : int {
    CARDCLASS_RIDER = 0,  // "ZBRID" cavalry
    CARDCLASS_ARCHER = 1, // "ZBARC"
    CARDCLASS_LANCER = 2, // "ZBLAN" and any other code
};

class BattleUtil {
public:
    // Magic target codes. The own side is the caster's.
    static constexpr const char* kTargetCaster = "DBPLA";
    static constexpr const char* kTargetOwnOne = "DBASE";
    static constexpr const char* kTargetOwnThree = "DBAST";
    static constexpr const char* kTargetOwnAll = "DBAAL";
    static constexpr const char* kTargetEnemyOne = "DBESE";
    static constexpr const char* kTargetEnemyThree = "DBEST";
    static constexpr const char* kTargetEnemyAll = "DBEAL";
    // Every enemy under one combined effect.
    static constexpr const char* kTargetEnemyAllOne = "DBEAO";
    // A target code starting so reaches the own side, or the enemies.
    static constexpr const char* kTargetOwnPrefix = "DBA";
    static constexpr const char* kTargetEnemyPrefix = "DBE";

    // Skill codes and the ratio each moves by the skill's value.
    static constexpr const char* kSkillAttackUp = "CADUP";    // attack ratio + v
    static constexpr const char* kSkillDefenceUp = "CADDN";   // defence ratio + v
    static constexpr const char* kSkillSpeedUp = "CASUP";     // speed ratio - v
    static constexpr const char* kSkillMagicDown = "CAMDN";   // magic-damage ratio - v
    static constexpr const char* kSkillRevivalDown = "CACTN"; // revival ratio - v

    // Class and affiliation codes.
    static constexpr const char* kClassRider = "ZBRID";
    static constexpr const char* kClassArcher = "ZBARC";
    static constexpr const char* kClassLancer = "ZBLAN";
    static constexpr const char* kAffilWei = "ZAWEI";   // 1
    static constexpr const char* kAffilShu = "ZASHU";   // 2
    static constexpr const char* kAffilKur = "ZAKUR";   // 3
    static constexpr const char* kAffilOther = "ZAETC"; // 4

    // Damage of a normal attack of A on D (callers truncate it).
    static float ComputeDamage(ZRCard* attacker, ZRCard* defender);
    // 1.5 with the advantage of the triangle, 0.8 against it, else 1.0.
    static float GetRelativeClassRatio(CardClass attacker, CardClass defender);

    // Every occurrence of name becomes the value printed with "%.2f".
    static void FormulaReplaceVariable(std::string& text, const std::string& name, float value);
    // The formula with its variable replaced, evaluated; an empty formula is 0.
    static float ComputeMagicEffectTime(const std::string& formula, float INT);
    static float ComputeMagicEffectHp(const std::string& formula, float INT);
    static float ComputeMagicEffectAtk(const std::string& formula, float ATK);
    static float ComputeMagicEffectInt(const std::string& formula, float INT);
    static float ComputeMagicEffectSpd(const std::string& formula, float SPD);
    // Magic damage by caster value c on a target of value t: over ATK when the
    // formula names ATK, else over INT; times the type's factor for the
    // target's class plus 0.2 per counted damage-over-time stack; a negative
    // result becomes a small random amount.
    static float ComputeMagicEffectDmg(const std::string& formula, float casterValue, float targetValue,
                                       int type, int dotCount, CardClass caster, CardClass target);

    // MAGICTYPE_NONE for a code outside the table.
    static int GetMagicTypeNumber(const std::string& code);
    // For a "DEBUF" magic: 1 ATK, 2 INT, 3 SPD by its first non-empty
    // formula, 0 without; 0 for any other magic (and for null).
    static int GetBuffType(const MAGIC_DATA* magic);

    // The five ratios from 1.0 and the card's skills; a magic-damage ratio
    // below 0 becomes 0.
    static void SetSkillRatio(ZRCard* card);

    // Resource paths of a card's full picture, thumbnail and vertical
    // portrait ("" for a name that is not a plain file name).
    static void GetCardImageFile(const std::string& name, std::string& buffer);
    static void GetCardTnImageFile(const std::string& name, std::string& buffer);
    static void GetCardVtnImageFile(const std::string& name, std::string& buffer);
    // A picture name from the server as a path part: the name when it is a
    // plain file name (or empty), else "" (logged).
    static std::string PlainPictureName(const std::string& name);
    // name + "_" + grade for grade "2" or "3", else name.
    static std::string GetAwakeCardName(const std::string& name, const std::string& grade);

    // Loads pictures into the texture cache. The pattern fills %d (or %0Nd)
    // with each number from first to last; it is never a printf format.
    static void CachingTexture(const std::string& file);
    static void CachingTextures(const std::string& pattern, int first, int last);

    // Pauses or resumes the timers and actions of the node and all its
    // descendants, depth first.
    static void RecursivelyPauseAllChildren(gx::Node* node);
    static void RecursivelyResumeAllChildren(gx::Node* node);

    // The integer part of a value, held inside the int range (a stat from the
    // server may be anything).
    static int TruncToInt(double value);
};
