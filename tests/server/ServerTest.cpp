/*
 * Drives the server through its public calls and through a real HTTP client, covering routes,
 * state, the request record, sessions, faults, delays and files. Started gives a test a running
 * server and a client for its port, while the tests about starting and stopping hold a Server
 * directly. Routes and faults are added while the server runs and take effect on the next request.
 * State, sessions and queued faults carry over from one request to the next, so the order of
 * requests within a test matters. The two delay tests send from a second thread, because the
 * client blocks until its reply arrives or fails.
 */
#include "zrserver/Server.h"
#include "zrserver/FormCodec.h"

#include <cJSON.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace {

using zrserver::Fault;
using zrserver::Reply;
using zrserver::Server;

// A started server per test, and a plain client for it.
struct Started {
    Server server;
    // EXPECT is used because ASSERT returns from the function, which a constructor does not allow.
    // After a failed start the test body still runs, and its requests then fail.
    Started() { EXPECT_TRUE(server.start()); }
    httplib::Client client() const {
        httplib::Client c("127.0.0.1", server.port());
        // The timeouts bound how long a missing reply can hold up a test. They are also far below
        // the 600 second delay used further down.
        c.set_read_timeout(20, 0);
        c.set_connection_timeout(5, 0);
        return c;
    }
};

// Gives 0 when the body is not JSON or has no numeric result. cJSON accepts the null pointers that
// arise on that path, so no separate check is needed.
int resultOf(const std::string& body) {
    cJSON* json = cJSON_Parse(body.c_str());
    cJSON* r = cJSON_GetObjectItem(json, "result");
    int v = cJSON_IsNumber(r) ? r->valueint : 0;
    cJSON_Delete(json);
    return v;
}

TEST(Server, ListensOnLoopbackAtAPortOfItsOwnAndStopsCleanly) {
    Server server;
    EXPECT_EQ(server.baseUrl(), "");
    ASSERT_TRUE(server.start());
    int port = server.port();
    EXPECT_GT(port, 0);
    EXPECT_EQ(server.baseUrl(), "http://127.0.0.1:" + std::to_string(port));
    // The refused second start must leave the running server alone: the port read above is still
    // used for the requests below.
    EXPECT_FALSE(server.start()) << "already running";

    Server other;
    EXPECT_FALSE(other.start(port)) << "the port is taken";

    server.addJson("/a.php", "{\"result\":1}");
    httplib::Client c("127.0.0.1", port);
    // A successful request before the stop shows that the later failure comes from the stop and
    // not from a bad route or client.
    ASSERT_TRUE(c.Get("/a.php"));
    server.stop();
    EXPECT_FALSE(server.isRunning());
    EXPECT_FALSE(c.Get("/a.php")) << "nobody listens after stop";

    ASSERT_TRUE(server.start()) << "a stopped server starts again";
    // The port is read again, since a restart without a given port need not get the old one. The
    // route added before the stop is still there.
    httplib::Client again("127.0.0.1", server.port());
    auto res = again.Get("/a.php");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "{\"result\":1}");
}

TEST(Server, RoutesAnswerFixedRepliesHandlersAndUnknownPaths) {
    Started s;
    s.server.addJson("/login/IDCheck.php", "{\"result\":1,\"mem_nick\":\"A\"}");
    s.server.addReply("/etc/Text.php", Reply::text("plain", "text/plain", 201));
    // The reply is joined from raw strings without JSON escaping, so the bodies in the table
    // contain no quotes or backslashes.
    s.server.addHandler("/echo.php", [](const zrserver::Request& r, cJSON*) {
        return Reply::json("{\"method\":\"" + r.method + "\",\"body\":\"" + r.body + "\"}");
    });
    struct Case {
        const char* method;
        const char* path;
        const char* body;
        int status;
        std::string reply;
        std::string contentType;
    } cases[] = {
        {"GET", "/login/IDCheck.php", "", 200, "{\"result\":1,\"mem_nick\":\"A\"}", "application/json"},
        {"POST", "/login/IDCheck.php", "fm_playerkey=k", 200, "{\"result\":1,\"mem_nick\":\"A\"}",
         "application/json"},
        {"GET", "/etc/Text.php", "", 201, "plain", "text/plain"},
        {"GET", "/echo.php", "", 200, "{\"method\":\"GET\",\"body\":\"\"}", "application/json"},
        {"POST", "/echo.php", "x=1", 200, "{\"method\":\"POST\",\"body\":\"x=1\"}", "application/json"},
        {"GET", "/no/such.php", "", 404, "{\"result\":-1,\"result_msg\":\"no such endpoint\"}",
         "application/json"},
    };
    auto c = s.client();
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.method) + " " + k.path);
        auto res = std::string(k.method) == "GET"
                       ? c.Get(k.path)
                       : c.Post(k.path, k.body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, k.status);
        EXPECT_EQ(res->body, k.reply);
        EXPECT_EQ(res->get_header_value("Content-Type"), k.contentType);
    }

    // Removing a route works on the running server: the same client got 201 from this path above
    // and now gets the 404 of an unknown path.
    s.server.removeRoute("/etc/Text.php");
    auto gone = c.Get("/etc/Text.php");
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->status, 404);
}

