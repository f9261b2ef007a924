// The stand-in's Graph API: each path answering the client that asks right
// and refusing the one that does not, the score kept in the state, pictures
// as URLs of the host asked, the routes under another prefix, and a
// scenario's "graph" part.

#include "zrserver/GraphRoutes.h"
#include "zrserver/Scenario.h"
#include "zrserver/Server.h"

#include <cJSON.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdlib.h>

namespace {

using zrserver::Server;

// A Graph API with two users, an app token and client credentials. The routes are added before the
// server starts, and the prefix is the one part a test varies.
struct GraphServer {
    Server server;
    explicit GraphServer(const std::string& prefix = "/graph") {
        zrserver::GraphSetup setup;
        setup.prefix = prefix;
        // The two pictures cover both forms: a path on this server, which the reply completes with
        // the host and port asked, and a full URL, which it passes on as it is.
        setup.users = {{"77", "user-77", "/pics/77.jpg"},
                       {"88", "user-88", "https://cdn.example.test/88.png"}};
        setup.appToken = "app-5";
        setup.clientId = "4182";
        setup.clientSecret = "s3";
        zrserver::addGraphRoutes(server, setup);
        EXPECT_TRUE(server.start());
    }
    // Status and body of a GET (or a POST with a body) of a path and query.
    std::pair<int, std::string> ask(const std::string& target, const char* body = nullptr) {
        httplib::Client c("127.0.0.1", server.port());
        c.set_read_timeout(20, 0);
        // A null body makes it a GET; an empty string would still be a POST.
        auto res = body ? c.Post(target, body, "application/x-www-form-urlencoded") : c.Get(target);
        // Status 0 cannot come from a server, so it marks a request that got no response.
        return res ? std::pair<int, std::string>{res->status, res->body} : std::pair<int, std::string>{0, ""};
    }
};

// Follows up to three nested keys and gives the value found as text, a number such as 190 as
// "190". A missing key, an object or a body that is no JSON gives "": the cJSON lookups pass null
// along, so no step needs its own check.
std::string Field(const std::string& json, const char* path1, const char* path2 = nullptr,
                  const char* path3 = nullptr) {
    cJSON* root = cJSON_Parse(json.c_str());
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(root, path1);
    if (path2)
        item = cJSON_GetObjectItemCaseSensitive(item, path2);
    if (path3)
        item = cJSON_GetObjectItemCaseSensitive(item, path3);
    std::string out = cJSON_IsString(item)   ? item->valuestring
                      : cJSON_IsNumber(item) ? std::to_string(item->valueint)
                                             : "";
    cJSON_Delete(root);
    return out;
}

TEST(GraphRoutes, EachPathAnswersTheRightRequestAndRefusesTheOthers) {
    GraphServer g;
    const std::string port = std::to_string(g.server.port());
    struct Case {
        const char* what;
        std::string target;
        const char* body; // null: GET
        int status;
        const char* field;
        std::string value; // of the field, or the whole body when field is null
    };
    // The score cases send an empty score in the query and 12 in the body, and the state check
    // after the loop finds 12. The same request needs the app token and a POST; a user's token or
    // a GET is refused. A picture is given without a token on the plain path, while the v2.0 path
    // wants the app token.
    const Case cases[] = {
        {"me", "/graph/me?access_token=user-77", nullptr, 200, "id", "77"},
        {"me of the other user", "/graph/me?access_token=user-88", nullptr, 200, "id", "88"},
        {"me with fields", "/graph/me?fields=age_range,gender,location&access_token=user-77", nullptr, 200,
         "gender", "female"},
        {"me, unknown token", "/graph/me?access_token=nobody", nullptr, 400, "error", ""},
        {"me, no token", "/graph/me", nullptr, 400, "error", ""},
        {"app token",
         "/graph/oauth/access_token?client_id=4182&client_secret=s3&grant_type=client_credentials", nullptr,
         200, nullptr, "access_token=app-5"},
        {"app token, wrong secret",
         "/graph/oauth/access_token?client_id=4182&client_secret=x&grant_type=client_credentials", nullptr,
         400, "error", ""},
        {"app token, wrong grant",
         "/graph/oauth/access_token?client_id=4182&client_secret=s3&grant_type=password", nullptr, 400,
         "error", ""},
        {"score", "/graph/77/scores?score=&access_token=app-5", "score=12", 200, nullptr, "true"},
        {"score with the user's token", "/graph/77/scores?score=&access_token=user-77", "score=12", 400,
         "error", ""},
        {"score as a GET", "/graph/77/scores?score=&access_token=app-5", nullptr, 400, "error", ""},
        {"picture on this server", "/graph/77/?fields=picture,id", nullptr, 200, "picture",
         "http://127.0.0.1:" + port + "/pics/77.jpg"},
        {"picture elsewhere", "/graph/88/?fields=picture,id", nullptr, 200, "picture",
         "https://cdn.example.test/88.png"},
        {"v2.0 picture with the app token", "/graph/v2.0/77/?fields=picture,id&access_token=app-5", nullptr,
         200, "picture", "http://127.0.0.1:" + port + "/pics/77.jpg"},
        {"v2.0 picture without it", "/graph/v2.0/77/?fields=picture,id&access_token=", nullptr, 400, "error",
         ""},
        {"an unknown user", "/graph/99/?fields=picture,id", nullptr, 404, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto [status, body] = g.ask(c.target, c.body);
        EXPECT_EQ(status, c.status);
        if (!c.field) {
            // With neither a field nor a value, as for the unknown user, the status alone is
            // checked.
            if (!c.value.empty()) {
                EXPECT_EQ(body, c.value);
            }
        } else if (std::string(c.field) == "picture") {
            EXPECT_EQ(Field(body, "picture", "data", "url"), c.value);
            // The expected id is taken from the target itself: one with 88 in it asks for user 88,
            // the others for 77.
            EXPECT_EQ(Field(body, "id"), c.target.find("88") != std::string::npos ? "88" : "77");
        } else if (std::string(c.field) == "error") {
            // Each refusal with status 400 must carry a JSON error with code 190, not just the
            // status.
            EXPECT_EQ(Field(body, "error", "code"), "190");
        } else {
            EXPECT_EQ(Field(body, c.field), c.value);
        }
    }
    // The accepted score is kept as a number under the user's id. The search text has no spaces,
    // so it also relies on the state being written compactly.
    EXPECT_NE(g.server.stateText().find("\"graph_scores\":{\"77\":12}"), std::string::npos)
        << g.server.stateText();
}

TEST(GraphRoutes, TheRoutesCanLiveUnderAnotherPrefixAndTakeFaults) {
    GraphServer g("/fb");
    EXPECT_EQ(g.ask("/fb/me?access_token=user-77").first, 200);
    // Another prefix replaces the default one; the routes do not answer under both.
    EXPECT_EQ(g.ask("/graph/me?access_token=user-77").first, 404);
    // The fault is set on a running server and names the full path, prefix included, without the
    // query. It is used up by one request: the next answer is 500 and the one after it 200 again.
    g.server.injectFault("/fb/me", zrserver::Fault::httpStatus(500));
    EXPECT_EQ(g.ask("/fb/me?access_token=user-77").first, 500);
    EXPECT_EQ(g.ask("/fb/me?access_token=user-77").first, 200);
}

TEST(GraphRoutes, AScenarioInstallsThem) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zr-graph-XXXXXX").string();
    // mkdtemp writes the name it chose over the XXXXXX in pattern, so the string must be writable,
    // and dir may be made from it only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    std::filesystem::path dir = pattern;
    struct Case {
        const char* what;
        const char* graph;
        bool loads;
        int status;
    };
    // The status tells two situations apart. An empty graph object still installs the routes,
    // which then refuse the unknown token with 400; a graph part that fails to load leaves the
    // path without a route, hence 404.
    const Case cases[] = {
        {"a user", "{\"users\":[{\"id\":\"5\",\"access_token\":\"t5\"}],\"app_token\":\"a\"}", true, 200},
        {"no users", "{}", true, 400},
        {"a user without an id", "{\"users\":[{\"access_token\":\"t5\"}]}", false, 404},
        {"not an object", "[]", false, 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = (dir / "graph.json").string();
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before load() reads it. Each case overwrites the same file.
        std::ofstream(path) << "{\"graph\":" << c.graph << "}";
        Server server;
        std::string why;
        EXPECT_EQ(zrserver::Scenario::load(path, server, &why), c.loads) << why;
        // Started even when the load failed, to show over HTTP that a rejected graph part left no
        // route behind.
        ASSERT_TRUE(server.start());
        httplib::Client client("127.0.0.1", server.port());
        auto res = client.Get("/graph/me?access_token=t5");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
    }
    std::filesystem::remove_all(dir);
}

} // namespace
