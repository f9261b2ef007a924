/*
 * Runs the network module against a test server to check how the session cookie travels. Login
 * goes through ZRNetwork and the later call through ZRRequestAPI, so the tests also show that both
 * clients share one cookie. The server's record tells what was sent, and the cookie file is
 * checked for content and permissions. Calling ZRNetwork::cleanupShared() stands for a restart: a
 * session that still works afterwards must have come from the file.
 */
#include "Receiver.h"
#include "ServerWorld.h"

#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"

#include <cJSON.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

using zrserver::Fault;
using zrtest::Receiver;
using zrtest::ServerWorld;

// Login succeeds for any key; /home/Info.php needs the session.
void addLoginRoutes(zrserver::Server& server) {
    server.addJson("/login/Login.php", "{\"result\":1}");
    server.addJson("/home/Info.php", "{\"result\":1,\"mem_gold\":\"7\"}", true);
    server.addJson("/home/Slow.php", "{\"result\":1}");
}

// Gives 0 for unparsable text and for a missing or non-numeric "result". The cJSON calls used here
// accept null, so a failed parse needs no branch of its own.
int resultOf(const std::string& json) {
    cJSON* root = cJSON_Parse(json.c_str());
    cJSON* r = cJSON_GetObjectItem(root, "result");
    int v = cJSON_IsNumber(r) ? r->valueint : 0;
    cJSON_Delete(root);
    return v;
}

// One call through a fresh request client; the reply's "result".
int callInfo(ServerWorld& w) {
    ZRRequestAPI* api = ZRRequestAPI::Create();
    Receiver screen;
    // EXPECT and not ASSERT, because the gtest ASSERT macros return without a value and this
    // function returns int.
    EXPECT_EQ(api->Call(&screen, GX_CALLO(Receiver::finish), w.url("/home/Info.php"), ""), 0);
    EXPECT_TRUE(w.advanceUntilReply([&] { return screen.calls() > 0; }));
    EXPECT_EQ(screen.status, ENETWORK_OK);
    return resultOf(screen.json);
}

bool login(ServerWorld& w) {
    // Any parsed reply counts as a login; its "result" is not looked at.
    return ZRNetwork::loadJSONSynchronous(w.url("/login/Login.php").c_str(), "fm_playerkey=guest.1") !=
           nullptr;
}

// A missing file gives 0, which cannot pass for the expected 0600.
unsigned modeOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return 0;
    // Drops the file type bits: a regular file with st_mode 0100600 gives 0600.
    return st.st_mode & 0777;
}

TEST(Cookies, TheLoginCookieIsSentNextAndSurvivesARestartOfTheModule) {
    ServerWorld w;
    addLoginRoutes(w.server());
    EXPECT_EQ(callInfo(w), zrserver::Server::kDefaultSessionRefusal) << "no session before the login";
    ASSERT_TRUE(login(w));
    std::string session = w.server().lastSessionId();
    ASSERT_FALSE(session.empty());
    EXPECT_EQ(callInfo(w), 1);
    EXPECT_EQ(w.server().requests().back().cookie("zrsession"), session);

    std::ifstream file(w.cookieFile());
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find(session), std::string::npos) << "written to the cookie file";

    ZRNetwork::cleanupShared(); // what a new run of the module starts from: the file alone
    // After this, back() below can only find a request made since the cleanup.
    w.server().clearRecord();
    EXPECT_EQ(callInfo(w), 1);
    EXPECT_EQ(w.server().requests().back().cookie("zrsession"), session);
}

TEST(Cookies, TheCookieFileIsOwnerOnly) {
    struct Case {
        const char* name;
        // The mode is used only where this is true; the 0 of the first case is a filler.
        bool existing;
        unsigned mode;
    } cases[] = {{"made by the module", false, 0}, {"left readable by others", true, 0644}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ServerWorld w;
        addLoginRoutes(w.server());
        if (k.existing) {
            std::ofstream(w.cookieFile()) << "# Netscape HTTP Cookie File\n";
            // Set explicitly, since the mode of a newly created file depends on the umask and
            // could already be 0600.
            chmod(w.cookieFile().c_str(), k.mode);
            ASSERT_EQ(modeOf(w.cookieFile()), k.mode);
        }
        ASSERT_TRUE(login(w));
        EXPECT_EQ(modeOf(w.cookieFile()), 0600u);
        EXPECT_EQ(callInfo(w), 1);
        EXPECT_EQ(modeOf(w.cookieFile()), 0600u) << "still after the file was rewritten";
    }
}

TEST(Cookies, TransfersEndingWithTheLoginDoNotLoseTheLoginCookie) {
    ServerWorld w;
    addLoginRoutes(w.server());
    constexpr int kSlow = 12;
    // The fault repeats because twelve requests go to this path, while the login below is sent
    // once.
    w.server().injectFault("/home/Slow.php", Fault::delay(600).always());
    w.server().injectFault("/login/Login.php", Fault::delay(600));
    // Every transfer reads the cookie file (still without a session) before
    // the login answers; all of them end and rewrite the file together
    // with the login's own transfer.
    Receiver slow[kSlow], loggedIn;
    ZRNetwork* requests[kSlow + 1];
    for (int i = 0; i < kSlow; ++i) {
        requests[i] =
            ZRNetwork::loadJSON(w.url("/home/Slow.php").c_str(), &slow[i], GX_CALLO(Receiver::finish), "");
        ASSERT_NE(requests[i], nullptr);
    }
    requests[kSlow] = ZRNetwork::loadJSON(w.url("/login/Login.php").c_str(), &loggedIn,
                                          GX_CALLO(Receiver::finish), "fm_playerkey=guest.1");
    ASSERT_NE(requests[kSlow], nullptr);
    // 12 slow requests and the login make 13. None may be answered before the last has arrived, or
    // the transfers would not end together.
    ASSERT_TRUE(w.server().waitForRequests(kSlow + 1, 20));
    w.server().releaseDelays();
    // Waits for the workers and not for a receiver's call, so that the file is read back after
    // every transfer is through with it.
    ASSERT_TRUE(w.advanceUntilReply([&] { return ZRNetwork::workerCount() == 0; }));
    ASSERT_EQ(loggedIn.status, ENETWORK_OK);
    std::string session = w.server().lastSessionId();
    for (ZRNetwork* r : requests)
        r->release();

    ZRNetwork::cleanupShared(); // the next run starts from the file alone
    EXPECT_EQ(callInfo(w), 1) << "the cookie file still holds the session";
    EXPECT_EQ(w.server().requests().back().cookie("zrsession"), session);
}

} // namespace