TEST(Server, HandlersReadAndChangeTheScenarioState) {
    Started s;
    ASSERT_TRUE(s.server.setState("{\"mem_gold\":100}"));
    // A refused state leaves the earlier one in place, which the first purchase below proves by
    // still starting from 100.
    EXPECT_FALSE(s.server.setState("[1,2]")) << "the state is an object";
    EXPECT_FALSE(s.server.setState("{broken"));
    // The handler works on the server's own state object, so a change is seen by the next request.
    // The table relies on that: 100 - 30 leaves 70, 70 - 70 leaves 0, and then a price of 1 is
    // refused.
    s.server.addHandler("/store/Buy.php", [](const zrserver::Request& r, cJSON* state) {
        cJSON* gold = cJSON_GetObjectItem(state, "mem_gold");
        int price = std::atoi(r.field("fm_price").c_str());
        // The comparison is strict, so a price equal to the gold left is accepted, as with 70 for
        // 70.
        if (gold->valueint < price)
            return Reply::json("{\"result\":-31}");
        // cJSON_SetNumberValue updates valueint along with the double, so the reply built next
        // already shows the new amount.
        cJSON_SetNumberValue(gold, gold->valueint - price);
        return Reply::json("{\"result\":1,\"mem_gold\":" + std::to_string(gold->valueint) + "}");
    });
    auto c = s.client();
    struct Case {
        const char* body;
        std::string reply;
    } cases[] = {
        {"fm_price=30", "{\"result\":1,\"mem_gold\":70}"},
        {"fm_price=70", "{\"result\":1,\"mem_gold\":0}"},
        {"fm_price=1", "{\"result\":-31}"},
    };
    for (const Case& k : cases) {
        auto res = c.Post("/store/Buy.php", k.body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->body, k.reply) << k.body;
    }
    EXPECT_EQ(s.server.stateText(), "{\"mem_gold\":0}");
    s.server.withState([](cJSON* state) { cJSON_AddNumberToObject(state, "mem_silver", 5); });
    EXPECT_EQ(s.server.stateText(), "{\"mem_gold\":0,\"mem_silver\":5}");
}

