/*
 * Checks the arithmetic and the small helpers of BattleUtil: damage, class factors, magic
 * formulas, skill ratios, picture names and the pausing of node trees. Many tests are a local
 * table of inputs and hand-worked results, run in a loop. Those that read magics or skills open a
 * DatabaseWorld first, because the lookups go through the global data tables. Random results are
 * checked by their range or by the set of values seen.
 */
#include "battle/BattleUtil.h"

#include "DatabaseWorld.h"

#include "ZR_Random.h"

#include "data/MAGIC_DATA.h"
#include "data/ZRCard.h"
#include "data/ZRSQLite.h"
#include "gx/actions/MoveBy.h"
#include "gx/scene/Node.h"
#include "gx/texture/TextureCache.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using zrtest::DatabaseWorld;

// Sets the fields that the damage tests vary and leaves the others as ZRCard starts them. Class 0
// is cavalry, 1 archer and 2 lancer.
ZRCard Card(float str, int cls, float atk = 1.0f, float def = 1.0f) {
    ZRCard c;
    c.battle_str = str;
    c.card_class_type = cls;
    c.atk_ratio = atk;
    c.def_ratio = def;
    return c;
}

// Needs a live DatabaseWorld, since the row comes through g_pDataDB. The check is an EXPECT
// because gtest's ASSERT macros cannot stand in a function that returns a value; a missing row is
// reported and the test goes on.
MAGIC_DATA Magic(int no) {
    MAGIC_DATA m;
    EXPECT_TRUE(g_pDataDB->GetMagicData(no, m)) << "fixture magic " << no;
    return m;
}

// A defender below 100 STR draws its random addend from Range(1, 0): exactly 1.
TEST(BattleUtil, NormalAttackDamage) {
    // The sums show the order of the steps: base difference, class factor, defence factor 2 -
    // def_ratio, then the addend. Cavalry on archer gives 192.065 * 1.5 + 1 = 289.0975; defence
    // 1.2 cuts the product to 230.478 before the 1 is added. A negative base, as in 5.88 - 7.083,
    // counts as 0.
    struct {
        const char* what;
        ZRCard a, d;
        float damage;
    } cases[] = {
        // base 1000*0.196 - 50*0.0787 = 192.065
        {"cavalry on archer", Card(1000, 0), Card(50, 1), 192.065f * 1.5f + 1},
        {"cavalry on lancer", Card(1000, 0), Card(50, 2), 192.065f * 0.8f + 1},
        {"cavalry on cavalry", Card(1000, 0), Card(50, 0), 192.065f + 1},
        {"lancer on cavalry", Card(1000, 2), Card(50, 0), 192.065f * 1.5f + 1},
        {"defence 1.2 takes a fifth", Card(1000, 0), Card(50, 1, 1.0f, 1.2f), 192.065f * 1.5f * 0.8f + 1},
        {"defence 2 leaves the addend", Card(1000, 0), Card(50, 1, 1.0f, 2.0f), 1},
        // 1000*1.2*0.196 - 3.935 = 231.265
        {"attacker's attack ratio", Card(1000, 1, 1.2f), Card(50, 1), 231.265f + 1},
        // 196 - 50*2*0.0787 = 188.13
        {"defender's attack ratio", Card(1000, 1), Card(50, 1, 2.0f), 188.13f + 1},
        // 30*0.196 - 90*0.0787 < 0
        {"stronger defender", Card(30, 0), Card(90, 1), 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(BattleUtil::ComputeDamage(&c.a, &c.d), c.damage, 1e-3);
    }
    ZRCard a = Card(1000, 0);
    EXPECT_EQ(BattleUtil::ComputeDamage(nullptr, &a), 0);
}

// The factors are 32-bit floats (1.2 lies just above 1.2), but a damage that
// is whole by its decimal factors stays whole when the caller truncates it.
TEST(BattleUtil, AWholeDamageStaysWholeWhenTruncated) {
    // Taken straight from the floats, 2 - 1.2f is about 0.79999995, so 245 times it plus 1 is
    // about 196.99999 and would truncate to 196. The results are compared as ints, so an error
    // this small is enough to fail a case.
    struct {
        const char* what;
        ZRCard a, d;
        int damage;
    } cases[] = {
        // 1250*0.196 = 245; 245*0.8 = 196; + 1
        {"defence 1.2", Card(1250, 0), Card(0, 0, 1.0f, 1.2f), 197},
        // 245*1.5*(2-1.6) = 147; + 1
        {"defence 1.6 on the triangle", Card(1250, 0), Card(0, 1, 1.0f, 1.6f), 148},
        // 1000*1.25*0.196 = 245; * 0.8 against the triangle = 196; + 1
        {"attack ratio 1.25 against the triangle", Card(1000, 0, 1.25f), Card(0, 2), 197},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BattleUtil::TruncToInt(BattleUtil::ComputeDamage(&c.a, &c.d)), c.damage);
    }
}

