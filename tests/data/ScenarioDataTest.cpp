// The game-data scenarios of the stand-in server name only what the
// packaged game data holds, as the game data holds it, and their decks name
// only cards the player owns.

#include "GameDataWorld.h"

#include "data/ZRSQLite.h"
#include "zrserver/Scenario.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

using zrtest::GameDataWorld;
using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// Checks the canned replies of the scenarios against the packaged game data. Each test builds a
// GameDataWorld before it queries the global g_pDataDB, indexes the card rows by card_sq, then
// parses JSON and walks its arrays through cJSON's child and next links. Small helpers turn string
// fields into text or numbers so that a reply record can be compared with its table row. One test
// takes the home, login and manufacture replies of two scenarios, the other the battle reports of
// the veteran scenario.
Json Reply(const char* scenario, const char* path) {
    Json json(cJSON_Parse(GameDataWorld::scenarioReply(scenario, path).c_str()), cJSON_Delete);
    EXPECT_TRUE(json) << scenario << " " << path;
    return json;
}

// A null object, a missing key and a value of another type all give an empty string, since
// cJSON_IsString is false for null. A JSON number 5 therefore reads as "", not as "5".
std::string Text(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    return cJSON_IsString(item) ? item->valuestring : "";
}

// Reads string fields only: "12" gives 12, while an absent field, a JSON number or text without
// leading digits gives 0.
int Number(const cJSON* object, const char* key) {
    return std::atoi(Text(object, key).c_str());
}

// A card record of a reply holds what the card table holds, all as strings.
void ExpectAsInTheTable(const cJSON* card, const CARD_DATA& row) {
    EXPECT_EQ(Text(card, "card_img"), row.card_img);
    EXPECT_EQ(Text(card, "card_affil"), row.card_affil);
    EXPECT_EQ(Text(card, "card_class"), row.card_class);
    EXPECT_EQ(Number(card, "card_rarity"), row.card_rarity);
    EXPECT_EQ(Number(card, "card_cost"), row.card_cost);
    EXPECT_EQ(Number(card, "first_str"), row.first_str);
    EXPECT_EQ(Number(card, "magic_no"), row.magic_no);
    EXPECT_EQ(Number(card, "card_nm_sq"), row.card_nm_sq);
    // Number turns a raw JSON number into 0, which would equal a zero in the row, so the type is
    // checked separately, and for the fields not compared above too.
    for (const cJSON* field = card->child; field; field = field->next)
        EXPECT_TRUE(cJSON_IsString(field)) << field->string << " is not sent as a string";
}

TEST(ScenarioData, CardsItemsAndTreasuresExistInTheGameData) {
    GameDataWorld w;
    std::map<int, CARD_DATA> table;
    std::vector<CARD_DATA> rows;
    ASSERT_TRUE(g_pDataDB->GetCardDataAll(rows));
    for (const CARD_DATA& r : rows)
        table[r.card_sq] = r;

    for (const char* scenario : {"new-player", "veteran"}) {
        SCOPED_TRACE(scenario);
        ASSERT_TRUE(w.loadScenario(scenario));

        Json heroes = Reply(scenario, "/home/EditHero_Heroes.php");
        const cJSON* cards = cJSON_GetObjectItemCaseSensitive(heroes.get(), "cards_data");
        ASSERT_TRUE(cJSON_IsArray(cards));
        // The count is a JSON number, unlike the card fields, so valueint is read directly.
        EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(heroes.get(), "cards_data_count")->valueint,
                  cJSON_GetArraySize(cards));
        std::map<int, int> slotOf; // mc_sq -> using_slot
        for (const cJSON* card = cards->child; card; card = card->next) {
            int sq = Number(card, "card_sq");
            SCOPED_TRACE(sq);
            // Must stop here on an unknown card, because table[sq] below would insert a blank row
            // and compare against that.
            ASSERT_TRUE(table.count(sq));
            ExpectAsInTheTable(card, table[sq]);
            // emplace reports false for a key already present, so two records with the same mc_sq
            // fail; the same card_sq may occur twice.
            EXPECT_TRUE(slotOf.emplace(Number(card, "mc_sq"), Number(card, "using_slot")).second);
        }

        // Deck slots name owned cards, whose slot code is the deck position
        // of one of the decks holding them.
        Json login = Reply(scenario, "/login/Login.php");
        const cJSON* decks = cJSON_GetObjectItemCaseSensitive(login.get(), "card_slot");
        ASSERT_TRUE(cJSON_IsArray(decks));
        // A set for each card, because one card may sit in several decks.
        std::map<int, std::set<int>> positions;
        int deck = 0;
        for (const cJSON* d = decks->child; d; d = d->next, ++deck) {
            for (int slot = 0; slot < 5; ++slot) {
                // The keys count slots from 1 and the codes from 0, so slot 0 reads
                // slot_1_card_sq. The value is an mc_sq, the number of an owned card, whatever the
                // key says.
                int mc = Number(d, ("slot_" + std::to_string(slot + 1) + "_card_sq").c_str());
                if (mc == 0)
                    continue;
                EXPECT_TRUE(slotOf.count(mc)) << mc;
                // Slot 3 of the third deck gives 2 * 10 + 3 = 23. Slots stay below 5, so no
                // position can equal the 99 used for cards outside the decks.
                positions[mc].insert(deck * 10 + slot);
            }
        }
        for (auto [mc, slot] : slotOf) {
            bool inADeck = positions.count(mc) > 0;
            // Works both ways: a card in a deck must not carry 99, and a card in none must carry
            // it.
            EXPECT_EQ(inADeck, slot != 99) << mc;
            // A card at slot 1 of the first and third decks has the positions 1 and 21, and either
            // code passes.
            EXPECT_TRUE(slot == 99 || positions[mc].count(slot)) << mc << " at " << slot;
        }

        Json things = Reply(scenario, "/manufacture/Mf_MyThings.php");
        const cJSON* materials = cJSON_GetObjectItemCaseSensitive(things.get(), "mat_data");
        // A reply without mat_data skips the loop instead of failing.
        for (const cJSON* m = materials ? materials->child : nullptr; m; m = m->next) {
            ITEM_DATA row;
            ASSERT_TRUE(g_pDataDB->GetItemData(Number(m, "item_sq"), row)) << Number(m, "item_sq");
            EXPECT_EQ(Text(m, "itm_type"), row.itm_type);
            EXPECT_EQ(Text(m, "bg_img"), row.bg_img);
            EXPECT_EQ(Number(m, "itm_rarity"), row.itm_rarity);
            EXPECT_EQ(Text(m, "trea_piece"), row.trea_piece);
        }
        const cJSON* treasures = cJSON_GetObjectItemCaseSensitive(things.get(), "trea_data");
        for (const cJSON* t = treasures ? treasures->child : nullptr; t; t = t->next) {
            TREASURE_DATA row;
            EXPECT_TRUE(g_pDataDB->GetTreasureData(Number(t, "trea_sq"), row)) << Number(t, "trea_sq");
        }
    }
}

