/*
 * Loads scenario JSON into an in-process server and checks over real HTTP what it then answers.
 * The smoke scenario is looked up by name; the other JSON goes through writeScenario to a
 * per-process folder, then through Scenario::load, and the server is started only after the load.
 * A guarded route needs a login first, because the cookie is built from lastSessionId. For a
 * refused file the tests look at the error text and at a server whose state and routes must be
 * unchanged. Table rows reuse one file name, so they depend on running one after another.
 */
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

// A folder of this process's own: test runs side by side must not share files.
const std::string& testDir() {
    // The lambda runs on the first call only, so the folder is created once and later calls return
    // the same string. The trailing slash lets callers append a bare file name.
    static const std::string dir = [] {
        std::string d = testing::TempDir() + "zrscenario-" + std::to_string(getpid()) + "/";
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

std::string writeScenario(const std::string& name, const std::string& text) {
    std::string path = testDir() + name + ".json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller loads it. A second call with the same name overwrites the first text.
    std::ofstream(path) << text;
    return path;
}

TEST(Scenario, SmokeScenarioAnswersItsEndpointsAndGuardsItsSessionRoute) {
    Server server;
    std::string error;
    ASSERT_TRUE(Scenario::load(Scenario::pathFor("smoke"), server, &error)) << error;
    ASSERT_TRUE(server.start());
    httplib::Client c("127.0.0.1", server.port());

    auto ini = c.Get("/uj/live/patch/files/patch.ini");
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->get_header_value("Content-Type"), "text/plain");
    // rfind with position 0 can match only at the very start, so it gives 0 for a body that begins
    // with the section header and npos otherwise.
    EXPECT_EQ(ini->body.rfind("[Service]", 0), 0u);

    // Sent before the login, so there is no session yet. Only the absence of a success result is
    // checked, which leaves the scenario free to choose its refusal code.
    auto refused =
        c.Post("/store/push/Push_UpdateToken.php", "fm_token=t", "application/x-www-form-urlencoded");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->body.find("\"result\":1"), std::string::npos);

    auto login = c.Post("/login/Login.php", "fm_playerkey=guest.1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(login);
    cJSON* json = cJSON_Parse(login->body.c_str());
    EXPECT_EQ(cJSON_GetObjectItem(json, "result")->valueint, 1);
    EXPECT_TRUE(cJSON_IsObject(cJSON_GetObjectItem(json, "mem_data")));
    cJSON_Delete(json);
    // The same request as the refused one, now with the session of the login above. The client
    // keeps no cookies between requests, so the header is written by hand.
    auto token =
        c.Post("/store/push/Push_UpdateToken.php", {{"Cookie", "zrsession=" + server.lastSessionId()}},
               "fm_token=t", "application/x-www-form-urlencoded");
    ASSERT_TRUE(token);
    EXPECT_EQ(token->body, "{\"result\":1}");
    EXPECT_NE(server.stateText().find("\"mem_gold\":100"), std::string::npos);
}

TEST(Scenario, ReadsStateStatusTypeSessionFoldersAndSettings) {
    // The scenario names this folder without a path, so it has to lie beside the scenario file for
    // the mount to find it.
    std::string files = testDir() + "zrscenario-files";
    std::filesystem::create_directories(files);
    std::ofstream(files + "/a.txt") << "file a";
    std::string path = writeScenario("zrscenario-full", R"({
        "state": {"mem_gold": 7},
        "loginPath": "/login/Other.php",
        "sessionRefusal": -77,
        "endpoints": {
            "/login/Other.php": {"reply": {"result": 1}},
            "/list.php": {"reply": [1, 2], "status": 203, "session": true},
            "/t.txt": {"text": "hello", "contentType": "text/x-test"}
        },
        "folders": {"/files/": "zrscenario-files"}
    })");
    Server server;
    std::string error;
    ASSERT_TRUE(Scenario::load(path, server, &error)) << error;
    ASSERT_TRUE(server.start());
    httplib::Client c("127.0.0.1", server.port());

    EXPECT_EQ(server.stateText(), "{\"mem_gold\":7}");
    auto refused = c.Get("/list.php");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->body, "{\"result\":-77,\"result_msg\":\"no session\"}");
    // A plain GET is enough to log in here: loginPath names this endpoint and its reply has result
    // 1. It must come before lastSessionId is read for the next request.
    ASSERT_TRUE(c.Get("/login/Other.php"));
    auto list = c.Get("/list.php", {{"Cookie", "zrsession=" + server.lastSessionId()}});
    ASSERT_TRUE(list);
    EXPECT_EQ(list->status, 203);
    // The reply is printed without spaces, so the file's [1, 2] arrives as [1,2].
    EXPECT_EQ(list->body, "[1,2]");
    auto text = c.Get("/t.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->body, "hello");
    EXPECT_EQ(text->get_header_value("Content-Type"), "text/x-test");
    auto file = c.Get("/files/a.txt");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->body, "file a");
    std::filesystem::remove_all(files);
    std::filesystem::remove(path);
}

