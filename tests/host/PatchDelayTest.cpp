// The host's slow line for the patch download: the archives a scenario's
// patch description lists are held by the stand-in server until released,
// and nothing else is.

#include "PatchDelay.h"
#include "World.h"

#include "zrserver/Scenario.h"
#include "zrserver/Server.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kFolder = "/uj/live/patch/files/";

// GET of a path, the status (0 when no reply came).
int statusOf(int port, const std::string& path) {
    httplib::Client client("127.0.0.1", port);
    // A held reply keeps this client waiting, so the read timeout has to be long: when it runs
    // out, Get yields no reply and the status is 0, which the test could not tell from a fetch
    // still waiting.
    client.set_read_timeout(60, 0);
    auto reply = client.Get(path);
    return reply ? reply->status : 0;
}

TEST(PatchDelay, TheListedArchivesAreHeldUntilReleasedAndNothingElse) {
    struct Case {
        const char* scenario;
        std::vector<std::string> archives;
    };
    const Case cases[] = {
        {"veteran", {"res_001.zip", "res_event_001.zip"}},
        {"patch", {"res_001.zip", "res_002.zip"}},
        {"smoke", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        zrserver::Server server;
        std::string why;
        const std::string file = zrserver::Scenario::pathFor(c.scenario);
        ASSERT_TRUE(zrserver::Scenario::load(file, server, &why)) << why;
        ASSERT_TRUE(server.start());
        // The return value counts the archives being held: 2 for veteran and for patch, 0 for
        // smoke.
        ASSERT_EQ(host::delayPatchArchives(file, server, 60, why), static_cast<int>(c.archives.size()))
            << why;

        // The description itself comes at once, however many archives wait.
        std::vector<std::atomic<int>> statuses(c.archives.size());
        std::vector<std::thread> fetches;
        // Each held fetch blocks its caller, so each gets a thread. The index is captured by value
        // because the loop moves on, and a thread writes only its own slot.
        for (size_t i = 0; i < c.archives.size(); ++i)
            fetches.emplace_back([&, i] { statuses[i] = statusOf(server.port(), kFolder + c.archives[i]); });
        EXPECT_EQ(statusOf(server.port(), std::string(kFolder) + "patch.ini"), 200);
        // Waits for the archive requests plus the one for patch.ini, 2 + 1 = 3 for veteran.
        // Without this, a status of 0 below could just mean that a thread had not sent its request
        // yet.
        ASSERT_TRUE(server.waitForRequests(c.archives.size() + 1, 30));
        for (size_t i = 0; i < c.archives.size(); ++i)
            EXPECT_EQ(statuses[i], 0) << c.archives[i] << " is still held";

        // The release has to come before the joins, which would otherwise wait on replies that are
        // still held.
        server.releaseDelays();
        for (std::thread& t : fetches)
            t.join();
        for (size_t i = 0; i < c.archives.size(); ++i)
            EXPECT_EQ(statuses[i], 200) << c.archives[i];
        server.stop();
    }
}

TEST(PatchDelay, AScenarioThatCannotBeReadIsAnError) {
    zrtest::World world;
    zrserver::Server server;
    std::string why;
    // Failure is -1, because 0 is a valid count for a scenario with no archives.
    EXPECT_EQ(host::delayPatchArchives(world.writableDir() + "none.json", server, 1, why), -1);
    EXPECT_NE(why.find("none.json"), std::string::npos) << why;
    const std::string broken = world.writableDir() + "broken.json";
    FILE* f = std::fopen(broken.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The text stops after the key, so the file opens but does not parse.
    std::fputs("{\"endpoints\": ", f);
    std::fclose(f);
    EXPECT_EQ(host::delayPatchArchives(broken, server, 1, why), -1);
    EXPECT_NE(why.find("not JSON"), std::string::npos) << why;
}

} // namespace
