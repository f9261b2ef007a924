// The tutorial's canned replies as they ship (data/p_tuto): each names only
// what the packaged game data holds, carries the keys its reader takes, and
// is accepted by the live parser where that parser is built; the new
// player's patch brings all of them.

#include "GameDataWorld.h"

#include "ZRUTIL.h"
#include "battle/StoryBattleData.h"
#include "data/CARD_DATA.h"
#include "data/ITEM_DATA.h"
#include "data/MAGIC_DATA.h"
#include "data/SKILL_DATA.h"
#include "data/TREASURE_DATA.h"
#include "data/ZRSQLite.h"
#include "tutorial/ZRTutorialMgr.h"

#include "zrserver/Scenario.h"
#include "zrserver/Server.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <minizip/unzip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// Ends in a slash because the callers append the bare file name to it.
const std::string kCannedDir = std::string(ZR_SOURCE_DIR) + "/data/p_tuto/";

// Binary mode hands the bytes over unchanged. A file that cannot be opened gives an empty string,
// not an error, so the failure surfaces later, at the parse.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The returned pointer owns the whole tree and frees it with cJSON_Delete, so rows and arrays
// taken from it are borrowed and must not outlive it. A missing or malformed file gives a null
// tree. The cJSON lookups accept null, so Number then reads 0 and Text reads an empty string.
Json Canned(const std::string& name) {
    return Json(cJSON_Parse(ReadFile(kCannedDir + name + ".txt").c_str()), cJSON_Delete);
}

// Every canned file the tutorial reads: the fifteen replies and the three
// starter generals.
std::vector<std::string> AllNames() {
    std::vector<std::string> names;
    // Walks the kinds from 0 up to the count, so a kind added to the enum joins every test that
    // uses this list.
    for (int kind = 0; kind < EJSON_TUTO_KIND_COUNT; ++kind)
        names.push_back(ZRTutorialMgr::GetJSONFileName(kind));
    // The starters are numbered from 1, not 0: the first file is affil_1.
    for (int i = 1; i <= ZRTutorialMgr::kStarterCount; ++i)
        names.push_back("affil_" + std::to_string(i));
    return names;
}

// Takes a number in either form a reply may use: 1028 and "1028" both give 1028. A missing key, a
// null or a text without leading digits gives 0, so a caller that must tell "absent" from "zero"
// has to look the key up first.
int Number(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    if (cJSON_IsNumber(item))
        return item->valueint;
    return cJSON_IsString(item) ? std::atoi(item->valuestring) : 0;
}

// Strings only: a value written as a JSON number comes back empty here, unlike in Number, which
// takes both forms.
std::string Text(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    return cJSON_IsString(item) ? item->valuestring : "";
}

// Null stands for both a missing key and a value of another type, so one check by the caller
// covers the two.
const cJSON* Array(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    return cJSON_IsArray(item) ? item : nullptr;
}

// Reads the whole card table again on each call and scans it for the id. The output row is written
// only on a match, so it must not be read after a false.
bool CardRow(int card_sq, CARD_DATA& out) {
    std::vector<CARD_DATA> rows;
    if (!g_pDataDB->GetCardDataAll(rows))
        return false;
    for (const CARD_DATA& row : rows) {
        if (row.card_sq == card_sq) {
            out = row;
            return true;
        }
    }
    return false;
}

