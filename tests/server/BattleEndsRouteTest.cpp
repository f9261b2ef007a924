// The stand-in server's ends of a battle and the token rule it shares with
// the module: the seal text and its digest against values worked out apart
// from both; a result report checked against its start's battle key and
// credited once; the paid continue taking its price once, gold first; and
// the scenario part that switches them on.

#include "zrserver/BattleResultRoute.h"
#include "zrserver/Scenario.h"
#include "zrserver/Server.h"
#include "zrserver/StoryContinueRoute.h"

#include "zrcommon/StoryResultSeal.h"

#include <cJSON.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using zrserver::Server;

// The key is cut at half its length, rounded down, and the halves change places around a K.
// "1767225701" is cut into "17672" and "25701" and gives "25701K17672". With an odd length the
// second half is the longer one: "123" is cut into "1" and "23" and gives "23K1".
TEST(StoryResultSeal, PutsTheSecondHalfFirstWithItsLetterBetween) {
    struct Case {
        const char* key;
        const char* seal;
        const char* sha1;
    };
    const Case cases[] = {
        {"", "K", "a7ee38bb7be4fc44198cb2685d9601dcf2b9f569"},
        {"7", "7K", "5139e1f4be63fcb720a3cc66d2cff7188d260f60"},
        {"1767225701", "25701K17672", "34371eb645a9f250fca36395590c14ed809fbcb0"},
        {"1767225900", "25900K17672", "fc0564530792f22e505f9ab12cdc350b4510d6eb"},
        {"123", "23K1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(zrcommon::storyResultSealText(c.key), c.seal);
        // A case without a digest checks the seal text only.
        if (c.sha1) {
            EXPECT_EQ(zrserver::battleResultToken(c.key), c.sha1);
        }
    }
}

// A running server with two result reports, the paid continue and a logged-in session. The player
// starts with 100 silver and, unless told otherwise, 12 gold and 5 bonus gold.
struct EndsServer {
    Server server;
    explicit EndsServer(int gold = 12, int bonus = 5) {
        zrserver::BattleResultSetup reports;
        // Each path is paired with the battle key its token must be made from and the reply it
        // then gives. The amounts in the reply are what gets credited to the state.
        reports.reports["/story/Story_SetResult.php"] = {
            "1767225701", R"({"result":1,"silv":3820,"give_gold":5,"exp":900})"};
        reports.reports["/pvp/PVP_Boss_SetResult.php"] = {"1767225900", R"({"result":1,"silv":"3200"})"};
        zrserver::addBattleResultRoutes(server, reports);
        zrserver::addStoryContinueRoute(server, zrserver::StoryContinueSetup{});
        server.setState("{\"mem_gold\":" + std::to_string(gold) +
                        ",\"mem_bonus_gold\":" + std::to_string(bonus) + ",\"mem_silv\":100}");
        server.addJson(Server::kDefaultLoginPath, R"({"result":1})");
        EXPECT_TRUE(server.start());
        httplib::Client c("127.0.0.1", server.port());
        // The login has to come after the start and before the next line, as it creates the
        // session whose id goes into the cookie.
        EXPECT_TRUE(c.Post(Server::kDefaultLoginPath, "", "application/x-www-form-urlencoded"));
        session = {{"Cookie", server.sessionCookieName() + "=" + server.lastSessionId()}};
    }
    // The reply within the session.
    std::string post(const std::string& path, const std::string& body) {
        httplib::Client c("127.0.0.1", server.port());
        c.set_read_timeout(20, 0);
        auto res = c.Post(path, session, body, "application/x-www-form-urlencoded");
        // A failed request gives an empty string, which matches none of the expected replies.
        return res ? res->body : "";
    }
    httplib::Headers session;
    // Reads one number from the server's state. A missing or non-numeric entry gives -1, which no
    // test here expects as a balance.
    long long state(const char* key) {
        long long out = -1;
        server.withState([&](cJSON* state) {
            const cJSON* item = cJSON_GetObjectItemCaseSensitive(state, key);
            if (cJSON_IsNumber(item))
                out = static_cast<long long>(item->valuedouble);
        });
        return out;
    }
};

// The first report adds 3820 silver to 100 and 5 gold to 12. Sending it again must return the same
// text and leave both balances alone.
TEST(BattleResultRoute, ChecksTheTokenOfItsStartAndCreditsAReportOnce) {
    EndsServer s;
    const std::string story = "/story/Story_SetResult.php";
    const std::string good = "fm_retno=" + zrserver::battleResultToken("1767225701") + "&fm_usemagic=0";
    const std::string first = s.post(story, good);
    EXPECT_EQ(first, R"({"result":1,"silv":3820,"give_gold":5,"exp":900})");
    EXPECT_EQ(s.state("mem_silv"), 3920);
    EXPECT_EQ(s.state("mem_gold"), 17);
    EXPECT_EQ(s.post(story, good), first) << "a report sent again gets its result again";
    EXPECT_EQ(s.state("mem_silv"), 3920) << "and is credited nothing more";
    EXPECT_EQ(s.state("mem_gold"), 17);

    struct Case {
        const char* what;
        std::string path;
        std::string body;
    };
    // These come after the good report has been credited, so a wrong token must be refused even
    // where a result is already stored. The digest is compared with case, and it must be that of
    // the seal text, not of the key itself.
    const Case refused[] = {
        {"no token", story, "fm_usemagic=0"},
        {"the digest of the bare key", story,
         "fm_retno=" + std::string("0c956fc6d7c7d15dcd6dcb216f630f30dbb73f9d")},
        {"another start's key", story, "fm_retno=" + zrserver::battleResultToken("1767225900")},
        {"upper-case digest", story, "fm_retno=34371EB645A9F250FCA36395590C14ED809FBCB0"},
    };
    for (const Case& c : refused)
        EXPECT_EQ(s.post(c.path, c.body), R"({"result":-3021})") << c.what;
    // A string amount counts too.
    EXPECT_EQ(s.post("/pvp/PVP_Boss_SetResult.php", "fm_retno=" + zrserver::battleResultToken("1767225900")),
              R"({"result":1,"silv":"3200"})");
    // 3920 + 3200 = 7120, which also shows that the refused reports credited nothing.
    EXPECT_EQ(s.state("mem_silv"), 7120);
}

// The continue costs 10, taken from gold first. With 4 gold and 9 bonus gold, all 4 go and 6 more
// come from the bonus, leaving 0 and 3. With 4 and 5 the sum is only 9, so it is refused and
// nothing is taken, not even the gold.
TEST(StoryContinueRoute, TakesTheContinueOnceFromGoldThenBonusGold) {
    struct Case {
        const char* what;
        int gold;
        int bonus;
        std::string body;
        std::string reply;
        int goldAfter;
        int bonusAfter;
    };
    // A battle is named either by chapter and section together or by fm_batno alone. A chapter
    // without its section is refused with -1 before the price matters, however much gold there is.
    const Case cases[] = {
        {"gold enough", 12, 5, "fm_chapno=3&fm_sectno=2", R"({"result":1,"mem_gold":2,"mem_bonus_gold":5})",
         2, 5},
        {"bonus gold makes up the rest", 4, 9, "fm_batno=12",
         R"({"result":1,"mem_gold":0,"mem_bonus_gold":3})", 0, 3},
        {"bonus gold alone", 0, 10, "fm_chapno=1&fm_sectno=1",
         R"({"result":1,"mem_gold":0,"mem_bonus_gold":0})", 0, 0},
        {"too little", 4, 5, "fm_chapno=3&fm_sectno=2", R"({"result":-3031})", 4, 5},
        {"no battle named", 50, 0, "fm_chapno=3", R"({"result":-1})", 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new server for each case, so that each starts from its own balances.
        EndsServer s(c.gold, c.bonus);
        EXPECT_EQ(s.post(zrserver::kStoryContinuePath, c.body), c.reply);
        EXPECT_EQ(s.state("mem_gold"), c.goldAfter);
        EXPECT_EQ(s.state("mem_bonus_gold"), c.bonusAfter);
    }
}

// Writes a scenario s.json with a part in s.d beside it and loads the two together. The part names
// a start endpoint for each report, and the battle key is taken from the battle_time in that
// endpoint's reply.
TEST(BattleResultRoute, AScenarioPartSwitchesTheEndsOnAgainstItsStartReplies) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("zr-ends-scenario-" + std::to_string(::getpid()));
    fs::create_directories(dir / "s.d");
    const std::string start =
        R"({"endpoints": {"/story/Story_Start.php": {"reply": {"result": 1, "battle_time": "1767225701"}}}})";
    struct Case {
        const char* what;
        std::string part;
        bool loads;
    };
    // Only the first part is complete. The others must make the load fail: the start has no
    // endpoint to take a key from, the reply is missing, or the price is a string instead of a
    // number.
    const Case cases[] = {
        {"reports and continue",
         R"({"battleEnds": {"reports": {"/story/Story_SetResult.php": {"start": "/story/Story_Start.php",)"
         R"( "reply": {"result": 1, "silv": 10}}}, "continue": {"price": 10}}})",
         true},
        {"a start without a battle key",
         R"({"battleEnds": {"reports": {"/story/Story_SetResult.php": {"start": "/story/Nothing.php",)"
         R"( "reply": {"result": 1}}}}})",
         false},
        {"a report without a reply",
         R"({"battleEnds": {"reports": {"/story/Story_SetResult.php": {"start": "/story/Story_Start.php"}}}})",
         false},
        {"a price that is no number", R"({"battleEnds": {"continue": {"price": "10"}}})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary streams close at the end of their statements, so both files are complete
        // before the load. Opening them again empties them, so each case replaces the part of the
        // one before.
        std::ofstream((dir / "s.json").string()) << start;
        std::ofstream((dir / "s.d" / "ends.json").string()) << c.part;
        Server server;
        std::string error;
        EXPECT_EQ(zrserver::Scenario::load((dir / "s.json").string(), server, &error), c.loads) << error;
        // A refused scenario must say why, and its server is never started.
        if (!c.loads) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        server.addJson(Server::kDefaultLoginPath, R"({"result":1})");
        ASSERT_TRUE(server.start());
        httplib::Client client("127.0.0.1", server.port());
        ASSERT_TRUE(client.Post(Server::kDefaultLoginPath, "", "application/x-www-form-urlencoded"));
        httplib::Headers cookie = {{"Cookie", server.sessionCookieName() + "=" + server.lastSessionId()}};
        // No battle is started here. The token is accepted because its key matches the one in the
        // configured start reply.
        auto res = client.Post("/story/Story_SetResult.php", cookie,
                               "fm_retno=" + zrserver::battleResultToken("1767225701"),
                               "application/x-www-form-urlencoded");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->body, R"({"result":1,"silv":10})");
        res = client.Post(zrserver::kStoryContinuePath, cookie, "fm_batno=1",
                          "application/x-www-form-urlencoded");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->body, R"({"result":-3031})") << "a state without gold";
    }
    fs::remove_all(dir);
}

