/*
 * Runs ZRRequestAPI against a local test server and checks when, where and how often its receiver
 * is called back. Every test registers replies in a ServerWorld, starts a transfer with Call, then
 * advances frames until a callback or the receiver's end shows up, because the result is handed
 * over by a scheduled poll and not by Call itself. Receivers record what they were given, and the
 * server's request list shows what was really sent. Instances made with new are released by the
 * test; the one from Create is left to release itself.
 */
#include "Receiver.h"
#include "ServerWorld.h"

#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"

#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"

#include <gtest/gtest.h>
#include <mutex>
#include <vector>

namespace {

using zrserver::Fault;
using zrtest::NodeReceiver;
using zrtest::Receiver;
using zrtest::ServerWorld;

const char* kOk = "{\"result\":1}";

// Collects log lines for the life of the object.
struct LogCapture {
    // The sink captures this, so the object must stay at one address while installed. The lock
    // covers lines logged from another thread while the test is counting.
    LogCapture() {
        previous = gx::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(line);
        });
    }
    // Puts the earlier sink back before the members are destroyed, so no later log line reaches a
    // dead capture.
    ~LogCapture() { gx::setLogSink(previous); }
    // Matches whole lines only; a line with extra text around the message isn't counted.
    int count(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        int n = 0;
        for (const auto& l : lines)
            n += l == line;
        return n;
    }
    gx::LogSink previous;
    std::mutex mutex;
    std::vector<std::string> lines;
};

// The timer is looked up by callback and instance together, so another instance's poll doesn't
// count.
bool polling(ZRRequestAPI* api) {
    return gx::Director::getInstance()->getScheduler()->isScheduled(GX_TIMER(ZRRequestAPI::updateCheck), api);
}

TEST(ZRRequestAPI, BusyCallIsRefusedAndTheFirstCallbackComesOnceOnTheMainThreadInThePoll) {
    ServerWorld w;
    w.server().addJson("/a.php", kOk);
    w.server().addJson("/b.php", "{\"result\":2}");
    LogCapture log;
    auto* api = new ZRRequestAPI();
    Receiver first, second;
    // Read before Call, with no frame stepped in between, so frameEnd minus this value is the full
    // wait until the hand-over.
    double called = gx::Director::getInstance()->getTotalTime();
    ASSERT_EQ(api->Call(&first, GX_CALLO(Receiver::finish), w.url("/a.php"), "fm_n=1"), 0);
    EXPECT_TRUE(api->IsBusy());
    // No frame has run since the first Call, so that call is still pending however fast the server
    // replied.
    EXPECT_EQ(api->Call(&second, GX_CALLO(Receiver::finish), w.url("/b.php"), "fm_n=2"), -1);
    EXPECT_EQ(log.count("Network is in use."), 1);
    EXPECT_EQ(api->m_strURL, w.url("/a.php")) << "the first call is unaffected";
    EXPECT_EQ(api->m_strBody, "fm_n=1");

    ASSERT_TRUE(w.advanceUntilReply([&] { return first.calls() > 0; }));
    EXPECT_EQ(first.thread, first.mainThread);
    EXPECT_NEAR(first.frameEnd - called, ZRRequestAPI::kPollInterval, 1e-4)
        << "handed over by the first poll";
    EXPECT_EQ(first.status, ENETWORK_OK);
    EXPECT_EQ(first.json, kOk);
    EXPECT_FALSE(api->IsBusy());

    // Extra frames give a duplicate callback, or one for the refused call, the chance to appear.
    w.world().advance(1.0f);
    EXPECT_EQ(first.calls(), 1);
    EXPECT_EQ(second.calls(), 0);
    EXPECT_FALSE(polling(api)) << "the poll ends when idle";
    EXPECT_EQ(w.server().requestsTo("/b.php").size(), 0u);
    EXPECT_EQ(first.retainCount(), 1u) << "the screen was given back";
    api->release();
}

