// The stand-in server's story routes as scenarios write them: an endpoint
// answering by a field of the request, and the story starts that sell the
// battle items out of the state's silver; scenarios that get them wrong are
// refused.

#include "zrserver/Scenario.h"
#include "zrserver/Server.h"

#include <cJSON.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using zrserver::Scenario;
using zrserver::Server;

// Each call overwrites the same story.json, so a scenario must be loaded before the next one is
// written. The process id in the folder name keeps parallel runs apart.
std::string WriteScenario(const std::string& text) {
    const std::string dir = testing::TempDir() + "zrstoryroutes-" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "story.json";
    std::ofstream(path) << text;
    return path;
}

// Returns "" when no reply came, so a lost connection shows up as a failed comparison in the
// caller. The body is sent as given, so callers must percent-encode it themselves.
std::string Post(Server& server, const char* path, const std::string& body) {
    httplib::Client c("127.0.0.1", server.port());
    c.set_read_timeout(20, 0);
    auto res = c.Post(path, body, "application/x-www-form-urlencoded");
    return res ? res->body : "";
}

// A string field of a JSON reply, "<none>" without one.
std::string Text(const std::string& reply, const char* key) {
    cJSON* json = cJSON_Parse(reply.c_str());
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(json, key);
    std::string out = cJSON_IsString(item) ? item->valuestring : "<none>";
    cJSON_Delete(json);
    return out;
}

TEST(StoryRoutes, AnEndpointByFieldAnswersTheReplyOfTheFieldsValue) {
    const std::string path = WriteScenario(R"({"endpoints": {
        "/sections.php": {"byField": "fm_chapno", "replies": {"1": {"result": 1, "n": 1}, "2": {"result": 1, "n": 2}},
                          "reply": {"result": 1, "n": 0}},
        "/bare.php": {"byField": "fm_chapno", "replies": {"1": {"result": 1}}}}})");
    Server server;
    std::string error;
    ASSERT_TRUE(Scenario::load(path, server, &error)) << error;
    ASSERT_TRUE(server.start());
    struct Case {
        const char* path;
        const char* body;
        const char* reply;
    };
    // Value 3 has no entry in replies, and the empty body has no fm_chapno at all; both fall back
    // to the endpoint's own "reply". /bare.php has none, so its unmatched value 4 gets
    // {"result":-1}.
    const Case cases[] = {
        {"/sections.php", "fm_chapno=1", R"({"result":1,"n":1})"},
        {"/sections.php", "fm_chapno=2&fm_x=1", R"({"result":1,"n":2})"},
        {"/sections.php", "fm_chapno=3", R"({"result":1,"n":0})"},
        {"/sections.php", "", R"({"result":1,"n":0})"},
        {"/bare.php", "fm_chapno=1", R"({"result":1})"},
        {"/bare.php", "fm_chapno=4", R"({"result":-1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.body);
        EXPECT_EQ(Post(server, c.path, c.body), c.reply);
    }
}

TEST(StoryRoutes, AStartTakesTheItemsTheSilverPaysForInTheirOrder) {
    const std::string path = WriteScenario(R"({"state": {"mem_silv": 1000},
        "endpoints": {"/start.php": {"reply": {"result": 1, "battle_time": "77", "use_item": "", "use_silver": "0"}}},
        "storyItems": {"paths": ["/start.php"], "prices": [400, 400, 300, 300]}})");
    Server server;
    std::string error;
    ASSERT_TRUE(Scenario::load(path, server, &error)) << error;
    ASSERT_TRUE(server.start());
    struct Case {
        const char* items;
        const char* used;
        const char* paid;
        const char* left;
    };
    // The rows share one purse and must keep their order. Item numbers count from 1 into prices,
    // so "1|3" costs 400 + 300 = 700 and leaves 300 of the 1000. After the second row nothing is
    // left, so item 3 is refused, yet the start itself is still answered.
    const Case cases[] = {
        {"1%7C3", "1|3", "700", "300"},
        // 300 left: items 1 and 2 (400 each) do not fit, item 4 does.
        {"1%7C2%7C4", "4", "300", "0"},
        {"", "", "0", "0"},
        {"3", "", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        const std::string reply = Post(server, "/start.php", std::string("fm_chapno=3&fm_item=") + c.items);
        EXPECT_EQ(Text(reply, "use_item"), c.used);
        // The amounts are expected as JSON strings, although the state keeps mem_silv as a number.
        EXPECT_EQ(Text(reply, "use_silver"), c.paid);
        EXPECT_EQ(Text(reply, "mem_silv"), c.left);
        EXPECT_EQ(Text(reply, "battle_time"), "77") << "the scenario's reply otherwise";
    }
    EXPECT_EQ(server.stateText(), R"({"mem_silv":0})");

    // Unknown and repeated numbers are not taken.
    server.setState(R"({"mem_silv":5000})");
    // Decoded, the list is 2|2|9|x|12. Item 2 is taken once for 400, so 5000 becomes 4600; 9 and
    // 12 lie beyond the four prices, and x is not a number.
    const std::string reply = Post(server, "/start.php", "fm_item=2%7C2%7C9%7Cx%7C12");
    EXPECT_EQ(Text(reply, "use_item"), "2");
    EXPECT_EQ(Text(reply, "mem_silv"), "4600");
}

TEST(StoryRoutes, ScenariosThatGetThemWrongAreRefused) {
    // Each entry breaks one rule: byField needs a replies object and must be a string, each reply
    // and the fallback must be objects, and required must be a list of strings. storyItems needs
    // prices that are numbers, and its paths must name endpoints of the scenario, which /b.php
    // does not.
    const char* bad[] = {
        R"({"endpoints": {"/a.php": {"byField": "fm_x"}}})",
        R"({"endpoints": {"/a.php": {"byField": 3, "replies": {}}}})",
        R"({"endpoints": {"/a.php": {"byField": "fm_x", "replies": {"1": 5}}}})",
        R"({"endpoints": {"/a.php": {"byField": "fm_x", "replies": {}, "reply": [1]}}})",
        R"({"endpoints": {"/a.php": {"byField": "fm_x", "replies": {}, "required": "fm_y"}}})",
        R"({"endpoints": {"/a.php": {"byField": "fm_x", "replies": {}, "required": [2]}}})",
        R"({"endpoints": {"/a.php": {"reply": {}}}, "storyItems": {"paths": ["/a.php"]}})",
        R"({"endpoints": {"/a.php": {"reply": {}}}, "storyItems": {"paths": ["/b.php"], "prices": [1]}})",
        R"({"endpoints": {"/a.php": {"reply": {}}}, "storyItems": {"paths": ["/a.php"], "prices": ["1"]}})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // A new server for each text, so nothing from an earlier load can influence whether this
        // one is refused.
        Server server;
        std::string error;
        EXPECT_FALSE(Scenario::load(WriteScenario(text), server, &error));
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