// STR 500 draws from Range(1, 5), and the values run from 1 to 6: the second argument is a span
// above the first, not the upper end. The span is the defender's STR over 100, which is why a
// defender under 100 gets a fixed 1.
TEST(BattleUtil, DamageAddendGrowsWithTheDefendersStrength) {
    srand48(11);
    ZR_Random::s_bInit = true;
    ZRCard a = Card(1000, 0), d = Card(500, 1);
    // 196 - 39.35 = 156.65; times 1.5 = 234.975; plus Range(1, 5).
    std::set<int> seen;
    // Taking off the fixed 234.975 leaves the addend alone. That it is a whole number also shows
    // that the 1.5 class factor is not applied to it.
    for (int i = 0; i < 600; ++i) {
        double addend = BattleUtil::ComputeDamage(&a, &d) - 234.975;
        long whole = std::lround(addend);
        ASSERT_NEAR(addend, whole, 1e-3);
        ASSERT_GE(whole, 1);
        ASSERT_LE(whole, 6);
        seen.insert(static_cast<int>(whole));
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST(BattleUtil, ClassTriangle) {
    // Rows are attackers, columns defenders: 0 beats 1, 1 beats 2 and 2 beats 0. A class outside
    // the table, on either side, has to give the neutral 1, as the two checks after the loop show.
    const float table[3][3] = {{1.0f, 1.5f, 0.8f}, {0.8f, 1.0f, 1.5f}, {1.5f, 0.8f, 1.0f}};
    for (int a = 0; a < 3; ++a) {
        for (int d = 0; d < 3; ++d)
            EXPECT_FLOAT_EQ(BattleUtil::GetRelativeClassRatio(CardClass(a), CardClass(d)), table[a][d])
                << a << " on " << d;
    }
    EXPECT_FLOAT_EQ(BattleUtil::GetRelativeClassRatio(CardClass(3), CARDCLASS_RIDER), 1.0f);
    EXPECT_FLOAT_EQ(BattleUtil::GetRelativeClassRatio(CARDCLASS_LANCER, CardClass(-1)), 1.0f);
}

TEST(BattleUtil, ReplacesEveryVariable) {
    // The value goes in with two decimals, so 33.333 becomes 33.33 and the rest is lost. The
    // search goes on behind the inserted text, where a rescan of 10.00 for the name 0 would not
    // end. An empty name changes nothing.
    struct {
        std::string text, name;
        float value;
        std::string out;
    } cases[] = {
        {"INT*1.5+10", "INT", 200, "200.00*1.5+10"},
        {"INT+INT*2", "INT", 1.5f, "1.50+1.50*2"},
        {"ATK*2", "INT", 7, "ATK*2"},
        {"ENEMY_INT*0.4", "ENEMY_INT", 33.333f, "33.33*0.4"},
        // A name that the inserted number contains is not replaced again.
        {"0+0", "0", 10, "10.00+10.00"},
        {"INT", "", 5, "INT"},
        {"", "INT", 5, ""},
    };
    for (auto& c : cases) {
        // A copy, because the call edits its argument in place and the failure message still
        // prints the original.
        std::string text = c.text;
        BattleUtil::FormulaReplaceVariable(text, c.name, c.value);
        EXPECT_EQ(text, c.out) << c.text << " with " << c.name;
    }
}

TEST(BattleUtil, MagicEffectFormulas) {
    DatabaseWorld w;
    // The fixture's formulas: 112 INT*1.5+10, 104 6+INT*0.004, 114 ATK*0.2,
    // 136 INT*0.2, 137 SPD*0.1.
    EXPECT_FLOAT_EQ(BattleUtil::ComputeMagicEffectHp(Magic(112).magic_hp, 200), 310);
    EXPECT_FLOAT_EQ(BattleUtil::ComputeMagicEffectTime(Magic(104).magic_time, 500), 8);
    EXPECT_FLOAT_EQ(BattleUtil::ComputeMagicEffectAtk(Magic(114).magic_atk, 300), 60);
    EXPECT_FLOAT_EQ(BattleUtil::ComputeMagicEffectInt(Magic(136).magic_int, 250), 50);
    EXPECT_FLOAT_EQ(BattleUtil::ComputeMagicEffectSpd(Magic(137).magic_spd, 2.5f), 0.25f);
    // Each reads its own variable only.
    EXPECT_FLOAT_EQ(BattleUtil::ComputeMagicEffectAtk("INT*2", 300), 0);
    EXPECT_FLOAT_EQ(BattleUtil::ComputeMagicEffectHp("", 300), 0);
}

TEST(BattleUtil, MagicDamageByTypeAndClass) {
    DatabaseWorld w;
    // INT magic (101-105): INT*1.6-ENEMY_INT*0.4 with 500 on 200 = 720.
    // ATK magic (106, 131): ATK*1.4-ENEMY_ATK*0.3 with 400 on 100 = 530; ATK*0.25 with 400 = 100.
    struct {
        // c and t are the caster's and the target's value of the stat in the formula, INT for 101
        // to 105 and ATK for the others. Both classes matter: sword dance on cavalry gets 1.5 from
        // a lancer but 0.5 from an archer.
        int magic;
        float c, t;
        int dots;
        int caster, target;
        float damage;
    } cases[] = {
        {102, 500, 200, 2, 0, 1, 720 * 1.9f}, // fire on archer, two stacks
        {102, 500, 200, 0, 0, 0, 720 * 0.5f}, {102, 500, 200, 0, 0, 2, 720},
        {101, 500, 200, 0, 1, 0, 720 * 1.5f},                                       // water
        {101, 500, 200, 1, 1, 2, 720 * 0.7f}, {103, 500, 200, 0, 2, 1, 720 * 1.1f}, // lightning
        {104, 500, 0, 1, 2, 0, 150 * 1.2f},                                         // poison: INT*0.3
        {105, 500, 200, 0, 0, 1, 720 * 0.5f},                                       // stone
        {105, 500, 200, 0, 0, 2, 720 * 1.5f}, {106, 400, 100, 0, 0, 1, 530 * 1.5f}, // sword dance by cavalry
        {106, 400, 100, 0, 0, 2, 530 * 0.5f}, {106, 400, 100, 0, 1, 0, 530 * 0.5f}, // by an archer
        {106, 400, 100, 0, 1, 1, 530 * 1.5f}, {106, 400, 100, 0, 2, 0, 530 * 1.5f}, // by a lancer
        {106, 400, 100, 0, 2, 2, 530 * 0.5f}, {110, 400, 100, 1, 2, 2, 530 * 1.3f}, // infinity sword
        {111, 400, 100, 0, 0, 0, 530},                                              // cut down
        {131, 400, 100, 3, 0, 0, 100}, // cavalry wound: no factor
        {102, 500, 200, 2, 0, 3, 720}, // a class outside the triangle
        {106, 400, 100, 0, 5, 1, 530}, // a caster outside the triangle
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "magic " << c.magic << " caster " << c.caster << " target "
                                        << c.target << " dots " << c.dots);
        MAGIC_DATA m = Magic(c.magic);
        // The type number, not the code, picks the factors. Fire on an archer with two stacks
        // gives 720 * 1.9 = 1368, while a target class outside the triangle leaves 720, so the
        // stack bonus goes as well.
        int type = BattleUtil::GetMagicTypeNumber(m.magic_code);
        EXPECT_NEAR(BattleUtil::ComputeMagicEffectDmg(m.magic_dmg, c.c, c.t, type, c.dots,
                                                      CardClass(c.caster), CardClass(c.target)),
                    c.damage, 1e-2);
    }
}

TEST(BattleUtil, NegativeMagicDamageBecomesASmallRandomAmount) {
    DatabaseWorld w;
    // 80 - 400 is below 0, so a draw takes the place of the result. Its span is the caster's INT
    // over 100, cut to an int: 50 gives 0 and so a fixed 1, 250 gives 2 and so 1 to 3.
    MAGIC_DATA water = Magic(101);
    // 50*1.6 - 1000*0.4 < 0; Range(1, int(0.5)) = 1, times 4.
    EXPECT_FLOAT_EQ(
        BattleUtil::ComputeMagicEffectDmg(water.magic_dmg, 50, 1000, 0, 0, CARDCLASS_RIDER, CARDCLASS_RIDER),
        4);
    // 250*1.6 - 2000*0.4 < 0; Range(1, 2) times 4.
    srand48(5);
    ZR_Random::s_bInit = true;
    std::set<float> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(BattleUtil::ComputeMagicEffectDmg(water.magic_dmg, 250, 2000, 0, 0, CARDCLASS_RIDER,
                                                      CARDCLASS_ARCHER));
    EXPECT_EQ(seen, (std::set<float>{4, 8, 12}));
}

TEST(BattleUtil, MagicCodesOfTheFixtureInTableOrder) {
    DatabaseWorld w;
    // The fixture holds the codes in table order as magics 101..135.
    std::set<int> types;
    for (int no = 101; no <= 135; ++no) {
        MAGIC_DATA m = Magic(no);
        EXPECT_EQ(BattleUtil::GetMagicTypeNumber(m.magic_code), no - 101) << m.magic_code;
        types.insert(BattleUtil::GetMagicTypeNumber(m.magic_code));
    }
    EXPECT_EQ(types.size(), 35u);
    // The whole code has to match, case included: a prefix, an extra letter or a leading space
    // gives no type. DBESE is a target code, not a magic code.
    for (const char* code : {"", "dewat", "DEWA", "DEWATX", "DBESE", " DEWAT"})
        EXPECT_EQ(BattleUtil::GetMagicTypeNumber(code), MAGICTYPE_NONE) << code;
}

TEST(BattleUtil, BuffKindOfAStatBuff) {
    DatabaseWorld w;
    MAGIC_DATA atk = Magic(114), intBuff = Magic(136), spd = Magic(137), debuff = Magic(115);
    EXPECT_EQ(BattleUtil::GetBuffType(&atk), 1);
    EXPECT_EQ(BattleUtil::GetBuffType(&intBuff), 2);
    EXPECT_EQ(BattleUtil::GetBuffType(&spd), 3);
    EXPECT_EQ(BattleUtil::GetBuffType(&debuff), 0) << "a debuff is not a buff";
    // Keeps the code of a stat buff but loses its formula. The kind follows the formula that is
    // filled in, so it is 0 until another one is set.
    MAGIC_DATA bare = atk;
    bare.magic_atk.clear();
    EXPECT_EQ(BattleUtil::GetBuffType(&bare), 0);
    bare.magic_spd = "SPD*0.1";
    bare.magic_int = "INT*0.1";
    EXPECT_EQ(BattleUtil::GetBuffType(&bare), 2) << "INT comes before SPD";
    EXPECT_EQ(BattleUtil::GetBuffType(nullptr), 0);
}

TEST(BattleUtil, SkillRatios) {
    DatabaseWorld w;
    // Fixture skills: 1 CADUP .1, 2 CADUP .2, 4 CADDN .2, 5 CASUP .05,
    // 6 CASUP .1, 7 CAMDN .3, 8 CAMDN .6, 9 CACTN .2, 10 CACTN .4.
    struct {
        // Skills of one kind are added up before they are applied: 5 and 6 give 0.05 + 0.1 and so
        // a speed ratio of 0.85. Attack and defence skills raise their ratio above 1, the other
        // kinds lower theirs. Twice 0.6 on magic damage is held at 0.
        int s1, s2, s3;
        float atk, def, spd, mdmg, rev;
    } cases[] = {
        {2, 4, 10, 1.2f, 1.2f, 1, 1, 0.6f}, {1, 6, 0, 1.1f, 1, 0.9f, 1, 1}, {5, 6, 9, 1, 1, 0.85f, 1, 0.8f},
        {7, 0, 0, 1, 1, 1, 0.7f, 1},        {8, 8, 0, 1, 1, 1, 0, 1},       // not -0.2
        {0, 0, 0, 1, 1, 1, 1, 1},           {999, -3, 1, 1.1f, 1, 1, 1, 1}, // no such skill, no skill number
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s1 << "," << c.s2 << "," << c.s3);
        ZRCard card;
        // No case expects 3, so a ratio that SetSkillRatio does not put back to 1 first shows up.
        card.atk_ratio = card.def_ratio = card.spd_ratio = card.mdmg_ratio = card.revival_ratio = 3;
        card.skl1_sq = c.s1;
        card.skl2_sq = c.s2;
        card.skl3_sq = c.s3;
        BattleUtil::SetSkillRatio(&card);
        EXPECT_FLOAT_EQ(card.atk_ratio, c.atk);
        EXPECT_FLOAT_EQ(card.def_ratio, c.def);
        EXPECT_FLOAT_EQ(card.spd_ratio, c.spd);
        EXPECT_FLOAT_EQ(card.mdmg_ratio, c.mdmg);
        EXPECT_FLOAT_EQ(card.revival_ratio, c.rev);
    }
}