TEST(ZRRequestAPI, TheSameInstanceTakesTheNextCallAfterTheCallbackAndFromInsideIt) {
    ServerWorld w;
    w.server().addJson("/a.php", kOk);
    w.server().addJson("/b.php", "{\"result\":2}");
    auto* api = new ZRRequestAPI();
    Receiver first, chained, later;
    // Neither 0 nor -1, the two results Call gives in these tests, so 99 would mean the lambda
    // never ran.
    int chainedCall = 99;
    first.then = [&](ZRNetwork*) {
        // The null body makes this a GET, as seen[1] confirms below.
        chainedCall = api->Call(&chained, GX_CALLO(Receiver::finish), w.url("/b.php"), nullptr);
    };
    ASSERT_EQ(api->Call(&first, GX_CALLO(Receiver::finish), w.url("/a.php"), "fm_n=1"), 0);
    ASSERT_TRUE(w.advanceUntilReply([&] { return chained.calls() > 0; }));
    EXPECT_EQ(chainedCall, 0);
    EXPECT_EQ(chained.json, "{\"result\":2}");

    ASSERT_EQ(api->Call(&later, GX_CALLO(Receiver::finish), w.url("/a.php"), "fm_n=3"), 0);
    ASSERT_TRUE(w.advanceUntilReply([&] { return later.calls() > 0; }));
    EXPECT_EQ(later.json, kOk);
    auto seen = w.server().requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].method, "GET");
    EXPECT_EQ(seen[2].body, "fm_n=3");
    EXPECT_EQ(first.calls() + chained.calls() + later.calls(), 3);
    api->release();
}

TEST(ZRRequestAPI, AFailedTransferIsHandedOverToo) {
    ServerWorld w;
    w.server().addJson("/a.php", kOk);
    w.server().injectFault("/a.php", Fault::httpStatus(500));
    auto* api = new ZRRequestAPI();
    Receiver screen;
    ASSERT_EQ(api->Call(&screen, GX_CALLO(Receiver::finish), w.url("/a.php"), "fm_a=1"), 0);
    ASSERT_TRUE(w.advanceUntilReply([&] { return screen.calls() > 0; }));
    EXPECT_EQ(screen.status, ENETWORK_FAIL);
    EXPECT_EQ(screen.json, "");
    api->release();
}