// Walks every object of a reply and checks each id it names against the
// game data: cards (with their picture, country, class, cost and rarity),
// bosses, items, treasures, magics, skills and texts.
void CheckIds(const cJSON* node, const std::string& where) {
    // An array has no ids of its own. Its elements get the array's path unchanged, so two rows of
    // one array share the same trace text.
    if (cJSON_IsArray(node)) {
        const cJSON* child = nullptr;
        cJSON_ArrayForEach(child, node) CheckIds(child, where);
        return;
    }
    if (!cJSON_IsObject(node))
        return;
    SCOPED_TRACE(where);
    // A card_sq of zero or less passes as "no card". The ASSERT below leaves only this call: the
    // children of a node with an unknown card go unchecked, while its siblings are still walked.
    if (cJSON_GetObjectItemCaseSensitive(node, "card_sq") && Number(node, "card_sq") > 0) {
        CARD_DATA row;
        ASSERT_TRUE(CardRow(Number(node, "card_sq"), row)) << Number(node, "card_sq");
        EXPECT_EQ(Text(node, "card_img"), row.card_img);
        // The country is compared only where the reply gives one, since some records name a card
        // by id and picture alone.
        if (!Text(node, "card_affil").empty()) {
            EXPECT_EQ(Text(node, "card_affil"), row.card_affil);
        }
        // The cost key marks a full card record. Once it is present, class, rarity, strength and
        // magic must match the table too, and a key left out reads as 0 or empty and is compared
        // as such.
        if (cJSON_GetObjectItemCaseSensitive(node, "card_cost")) {
            EXPECT_EQ(Text(node, "card_class"), row.card_class);
            EXPECT_EQ(Number(node, "card_cost"), row.card_cost);
            EXPECT_EQ(Number(node, "card_rarity"), row.card_rarity);
            EXPECT_EQ(Number(node, "first_str"), row.first_str);
            EXPECT_EQ(Number(node, "magic_no"), row.magic_no);
        }
    }
    if (cJSON_GetObjectItemCaseSensitive(node, "bs_card_sq")) {
        // There is no test for zero here, unlike card_sq: a node that has the boss key must name a
        // real card.
        CARD_DATA row;
        ASSERT_TRUE(CardRow(Number(node, "bs_card_sq"), row));
        EXPECT_EQ(Text(node, "bs_card_img"), row.card_img);
        // Only 0 stands for an empty magic place; any other value, negative ones included, has to
        // be found.
        for (const char* magic : {"bs_magic1_no", "bs_magic2_no", "bs_magic3_no"}) {
            MAGIC_DATA m;
            EXPECT_TRUE(Number(node, magic) == 0 || g_pDataDB->GetMagicData(Number(node, magic), m)) << magic;
        }
    }
    // Keys the node lacks read as 0 and pass without a query, so the same list can be tried on
    // every object. The row only receives the result; what counts is that the lookup succeeds.
    for (const char* item : {"item_sq", "item_val", "normal1_sq", "normal2_sq", "rare1_sq", "rare2_sq"}) {
        ITEM_DATA row;
        EXPECT_TRUE(Number(node, item) <= 0 || g_pDataDB->GetItemData(Number(node, item), row))
            << item << " " << Number(node, item);
    }
    for (const char* treasure : {"trea_sq", "new_trea_sq"}) {
        TREASURE_DATA row;
        EXPECT_TRUE(Number(node, treasure) <= 0 || g_pDataDB->GetTreasureData(Number(node, treasure), row))
            << treasure;
    }
    for (const char* skill : {"skl1_sq", "skl2_sq", "skl3_sq"}) {
        SKILL_DATA row;
        EXPECT_TRUE(Number(node, skill) <= 0 || g_pDataDB->GetSkillData(Number(node, skill), row)) << skill;
    }
    // Only the existence of the text is checked; its wording is not looked at.
    for (const char* text : {"sect_nm_sq", "card_nm_sq", "bs_nm_sq", "card_expl_sq"}) {
        std::string shown;
        EXPECT_TRUE(Number(node, text) <= 0 || g_pDataDB->GetTextFromID(Number(node, text), shown)) << text;
    }
    // The path grows by key, so a fault in a recipe's pieces is traced as
    // make_trea.trea_data.piece_data.
    for (const cJSON* child = node->child; child; child = child->next)
        CheckIds(child, where + "." + (child->string ? child->string : ""));
}

TEST(CannedData, EveryFileIsAReplyOfTheGameDataItNames) {
    zrtest::GameDataWorld w;
    for (const std::string& name : AllNames()) {
        SCOPED_TRACE(name);
        Json reply = Canned(name);
        // Fatal, because a null tree would make the checks below meaningless. It ends the whole
        // test, so files later in the list are not reached.
        ASSERT_TRUE(cJSON_IsObject(reply.get()));
        EXPECT_EQ(Number(reply.get(), "result"), 1);
        CheckIds(reply.get(), name);
    }
}