TEST(Server, RecordsEveryRequestWithDecodedFieldsAndCookies) {
    Started s;
    s.server.addJson("/r.php", "{\"result\":1}");
    auto c = s.client();
    httplib::Headers cookie = {{"Cookie", "zrsession=abc; lang=ko"}};
    // Sends query fields and form fields in one request. Pairs are split before decoding, so the
    // %26 in fm_a becomes a literal "&" in its value and does not start a new field. %ED%95%9C is
    // one Korean syllable in UTF-8, and "+" stands for a space.
    ASSERT_TRUE(c.Post("/r.php?fm_q=a%20b&x", cookie,
                       "fm_a=1%262&fm_b=%ED%95%9C+x&fm_c=", "application/x-www-form-urlencoded"));
    ASSERT_TRUE(c.Get("/missing.php"));

    auto all = s.server.requests();
    ASSERT_EQ(all.size(), 2u);
    const zrserver::Request& r = all[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/r.php");
    EXPECT_EQ(r.query, "fm_q=a%20b&x");
    EXPECT_EQ(r.body, "fm_a=1%262&fm_b=%ED%95%9C+x&fm_c=");
    zrserver::Fields form = {{"fm_a", "1&2"}, {"fm_b", "\xED\x95\x9C x"}, {"fm_c", ""}};
    EXPECT_EQ(r.form, form);
    // A name without "=" is kept as a field with an empty value.
    zrserver::Fields query = {{"fm_q", "a b"}, {"x", ""}};
    EXPECT_EQ(r.queryFields, query);
    EXPECT_EQ(r.field("fm_a"), "1&2");
    // field finds names from the query as well as from the form; fm_a above came from the body.
    EXPECT_EQ(r.field("fm_q"), "a b");
    EXPECT_FALSE(r.hasField("fm_none"));
    EXPECT_EQ(r.cookie("zrsession"), "abc");
    EXPECT_EQ(r.cookie("lang"), "ko");
    EXPECT_FALSE(r.hasCookie("other"));

    EXPECT_EQ(all[1].method, "GET");
    EXPECT_EQ(all[1].path, "/missing.php") << "unknown paths are recorded too";
    // The path is matched without its query, so the request sent to /r.php?fm_q=... counts here.
    EXPECT_EQ(s.server.requestsTo("/r.php").size(), 1u);
    s.server.clearRecord();
    EXPECT_EQ(s.server.requestCount(), 0u);
}

TEST(FormCodec, DecodesPercentEscapesPlusAndKeepsBrokenEscapes) {
    struct Case {
        const char* in;
        std::string out;
    } cases[] = {
        {"a%26b", "a&b"}, {"%3D%25", "=%"}, {"a+b", "a b"}, {"%ed%95%9c", "\xED\x95\x9C"},
        {"100%", "100%"}, {"%zz1", "%zz1"}, {"%4", "%4"},   {"", ""},
    };
    // Escapes are read in either letter case. A "%" not followed by two hex digits stays as it is,
    // so "100%", "%4" and "%zz1" come back unchanged.
    for (const Case& k : cases)
        EXPECT_EQ(zrserver::FormCodec::decode(k.in), k.out) << k.in;

    zrserver::Fields fields = {{"a", "1"}, {"b", ""}, {"c", "x=y"}};
    // The empty pair between the two "&" is skipped, while "b" becomes a field with an empty
    // value. The %3D is decoded after the split, so c gets "x=y".
    EXPECT_EQ(zrserver::FormCodec::parse("a=1&&b&c=x%3Dy"), fields);
    zrserver::Fields cookies = {{"a", "1"}, {"b", "two"}};
    // Cookies are read differently from form fields: spaces around names and values are trimmed,
    // and an entry without "=" such as "junk" is dropped.
    EXPECT_EQ(zrserver::FormCodec::parseCookies(" a=1;b = two ;junk"), cookies);
}

TEST(Server, LoginSetsASessionCookieThatGuardedRoutesRequire) {
    Started s;
    // The handler only answers; the server opens the session itself when the login reply has
    // result 1. The -12 reply therefore yields neither a cookie nor a session id.
    s.server.addHandler("/login/Login.php", [](const zrserver::Request& r, cJSON*) {
        return Reply::json(r.field("fm_playerkey") == "good" ? "{\"result\":1}" : "{\"result\":-12}");
    });
    // The last argument makes the route require a session. Open.php leaves it out and so answers
    // without a cookie.
    s.server.addJson("/home/Info.php", "{\"result\":1,\"mem_gold\":3}", true);
    s.server.addJson("/home/Open.php", "{\"result\":1}");
    auto c = s.client();

    auto refused = c.Post("/login/Login.php", "fm_playerkey=bad", "application/x-www-form-urlencoded");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->has_header("Set-Cookie")) << "a failed login sets no cookie";
    EXPECT_EQ(s.server.lastSessionId(), "");

    auto login = c.Post("/login/Login.php", "fm_playerkey=good", "application/x-www-form-urlencoded");
    ASSERT_TRUE(login);
    std::string session = s.server.lastSessionId();
    ASSERT_FALSE(session.empty());
    EXPECT_EQ(login->get_header_value("Set-Cookie"), "zrsession=" + session + "; Path=/");

    // The rows cover no cookie, an unknown id, the right id under the wrong cookie name, and the
    // right pair. Only the last of these opens the guarded route.
    struct Case {
        const char* path;
        std::string cookie;
        int result;
    } cases[] = {
        {"/home/Info.php", "", Server::kDefaultSessionRefusal},
        {"/home/Info.php", "zrsession=forged", Server::kDefaultSessionRefusal},
        {"/home/Info.php", "other=" + session, Server::kDefaultSessionRefusal},
        {"/home/Info.php", "zrsession=" + session, 1},
        {"/home/Open.php", "", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.path) + " with '" + k.cookie + "'");
        httplib::Headers h;
        if (!k.cookie.empty())
            h.emplace("Cookie", k.cookie);
        auto res = c.Get(k.path, h);
        ASSERT_TRUE(res);
        // A session refusal also arrives with status 200, so only the result in the body tells it
        // from a success.
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(resultOf(res->body), k.result);
    }

    s.server.setSessionRefusal(-4001);
    s.server.forgetSessions();
    // This cookie was accepted in the table above, so the refusal now comes from forgetSessions,
    // and -4001 shows that the new code is used.
    auto after = c.Get("/home/Info.php", {{"Cookie", "zrsession=" + session}});
    ASSERT_TRUE(after);
    EXPECT_EQ(resultOf(after->body), -4001) << "forgotten sessions are refused with the set code";
}