TEST(ZRRequestAPI, AScreenGoneBeforeItsReplyIsNotCalled) {
    struct Case {
        const char* name;
        bool node;
    } cases[] = {{"released", false}, {"removed from its scene", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ServerWorld w;
        w.server().addJson("/a.php", kOk);
        // Holds the reply back until releaseDelays, so the screen is certain to go first.
        w.server().injectFault("/a.php", Fault::delay(600));
        gx::Scene* scene = w.world().runScene();
        zrtest::Fate fate;
        auto* api = new ZRRequestAPI();
        Receiver* plain = nullptr;
        NodeReceiver* node = nullptr;
        if (k.node) {
            node = new NodeReceiver(&fate);
            scene->addChild(node);
            node->release(); // the scene holds it
            ASSERT_EQ(api->Call(node, GX_CALLO(NodeReceiver::finish), w.url("/a.php"), ""), 0);
        } else {
            plain = new Receiver(&fate);
            ASSERT_EQ(api->Call(plain, GX_CALLO(Receiver::finish), w.url("/a.php"), ""), 0);
        }
        // The request must have reached the server, or the screen would be dropped before the
        // transfer was under way.
        ASSERT_TRUE(w.server().waitForRequests(1, 20));
        if (node)
            node->removeFromParent();
        else
            plain->release();
        // By now the owner's reference is gone, so only the call can be keeping the receiver
        // alive.
        w.world().step();
        EXPECT_FALSE(fate.gone.load()) << "kept alive while the call runs";
        w.server().releaseDelays();
        // Waits on fate, which outlives the receiver; the receiver itself can't be read once it is
        // destroyed.
        ASSERT_TRUE(w.advanceUntilReply([&] { return fate.gone.load(); }));
        EXPECT_EQ(fate.calls.load(), 0);
        EXPECT_EQ(fate.goneOn, std::this_thread::get_id());
        EXPECT_FALSE(api->IsBusy());
        api->release();
    }
}

TEST(ZRRequestAPI, ACreatedInstanceLivesForItsCallAndGoesAfterTheHandOver) {
    ServerWorld w;
    w.server().addJson("/a.php", kOk);
    Receiver screen;
    // Taken after screen exists and before Create, so only the instance and what its call makes
    // can shift the count.
    long before = gx::Ref::liveCount();
    ZRRequestAPI* api = ZRRequestAPI::Create();
    ASSERT_EQ(api->Call(&screen, GX_CALLO(Receiver::finish), w.url("/a.php"), ""), 0);
    w.world().step(); // the pool lets go of it; the poll keeps it
    ASSERT_TRUE(w.advanceUntilReply([&] { return screen.calls() > 0; }));
    EXPECT_EQ(screen.status, ENETWORK_OK);
    w.world().step();
    EXPECT_EQ(gx::Ref::liveCount(), before);
}

TEST(ZRRequestAPI, NoWorkerThreadRefusesTheCallAndChangesNothing) {
    ServerWorld w;
    w.server().addJson("/a.php", kOk);
    LogCapture log;
    auto* api = new ZRRequestAPI();
    Receiver screen;
    auto saved = ZRNetwork::s_pfnStartThread;
    // Reports failure without running the function, as if no thread could be started.
    ZRNetwork::s_pfnStartThread = [](std::thread&, std::function<void()>) { return false; };
    int refused = api->Call(&screen, GX_CALLO(Receiver::finish), w.url("/a.php"), "fm_a=1");
    // Restored straight after the call because the hook is static and would affect every later
    // call.
    ZRNetwork::s_pfnStartThread = saved;
    EXPECT_EQ(refused, -1);
    EXPECT_FALSE(api->IsBusy());
    EXPECT_FALSE(polling(api));
    EXPECT_EQ(api->m_pTarget, nullptr);
    EXPECT_EQ(api->m_strURL, "");
    EXPECT_EQ(api->m_strBody, "");
    EXPECT_EQ(screen.retainCount(), 1u);
    // Busy and no thread both return -1; the missing log line tells them apart.
    EXPECT_EQ(log.count("Network is in use."), 0);

    ASSERT_EQ(api->Call(&screen, GX_CALLO(Receiver::finish), w.url("/a.php"), "fm_a=2"), 0);
    ASSERT_TRUE(w.advanceUntilReply([&] { return screen.calls() > 0; }));
    EXPECT_EQ(screen.calls(), 1);
    // One request in total: the refused call sent nothing, and its body fm_a=1 didn't leak into
    // this one.
    ASSERT_EQ(w.server().requests().size(), 1u);
    EXPECT_EQ(w.server().requests()[0].body, "fm_a=2");
    api->release();
}

TEST(ZRRequestAPI, AReplyHeldPastTheFiveSecondTimeOutFails) {
    ServerWorld w;
    w.server().addJson("/a.php", kOk);
    w.server().injectFault("/a.php", Fault::delay(60)); // stop() cuts it short afterwards
    auto* api = new ZRRequestAPI();
    Receiver screen;
    ASSERT_EQ(api->Call(&screen, GX_CALLO(Receiver::finish), w.url("/a.php"), "fm_a=1"), 0);
    ASSERT_TRUE(w.advanceUntilReply([&] { return screen.calls() > 0; }, 2.0f, 60.0));
    // A time-out looks the same to the screen as the HTTP 500 above: ENETWORK_FAIL with empty
    // text.
    EXPECT_EQ(screen.status, ENETWORK_FAIL);
    EXPECT_EQ(screen.json, "");
    api->release();
}

} // namespace
