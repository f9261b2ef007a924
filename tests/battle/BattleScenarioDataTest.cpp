// The battle start replies of the stand-in server's veteran scenario name
// only what the packaged game data holds, as the game data holds it.

#include "GameDataWorld.h"

#include "data/ZRSQLite.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using zrtest::GameDataWorld;
using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// A missing key, a null object or a value that is not a JSON string all come back as "", because
// cJSON's lookup passes null through and cJSON_IsString rejects it. Callers can therefore chain
// lookups through absent branches and let the comparisons fail.
std::string Text(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    return cJSON_IsString(item) ? item->valuestring : "";
}

// The replies carry numbers as strings, so this goes through Text. "12" gives 12, while a missing
// key gives 0, and so does a bare JSON number.
int Number(const cJSON* object, const char* key) {
    return std::atoi(Text(object, key).c_str());
}

class BattleScenarioData : public ::testing::Test {
protected:
    // Indexes the card table by card_sq for the lookups in ExpectCard. A failed ASSERT here keeps
    // the test body from running.
    void SetUp() override {
        std::vector<CARD_DATA> rows;
        ASSERT_TRUE(g_pDataDB->GetCardDataAll(rows));
        for (const CARD_DATA& r : rows)
            cards[r.card_sq] = r;
    }

    // The count check has to come before the comparisons: operator[] on the map would insert a
    // blank card for an unknown sq and compare against that. The ASSERT leaves only this helper,
    // so the calling test goes on with its other rows.
    void ExpectCard(int sq, const std::string& img, const std::string& affil, const std::string& cls,
                    int nm) {
        SCOPED_TRACE(sq);
        ASSERT_TRUE(cards.count(sq));
        EXPECT_EQ(img, cards[sq].card_img);
        EXPECT_EQ(affil, cards[sq].card_affil);
        EXPECT_EQ(cls, cards[sq].card_class);
        EXPECT_EQ(nm, cards[sq].card_nm_sq);
    }
    // A null boss passes, since a battle may come without sub-bosses. A test that needs the main
    // boss has to check for it first.
    void ExpectBoss(const cJSON* boss) {
        if (!boss)
            return;
        ExpectCard(Number(boss, "bs_card_sq"), Text(boss, "bs_card_img"), Text(boss, "bs_card_affil"),
                   Text(boss, "bs_card_class"), Number(boss, "bs_nm_sq"));
        for (const char* key : {"bs_magic1_no", "bs_magic2_no", "bs_magic3_no"}) {
            int no = Number(boss, key);
            MAGIC_DATA magic;
            // Number 0 marks an empty magic slot, so only other numbers must be found in the magic
            // table.
            if (no != 0) {
                EXPECT_TRUE(g_pDataDB->GetMagicData(no, magic)) << key << " " << no;
            }
        }
    }
    // The kind named in the reply must equal the type stored in the item's row, so a valid item
    // under the wrong category fails too.
    void ExpectItem(const std::string& kind, int sq) {
        ITEM_DATA row;
        ASSERT_TRUE(g_pDataDB->GetItemData(sq, row)) << sq;
        EXPECT_EQ(kind, row.itm_type) << sq;
    }
    void ExpectDrops(const cJSON* drops) {
        ASSERT_NE(drops, nullptr);
        // Each prefix is joined with both suffixes, so "rare1_" reads "rare1_ctgr" and "rare1_sq".
        for (const char* prefix : {"normal1_", "normal2_", "rare1_", "rare2_"})
            ExpectItem(Text(drops, (std::string(prefix) + "ctgr").c_str()),
                       Number(drops, (std::string(prefix) + "sq").c_str()));
    }
    void ExpectBonuses(const cJSON* reply) {
        const cJSON* bonus = nullptr;
        // An absent or empty team_bonus_data runs the loop zero times and passes. For each bonus
        // present, the single-row check guards the rows[0] reads below.
        cJSON_ArrayForEach(bonus, cJSON_GetObjectItemCaseSensitive(reply, "team_bonus_data")) {
            std::vector<TEAMBONUS_DATA> rows;
            ASSERT_TRUE(g_pDataDB->GetTeamBonusData(rows, Number(bonus, "bonus_sq")));
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(Number(bonus, "bonus_nm_sq"), rows[0].bonus_nm_sq);
            EXPECT_EQ(Number(bonus, "value1"), rows[0].bonus_card1);
        }
    }