TEST(Scenario, PartsInItsFolderJoinTheScenarioAndMayNotAnswerAPathTwice) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> parts;
        bool loads;
    } cases[] = {
        {"two parts",
         {{"a.json", R"({"endpoints": {"/a.php": {"reply": {"result": 2}}}, "state": {"x": 1}})"},
          {"b.json", R"({"endpoints": {"/b.php": {"reply": {"result": 3}}}})"}},
         true},
        {"a path the main file answers",
         {{"a.json", R"({"endpoints": {"/main.php": {"reply": {}}}})"}},
         false},
        {"a path two parts answer",
         {{"a.json", R"({"endpoints": {"/a.php": {"reply": {}}}})"},
          {"b.json", R"({"endpoints": {"/a.php": {"reply": {}}}})"}},
         false},
        {"a state key given twice", {{"a.json", R"({"state": {"mem_gold": 1}})"}}, false},
        {"a part that is not JSON", {{"a.json", "{"}}, false},
        {"other files are not parts", {{"notes.txt", "{"}}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::string path = writeScenario("zrscenario-parts", R"({"state": {"mem_gold": 7},
            "endpoints": {"/main.php": {"reply": {"result": 1}}}})");
        // Parts are read from a folder named after the main file: zrscenario-parts.json gives
        // zrscenario-parts.d.
        std::filesystem::path folder = std::filesystem::path(path).replace_extension(".d");
        // Each row uses the same folder, and a failed ASSERT leaves the loop before the cleanup
        // below, so leftovers are removed first or they would join this row's scenario.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const auto& [file, text] : k.parts)
            std::ofstream(folder / file) << text;
        Server server;
        std::string error;
        ASSERT_EQ(Scenario::load(path, server, &error), k.loads) << error;
        if (k.loads) {
            ASSERT_TRUE(server.start());
            httplib::Client c("127.0.0.1", server.port());
            auto main = c.Get("/main.php");
            ASSERT_TRUE(main);
            EXPECT_EQ(main->body, "{\"result\":1}");
            // Only the "two parts" row both loads and has two parts. Its state shows the merge:
            // mem_gold 7 from the main file, then x 1 from a.json.
            if (k.parts.size() == 2) {
                auto b = c.Get("/b.php");
                ASSERT_TRUE(b);
                EXPECT_EQ(b->body, "{\"result\":3}");
                EXPECT_EQ(server.stateText(), "{\"mem_gold\":7,\"x\":1}");
            }
        } else {
            EXPECT_FALSE(error.empty());
        }
        std::filesystem::remove_all(folder);
        std::filesystem::remove(path);
    }
}

TEST(Scenario, BadFilesAreRefusedAndLeaveTheServerAsItWas) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"not json", "{\"state\": "},
        {"array", "[1]"},
        {"state not an object", R"({"state": 3})"},
        {"endpoint without reply", R"({"endpoints": {"/a.php": {"status": 200}}})"},
        {"second endpoint bad",
         R"({"state": {"x": 1}, "endpoints": {"/a.php": {"reply": {}}, "/b.php": 5}})"},
        {"folder not a string", R"({"endpoints": {"/a.php": {"reply": {}}}, "folders": {"/f/": 1}})"},
        {"refusal not a number", R"({"sessionRefusal": "x"})"},
        {"serial codes without codes", R"({"endpoints": {"/a.php": {"reply": {}}}, "serialCodes": {}})"},
        {"serial code without reply",
         R"({"endpoints": {"/a.php": {"reply": {}}}, "serialCodes": {"codes": {"X": 1}}})"},
        {"serial unknown not a number",
         R"({"endpoints": {"/a.php": {"reply": {}}}, "serialCodes": {"codes": {}, "unknown": "x"}})"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Server server;
        // A state set beforehand shows that a refused load changes nothing. The "second endpoint
        // bad" row has a valid state and a valid /a.php ahead of the broken /b.php, so applying
        // entries while still checking them would fail here.
        server.setState("{\"before\":1}");
        std::string error;
        EXPECT_FALSE(Scenario::load(writeScenario("zrscenario-bad", k.text), server, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(server.stateText(), "{\"before\":1}");
        ASSERT_TRUE(server.start());
        httplib::Client c("127.0.0.1", server.port());
        auto res = c.Get("/a.php");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404) << "no endpoint of the bad file was added";
    }
    Server server;
    std::string error;
    // A missing file is told apart from bad contents by its error text.
    EXPECT_FALSE(Scenario::load(testing::TempDir() + "zr-no-such-scenario.json", server, &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

} // namespace
