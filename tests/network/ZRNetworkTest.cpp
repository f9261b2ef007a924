/*
 * Sends real HTTP requests to a local server and checks what ZRNetwork and ZRRequestAPI put on the
 * wire, which replies count as success, and who owns the objects involved. Most table tests go
 * through run(), which carries out one request in either style and reduces it to a status and
 * printed JSON, so both styles face the same expectations. Replies and faults are set up on the
 * server before the request starts. The later tests follow object lifetimes instead, where the
 * order of reply, worker end and world step matters. The last test brings its own TLS server.
 */
#include "Receiver.h"
#include "ServerWorld.h"

#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"

#include "gx/core/Ref.h"

#include <cJSON.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>

namespace {

using zrserver::Fault;
using zrtest::Receiver;
using zrtest::ServerWorld;

const char* kOk = "{\"result\":1}";

// cJSON_PrintUnformatted hands over a buffer that the caller must give back with cJSON_free, so
// the text is copied first. A null item prints as null, which becomes "" here.
std::string printed(const cJSON* json) {
    char* text = cJSON_PrintUnformatted(json);
    std::string out = text ? text : "";
    cJSON_free(text);
    return out;
}

// The two ways a screen gets a reply; each returns the status and the
// printed JSON ("" when none) of the finished request.
enum class Style { Blocking, OneAtATime };

struct Outcome {
    int status = -1;
    std::string json;
};

// The blocking style reports a failure as a null request, which is mapped to ENETWORK_FAIL so that
// callers compare one status for both styles. The queued style gets its status through the
// callback. A null body becomes "" for the blocking call and is passed on as null to the other.
Outcome run(ServerWorld& w, Style style, const std::string& path, const char* body) {
    Outcome out;
    if (style == Style::Blocking) {
        ZRNetwork* r = ZRNetwork::loadJSONSynchronous(w.url(path).c_str(), body ? body : "");
        out.status = r ? r->m_nStatus : ENETWORK_FAIL;
        if (r) {
            // A finished request in JSON mode must carry a parsed value. The tree belongs to the
            // request, so it is printed before the step below lets the request go.
            EXPECT_NE(r->getResultJSONSynchronous(), nullptr);
            out.json = printed(r->getResultJSONSynchronous());
        }
        w.world().step(); // the autoreleased request goes
        return out;
    }
    auto* api = ZRRequestAPI::Create();
    Receiver screen;
    // Zero means the call was accepted; the reply comes later through Receiver::finish, so the
    // world has to be advanced until it has been called.
    EXPECT_EQ(api->Call(&screen, GX_CALLO(Receiver::finish), w.url(path), body), 0);
    EXPECT_TRUE(w.advanceUntilReply([&] { return screen.calls() > 0; }));
    EXPECT_EQ(screen.calls(), 1);
    out.status = screen.status;
    out.json = screen.json;
    return out;
}

const char* name(Style s) {
    return s == Style::Blocking ? "blocking" : "one at a time";
}

// Null and "" both mean GET. The escaped body must arrive byte for byte: "%26%3D" is neither
// decoded nor encoded a second time, and the empty last field keeps its "=".
TEST(ZRNetwork, EmptyBodySendsAGetAndAnyOtherBodyAPostOfExactlyThatBody) {
    struct Case {
        const char* body;
        const char* method;
        std::string sent;
    } cases[] = {
        {nullptr, "GET", ""},
        {"", "GET", ""},
        {"fm_playerkey=guest.1", "POST", "fm_playerkey=guest.1"},
        {"fm_a=1&fm_b=%26%3D&fm_c=", "POST", "fm_a=1&fm_b=%26%3D&fm_c="},
    };
    for (Style style : {Style::Blocking, Style::OneAtATime}) {
        for (const Case& k : cases) {
            // The null body needs a label of its own, because a std::string cannot be built from a
            // null pointer.
            SCOPED_TRACE(std::string(name(style)) + ": " + (k.body ? k.body : "null"));
            ServerWorld w;
            w.server().addJson("/login/IDCheck.php", kOk);
            Outcome out = run(w, style, "/login/IDCheck.php", k.body);
            EXPECT_EQ(out.status, ENETWORK_OK);
            auto seen = w.server().requests();
            // Each case has a fresh server, so its log holds this one request. The size is
            // asserted because the lines below index element 0.
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].method, k.method);
            EXPECT_EQ(seen[0].body, k.sent);
            EXPECT_EQ(seen[0].path, "/login/IDCheck.php");
        }
    }
}