// The keys each reader takes (their Parts), for the replies whose screens
// are not built yet: these need a look again when the screen lands.
TEST(CannedData, RepliesOfScreensNotBuiltYetCarryTheirReadersKeys) {
    zrtest::GameDataWorld w;
    // Tests presence only: a key whose value is null still counts as there.
    auto keys = [](const cJSON* object, std::initializer_list<const char*> names) {
        for (const char* key : names)
            EXPECT_NE(cJSON_GetObjectItemCaseSensitive(object, key), nullptr) << key;
    };
    // Checks the count against the array and returns the array for the caller's loop. The count
    // may be smaller than the array but not larger, so a reader that trusts it stays inside.
    // Without a count key the array's own size is used. A missing array is reported and returned
    // as null, over which the loop runs zero times.
    auto rows = [](const cJSON* object, const char* countKey, const char* arrayKey) {
        const cJSON* array = Array(object, arrayKey);
        EXPECT_NE(array, nullptr) << arrayKey;
        const int count = countKey ? Number(object, countKey) : cJSON_GetArraySize(array);
        EXPECT_GT(count, 0) << countKey;
        EXPECT_LE(count, cJSON_GetArraySize(array)) << countKey;
        return array;
    };

    Json sections = Canned("story_1_1");
    const cJSON* row = nullptr;
    // The loop macro names its array argument twice, so rows runs twice here. That does no harm as
    // it only reads, but a failed check may be reported twice.
    cJSON_ArrayForEach(row, rows(sections.get(), nullptr, "sec_data"))
        keys(row, {"chap_no", "sect_no", "sect_nm_sq", "sect_diff", "need_ap", "msect_state"});
    EXPECT_EQ(Number(Array(sections.get(), "sec_data")->child, "chap_no"), 1) << "the first chapter";

    Json allies = Canned("story_battle_friend67");
    keys(allies.get(), {"frd_count", "random_count", "random_data"});
    cJSON_ArrayForEach(row, rows(allies.get(), "frd_count", "frd_data")) EXPECT_GT(Number(row, "mc_sq"), 0);

    for (const char* name : {"result_story1", "result_story2"}) {
        SCOPED_TRACE(name);
        Json result = Canned(name);
        keys(result.get(),
             {"mem_lvl", "mem_exp", "mem_needexp", "mem_totalexp", "silv", "exp", "new_trea_sq"});
        EXPECT_NE(Array(result.get(), "card_data"), nullptr);
        EXPECT_GT(Number(result.get(), "mem_lvl"), 1) << "the tally shows a level-up";
    }

    Json holders = Canned("piece_user");
    cJSON_ArrayForEach(row, rows(holders.get(), "user_count", "user_data")) {
        EXPECT_GT(Number(row, "mc_sq"), 0);
        keys(row, {"user_sq", "user_nick", "user_lvl"});
    }

    for (const char* name : {"pvp_battle_data", "result_pvp"}) {
        SCOPED_TRACE(name);
        Json robbery = Canned(name);
        keys(robbery.get(), {"result_msg", "pvp_atk_win", "pvp_atk_lose", "pvp_def_win", "pvp_def_lose",
                             "user1_result", "user2_result", "user1_leader_mc_sq", "user2_leader_mc_sq"});
        // Equal results pass as well, so a draw counts as a win for user1.
        EXPECT_GE(Number(robbery.get(), "user1_result"), Number(robbery.get(), "user2_result")) << "a win";
        EXPECT_EQ(Number(robbery.get(), "new_trea_sq"), 1) << "the piece completes treasure 1";
    }
    Json robbery = Canned("pvp_battle_data");
    // The side's name is the prefix of its keys: "user1" leads to user1_data and
    // user1_leader_mc_sq.
    for (const char* side : {"user1", "user2"}) {
        const cJSON* cards = Array(robbery.get(), (std::string(side) + "_data").c_str());
        ASSERT_NE(cards, nullptr);
        EXPECT_GE(cJSON_GetArraySize(cards), 1);
        EXPECT_LE(cJSON_GetArraySize(cards), 5);
        // Collects the side's card numbers so that the leader can be looked up after the loop. A
        // missing leader key reads as 0, which is no valid card number.
        std::set<int> sqs;
        cJSON_ArrayForEach(row, cards) {
            EXPECT_GT(Number(row, "mc_sq"), 0);
            keys(row, {"card_img", "awk_grade", "magic_yn"});
            sqs.insert(Number(row, "mc_sq"));
        }
        EXPECT_TRUE(sqs.count(Number(robbery.get(), (std::string(side) + "_leader_mc_sq").c_str()))) << side;
    }

    Json strength = Canned("str_result");
    keys(strength.get(), {"plus_str", "plus_int", "minus_spd", "critical", "success_cnt"});
    EXPECT_GT(Number(strength.get(), "plus_str"), 0);
    Json grade = Canned("grade_result");
    EXPECT_EQ(Number(grade.get(), "awk_grade"), 2);

    Json recipes = Canned("make_trea");
    cJSON_ArrayForEach(row, rows(recipes.get(), "trea_count", "trea_data")) {
        keys(row, {"trea_sq", "trea_cnt", "new_yn"});
        const cJSON* pieces = Array(row, "piece_data");
        ASSERT_NE(pieces, nullptr);
        EXPECT_EQ(cJSON_GetArraySize(pieces), 6);
    }
    EXPECT_LT(Number(Array(recipes.get(), "trea_data")->child, "trea_cnt"), 0)
        << "the first recipe cannot be made: it opens the piece view";

    Json pieces = Canned("view_trea");
    const cJSON* items = rows(pieces.get(), "item_count", "item_data");
    EXPECT_EQ(cJSON_GetArraySize(items), 6);
    // Index 4 is the fifth entry, as the array counts from 0.
    EXPECT_EQ(Number(cJSON_GetArrayItem(items, 4), "item_cnt"), -1) << "the fifth piece was never found";
}