// The veteran's battle results (the report replies of its battle ends)
// capture only cards of the game data, as the game data holds them, and
// name only treasures, cards and texts it has.
TEST(ScenarioData, TheBattleResultsNameOnlyWhatTheGameDataHolds) {
    GameDataWorld w;
    std::vector<CARD_DATA> rows;
    ASSERT_TRUE(g_pDataDB->GetCardDataAll(rows));
    std::map<int, CARD_DATA> table;
    std::set<std::string> pictures;
    for (const CARD_DATA& r : rows) {
        table[r.card_sq] = r;
        // The battle title names its picture without a card number, so it is looked up among the
        // pictures of all cards.
        pictures.insert(r.card_img);
    }
    Json root(cJSON_Parse(zrserver::Scenario::mergedText(zrserver::Scenario::pathFor("veteran")).c_str()),
              cJSON_Delete);
    // If battleEnds is missing, the inner lookup gives null, the outer one passes it on, and the
    // assertion below fails.
    const cJSON* reports = cJSON_GetObjectItemCaseSensitive(
        cJSON_GetObjectItemCaseSensitive(root.get(), "battleEnds"), "reports");
    ASSERT_TRUE(cJSON_IsObject(reports));
    int captured = 0;
    for (const cJSON* report = reports->child; report; report = report->next) {
        SCOPED_TRACE(report->string);
        const cJSON* reply = cJSON_GetObjectItemCaseSensitive(report, "reply");
        const cJSON* cards = cJSON_GetObjectItemCaseSensitive(reply, "card_data");
        ASSERT_TRUE(cJSON_IsArray(cards));
        for (const cJSON* card = cards->child; card; card = card->next, ++captured) {
            const int sq = Number(card, "card_sq");
            ASSERT_TRUE(table.count(sq)) << sq;
            ExpectAsInTheTable(card, table[sq]);
            EXPECT_EQ(Number(card, "using_slot"), 99) << "a captured card is in no deck";
        }
        const cJSON* treasure = cJSON_GetObjectItemCaseSensitive(reply, "new_trea_sq");
        // Sent as a JSON number, so it is read through valueint; only values above 0 are looked up
        // as a treasure.
        ASSERT_TRUE(cJSON_IsNumber(treasure));
        TREASURE_DATA row;
        if (treasure->valueint > 0) {
            EXPECT_TRUE(g_pDataDB->GetTreasureData(treasure->valueint, row)) << treasure->valueint;
        }
        const cJSON* title = cJSON_GetObjectItemCaseSensitive(reply, "bs_title_sq");
        // The title is optional, and its picture is checked only when a title number is there.
        if (cJSON_IsNumber(title)) {
            std::string text;
            EXPECT_EQ(g_pDataDB->GetTextFromID(title->valueint, text), 1) << title->valueint;
            EXPECT_TRUE(pictures.count(Text(reply, "bs_card_img"))) << Text(reply, "bs_card_img");
        }
    }
    // Without this the test would pass on reports whose card arrays are all empty.
    EXPECT_GT(captured, 0);
}

} // namespace