// Runs the veteran scenario as a whole: one login, each report with the key of its start, then the
// continue from the balance the reports have left.
TEST(BattleResultRoute, TheVeteransReportsAnswerTheirOwnStarts) {
    Server server;
    std::string error;
    ASSERT_TRUE(zrserver::Scenario::load(zrserver::Scenario::pathFor("veteran"), server, &error)) << error;
    ASSERT_TRUE(server.start());
    httplib::Client client("127.0.0.1", server.port());
    // The routes need the login's session.
    auto login = client.Post("/login/Login.php", "fm_playerkey=guest.x", "application/x-www-form-urlencoded");
    ASSERT_TRUE(login);
    httplib::Headers cookie = {{"Cookie", server.sessionCookieName() + "=" + server.lastSessionId()}};
    // The event report shares the key 1767225701 with the plain story report, and each path must
    // still give its own result.
    const std::pair<const char*, const char*> reports[] = {
        {"/story/Story_SetResult.php", "1767225701"},
        {"/story/Story_SetResultNormal.php", "1767225702"},
        {"/story/Story_SetResultHard.php", "1767225703"},
        {"/story/StoryEvt_SetResult.php", "1767225701"},
        {"/pvp/PVP_Boss_SetResult.php", "1767225900"},
        {"/pvp/PVP_Boss_SetResult_Tutorial.php", "1767225999"},
    };
    for (const auto& [path, key] : reports) {
        SCOPED_TRACE(path);
        // The token is the only field sent, so these reports need nothing else to be accepted.
        auto res = client.Post(path, cookie, "fm_retno=" + zrserver::battleResultToken(key),
                               "application/x-www-form-urlencoded");
        ASSERT_TRUE(res);
        cJSON* reply = cJSON_Parse(res->body.c_str());
        EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(reply, "result")->valueint, 1) << res->body;
        EXPECT_TRUE(cJSON_IsArray(cJSON_GetObjectItemCaseSensitive(reply, "card_data")));
        cJSON_Delete(reply);
    }
    // This has to follow the loop, as the expected balance includes gold credited there. The bonus
    // gold isn't touched, because gold alone covers the price.
    auto res = client.Post(zrserver::kStoryContinuePath, cookie, "fm_chapno=3&fm_sectno=2",
                           "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    // 350 gold, 5 more from the hard battle's result, 10 for the continue.
    EXPECT_EQ(res->body, R"({"result":1,"mem_gold":345,"mem_bonus_gold":45})");
    res = client.Post("/home/Embassy_Req_SetFriend.php", cookie, "fm_friendcode=QQ8812ZT",
                      "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, R"({"result":1})");
}

} // namespace
