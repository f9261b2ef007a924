// Owned-card, material and treasure records read from server JSON: strings
// and numbers, missing keys, the pictures of the awakening grades, and the
// icon names.

#include "DatabaseWorld.h"

#include "data/ST_Treasure.h"
#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "data/ZRMaterialData.h"
#include "data/ZRSQLite.h"
#include "data/ZRTreasureData.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// The returned pointer owns the tree and frees it with cJSON_Delete, so the readers get a borrowed
// pointer from get(). Bad text is reported with EXPECT because ASSERT can't be used in a function
// that returns a value; the caller then goes on with a null pointer. The JSON literal null is
// different: it parses to a real node.
Json Parse(const std::string& text) {
    Json json(cJSON_Parse(text.c_str()), cJSON_Delete);
    EXPECT_TRUE(json) << text;
    return json;
}

TEST(CardRecords, NumbersSentAsNumbersReadLikeStrings) {
    // Both texts hold the same ten keys and values and differ only in the quotes, so one set of
    // checks can serve both cards.
    Json strings = Parse(R"({"card_sq":"1012","first_spd":"2.25","minus_spd":"0.15","using_slot":"3",
        "card_rarity":"5","card_cost":"17","mc_sq":"800","awk_grade":"2","plus_str":"9","max_spd2":"1.85"})");
    Json numbers = Parse(R"({"card_sq":1012,"first_spd":2.25,"minus_spd":0.15,"using_slot":3,
        "card_rarity":5,"card_cost":17,"mc_sq":800,"awk_grade":2,"plus_str":9,"max_spd2":1.85})");
    ZRCardData a, b;
    a.SetDataByJSON(strings.get());
    b.SetDataByJSON(numbers.get());
    for (const ZRCardData* card : {&a, &b}) {
        EXPECT_EQ(card->card_sq, 1012);
        // The speed is derived from two keys: 2.25 first_spd less 0.15 minus_spd gives 2.10. It
        // needs a float comparison because such decimals have no exact binary form.
        EXPECT_FLOAT_EQ(card->GetSPD(), 2.1f);
        EXPECT_EQ(card->using_slot, 3);
        EXPECT_EQ(card->mc_sq, 800);
        // Only plus_str is sent, so the parts of the strength that are missing must add nothing to
        // the 9.
        EXPECT_EQ(card->GetSTR(), 9);
        EXPECT_FLOAT_EQ(card->GetMaxSPD(), 1.85f);
    }
}

TEST(CardRecords, MissingKeysAndOtherShapesLeaveTheDefaults) {
    // Each text is valid JSON, so Parse accepts it and the reader has to cope with the shape: no
    // keys, three roots that aren't objects, and an object whose values have the wrong kind.
    for (const char* text :
         {"{}", "[]", "null", "\"card\"", R"({"card_sq":null,"first_hp":{},"card_img":7})"}) {
        SCOPED_TRACE(text);
        Json json = Parse(text);
        ZRCardData card;
        card.SetDataByJSON(json.get());
        EXPECT_EQ(card.card_sq, 0);
        // Not every default is zero: the slot is 99, the grade 1 and the speed ratio 1.0. A reader
        // that wrote 0 for a missing key would fail on these.
        EXPECT_EQ(card.using_slot, 99);
        EXPECT_EQ(card.awk_grade, 1);
        EXPECT_EQ(card.GetHP(), 0);
        // The number 7 sent as card_img isn't turned into the text "7". Conversion works one way
        // only: number fields accept quoted numbers, but this text field ignores a bare number.
        EXPECT_EQ(card.card_img, "");
        EXPECT_FLOAT_EQ(card.spd_ratio, 1.0f);
        // True even for a card whose card_sq stayed 0, so IsData doesn't tell whether a record
        // carried an id.
        EXPECT_TRUE(card.IsData());
    }
    // A null pointer is what cJSON_Parse returns for text it can't parse, so the reader must
    // accept it as well as the JSON null above.
    ZRCardData card;
    card.SetDataByJSON(nullptr);
    EXPECT_EQ(card.mc_sq, 0);
}

