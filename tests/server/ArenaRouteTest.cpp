// The arena endpoints of the stand-in server and the result token rule it
// shares with the module: the rearranged text and its digest against values
// worked out apart from both, the starts of both kinds with their battle
// points, a result credited once by its token, and the scenario's part.

#include "SessionCookie.h"

#include "zrserver/ArenaRoute.h"
#include "zrserver/Scenario.h"
#include "zrserver/Server.h"

#include "zrcommon/ArenaResultSeal.h"

#include <cJSON.h>
#include <httplib.h>

#include <gtest/gtest.h>
#include <string>

namespace {

using zrserver::Server;

// The key is reversed and the outcome, 1 or 0, goes in at half its length, rounded down.
// "1767225600" becomes "0065227671", and a victory makes it "00652" + "1" + "27671". With a single
// character the half is 0, so the digit comes first, and an empty key leaves the digit alone.
TEST(ArenaResultSeal, ReversesTheKeyAndPutsTheOutcomeInTheMiddle) {
    struct Case {
        const char* key;
        bool victory;
        const char* seal;
        const char* sha1;
    };
    const Case cases[] = {
        {"", false, "0", "b6589fc6ab0dc82cf12099d1c2d40ab994e8410c"},
        {"7", true, "17", "0716d9708d321ffb6a00818614779e779925365c"},
        {"AB", true, "B1A", "60900fa1295d8b29e61e8d1b5641a1a327843986"},
        {"1767225600", true, "00652127671", "09b2d8a035e3ad0fe3eecd6ec4d8c741134f861b"},
        {"1767225600", false, "00652027671", "e9bd0fc7137892039d1c818b8e00f97bcd7d2a1e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(zrcommon::arenaResultSealText(c.key, c.victory), c.seal);
        // The token is the SHA-1 of that text in lower-case hex.
        EXPECT_EQ(zrserver::arenaResultToken(c.key, c.victory), c.sha1);
    }
}

// A running server with one opponent, 9101, and the given battle points, plus the session cookie
// that post() sends with each request.
struct ArenaServer {
    Server server;
    std::string cookie;
    explicit ArenaServer(int bp) {
        zrserver::ArenaSetup setup;
        // The opponent is given as JSON text, and its fields come back in the start's reply, as
        // enemy_hp does below.
        setup.opponents["9101"] = R"({"enemy_hp": "3000", "cards_data_count": "0"})";
        zrserver::addArenaRoutes(server, setup);
        server.addJson("/login/Login.php", "{\"result\":1}");
        server.setState("{\"arena_bp\":" + std::to_string(bp) + "}");
        EXPECT_TRUE(server.start());
        cookie = zrtest::SessionCookie(server);
    }
    // The caller owns the returned tree and must delete it. Without a reply the empty text parses
    // to null, which text() turns into empty strings, so a failed request shows up as a failed
    // comparison.
    cJSON* post(const char* path, const std::string& body) {
        httplib::Client c("127.0.0.1", server.port());
        c.set_read_timeout(20, 0);
        auto res = c.Post(path, {{"Cookie", cookie}}, body, "application/x-www-form-urlencoded");
        return cJSON_Parse(res ? res->body.c_str() : "");
    }
    // Strings and whole numbers come out alike, so 1 and "1" both give "1". A missing field or one
    // of another type gives an empty string.
    static std::string text(const cJSON* json, const char* key) {
        const cJSON* item = cJSON_GetObjectItemCaseSensitive(json, key);
        return cJSON_IsString(item)   ? item->valuestring
               : cJSON_IsNumber(item) ? std::to_string(item->valueint)
                                      : "";
    }
};

// Both kinds of start draw their battle keys from one sequence, so the ranking start gets the
// number after the list's.
TEST(ArenaRoute, StartsOfBothKindsGiveNewKeysAndOnlyTheListChargesAPoint) {
    ArenaServer s(2000);
    cJSON* list = s.post(zrserver::kArenaStartPath, "fm_enemy_sq=9101&fm_server_num=1");
    EXPECT_EQ(ArenaServer::text(list, "result"), "1");
    EXPECT_EQ(ArenaServer::text(list, "battle_time"), "1767225600");
    // A list battle costs 1200 points: 2000 - 1200 = 800.
    EXPECT_EQ(ArenaServer::text(list, "mem_bp"), "800");
    EXPECT_FALSE(ArenaServer::text(list, "bp_time").empty());
    EXPECT_EQ(ArenaServer::text(list, "enemy_hp"), "3000");
    cJSON* ranking = s.post(zrserver::kArenaFriendStartPath, "fm_enemy_sq=9101");
    EXPECT_EQ(ArenaServer::text(ranking, "battle_time"), "1767225601");
    // The empty string means that the reply has no mem_bp, as this kind charges nothing.
    EXPECT_EQ(ArenaServer::text(ranking, "mem_bp"), "");
    cJSON* broke = s.post(zrserver::kArenaStartPath, "fm_enemy_sq=9101&fm_server_num=1");
    EXPECT_EQ(ArenaServer::text(broke, "result"), "-7102") << "800 points are less than one battle";
    // Opponent 1 is not in the setup, which gives a different error from the lack of points.
    cJSON* unknown = s.post(zrserver::kArenaFriendStartPath, "fm_enemy_sq=1");
    EXPECT_EQ(ArenaServer::text(unknown, "result"), "-7101");
    for (cJSON* j : {list, ranking, broke, unknown})
        cJSON_Delete(j);
}

TEST(ArenaRoute, AReportIsCreditedOnceByItsTokenOfTheRightKind) {
    ArenaServer s(3600);
    // The order of these two starts matters: the list battle gets key 1767225600 and the ranking
    // battle 1767225601, and the tokens below are made from those keys.
    cJSON_Delete(s.post(zrserver::kArenaStartPath, "fm_enemy_sq=9101&fm_server_num=1"));
    cJSON_Delete(s.post(zrserver::kArenaFriendStartPath, "fm_enemy_sq=9101"));
    const std::string lost = "fm_retno=" + zrserver::arenaResultToken("1767225600", false) +
                             "&fm_magic_use_cnt=3&fm_battle_remain_time=0";
    const std::string won = "fm_retno=" + zrserver::arenaResultToken("1767225601", true) +
                            "&fm_magic_use_cnt=1&fm_battle_remain_time=40";
    // The cases run in order against one server. The ranking token is refused at the list endpoint
    // first and must still be good at its own endpoint later, so a refusal doesn't use it up. In
    // the last case the token is well formed, but its battle has already been reported with the
    // other outcome.
    struct {
        const char* what;
        const char* path;
        std::string body;
        const char* result;
        const char* score;
        const char* silver;
    } cases[] = {
        {"a ranking token at the list endpoint", zrserver::kArenaResultPath, won, "-7103", "", ""},
        {"a list defeat", zrserver::kArenaResultPath, lost, "1", "-10", ""},
        {"the same report again: the same reply", zrserver::kArenaResultPath, lost, "1", "-10", ""},
        {"a ranking victory", zrserver::kArenaFriendResultPath, won, "1", "", "3000"},
        {"a token of no battle", zrserver::kArenaResultPath, "fm_retno=0000", "-7103", "", ""},
        {"the victory token of the battle reported lost", zrserver::kArenaResultPath,
         "fm_retno=" + zrserver::arenaResultToken("1767225600", true), "-7103", "", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        cJSON* reply = s.post(c.path, c.body);
        EXPECT_EQ(ArenaServer::text(reply, "result"), c.result);
        EXPECT_EQ(ArenaServer::text(reply, "get_score"), c.score);
        EXPECT_EQ(ArenaServer::text(reply, "give_silver"), c.silver);
        cJSON_Delete(reply);
    }
}

TEST(ArenaRoute, TheVeteranScenarioAnswersBothKindsWithAndWithoutAIData) {
    Server server;
    std::string why;
    ASSERT_TRUE(zrserver::Scenario::load(zrserver::Scenario::pathFor("veteran"), server, &why)) << why;
    // The server is only loaded, not started. The opponents are read from the scenario's merged
    // text instead.
    cJSON* root = cJSON_Parse(zrserver::Scenario::mergedText(zrserver::Scenario::pathFor("veteran")).c_str());
    // cJSON lookups accept null, so a scenario without an arena part leads to a null list and a
    // failed comparison below instead of a crash.
    const cJSON* opponents =
        cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(root, "arena"), "opponents");
    std::string types;
    int without = 0;
    // Opponents are visited in the order of the text, so the string of types checks their order as
    // well.
    for (const cJSON* o = opponents ? opponents->child : nullptr; o; o = o->next) {
        const cJSON* ai = cJSON_GetObjectItemCaseSensitive(o, "ai_data");
        if (!ai)
            ++without;
        else
            types += std::string(cJSON_GetObjectItemCaseSensitive(ai, "ai_type")->valuestring) + " ";
    }
    EXPECT_EQ(types, "ATK_A DEF_A ");
    EXPECT_EQ(without, 1);
    // This frees the opponents too, as they point into the same tree.
    cJSON_Delete(root);
}
} // namespace