// The generals the road's screens wait for come from its replies: the free
// scout's (129), the first battle's capture (114) and the second's (12), each
// dropped by a field enemy of its battle, each with a number of its own, and
// the first result's cost takes both new generals into the starters' party.
TEST(CannedData, TheRoadsRecruitsAreTheGeneralsItsScreensWaitFor) {
    zrtest::GameDataWorld w;
    Json scout = Canned("free_gacha");
    // The scout's card_data is a single object, while the battle results further down hold an
    // array of one card under the same key.
    const cJSON* scouted = cJSON_GetObjectItemCaseSensitive(scout.get(), "card_data");
    ASSERT_TRUE(cJSON_IsObject(scouted));
    EXPECT_EQ(Number(scouted, "card_sq"), 129);

    // Gathers the mc_sq of the three starters, the scouted general and both captures. An insert
    // that reports false means two of these six share a number.
    std::set<int> numbers;
    // Summed from the starters' own replies; it is the base for the party cost checked at the end.
    int starterCost = 0;
    for (int i = 1; i <= ZRTutorialMgr::kStarterCount; ++i) {
        Json starter = Canned("affil_" + std::to_string(i));
        const cJSON* card = cJSON_GetObjectItemCaseSensitive(starter.get(), "card_data");
        EXPECT_TRUE(numbers.insert(Number(card, "mc_sq")).second) << i;
        starterCost += Number(card, "card_cost");
    }
    EXPECT_TRUE(numbers.insert(Number(scouted, "mc_sq")).second);

    struct Battle {
        const char* start;
        const char* result;
        int captured;
    };
    // Carries the member's cost from one result to the next, so the second battle may not report
    // less than the first.
    int lastCost = 0;
    for (const Battle& b : {Battle{"story_battle_info1", "result_story1", 114},
                            Battle{"story_battle_info2", "result_story2", 12}}) {
        SCOPED_TRACE(b.result);
        Json result = Canned(b.result);
        const cJSON* cards = Array(result.get(), "card_data");
        ASSERT_NE(cards, nullptr);
        ASSERT_EQ(cJSON_GetArraySize(cards), 1);
        const cJSON* card = cJSON_GetArrayItem(cards, 0);
        EXPECT_EQ(Number(card, "card_sq"), b.captured);
        EXPECT_EQ(Number(card, "using_slot"), 99) << "a captured card is in no deck";
        EXPECT_GT(Number(card, "mc_sq"), 0);
        EXPECT_TRUE(numbers.insert(Number(card, "mc_sq")).second) << "a number of its own";

        Json start = Canned(b.start);
        // If the drop table itself is missing, the inner lookup gives null and so does Array,
        // which the next line catches.
        const cJSON* drops = Array(cJSON_GetObjectItemCaseSensitive(start.get(), "droptable"), "zako");
        ASSERT_NE(drops, nullptr);
        std::vector<int> dropped;
        const cJSON* enemy = nullptr;
        cJSON_ArrayForEach(enemy, drops) {
            if (Text(enemy, "card_drop") == "Y")
                dropped.push_back(Number(enemy, "card_sq"));
        }
        // Comparing the whole list asks for exactly one dropping enemy. A second enemy marked "Y",
        // even with the same card, would fail.
        EXPECT_EQ(dropped, std::vector<int>{b.captured}) << "the field shows the capture the result reports";

        EXPECT_GE(Number(result.get(), "mem_cost"), lastCost);
        lastCost = Number(result.get(), "mem_cost");
    }
    Json first = Canned("result_story1");
    CARD_DATA scoutRow, catchRow;
    // The costs of the two recruits come from the card table, not from the replies.
    ASSERT_TRUE(CardRow(129, scoutRow) && CardRow(114, catchRow));
    EXPECT_GE(Number(first.get(), "mem_cost"), starterCost + scoutRow.card_cost + catchRow.card_cost)
        << "the party takes 129 and 114 beside the starters";
}

