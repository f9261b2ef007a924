// The arena's damage and skill arithmetic, by the cases its rules name and
// the values it gives where a stat would divide by zero.

#include "DatabaseWorld.h"

#include "ZR_Random.h"
#include "arena/ArenaBattleData.h"
#include "arena/ArenaBattleUtil.h"
#include "battle/BattleUtil.h"
#include "data/MAGIC_DATA.h"
#include "data/ZRCard.h"
#include "data/ZRGameData.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Builds a card with no skill effects, so a test's expected value follows from the base stats
// alone. The two resets come last because they take the active STR and INT from the values set
// above them.
ZRCard Card(int str, int intl, int cls = CARDCLASS_RIDER, int rarity = 1) {
    ZRCard c;
    c.first_str = str;
    c.first_int = intl;
    c.first_hp = 1000;
    c.card_class_type = cls;
    c.card_rarity = rarity;
    c.atk_ratio = 0;
    c.def_ratio = 0;
    c.mdmg_ratio = 0;
    c.ResetArenaActiveSTR();
    c.ResetArenaActiveINT();
    return c;
}

// The time stays empty for magic that hits once; the damage-over-time cases give their number of
// ticks in it, as text.
MAGIC_DATA Magic(const char* target, int type, const char* dmg, const char* time = "") {
    MAGIC_DATA m;
    m.magic_target = target;
    m.MagicType = type;
    m.magic_dmg = dmg;
    m.magic_time = time;
    return m;
}

class ArenaFormulas : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops the shared game data so that no level or card from an earlier test reaches these
        // formulas.
        ZRGameData::Release();
        // Both sides at level 0: R is 1 on every draw.
        ZRGameData::GetInst()->mem_lvl = 0;
        // The battle data is a global that outlives the test, so its level text is kept here and
        // put back in TearDown.
        m_savedLevel = g_ArenaBattleData.m_strOpponentLevel;
        g_ArenaBattleData.m_strOpponentLevel = "LV. 0";
    }
    void TearDown() override {
        g_ArenaBattleData.m_strOpponentLevel = m_savedLevel;
        ZRGameData::Release();
    }
    zrtest::World w;
    std::string m_savedLevel;
};

} // namespace