// The HTTP status outranks the body: 404 and 500 fail although their body is valid JSON. With 200
// the body still has to parse.
TEST(ZRNetwork, RepliesThatDoNotCountFailWithStatus26InBothStyles) {
    struct Case {
        const char* name;
        bool fault;
        Fault kind;
        const char* path;
    } cases[] = {
        {"404 with a JSON body", true, Fault::httpStatus(404, kOk), "/a.php"},
        {"500 with a JSON body", true, Fault::httpStatus(500, kOk), "/a.php"},
        {"200 that is not JSON", true, Fault::notJson(), "/a.php"},
        {"connection dropped", true, Fault::drop(), "/a.php"},
        {"200 cut short where it does not parse", true, Fault::cutBody(5), "/a.php"},
        {"redirect to an unknown path", true, Fault::redirect("/gone.php"), "/a.php"},
        {"unknown endpoint", false, Fault{}, "/missing.php"},
    };
    for (Style style : {Style::Blocking, Style::OneAtATime}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(name(style)) + ": " + k.name);
            ServerWorld w;
            // The padding only lengthens the reply. Cut after 5 bytes it is {"res, which cannot
            // parse.
            w.server().addJson("/a.php", "{\"result\":1,\"padding\":\"xxxxxxxx\"}");
            if (k.fault)
                w.server().injectFault(k.path, k.kind);
            Outcome out = run(w, style, k.path, "fm_a=1");
            EXPECT_EQ(out.status, ENETWORK_FAIL);
            EXPECT_EQ(out.json, "");
        }
    }
}

// A refused connection has to end in the same failure status as a bad reply; in the queued style
// the callback must still arrive, or run() would report no reply.
TEST(ZRNetwork, NobodyListeningFails) {
    for (Style style : {Style::Blocking, Style::OneAtATime}) {
        SCOPED_TRACE(name(style));
        ServerWorld w;
        w.server().stop();
        EXPECT_EQ(run(w, style, "/a.php", "fm_a=1").status, ENETWORK_FAIL);
    }
}

// In JSON mode a transfer that ends early is accepted when the part received parses. The padded
// reply is the 12 bytes of kOk and 30 blanks; cut after 12 bytes it still holds the whole value.
// Raw mode, tested next, refuses the same kind of cut.
TEST(ZRNetwork, AnyJsonValueAFollowedRedirectAndAParseablePartialReplyAreHandedOver) {
    const std::string padded = std::string(kOk) + std::string(30, ' ');
    struct Case {
        const char* name;
        std::string reply;
        bool cut;
        bool redirect;
        std::string json;
    } cases[] = {
        {"object", "{\"result\":1,\"mem_nick\":\"A\"}", false, false, "{\"result\":1,\"mem_nick\":\"A\"}"},
        {"array", "[{\"a\":1},2]", false, false, "[{\"a\":1},2]"},
        {"number", "42", false, false, "42"},
        {"string", "\"text\"", false, false, "\"text\""},
        {"redirected", "", false, true, "{\"result\":2}"},
        {"cut after the whole value", padded, true, false, kOk},
    };
    for (Style style : {Style::Blocking, Style::OneAtATime}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(name(style)) + ": " + k.name);
            ServerWorld w;
            w.server().addJson("/a.php", k.reply);
            w.server().addJson("/b.php", "{\"result\":2}");
            if (k.cut)
                w.server().injectFault("/a.php", Fault::cutBody(std::string(kOk).size()));
            if (k.redirect)
                w.server().injectFault("/a.php", Fault::redirect("/b.php"));
            Outcome out = run(w, style, "/a.php", "fm_a=1");
            EXPECT_EQ(out.status, ENETWORK_OK);
            EXPECT_EQ(out.json, k.json);
        }
    }
}

