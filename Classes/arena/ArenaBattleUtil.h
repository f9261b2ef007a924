#pragma once
// The arena's own arithmetic: normal-attack damage that weighs attack and
// defence apart, magic damage driven by a table of strengths by card rarity
// and target code (the magic's damage formula only tells ATK from INT),
// buffs and skills at half strength, and the random addend R drawn from 1
// to the attacking side's level + 1.
//
// All static. The random part draws once per damage call, from the given
// stream (the battle's) or else from the process-wide ZR_Random; the
// levels come from the player record (side 1) and g_ArenaBattleData's
// opponent level label (side 2). Every result is a finite number: a
// defence of 0, a tick count of 0 or a stat that is not a number gives a
// defined value instead of infinity. Main thread.

#include "ZR_Random.h"

#include <string>

class ZRCard;
struct MAGIC_DATA;

// The side whose unit attacks.
enum ECAMP : int {
    ECAMP_PLAYER = 1,
    ECAMP_ENEMY = 2,
};

class ArenaBattleUtil {
public:
    // max(0, (A x 0.112 - D x 0.0787) x class ratio) + R.
    static float ComputeDamage(ZRCard* attacker, ZRCard* defender, ECAMP side,
                               ZR_Random::Stream* stream = nullptr);
    // Magic damage, or one tick of a damage over time.
    static float ComputeMagicEffectDmg(ZRCard* defender, ZRCard* caster, const MAGIC_DATA* magic, ECAMP side,
                                       ZR_Random::Stream* stream = nullptr);
    // Half of what the formula adds over the base value.
    static float ComputeMagicEffectAtk(const std::string& formula, float baseSTR);
    static float ComputeMagicEffectInt(const std::string& formula, float baseINT);
    // 1 for a code or rarity outside the table.
    static int GetRelativeMagicRatio(int rarity, const std::string& targetCode);
    static float GetRelativeClassRatio(int defenderClass, int magicType);
    // The card's arena skill factors from its three skills (g_pDataDB).
    static void SetSkillRatio(ZRCard* card);

    // The level R is drawn with for a side, and the draw itself.
    static int LevelOf(ECAMP side);
    static int RandomAddend(ECAMP side, ZR_Random::Stream* stream = nullptr);
    // The number of ticks a damage over time spreads over: the duration
    // formula at the caster's value; 1 when that is not above 0.
    static float TickCount(const MAGIC_DATA* magic, float casterValue);
};