// The expected values are a strength part, times the class factor, plus R. R is added after the
// factor: cavalry over archer gives 33.3 x 1.5 + 1 = 50.95, not 34.3 x 1.5.
TEST_F(ArenaFormulas, NormalAttackDamageByTheCasesOfTheRules) {
    ZRCard king = Card(1000, 1000);
    // The ratio raises the king's defence to 2000, so the strong attacker meets it evenly: 224 -
    // 157.4 + 1 = 67.6.
    king.def_ratio = 1.0f;
    ZRCard strong = Card(2000, 0);
    ZRCard weak = Card(100, 0);
    ZRCard equal = Card(1000, 0);
    ZRCard archer = Card(1000, 0, CARDCLASS_ARCHER);
    ZRCard nan = Card(1000, 0);
    // Written to the active stat after Card has filled it, since the base stat is an int and
    // cannot hold a NaN.
    nan.battle_str = std::nanf("");
    struct {
        const char* what;
        ZRCard* attacker;
        ZRCard* defender;
        // Names the side whose level draws R. Both levels are 0 in this fixture, so the two sides
        // must give the same damage.
        ECAMP side;
        float damage;
    } cases[] = {
        {"STR 1000 on STR 1000, no skills: 33.3 + R", &equal, &equal, ECAMP_PLAYER, 33.3f + 1},
        {"the other side's level draws the addend", &equal, &equal, ECAMP_ENEMY, 33.3f + 1},
        {"a king defends with 1000 + 1.0 x 1000", &strong, &king, ECAMP_PLAYER, 2000 * 0.112f - 157.4f + 1},
        {"a defence above the attack leaves exactly R", &weak, &equal, ECAMP_PLAYER, 1},
        {"cavalry over archer counts 1.5", &equal, &archer, ECAMP_PLAYER, 33.3f * 1.5f + 1},
        {"archer against cavalry counts 0.8", &archer, &equal, ECAMP_PLAYER, 33.3f * 0.8f + 1},
        {"a stat that is no number counts as 0", &nan, &equal, ECAMP_PLAYER, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(ArenaBattleUtil::ComputeDamage(c.attacker, c.defender, c.side), c.damage, 0.01);
    }
}

// The expected damage is the caster's stat over the defender's, times the rarity value and the
// class factor, plus three draws of R. For water on cavalry that is 600 / 600 x 3800 x 1.2 + 3 =
// 4563.
TEST_F(ArenaFormulas, MagicDamageByRarityTargetAndClass) {
    ZRCard caster6 = Card(500, 600, CARDCLASS_RIDER, 6);
    ZRCard caster3 = Card(500, 600, CARDCLASS_RIDER, 3);
    ZRCard archer = Card(500, 600, CARDCLASS_ARCHER);
    ZRCard rider = Card(500, 600, CARDCLASS_RIDER);
    ZRCard noDefence = Card(500, 0, CARDCLASS_ARCHER);
    ZRCard strong = Card(1000, 600, CARDCLASS_ARCHER);
    // The formula decides which stat is compared, ATK or INT, but its factors do not scale the
    // expected result: INT*1.6-ENEMY_INT*0.4 still gives a plain 3800 on equal INT.
    const MAGIC_DATA water = Magic("DBESE", MAGICTYPE_DEWAT, "INT*1.6-ENEMY_INT*0.4");
    const MAGIC_DATA spread = Magic("DBEST", MAGICTYPE_DETHU, "INT*1.6");
    const MAGIC_DATA sword = Magic("DBESE", MAGICTYPE_DESWD, "ATK*1.4");
    const MAGIC_DATA own = Magic("DBASE", MAGICTYPE_DETHU, "INT");
    // Five ticks share twice the single hit plus the random part: (7600 + 3) / 5 = 1520.6 for each
    // tick.
    const MAGIC_DATA dot5 = Magic("DBESE", MAGICTYPE_DTFIR, "INT*0.3", "5");
    const MAGIC_DATA dot0 = Magic("DBESE", MAGICTYPE_DTFIR, "INT*0.3", "0");
    struct {
        const char* what;
        ZRCard* defender;
        ZRCard* caster;
        const MAGIC_DATA* magic;
        float damage;
    } cases[] = {
        {"DBESE by rarity 6 on the same INT, class 1.0: 3800 + 3R", &archer, &caster6, &water, 3800 + 3},
        {"water counts 1.2 on cavalry", &rider, &caster6, &water, 3800 * 1.2f + 3},
        {"DBEST by rarity 3: 700", &archer, &caster3, &spread, 700 + 3},
        {"an ATK formula weighs STR: 500 / 1000 x 3800", &strong, &caster6, &sword, 1900 + 3},
        {"an own-side code has ratio 1", &archer, &caster6, &own, 1 + 3},
        {"damage over time in five ticks: (2h + 3R) / 5", &archer, &caster6, &dot5, (7600 + 3) / 5.0f},
        {"no INT to defend with: the random part only", &noDefence, &caster6, &water, 3},
        {"a tick count of 0 spreads over one tick", &archer, &caster6, &dot0, 7600 + 3},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        const float damage =
            ArenaBattleUtil::ComputeMagicEffectDmg(c.defender, c.caster, c.magic, ECAMP_PLAYER);
        // Checked apart from the value, so that a division by a zero stat or a zero tick count
        // shows as such and not merely as a wrong number.
        EXPECT_TRUE(std::isfinite(damage));
        EXPECT_NEAR(damage, c.damage, 0.05);
    }
}

// The level is read from the number after "LV.", with or without a space. "LV 9" has no dot and an
// empty text has no number, so both count as level 0.
TEST_F(ArenaFormulas, TheRandomPartRunsFromOneToTheLevelPlusOne) {
    struct {
        const char* label;
        int level;
    } cases[] = {{"LV. 0", 0}, {"LV. 35", 35}, {"LV.7", 7}, {"LV 9", 0}, {"", 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        g_ArenaBattleData.m_strOpponentLevel = c.label;
        EXPECT_EQ(ArenaBattleUtil::LevelOf(ECAMP_ENEMY), c.level);
        // A stream of its own with a fixed seed makes the draws the same on every run.
        ZR_Random::Stream stream(5);
        int low = 1000, high = -1;
        for (int i = 0; i < 2000; ++i) {
            const int r = ArenaBattleUtil::RandomAddend(ECAMP_ENEMY, &stream);
            low = std::min(low, r);
            high = std::max(high, r);
        }
        // Both ends must really be drawn, not just respected. At level 35 there are 36 possible
        // values, so 2000 draws are ample to meet 1 and 36.
        EXPECT_EQ(low, 1);
        EXPECT_EQ(high, c.level + 1);
    }
}

TEST_F(ArenaFormulas, TablesOfMagicStrengthAndClass) {
    const int single[7] = {1, 400, 600, 1000, 1800, 2800, 3800};
    const int spread[7] = {1, 300, 500, 700, 1200, 1900, 2500};
    for (int rarity = 0; rarity <= 7; ++rarity) {
        SCOPED_TRACE(rarity);
        // Rarities 0 and 7 lie outside the table and must give 1. The flag also keeps the test
        // from reading past its own seven entries.
        const bool in = rarity >= 1 && rarity <= 6;
        EXPECT_EQ(ArenaBattleUtil::GetRelativeMagicRatio(rarity, "DBESE"), in ? single[rarity] : 1);
        EXPECT_EQ(ArenaBattleUtil::GetRelativeMagicRatio(rarity, "DBEST"), in ? spread[rarity] : 1);
        EXPECT_EQ(ArenaBattleUtil::GetRelativeMagicRatio(rarity, "DBEAL"), in ? spread[rarity] : 1);
        EXPECT_EQ(ArenaBattleUtil::GetRelativeMagicRatio(rarity, "DBEAO"), 1);
    }
    // Three of the types favour one class at 1.2 and hold back another at 0.8; the fourth treats
    // the classes alike.
    struct {
        int type;
        float rider, archer, lancer;
    } classes[] = {{MAGICTYPE_DEWAT, 1.2f, 1.0f, 0.8f},
                   {MAGICTYPE_DEFIR, 0.8f, 1.2f, 1.0f},
                   {MAGICTYPE_DESTN, 1.0f, 0.8f, 1.2f},
                   {MAGICTYPE_DETHU, 1, 1, 1}};
    for (auto& c : classes) {
        SCOPED_TRACE(c.type);
        EXPECT_FLOAT_EQ(ArenaBattleUtil::GetRelativeClassRatio(CARDCLASS_RIDER, c.type), c.rider);
        EXPECT_FLOAT_EQ(ArenaBattleUtil::GetRelativeClassRatio(CARDCLASS_ARCHER, c.type), c.archer);
        EXPECT_FLOAT_EQ(ArenaBattleUtil::GetRelativeClassRatio(CARDCLASS_LANCER, c.type), c.lancer);
    }
}

// The result is half the difference between the formula and the base: (500 x 1.2 - 500) / 2 = 50,
// and (300 + 100 - 300) / 2 = 50.
TEST_F(ArenaFormulas, BuffsCountHalfOfWhatTheirFormulaAddsOverTheBase) {
    EXPECT_FLOAT_EQ(ArenaBattleUtil::ComputeMagicEffectAtk("ATK*1.2", 500), 50);
    EXPECT_FLOAT_EQ(ArenaBattleUtil::ComputeMagicEffectInt("INT+100", 300), 50);
    // The fixture's buff writes its gain alone, which the arena reads as a loss.
    EXPECT_FLOAT_EQ(ArenaBattleUtil::ComputeMagicEffectAtk("ATK*0.2", 500), -200);
    // The division by zero yields 0 instead of an infinity, and the buff becomes (0 - 500) / 2 =
    // -250.
    EXPECT_FLOAT_EQ(ArenaBattleUtil::ComputeMagicEffectAtk("ATK/0", 500), -250);
}

TEST(ArenaSkills, SkillsSetHalfTheirValueAndTheMagicDefenceNeverGoesBelowZero) {
    zrtest::DatabaseWorld w;
    // Attack, defence and magic start from 0, speed and revival from 1. Skill 6 halves to 0.05 and
    // lowers speed to 0.95; skill 10 halves to 0.2 and lowers revival to 0.8. Skill 8 would bring
    // magic to -0.3 and is held at 0. The same skill twice adds up, 0.1 + 0.1, and unknown ids
    // change nothing.
    struct {
        int skills[3];
        float attack, defence, speed, magic, revival;
    } cases[] = {
        {{0, 0, 0}, 0, 0, 1, 0, 1},
        // Fixture skills: 2 CADUP 0.2, 4 CADDN 0.2, 6 CASUP 0.1, 8 CAMDN 0.6, 10 CACTN 0.4.
        {{2, 4, 6}, 0.1f, 0.1f, 0.95f, 0, 1},
        {{8, 10, 0}, 0, 0, 1, 0, 0.8f},
        {{2, 2, 0}, 0.2f, 0, 1, 0, 1},
        {{999, -1, 0}, 0, 0, 1, 0, 1},
    };
    for (auto& c : cases) {
        ZRCard card;
        card.skl1_sq = c.skills[0];
        card.skl2_sq = c.skills[1];
        card.skl3_sq = c.skills[2];
        ArenaBattleUtil::SetSkillRatio(&card);
        EXPECT_FLOAT_EQ(card.atk_ratio, c.attack);
        EXPECT_FLOAT_EQ(card.def_ratio, c.defence);
        EXPECT_FLOAT_EQ(card.spd_ratio, c.speed);
        EXPECT_FLOAT_EQ(card.mdmg_ratio, c.magic);
        EXPECT_FLOAT_EQ(card.revival_ratio, c.revival);
    }
}