TEST(Server, InjectsEachFaultKindOnlyIntoItsEndpoint) {
    const std::string full = "{\"result\":1,\"mem_nick\":\"abcdefgh\"}";
    // The 404 row names no body, so it expects the fault's own default, {"result":1}, and not the
    // route's longer reply. The cut row expects the first 10 bytes of full, which are {"result":
    // with nothing after the colon.
    struct Case {
        const char* name;
        Fault fault;
        bool answered; // a complete reply arrived
        int status;
        std::string body; // the body, or the bytes received before the cut
    } cases[] = {
        {"404", Fault::httpStatus(404), true, 404, "{\"result\":1}"},
        {"500", Fault::httpStatus(500, "{\"result\":-5}"), true, 500, "{\"result\":-5}"},
        {"not json", Fault::notJson("<html>oops</html>"), true, 200, "<html>oops</html>"},
        {"redirect", Fault::redirect("/other.php"), true, 200, "{\"result\":2}"},
        {"cut body", Fault::cutBody(10), false, 200, full.substr(0, 10)},
        {"drop", Fault::drop(), false, 0, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh server for each row keeps one row's fault from reaching the next.
        Started s;
        s.server.addJson("/a.php", full);
        s.server.addJson("/other.php", "{\"result\":2}");
        s.server.injectFault("/a.php", k.fault);
        auto c = s.client();
        // With redirects followed, the redirect row ends at /other.php and sees that route's
        // status 200 and body.
        c.set_follow_location(true);

        std::string got;
        int status = 0;
        // This form of Get hands over the status and the bytes as they arrive. A plain Get gives
        // no response at all when the transfer fails, so the part received before a cut would be
        // lost.
        auto res = c.Get(
            "/a.php",
            [&](const httplib::Response& r) {
                status = r.status;
                return true;
            },
            [&](const char* data, size_t n) {
                got.append(data, n);
                return true;
            });
        EXPECT_EQ(static_cast<bool>(res), k.answered) << httplib::to_string(res.error());
        EXPECT_EQ(status, k.status);
        EXPECT_EQ(got, k.body);

        auto other = c.Get("/other.php");
        ASSERT_TRUE(other);
        EXPECT_EQ(other->body, "{\"result\":2}") << "other endpoints are untouched";
        // A fault without always() applies to one request, so the second request gets the full
        // reply.
        auto second = c.Get("/a.php");
        ASSERT_TRUE(second) << "the fault was used up";
        EXPECT_EQ(second->body, full);
    }
}

TEST(Server, PersistentFaultsStayUntilClearedAndQueuedFaultsComeInOrder) {
    Started s;
    s.server.addJson("/a.php", "{\"result\":1}");
    auto c = s.client();
    s.server.injectFault("/a.php", Fault::httpStatus(500).always());
    for (int i = 0; i < 3; ++i) {
        auto res = c.Get("/a.php");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 500);
    }
    s.server.clearFaults("/a.php");
    auto ok = c.Get("/a.php");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);

    // Without always(), each queued fault serves one request in the order of injection: 404, then
    // 500, then the normal reply.
    s.server.injectFault("/a.php", Fault::httpStatus(404));
    s.server.injectFault("/a.php", Fault::httpStatus(500));
    int seen[3] = {};
    for (int& st : seen) {
        auto res = c.Get("/a.php");
        ASSERT_TRUE(res);
        st = res->status;
    }
    EXPECT_EQ(seen[0], 404);
    EXPECT_EQ(seen[1], 500);
    EXPECT_EQ(seen[2], 200);
}

TEST(Server, AFaultAfterPassesLetsThatManyRequestsThroughFirst) {
    Started s;
    s.server.addJson("/a.php", "{\"result\":1}");
    auto c = s.client();
    // The passes are counted per request: the first two get the normal reply, the third gets the
    // 500, and the fourth is normal again.
    s.server.injectFault("/a.php", Fault::httpStatus(500).afterPasses(2));
    int seen[4] = {};
    for (int& st : seen) {
        auto res = c.Get("/a.php");
        ASSERT_TRUE(res);
        st = res->status;
    }
    EXPECT_EQ(seen[0], 200);
    EXPECT_EQ(seen[1], 200);
    EXPECT_EQ(seen[2], 500);
    EXPECT_EQ(seen[3], 200) << "the fault was used up";
}

