// The card records filled from server JSON, and their stat arithmetic.

#include "World.h"

#include "data/ZRCardData.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// A text that fails to parse is reported together with the text, but the expectation does not stop
// the test, so the caller goes on with a null tree. The returned pointer owns the tree and frees
// it with cJSON_Delete.
Json Parse(const char* text) {
    Json json(cJSON_Parse(text), cJSON_Delete);
    EXPECT_TRUE(json) << text;
    return json;
}

// Two fields are set beforehand and left out of the JSON: card_sex must survive as it is, and
// plus_hp must survive and still count in GetHP(). The JSON holds its numbers as strings, so the
// numeric checks cover the conversion too.
TEST(ZRCardData, JsonFillsThePresentKeysAndKeepsTheRest) {
    ZRCardData card;
    card.card_sex = "kept";
    card.plus_hp = 17;
    Json json = Parse(R"({"card_sq":"1022","card_nm_sq":"2001022","card_img":"card_1022","card_affil":"ZAKUR",
        "card_class":"ZBARC","card_class_no":"1","first_hp":"2100","first_str":"416","first_int":"395",
        "first_spd":"2.25","using_slot":"13","card_rarity":"5","card_cost":"17","mc_sq":"88001",
        "awk_grade":"1","plus_str":"12","plus_int":"3","minus_spd":"0.25","max_hp":"4200","max_hp2":"5250",
        "max_hp3":"6300","max_str":"832","max_str2":"1040","max_str3":"1248","max_int":"790","max_int2":"987",
        "max_int3":"1185","max_spd":"1.95","max_spd2":"1.85","max_spd3":"1.75","skl_num":"2","skl1_sq":"1",
        "skl2_sq":"6","skl3_sq":"0","dismiss_price":"2500","magic_no":"123","card_expl_sq":"2101022"})");
    card.SetDataByJSON(json.get());

    EXPECT_EQ(card.card_sq, 1022);
    EXPECT_EQ(card.card_nm_sq, 2001022);
    EXPECT_EQ(card.card_expl_sq, 2101022);
    EXPECT_EQ(card.card_img, "card_1022");
    EXPECT_EQ(card.card_affil, "ZAKUR");
    EXPECT_EQ(card.card_class_type, 1);
    EXPECT_EQ(card.card_class_no, 1);
    EXPECT_EQ(card.GetHP(), 2100 + 17);
    // The strength and intelligence bonuses are added, 416 + 12 and 395 + 3, while the speed bonus
    // is subtracted, 2.25 - 0.25 = 2.
    EXPECT_EQ(card.GetSTR(), 428);
    EXPECT_EQ(card.GetINT(), 398);
    EXPECT_FLOAT_EQ(card.GetSPD(), 2.0f);
    EXPECT_EQ(card.using_slot, 13);
    EXPECT_EQ(card.card_sex, "kept");
    EXPECT_EQ(card.card_rarity, 5);
    EXPECT_EQ(card.card_cost, 17);
    EXPECT_EQ(card.mc_sq, 88001);
    // Grade 1 picks the first of the three limits, so 4200 is expected here and not 5250 or 6300.
    EXPECT_EQ(card.GetMaxHP(), 4200);
    EXPECT_EQ(card.GetMaxSTR(), 832);
    EXPECT_EQ(card.GetMaxINT(), 790);
    EXPECT_FLOAT_EQ(card.GetMaxSPD(), 1.95f);
    EXPECT_EQ(card.skl_num, 2);
    EXPECT_EQ(card.skl1_sq, 1);
    EXPECT_EQ(card.skl2_sq, 6);
    EXPECT_EQ(card.dismiss_price, 2500);
    EXPECT_EQ(card.magic_no, 123);
    // False for a filled card, true for a default-constructed one, as the class-code test checks
    // at its end.
    EXPECT_FALSE(card.IsData());
}