TEST(CardRecords, EveryGradeNamesItsPictureFromTheBaseNameHoweverOftenItIsRead) {
    // Grades 2 and 3 append "_2" and "_3"; grade 1 and the out-of-range 5 keep the plain name. The
    // base "gen_7" already ends in an underscore and a digit, which must not be taken for a grade
    // suffix: at grade 3 it becomes "gen_7_3", not "gen_3".
    struct {
        const char* name;
        int grade;
        const char* picture;
    } cases[] = {
        {"card_1001", 1, "card_1001"},
        {"card_1001", 2, "card_1001_2"},
        {"card_1001", 3, "card_1001_3"},
        {"gen_7", 3, "gen_7_3"},
        {"general_portrait_long", 3, "general_portrait_long_3"},
        {"general_portrait_long", 2, "general_portrait_long_2"},
        {"card_1001", 5, "card_1001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " grade " + std::to_string(c.grade));
        std::string text = std::string(R"({"card_sq":"1001","card_img":")") + c.name + R"(","awk_grade":")" +
                           std::to_string(c.grade) + "\"}";
        Json full = Parse(text);
        // Neither card_img nor awk_grade is in this record, so both must survive from the first.
        // If the name were built from the current picture instead of the base, card_1001 at grade
        // 2 would grow to "card_1001_2_2".
        Json again = Parse(R"({"card_sq":"1001","plus_hp":"10"})");
        ZRCardData card;
        card.SetDataByJSON(full.get());
        EXPECT_EQ(card.card_img, c.picture);
        // A later record without a picture (a stat update) keeps the same name.
        card.SetDataByJSON(again.get());
        card.SetDataByJSON(again.get());
        EXPECT_EQ(card.card_img, c.picture);
        EXPECT_EQ(card.GetCardImgBase(), c.name);
    }
}

TEST(CardRecords, AwakeningToTheNextGradeRenamesThePicture) {
    Json json = Parse(R"({"card_sq":"1003","card_img":"card_1003","awk_grade":"1"})");
    ZRCardData card;
    card.SetDataByJSON(json.get());
    // Spelling out std::pair in the first element fixes the type for the bare braces after it.
    // Grade 3 comes twice to show that a repeated update changes nothing.
    for (auto [grade, picture] : {std::pair{2, "card_1003_2"}, {3, "card_1003_3"}, {3, "card_1003_3"}}) {
        card.awk_grade = grade;
        // Setting awk_grade is a plain field write, so the picture follows only once this is
        // called.
        card.UpdateCardImg();
        EXPECT_EQ(card.card_img, picture) << grade;
    }
    // A copy made at grade 3 and a fresh name both behave.
    ZRCardData copy(card);
    copy.UpdateCardImg();
    EXPECT_EQ(copy.card_img, "card_1003_3");
    // A name assigned straight to card_img becomes the new base. The copy is still at grade 3, so
    // the update must give "card_1040_3" and not fall back to the base remembered from card_1003.
    copy.card_img = "card_1040";
    copy.UpdateCardImg();
    EXPECT_EQ(copy.card_img, "card_1040_3");
}

TEST(CardRecords, MaterialsReadTheirKeysWhenPresent) {
    Json full = Parse(R"({"item_sq":"1000012","item_cnt":"4","itm_nm_sq":"2500012","itm_rarity":"3",
        "bg_img":"item_1000012","itm_type":"HAPIC","itm_loss_rate":"0","itm_trea_sq":"1","trea_piece":"B01",
        "buy_price":"0","sell_price":"30"})");
    ZRMaterialData material;
    material.SetDataByJSON(full.get());
    EXPECT_EQ(material.item_sq, 1000012);
    EXPECT_EQ(material.item_cnt, 4);
    EXPECT_EQ(material.itm_nm_sq, 2500012);
    EXPECT_EQ(material.itm_rarity, 3);
    EXPECT_EQ(material.bg_img, "item_1000012");
    EXPECT_EQ(material.itm_type, "HAPIC");
    EXPECT_EQ(material.itm_trea_sq, 1);
    EXPECT_EQ(material.trea_piece, "B01");
    EXPECT_EQ(material.sell_price, 30);

    // A later record with only a count changes only the count.
    Json count = Parse(R"({"item_cnt":9})");
    // Reading into the same object merges: keys missing from the new record are skipped, not
    // reset.
    material.SetDataByJSON(count.get());
    EXPECT_EQ(material.item_cnt, 9);
    EXPECT_EQ(material.item_sq, 1000012);
    EXPECT_EQ(material.trea_piece, "B01");

    ZRMaterialData empty;
    // An array root has no keys to look up, so it must act like an empty record.
    Json nothing = Parse("[1,2]");
    empty.SetDataByJSON(nothing.get());
    EXPECT_EQ(empty.item_sq, 0);
    EXPECT_EQ(empty.bg_img, "");
}