TEST(BattleUtil, CardPictureNames) {
    DatabaseWorld w;
    std::string path;
    BattleUtil::GetCardImageFile("card_1001", path);
    EXPECT_TRUE(path.ends_with("p_card2/card_1001.dat")) << path;
    BattleUtil::GetCardTnImageFile("card_1001", path);
    EXPECT_TRUE(path.ends_with("p_card2_tn/card_1001_tn.dat")) << path;
    BattleUtil::GetCardVtnImageFile("card_1001", path);
    EXPECT_TRUE(path.ends_with("p_card2_vtn/card_1001_vtn.dat")) << path;
    // The string still holds the path of the call before, so the empty result shows that a refused
    // name clears it.
    BattleUtil::GetCardImageFile("../card_1001", path);
    EXPECT_EQ(path, "");

    struct {
        const char* grade;
        const char* name;
    } grades[] = {{"2", "card_7_2"}, {"3", "card_7_3"}, {"1", "card_7"}, {"4", "card_7"}, {"", "card_7"}};
    for (auto& g : grades)
        EXPECT_EQ(BattleUtil::GetAwakeCardName("card_7", g.grade), g.name) << g.grade;
}

TEST(BattleUtil, CachesNumberedPictures) {
    zrtest::World w;
    auto* cache = gx::TextureCache::getInstance();
    BattleUtil::CachingTextures("eff_%02d.png", 1, 3);
    for (const char* name : {"eff_01.png", "eff_02.png", "eff_03.png"})
        EXPECT_NE(cache->textureForKey(name), nullptr) << name;
    EXPECT_EQ(cache->textureForKey("eff_04.png"), nullptr);
    EXPECT_EQ(cache->textureForKey("eff_00.png"), nullptr);
    // A pattern is filled, never used as a format.
    BattleUtil::CachingTextures("odd_%s_%n_%d.png", 5, 5);
    // The %s and %n stay in the key as plain text. A printf call would look for arguments that are
    // not passed, and %n would write through one.
    EXPECT_NE(cache->textureForKey("odd_%s_%n_5.png"), nullptr);
}