    GameDataWorld w;
    std::map<int, CARD_DATA> cards;
};

TEST_F(BattleScenarioData, StoryStartsNameFixtureRows) {
    for (const char* path : {"/story/Story_Start.php", "/story/Story_StartNormal.php",
                             "/story/Story_StartHard.php", "/story/StoryEvt_Start.php"}) {
        SCOPED_TRACE(path);
        // Text that does not parse gives a null pointer, which the ASSERT below catches before
        // anything reads the tree.
        Json reply(cJSON_Parse(GameDataWorld::scenarioReply("veteran", path).c_str()), cJSON_Delete);
        ASSERT_TRUE(reply);
        ExpectBonuses(reply.get());
        const cJSON* battle = cJSON_GetObjectItemCaseSensitive(reply.get(), "battle_data");
        const cJSON* zako = cJSON_GetObjectItemCaseSensitive(battle, "zako");
        std::vector<TALK_DATA> talk;
        // The talk group comes from the enemy block of battle_data. It must be known to the
        // database and also hold at least one line of talk.
        EXPECT_TRUE(g_pDataDB->GetTalkData(Text(zako, "zr_group"), talk));
        EXPECT_FALSE(talk.empty());
        for (const char* key : {"boss", "subboss1", "subboss2"})
            ExpectBoss(cJSON_GetObjectItemCaseSensitive(battle, key));

        const cJSON* table = cJSON_GetObjectItemCaseSensitive(reply.get(), "droptable");
        const cJSON* encounters = cJSON_GetObjectItemCaseSensitive(table, "zako");
        // The announced battle count and the length of the drop list have to agree, one entry for
        // each encounter.
        EXPECT_EQ(cJSON_GetArraySize(encounters), Number(zako, "bat_cnt"));
        const cJSON* e = nullptr;
        cJSON_ArrayForEach(e, encounters) {
            // drop_type decides which table backs the entry: a card, an item, or silver, which has
            // no row to look up.
            const std::string kind = Text(e, "drop_type");
            if (kind == "zako")
                ExpectCard(Number(e, "card_sq"), Text(e, "card_img"), Text(e, "card_affil"),
                           Text(e, "card_class"), Number(e, "card_nm_sq"));
            else if (kind == "item")
                ExpectItem(Text(e, "item_ctgr"), Number(e, "item_val"));
            else
                EXPECT_EQ(kind, "silver");
        }
        ExpectDrops(cJSON_GetObjectItemCaseSensitive(table, "boss"));
    }
}

TEST_F(BattleScenarioData, PvPStartsNameFixtureRows) {
    for (const char* path : {"/pvp/PVP_Boss_Start.php", "/pvp/PVP_Boss_Start_Tutorial.php"}) {
        SCOPED_TRACE(path);
        Json reply(cJSON_Parse(GameDataWorld::scenarioReply("veteran", path).c_str()), cJSON_Delete);
        ASSERT_TRUE(reply);
        ExpectBonuses(reply.get());
        const cJSON* battle = cJSON_GetObjectItemCaseSensitive(reply.get(), "battle_data");
        // Checked here because ExpectBoss accepts a null boss.
        ASSERT_NE(cJSON_GetObjectItemCaseSensitive(battle, "boss"), nullptr);
        for (const char* key : {"boss", "subboss1", "subboss2"})
            ExpectBoss(cJSON_GetObjectItemCaseSensitive(battle, key));
        // Here the boss drops sit directly under "drop_data", not under "droptable" and "boss" as
        // in the story replies.
        ExpectDrops(cJSON_GetObjectItemCaseSensitive(reply.get(), "drop_data"));
    }
}

} // namespace