TEST(CardRecords, AMaterialFromATableRowCarriesItsColumns) {
    zrtest::DatabaseWorld w;
    ITEM_DATA row;
    // ASSERT, because the material below is built from this row and would mean nothing if the
    // lookup had failed.
    ASSERT_TRUE(g_pDataDB->GetItemData(1000005, row));
    auto* material = new ZRMaterialData(row);
    EXPECT_EQ(material->item_sq, 1000005);
    // The row describes a kind of item, not what a player owns, so the count starts at 0.
    EXPECT_EQ(material->item_cnt, 0);
    EXPECT_EQ(material->itm_nm_sq, row.itm_nm_sq);
    EXPECT_EQ(material->itm_rarity, 3);
    EXPECT_EQ(material->bg_img, "item_1000005");
    EXPECT_EQ(material->itm_type, "HAMAT");
    EXPECT_EQ(material->itm_loss_rate, 10);
    EXPECT_EQ(material->buy_price, 200);
    EXPECT_EQ(material->sell_price, 50);
    // Gives back the reference that came with new. No retain is needed first, unlike for the
    // recipe further down, whose constructor hands its reference to the pool.
    material->release();
}

TEST(CardRecords, TreasuresReadStringsNumbersAndMissingKeys) {
    struct {
        const char* json;
        int sq;
        int count;
    } cases[] = {
        {R"({"trea_sq":"4","trea_cnt":"2"})", 4, 2},
        {R"({"trea_sq":4,"trea_cnt":2})", 4, 2},
        {R"({"trea_sq":"11"})", 11, 0},
        {"{}", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Json json = Parse(c.json);
        // The constructor reads the JSON itself, and a missing count gives 0 without disturbing
        // the id, as the third case shows.
        auto* treasure = new ZRTreasureData(json.get());
        EXPECT_EQ(treasure->trea_sq, c.sq);
        EXPECT_EQ(treasure->trea_cnt, c.count);
        treasure->release();
    }
}

TEST(CardRecords, RecipeSlotsOutsideTheSixAreIgnored) {
    zrtest::World world;
    // Has to exist before the AddMaterial calls, or the messages about refused slots would be
    // missed.
    zrtest::CapturedLog log;
    auto* recipe = new ST_Treasure(3, -1, true);
    recipe->retain(); // the pool takes the constructor's reference
    // Valid slots run from 0 to 5. The calls use both ends of the range and then 6 and -1, the
    // first values outside it.
    recipe->AddMaterial(0, 1000004, 2, true);
    recipe->AddMaterial(5, 1000002, 1, false);
    recipe->AddMaterial(6, 1000001, 9, true);
    recipe->AddMaterial(-1, 1000001, 9, true);
    EXPECT_EQ(recipe->trea_sq, 3);
    EXPECT_EQ(recipe->trea_cnt, -1);
    EXPECT_TRUE(recipe->is_new);
    EXPECT_EQ(recipe->mat[0].itm_sq, 1000004);
    EXPECT_EQ(recipe->mat[0].itm_cnt, 2);
    EXPECT_TRUE(recipe->mat[0].flag);
    EXPECT_EQ(recipe->mat[5].itm_sq, 1000002);
    // Slots 1 to 4 must still be empty. With the checks on slots 0 and 5, this shows that a bad
    // index is dropped, not clamped or wrapped: clamping 6 to 5 would have put 1000001 in slot 5.
    for (int slot = 1; slot < 5; ++slot)
        EXPECT_EQ(recipe->mat[slot].itm_sq, 0) << slot;
    EXPECT_TRUE(log.contains("no material slot 6"));
    EXPECT_TRUE(log.contains("no material slot -1"));
    // Balances the retain above; the pool drops the other reference itself.
    recipe->release();
}

TEST(CardRecords, IconNamesByRarityAndGrade) {
    // One value is used for both lookups, and their fallbacks differ: a rarity outside 1 to 6
    // gives an empty name, while a grade outside 1 to 4 gives "icon 038". Some names have an
    // underscore and others a space, and the match is exact, so keep each spelling as it is.
    struct {
        int value;
        const char* rarity;
        const char* grade;
    } cases[] = {
        {-1, "", "icon 038"},        {0, "", "icon 038"},         {1, "icon 033", "icon 034"},
        {2, "icon_052", "icon 034"}, {3, "icon 035", "icon 036"}, {4, "icon_053", "icon 036"},
        {5, "icon 037", "icon 038"}, {6, "icon 039", "icon 038"}, {7, "", "icon 038"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZRGameData::GetCardRarityImgFileName(c.value), c.rarity) << c.value;
        EXPECT_EQ(ZRGameData::GetAwakeGradeImgFileName(c.value), c.grade) << c.value;
    }
}

} // namespace
