// The stand-in server's replies by a field: the reply of the value sent in
// the named field, the other reply for any other value, for an empty one
// and when a required field is missing, and the veteran's upgrade routes
// read from its scenario part.

#include "SessionCookie.h"

#include "zrserver/FieldRoute.h"
#include "zrserver/Scenario.h"
#include "zrserver/Server.h"

#include <cJSON.h>
#include <httplib.h>

#include <gtest/gtest.h>
#include <string>

namespace {

using zrserver::Server;

// A test adds its routes to server first, then calls start(), then post(). The cookie is fetched
// in start() because that takes a running server.
struct FieldServer {
    Server server;
    std::string cookie;
    void start() {
        server.addJson("/login/Login.php", "{\"result\":1}");
        EXPECT_TRUE(server.start());
        cookie = zrtest::SessionCookie(server);
    }
    // Gives the reply's "result" as text, so that one string comparison covers three outcomes: a
    // number such as "-5", "none" for a reply without a numeric result, and "" when no reply came.
    std::string post(const char* path, const std::string& body, bool withSession = true) {
        httplib::Client c("127.0.0.1", server.port());
        c.set_read_timeout(20, 0);
        httplib::Headers headers;
        if (withSession)
            headers.emplace("Cookie", cookie);
        auto res = c.Post(path, headers, body, "application/x-www-form-urlencoded");
        if (!res)
            return "";
        cJSON* json = cJSON_Parse(res->body.c_str());
        const cJSON* result = cJSON_GetObjectItemCaseSensitive(json, "result");
        // The text is copied out before cJSON_Delete frees the tree that result points into. A
        // body that does not parse gives null pointers, which the cJSON calls accept, and ends as
        // "none".
        const std::string out = cJSON_IsNumber(result) ? std::to_string(result->valueint) : "none";
        cJSON_Delete(json);
        return out;
    }
};

TEST(FieldRoute, TheFieldsValueChoosesTheReplyWhenTheRequiredFieldsAreThere) {
    FieldServer s;
    const std::string path = "/commander/StatHP_Set.php";
    zrserver::FieldRouteSetup route;
    route.field = "fm_mc_sq";
    route.replies["7"] = R"({"result":1})";
    route.replies["8"] = R"({"result":2})";
    route.otherwise = R"({"result":-5})";
    route.required = {"fm_submc1_sq"};
    zrserver::addFieldRoute(s.server, path, route, true);
    s.start();
    struct Case {
        const char* body;
        const char* result;
    };
    // The value 7 or 8 picks its own reply, while 9 and the empty value have no entry and fall to
    // otherwise. A required field that is present but empty counts as missing: 7 with an empty
    // fm_submc1_sq gives -5, not 1.
    const Case cases[] = {
        {"fm_mc_sq=7&fm_submc1_sq=1", "1"},
        {"fm_mc_sq=8&fm_submc1_sq=1", "2"},
        {"fm_mc_sq=9&fm_submc1_sq=1", "-5"},
        {"fm_mc_sq=&fm_submc1_sq=1", "-5"},
        // Without its material the request is refused, whatever the general.
        {"fm_mc_sq=7", "-5"},
        {"fm_mc_sq=7&fm_submc1_sq=", "-5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.post(path.c_str(), c.body), c.result) << c.body;
    // Any answer but the success is accepted here, so the test does not fix how a request without
    // a session is refused.
    EXPECT_NE(s.post(path.c_str(), "fm_mc_sq=7&fm_submc1_sq=1", false), "1") << "a session is needed";
}

TEST(FieldRoute, TheVeteransUpgradesAnswerSuccessCriticalsAndFailure) {
    // This server is never started: loading shows that the scenario is accepted, and the rest of
    // the test reads its merged JSON directly.
    Server server;
    std::string why;
    ASSERT_TRUE(zrserver::Scenario::load(zrserver::Scenario::pathFor("veteran"), server, &why)) << why;
    cJSON* root = cJSON_Parse(zrserver::Scenario::mergedText(zrserver::Scenario::pathFor("veteran")).c_str());
    const cJSON* endpoints = cJSON_GetObjectItemCaseSensitive(root, "endpoints");
    ASSERT_NE(endpoints, nullptr);
    std::string criticals;
    int refusals = 0;
    // The order of the paths matters, as the stamps found are joined in the order of the visit and
    // compared as one string.
    for (const char* path :
         {"/commander/StatSTR_Set.php", "/commander/StatHP_Set.php", "/commander/CardCompose_Set.php"}) {
        const cJSON* route = cJSON_GetObjectItemCaseSensitive(endpoints, path);
        ASSERT_TRUE(cJSON_IsString(cJSON_GetObjectItemCaseSensitive(route, "byField"))) << path;
        const cJSON* replies = cJSON_GetObjectItemCaseSensitive(route, "replies");
        // cJSON keeps an object's members as a linked list in file order. A route without replies
        // skips the loop, and a reply without a text "critical" adds nothing.
        for (const cJSON* reply = replies ? replies->child : nullptr; reply; reply = reply->next) {
            const cJSON* critical = cJSON_GetObjectItemCaseSensitive(reply, "critical");
            if (cJSON_IsString(critical))
                criticals += std::string(critical->valuestring) + " ";
        }
        const cJSON* result =
            cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(route, "reply"), "result");
        // The condition adds 0 or 1, so the total of 3 below means each of the three routes has a
        // negative fallback result.
        refusals += cJSON_IsNumber(result) && result->valueint < 0;
    }
    // A critical of 1.5, a failure (0), 2.0 and one without a stamp (1.2).
    EXPECT_EQ(criticals, "1.5 0 2.0 1.2 ");
    EXPECT_EQ(refusals, 3);
    cJSON_Delete(root);
}

} // namespace