TEST(Server, DelayedReplyGoesOutWhenReleasedOrWhenItsTimeIsUp) {
    Started s;
    s.server.addJson("/slow.php", "{\"result\":1}");
    // The delay is far longer than the client's 20 second read timeout, so a body can arrive only
    // if releaseDelays really ends the wait.
    s.server.injectFault("/slow.php", Fault::delay(600));
    std::string body;
    std::thread caller([&] {
        auto c = s.client();
        if (auto res = c.Get("/slow.php"))
            body = res->body;
    });
    // Waits until the server has recorded the request, so the release is not called before there
    // is a request to release.
    ASSERT_TRUE(s.server.waitForRequests(1, 20));
    s.server.releaseDelays();
    // The join comes before body is read, because the other thread writes it.
    caller.join();
    EXPECT_EQ(body, "{\"result\":1}");

    // Nobody releases this one; the reply has to go out when its hundredth of a second is over.
    s.server.injectFault("/slow.php", Fault::delay(0.01));
    auto c = s.client();
    auto res = c.Get("/slow.php");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "{\"result\":1}");
}

TEST(Server, StopDuringADelayClosesTheConnectionInsteadOfWaiting) {
    Server server;
    ASSERT_TRUE(server.start());
    server.addJson("/slow.php", "{\"result\":1}");
    server.injectFault("/slow.php", Fault::delay(600).always());
    // Read before the thread starts, so the caller thread uses a plain number and never touches
    // the server object while it is being stopped.
    int port = server.port();
    // Starts as true, so the test passes only if the Get really ran and failed.
    bool answered = true;
    std::thread caller([&] {
        httplib::Client c("127.0.0.1", port);
        // As long as the delay itself, so the client giving up early cannot be mistaken for the
        // server closing the connection.
        c.set_read_timeout(600, 0);
        answered = static_cast<bool>(c.Get("/slow.php"));
    });
    ASSERT_TRUE(server.waitForRequests(1, 20));
    server.stop(); // a stop that waited out the delay would hang this test
    caller.join();
    EXPECT_FALSE(answered);
}

TEST(Server, ServesRegisteredBytesAndPlainNamesFromMountedFolders) {
    Started s;
    // The port keeps test runs side by side apart, since two running servers cannot hold the same
    // one.
    std::string base = testing::TempDir() + "zrserver-files-" + std::to_string(s.server.port());
    std::string dir = base + "/files";
    std::filesystem::create_directories(dir + "/sub");
    std::ofstream(dir + "/patch.ini") << "[Service]\nServiceCode=1\n";
    // The length is given because the bytes contain a zero: built from the literal alone, the
    // string would end after four bytes instead of six.
    std::ofstream(dir + "/sub/a.zip", std::ios::binary) << std::string("PK\x03\x04\0\x01", 6);
    // Lies one level above the mounted folder, exactly where the two ".." paths in the table would
    // lead if they were followed.
    std::ofstream(base + "/zr-secret.txt") << "secret";
    s.server.mountFolder("/uj/live/patch/files", dir);
    s.server.addFile("/raw.bin", std::string("\0\x01\x02", 3));

    // The content type follows the file's extension in the mounted folder. Subfolders are served
    // too, but the bare folder path is a 404 and gives no listing.
    struct Case {
        const char* path;
        int status;
        std::string body;
        std::string type;
    } cases[] = {
        {"/uj/live/patch/files/patch.ini", 200, "[Service]\nServiceCode=1\n", "text/plain"},
        {"/uj/live/patch/files/sub/a.zip", 200, std::string("PK\x03\x04\0\x01", 6), "application/zip"},
        {"/raw.bin", 200, std::string("\0\x01\x02", 3), "application/octet-stream"},
        {"/uj/live/patch/files/missing.zip", 404, "", ""},
        {"/uj/live/patch/files/../zr-secret.txt", 404, "", ""},
        {"/uj/live/patch/files/%2e%2e/zr-secret.txt", 404, "", ""},
        {"/uj/live/patch/files/", 404, "", ""},
    };
    auto c = s.client();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        auto res = c.Get(k.path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, k.status);
        if (k.status == 200) {
            EXPECT_EQ(res->body, k.body);
            EXPECT_EQ(res->get_header_value("Content-Type"), k.type);
        } else {
            // The 404 rows leave body and type blank because those are not compared; what counts
            // is that nothing of the outside file gets through.
            EXPECT_EQ(res->body.find("secret"), std::string::npos);
        }
    }
    std::filesystem::remove_all(base);
}

} // namespace