TEST(BattleUtil, PausesAndResumesAWholeTree) {
    zrtest::World w;
    gx::Scene* scene = w.runScene();
    gx::Node* root = gx::Node::create();
    // Runs no action itself, so the walk has to pass through it to reach the grandchild.
    gx::Node* child = gx::Node::create();
    gx::Node* grandchild = gx::Node::create();
    scene->addChild(root);
    root->addChild(child);
    child->addChild(grandchild);
    grandchild->runAction(gx::MoveBy::create(1.0f, gx::Point(100, 0)));
    root->runAction(gx::MoveBy::create(1.0f, gx::Point(0, 100)));

    BattleUtil::RecursivelyPauseAllChildren(root);
    w.advance(0.5f);
    EXPECT_FLOAT_EQ(grandchild->getPosition().x, 0);
    EXPECT_FLOAT_EQ(root->getPosition().y, 0);

    BattleUtil::RecursivelyResumeAllChildren(root);
    w.advance(2.0f);
    EXPECT_FLOAT_EQ(grandchild->getPosition().x, 100);
    EXPECT_FLOAT_EQ(root->getPosition().y, 100);
}

} // namespace

namespace {

TEST(BattleUtil, StatsOutsideTheIntRangeAreHeldInside) {
    // Truncation goes towards zero, so -5.9 gives -5. Values past the int range stop at its ends
    // and NaN gives 0, because casting them to int is undefined in C++.
    struct {
        double value;
        int out;
    } cases[] = {{5.9, 5}, {-5.9, -5},         {0, 0}, {1e12, INT_MAX}, {-1e12, INT_MIN},
                 {NAN, 0}, {INFINITY, INT_MAX}};
    for (auto& c : cases)
        EXPECT_EQ(BattleUtil::TruncToInt(c.value), c.out) << c.value;
    // A defender whose STR passes the int range still gives a damage.
    ZRCard a = Card(1000, 0), d = Card(3e11f, 1);
    // 3e11 over 100 is 3e9, above INT_MAX, so the span of the addend has to be held inside. The
    // base difference is far below 0, which leaves the addend as the whole damage.
    float damage = BattleUtil::ComputeDamage(&a, &d);
    EXPECT_GE(damage, 1);
    EXPECT_TRUE(std::isfinite(damage));
}

} // namespace