// Grades 2 and 3 put _2 or _3 behind the name. When the JSON brings no picture, the suffix already
// there is replaced, so card_1001_2 becomes card_1001_3 and not card_1001_2_3. Grades 1 and 4, and
// a card_sq of 0, leave the name bare.
TEST(ZRCardData, TheAwakeningGradeSuffixesThePicture) {
    struct {
        const char* json;
        const char* before;
        const char* after;
    } cases[] = {
        {R"({"card_sq":"1","awk_grade":"1","card_img":"card_1001"})", "", "card_1001"},
        {R"({"card_sq":"1","awk_grade":"2","card_img":"card_1001"})", "", "card_1001_2"},
        {R"({"card_sq":"1","awk_grade":"3","card_img":"card_1001"})", "", "card_1001_3"},
        {R"({"card_sq":"1","awk_grade":"3"})", "card_1001_2", "card_1001_3"},
        {R"({"card_sq":"1","awk_grade":"2"})", "card_1001_2", "card_1001_2"},
        {R"({"card_sq":"1","awk_grade":"4","card_img":"card_1001"})", "", "card_1001"},
        {R"({"card_sq":"0","awk_grade":"2","card_img":"card_1001"})", "", "card_1001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        ZRCardData card;
        card.card_img = c.before;
        Json json = Parse(c.json);
        card.SetDataByJSON(json.get());
        EXPECT_EQ(card.card_img, c.after);
    }
}

TEST(ZRCardData, ClassCodesAndGradeLimits) {
    struct {
        const char* code;
        int type;
    } classes[] = {{"ZBRID", 0}, {"ZBARC", 1}, {"ZBLAN", 2}, {"", 2}, {"zbrid", 2}};
    // The match is case-sensitive, and a code that matches nothing gets type 2, the same as
    // "ZBLAN".
    for (const auto& c : classes) {
        ZRCard card;
        card.card_class = c.code;
        card.SetCardClass();
        EXPECT_EQ(card.card_class_type, c.type) << c.code;
    }
    ZRCardData card;
    card.max_hp = 10;
    card.max_hp2 = 20;
    card.max_hp3 = 30;
    // Grades outside 1 to 3 have no limit of their own and give 0. The first pair names its type
    // so that the bare braces after it can be deduced.
    for (auto [grade, limit] : {std::pair{1, 10}, {2, 20}, {3, 30}, {4, 0}, {0, 0}}) {
        card.awk_grade = grade;
        EXPECT_EQ(card.GetMaxHP(), limit) << grade;
    }
    EXPECT_TRUE(ZRCardData().IsData());
}

TEST(ZRCardData, BattleValuesAddTheRatesAndTheArenaHalfOfThem) {
    ZRCard card;
    card.first_str = 1000;
    // Rates count in ten-thousandths: 2000 adds a fifth, making 1200 of 1000, and the arena takes
    // half of that gain, making 1100.
    card.str_rate = 2000;
    EXPECT_FLOAT_EQ(card.ResetActiveSTR(), 1200.0f);
    EXPECT_FLOAT_EQ(card.ResetArenaActiveSTR(), 1100.0f);
    EXPECT_FLOAT_EQ(card.battle_str, 1100.0f);
    card.first_hp = 999;
    card.hp_rate = 1;
    // 999 * 1.0001 is 999.0999, which comes out as 999. Asking for the maximum leaves battle_hp
    // alone.
    EXPECT_EQ(card.GetBattleMaxHP(), 999);
    EXPECT_EQ(card.battle_hp, 0);
    card.first_spd = 2.5f;
    card.minus_spd = 0.5f;
    // The ratio multiplies what is left after the subtraction: (2.5 - 0.5) * 0.9 = 1.8.
    card.spd_ratio = 0.9f;
    EXPECT_FLOAT_EQ(card.ResetActiveSPD(), 1.8f);
}

// Base and bonus come from the server, each already held to the int range;
// their sums and the battle values scaled from them are held too, not wrapped.
TEST(ZRCardData, StatsBeyondTheIntRangeAreHeldAtItsEnds) {
    struct Case {
        const char* name;
        int first;
        int plus;
        int rate; // hp_rate, in ten-thousandths
        int sum;
        int battleHP;
    };
    // In the ordinary row 1000 + 200 = 1200, and a rate of 5000 adds half, giving 1800. In the
    // last two rows the sum itself fits and only the scaling leaves the range; the negative rate
    // turns the factor negative, hence INT_MIN.
    const Case cases[] = {
        {"ordinary", 1000, 200, 5000, 1200, 1800},
        {"a sum past the top", INT_MAX, 10, 0, INT_MAX, INT_MAX},
        {"a sum past the bottom", INT_MIN, -10, 0, INT_MIN, INT_MIN},
        {"a rate that scales past the top", INT_MAX / 2, 0, INT_MAX, INT_MAX / 2, INT_MAX},
        {"a rate that scales past the bottom", INT_MAX / 2, 0, INT_MIN, INT_MAX / 2, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZRCard card;
        card.first_hp = card.first_str = card.first_int = c.first;
        card.plus_hp = card.plus_str = card.plus_int = c.plus;
        card.hp_rate = c.rate;
        EXPECT_EQ(card.GetHP(), c.sum);
        EXPECT_EQ(card.GetSTR(), c.sum);
        EXPECT_EQ(card.GetINT(), c.sum);
        EXPECT_EQ(card.GetBattleMaxHP(), c.battleHP);
        EXPECT_EQ(card.ResetActiveHP(), c.battleHP);
    }
}

TEST(ZRCardData, CopiesAreValuesWithACountOfTheirOwn) {
    zrtest::World world;
    auto* card = new ZRCardData();
    card->card_sq = 7;
    card->card_img = "card_0007";
    // The count is now 2, so a copy that took it over would show 2 instead of 1.
    card->retain();
    ZRCardData copy(*card);
    EXPECT_EQ(copy.retainCount(), 1u);
    EXPECT_EQ(copy.card_sq, 7);
    EXPECT_EQ(copy.card_img, "card_0007");
    ZRCardData assigned;
    assigned = *card;
    EXPECT_EQ(assigned.retainCount(), 1u);
    EXPECT_EQ(assigned.card_img, "card_0007");
    EXPECT_EQ(card->retainCount(), 2u);
    // One release answers the retain, the other the new.
    card->release();
    card->release();
}

} // namespace