// Raw text has no syntax that could show a missing tail, so a short transfer fails even though its
// first 10 bytes arrived. An empty reply is complete and therefore succeeds.
TEST(ZRNetwork, RawModeKeepsAnyCompleteTextAndRefusesATransferCutShort) {
    const std::string ini = "[Service]\nAppVer=4.1\nServiceCode=1\n\n[Files]\nFileCount=0\n";
    struct Case {
        const char* name;
        std::string reply;
        bool cut;
        bool notFound;
        bool returned;
    } cases[] = {
        {"complete text", ini, false, false, true}, {"complete JSON stays text", kOk, false, false, true},
        {"empty", "", false, false, true},          {"cut short", ini, true, false, false},
        {"404", ini, false, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ServerWorld w;
        w.server().addReply("/uj/live/patch/files/patch.ini", zrserver::Reply::text(k.reply));
        if (k.cut)
            w.server().injectFault("/uj/live/patch/files/patch.ini", Fault::cutBody(10));
        if (k.notFound)
            w.server().injectFault("/uj/live/patch/files/patch.ini", Fault::httpStatus(404, ini));
        // The last argument turns JSON parsing off: the reply goes to m_strText, and no JSON value
        // exists even where the text happens to be valid JSON.
        ZRNetwork* r =
            ZRNetwork::loadJSONSynchronous(w.url("/uj/live/patch/files/patch.ini").c_str(), "", false);
        ASSERT_EQ(r != nullptr, k.returned);
        if (r) {
            EXPECT_EQ(r->m_nStatus, ENETWORK_OK);
            EXPECT_EQ(r->m_strText, k.reply);
            EXPECT_EQ(r->getResultJSONSynchronous(), nullptr);
        }
        w.world().step();
    }
}

TEST(ZRNetwork, BlockingResultIsAutoreleasedAndOwnsItsReply) {
    ServerWorld w;
    w.server().addJson("/a.php", kOk);
    // Counted after the world is built, so the difference is the request alone.
    long before = gx::Ref::liveCount();
    ZRNetwork* r = ZRNetwork::loadJSONSynchronous(w.url("/a.php").c_str(), "");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(gx::Ref::liveCount(), before + 1);
    w.world().step();
    EXPECT_EQ(gx::Ref::liveCount(), before) << "gone with the frame's pool";
}

// The caller owns the request returned by loadJSON and releases it at the end, unlike the
// autoreleased blocking result.
TEST(ZRNetwork, AsynchronousCallbackRunsOnTheWorkerAndTheCallerDisposesAfterwards) {
    ServerWorld w;
    w.server().addJson("/a.php", "[1]");
    Receiver target;
    ZRNetwork* r =
        ZRNetwork::loadJSON(w.url("/a.php").c_str(), &target, GX_CALLO(Receiver::finish), "fm_x=1");
    ASSERT_NE(r, nullptr);
    // This holds even if the reply is already in, since the worker's reference is only given back
    // during a step on the main thread.
    EXPECT_GT(target.retainCount(), 1u) << "the worker holds the target";
    ASSERT_TRUE(w.advanceUntilReply([&] { return target.calls() > 0; }));
    EXPECT_NE(target.thread, target.mainThread);
    EXPECT_EQ(target.status, ENETWORK_OK);
    EXPECT_EQ(target.json, "[1]");
    EXPECT_EQ(printed(r->getResultJSONSynchronous()), "[1]");
    EXPECT_EQ(w.server().requests().at(0).body, "fm_x=1");
    // The worker has to end first and the step has to follow, because the step is what drops the
    // target's extra reference.
    ASSERT_TRUE(ServerWorld::waitForWorkers());
    w.world().step();
    EXPECT_EQ(target.retainCount(), 1u) << "the worker's reference came back";
    r->release();
}

TEST(ZRNetwork, TargetReleasedBeforeTheReplyIsNotCalledAndGoesOnTheMainThread) {
    ServerWorld w;
    w.server().addJson("/a.php", kOk);
    w.server().injectFault("/a.php", Fault::delay(600));
    // Fate lives outside the target, so it can still be read after the target has been destroyed.
    zrtest::Fate fate;
    auto* target = new Receiver(&fate);
    ZRNetwork* r = ZRNetwork::loadJSON(w.url("/a.php").c_str(), target, GX_CALLO(Receiver::finish), "");
    ASSERT_NE(r, nullptr);
    // Waiting for the request to reach the server makes sure the release below falls in the middle
    // of the transfer, not before it.
    ASSERT_TRUE(w.server().waitForRequests(1, 20));
    target->release(); // the screen goes while the reply is held back
    EXPECT_FALSE(fate.gone.load());
    w.server().releaseDelays();
    ASSERT_TRUE(ServerWorld::waitForWorkers());
    EXPECT_FALSE(fate.gone.load()) << "not released on the worker";
    w.world().step();
    ASSERT_TRUE(fate.gone.load());
    EXPECT_EQ(fate.goneOn, std::this_thread::get_id());
    EXPECT_EQ(fate.calls.load(), 0) << "nobody wanted the reply any more";
    EXPECT_EQ(r->m_nStatus, ENETWORK_OK) << "the transfer itself finished";
    r->release();
}

TEST(ZRNetwork, NoWorkerThreadMeansNoRequestAndNothingHeld) {
    ServerWorld w;
    w.server().addJson("/a.php", kOk);
    auto saved = ZRNetwork::s_pfnStartThread;
    ZRNetwork::s_pfnStartThread = [](std::thread&, std::function<void()>) { return false; };
    Receiver target;
    long before = gx::Ref::liveCount();
    ZRNetwork* r = ZRNetwork::loadJSON(w.url("/a.php").c_str(), &target, GX_CALLO(Receiver::finish), "");
    // Put back before the expectations, so that later tests get real threads again whatever this
    // one finds.
    ZRNetwork::s_pfnStartThread = saved;
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(gx::Ref::liveCount(), before) << "the request object was destroyed";
    EXPECT_EQ(target.retainCount(), 1u);
    EXPECT_EQ(ZRNetwork::workerCount(), 0);
    EXPECT_EQ(w.server().requestCount(), 0u);
}

TEST(ZRNetwork, PeerVerificationStaysOnForTls) {
    std::string dir = testing::TempDir() + "zrtls-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    std::string cert = dir + "/cert.pem", key = dir + "/key.pem";
    std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " +
                       key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0)
        GTEST_SKIP() << "no openssl to make a certificate";
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    ASSERT_TRUE(tls.is_valid());
    tls.Get("/a.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kOk, "application/json");
    });
    int port = tls.bind_to_any_port("127.0.0.1");
    // Checked before the thread starts: leaving the test early with a joinable std::thread would
    // end the whole process. The checks made while it runs are EXPECTs for the same reason.
    ASSERT_GT(port, 0);
    std::thread serving([&] { tls.listen_after_bind(); });

    // This client is the control. It gets its 200 without checking the certificate, so the null
    // result below comes from the peer check and not from a dead server.
    httplib::SSLClient trusting("127.0.0.1", port);
    trusting.enable_server_certificate_verification(false);
    auto plain = trusting.Get("/a.php");
    EXPECT_TRUE(plain && plain->status == 200) << "the server answers a client that does not check";

    zrtest::World world;
    std::string url = "https://127.0.0.1:" + std::to_string(port) + "/a.php";
    EXPECT_EQ(ZRNetwork::loadJSONSynchronous(url.c_str(), ""), nullptr) << "a self-signed peer is refused";
    // listen_after_bind() returns only once the server is stopped, so stop() has to come before
    // join().
    tls.stop();
    serving.join();
    std::filesystem::remove_all(dir);
}

} // namespace