// Puts the canned files where the tutorial manager reads them at run time, the p_tuto folder of
// the writable directory, and only then creates the manager. TearDown destroys it while the world,
// a member of the fixture, still exists.
class CannedInstalled : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(w.writableDir() + "p_tuto");
        // The copy throws if a source is missing or a target already exists, so SetUp fails at
        // once and relies on a folder without these files.
        for (const std::string& name : AllNames())
            fs::copy_file(kCannedDir + name + ".txt", w.writableDir() + "p_tuto/" + name + ".txt");
        ZRTutorialMgr::Create();
    }
    void TearDown() override { ZRTutorialMgr::Destroy(); }
    zrtest::GameDataWorld w;
};

TEST_F(CannedInstalled, TheStarterGeneralsAndTheBattleStartsPassTheLiveParsers) {
    // The return value is the number of generals installed, so 3 means that no file stopped the
    // run.
    ASSERT_EQ(g_pTutorialMgr->LoadJSONGeneralData(), 3);
    ZRGameData* data = w.data();
    EXPECT_EQ(data->m_nSelectCardCount, 3);
    EXPECT_EQ(data->m_nDeckMemberCount, 3);
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_NE(data->m_pDeckMember[data->m_nCurDeck][slot], nullptr);
        // Compares pointers: the deck slots share the selected cards' objects instead of holding
        // copies.
        EXPECT_EQ(data->m_pDeckMember[data->m_nCurDeck][slot], data->m_pSelectCardDatas[slot]);
    }
    EXPECT_EQ(data->ld_slot_no, 0);

    // Receive_StoryBattleData takes no argument; the step set just before it is all that differs
    // between the two rounds.
    for (int step : {22, 80}) {
        SCOPED_TRACE(step);
        g_pTutorialMgr->JumpTutorial(step);
        EXPECT_TRUE(g_StoryBattleData.Receive_StoryBattleData());
        EXPECT_GT(g_StoryBattleData.m_nBattleCount, 0);
    }
    EXPECT_TRUE(w.server().requests().empty()) << "the tutorial's battles send nothing";
}

// The patch of the new player's scenario brings every canned file, and says
// how big it is.
TEST(CannedData, TheNewPlayersPatchBringsThemAll) {
    zrtest::World w;
    zrserver::Server server;
    std::string why;
    ASSERT_TRUE(zrserver::Scenario::load(zrserver::Scenario::pathFor("new-player"), server, &why)) << why;
    ASSERT_TRUE(server.start());
    httplib::Client client("127.0.0.1", server.port());
    auto ini = client.Get("/uj/live/patch/files/patch.ini");
    auto archive = client.Get("/uj/live/patch/files/res_tuto_001.zip");
    // Both replies own their bodies, so they can be read after the server has stopped.
    server.stop();
    // A transport failure leaves a result without a response, so this must hold before either one
    // is dereferenced.
    ASSERT_TRUE(ini && archive);
    ASSERT_EQ(archive->status, 200);
    const std::string& bytes = archive->body;
    // The newline after the size keeps a prefix from matching. For an archive of 1500 bytes the
    // line must end in ",1,1500", and 15000 would not pass.
    EXPECT_NE(ini->body.find("res_tuto_001.zip,1," + std::to_string(bytes.size()) + "\n"), std::string::npos)
        << "the description gives the archive's size: " << bytes.size();

    const std::string zip = w.writableDir() + "tuto.zip";
    // minizip opens by path, so the bytes go to disk first. The temporary stream closes at the end
    // of this statement, which flushes the file before it is opened below.
    std::ofstream(zip, std::ios::binary) << bytes;
    std::set<std::string> entries;
    unzFile file = unzOpen64(zip.c_str());
    ASSERT_NE(file, nullptr);
    // The loop ends at the end of the list and on a read error alike; entries lost to an error
    // show up as missing names below.
    for (int more = unzGoToFirstFile(file); more == UNZ_OK; more = unzGoToNextFile(file)) {
        char name[256];
        unzGetCurrentFileInfo64(file, nullptr, name, sizeof name, nullptr, 0, nullptr, 0);
        entries.insert(name);
    }
    unzClose(file);
    // Only absent files fail; further entries in the archive are allowed.
    for (const std::string& name : AllNames())
        EXPECT_TRUE(entries.count("p_tuto/" + name + ".txt")) << name;
}

} // namespace
