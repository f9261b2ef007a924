// The list-screen base against the stand-in server: the reply rule, the
// error boxes or the screen's own error handler, the waiting layer, the
// poll's end, and a screen that goes away while its request is out.

#include "FontTable.h"
#include "GameDataWorld.h"
#include "SceneQuery.h"
#include "ServerWorld.h"
#include "TouchInput.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "battle/BattleMsgBoxLayer.h"
#include "network/ZRNetwork.h"
#include "ui/DisplayText.h"
#include "ui/RequestNetworkLayer.h"
#include "ui/ShadowLabel.h"
#include "ui/WaitingLayer.h"
#include "zrserver/Fault.h"

#include "gx/core/Scheduler.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs a list screen built on RequestNetworkLayer through whole requests and compares the order in
// which the base calls its hooks. ListScreen::Load starts a request, a worker thread carries it
// out, and the CheckNetwork timer picks up the end on the main thread. The base then calls
// ProcessJSON, or reports the error through a box or ErrorMsg, and finishes with
// PostProcessNetwork. ListScreen logs the calls as strings, and the fixture steps frames until a
// wanted number of requests has finished.
const char* const kList = "/story/Chapter_List.php";

// A list screen that writes down what the base hands it.
struct ListScreen : RequestNetworkLayer {
    // Static so that the count outlives the screens. A test that reads it sets it to zero first.
    static int s_destroyed;
    std::vector<std::string> calls;
    int finished = 0;
    // Makes the next post step start one more request from inside the hook.
    bool resendOnce = false;

    static ListScreen* create(bool ownErrors) {
        auto* s = new ListScreen();
        s->init();
        s->autorelease();
        // Chooses where errors go: true sends them to ErrorMsg below, false leaves them to the
        // base's own boxes.
        s->m_bOwnErrors = ownErrors;
        s->setTouchEnabled(true);
        return s;
    }
    ~ListScreen() override { ++s_destroyed; }
    void Load(bool waiting = true) { Request(g_strDomain + kList, "fm_page=2", true, waiting); }
    // A reply without a name would be logged as json:?, so a missing field can be told from an
    // empty one.
    void ProcessJSON(const ZRReply& reply) override { calls.push_back("json:" + reply.Text("name", "?")); }
    void PostProcessNetwork(int result) override {
        calls.push_back("post:" + std::to_string(result));
        ++finished;
        if (resendOnce) {
            // Cleared before Load, so the post step of the second request does not start a third.
            resendOnce = false;
            Load();
        }
    }
    void ErrorMsg(std::string message, std::string code) override {
        // The separator stays even when both parts are empty, so a failure with no reply is logged
        // as error:| and can be told from a call with text.
        calls.push_back("error:" + message + "|" + code);
    }
};
int ListScreen::s_destroyed = 0;

// The world is declared before the fonts, so it is built first and destroyed last. The scene
// pointer is borrowed and must be set again when a test runs another scene.
struct ListScreenBase : ::testing::Test {
    zrtest::GameDataWorld w;
    zrtest::GameFonts fonts;
    gx::Scene* scene = nullptr;

    void SetUp() override {
        RVP::SetRatio();
        scene = w.runScene();
        // The reply that tests get unless they set another for the same path.
        w.server().addJson(kList, R"({"result":1,"name":"chapter one"})");
    }
    void TearDown() override {
        // The order matters: a worker held by a delayed reply cannot end until the delay is
        // released, and the frames afterwards let the poll see the ended requests before the world
        // is torn down.
        w.server().releaseDelays();
        zrtest::ServerWorld::waitForWorkers();
        w.advance(0.3f);
    }
    ListScreen* addScreen(bool ownErrors = false) {
        ListScreen* s = ListScreen::create(ownErrors);
        // From here the scene keeps the screen alive, so removing it lets it be destroyed once the
        // pending autorelease is done, unless a test retains it.
        scene->addChild(s);
        return s;
    }
    // Steps until the screen has finished `n` requests; the clock stands while a worker runs.
    bool finished(ListScreen* s, int n) {
        // Two limits are in force: 30 seconds of real time while a worker runs, and 2 seconds of
        // stepped time when none does.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        float stepped = 0;
        while (s->finished < n) {
            // No frame is stepped while a worker is busy, so a slow machine does not use up the
            // game time allowed below.
            if (ZRNetwork::workerCount() > 0) {
                if (std::chrono::steady_clock::now() > deadline)
                    return false;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            // No worker is left and the poll has had ample frames, so the request will not finish;
            // failing here avoids an endless loop.
            if (stepped > 2.0f)
                return false;
            w.step();
            stepped += zrtest::World::kFrame;
        }
        return true;
    }
    std::vector<BattleMsgBoxLayer*> boxes() { return zrtest::findNodes<BattleMsgBoxLayer>(scene); }
    static bool polling(ListScreen* s) {
        // Asks the scheduler directly whether this screen's timer is set, so a poll left running
        // is noticed even when it does nothing visible.
        return gx::Director::getInstance()->getScheduler()->isScheduled(
            GX_TIMER(RequestNetworkLayer::CheckNetwork), s);
    }
};

TEST_F(ListScreenBase, ASuccessGoesToProcessJSONThenPostProcessAndEndsThePoll) {
    ListScreen* s = addScreen();
    s->Load();
    // The timer is set within Load itself, before any frame has been stepped.
    EXPECT_TRUE(polling(s));
    ASSERT_TRUE(finished(s, 1));
    EXPECT_EQ(s->calls, (std::vector<std::string>{"json:chapter one", "post:1"}));
    EXPECT_EQ(s->GetResult(), 1);
    EXPECT_FALSE(s->IsRequesting());
    EXPECT_FALSE(polling(s));
    EXPECT_TRUE(boxes().empty());
    const auto sent = w.server().requestsTo(kList);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "fm_page=2");

    // Idle again: nothing more arrives, and a second request starts the poll again.
    w.advance(1.0f);
    EXPECT_EQ(s->finished, 1);
    // The result is the text "1" this time and must count as success just like the number.
    w.server().addJson(kList, R"({"result":"1","name":"chapter two"})");
    s->Load();
    EXPECT_TRUE(polling(s));
    ASSERT_TRUE(finished(s, 2));
    EXPECT_EQ(s->calls.back(), "post:1");
    // Entries 0 and 1 belong to the first request, so the second one's json call is entry 2.
    EXPECT_EQ(s->calls[2], "json:chapter two");
}

// Load is called here from inside PostProcessNetwork. The base has to be done with the first
// request before it calls that hook; stopping the poll or clearing its request afterwards would
// cut off the new one, and the second finish would not come.
TEST_F(ListScreenBase, ARequestStartedFromThePostStepIsTheNextOne) {
    ListScreen* s = addScreen();
    s->resendOnce = true;
    s->Load();
    ASSERT_TRUE(finished(s, 2));
    EXPECT_EQ(s->calls,
              (std::vector<std::string>{"json:chapter one", "post:1", "json:chapter one", "post:1"}));
    EXPECT_EQ(w.server().requestsTo(kList).size(), 2u);
    EXPECT_FALSE(polling(s));
    EXPECT_TRUE(zrtest::findNodes<WaitingLayer>(scene).empty());
}

TEST_F(ListScreenBase, AnErrorCodeShowsTheTextOfItsMagnitudeWithTheCode) {
    // The text id is the result without its sign, so -3766 and "3766" both look up 3766, while the
    // code shown keeps its sign. The lowest int has no positive counterpart, so its id is held at
    // 2147483647. A reply with no result counts as 0.
    struct Case {
        const char* reply;
        int result;
        int textId;
    } cases[] = {
        {R"({"result":-3766})", -3766, 3766},
        {R"({"result":"3766"})", 3766, 3766},
        {R"({"result":"-3557"})", -3557, 3557},
        {R"({"result":0})", 0, 0},
        {R"({"result":987654})", 987654, 987654}, // no such text: the table's fallback
        {R"({"result":-2147483648})", -2147483647 - 1, 2147483647},
        {R"({"name":"no result"})", 0, 0},
    };
    // Makes sure the fallback differs from a real text; otherwise showing the wrong one would go
    // unnoticed.
    ASSERT_NE(ZRUI::DisplayText(3766), ZRUI::DisplayText(987654));
    for (const Case& c : cases) {
        for (bool own : {false, true}) {
            SCOPED_TRACE(std::string(c.reply) + (own ? " own errors" : " built-in box"));
            w.server().addJson(kList, c.reply);
            ListScreen* s = addScreen(own);
            s->Load();
            ASSERT_TRUE(finished(s, 1));
            const std::string text = ZRUI::DisplayText(c.textId);
            const std::string code = std::to_string(c.result);
            auto shown = boxes();
            if (own) {
                // The screen's own handler replaces the box, and the post step still follows it.
                EXPECT_EQ(s->calls, (std::vector<std::string>{"error:" + text + "|" + code, "post:" + code}));
                EXPECT_TRUE(shown.empty());
            } else {
                EXPECT_EQ(s->calls, (std::vector<std::string>{"post:" + code}));
                ASSERT_EQ(shown.size(), 1u);
                BattleMsgBoxLayer* box = shown[0];
                EXPECT_EQ(box->GetType(), BattleMsgBoxType_OK);
                // The box hangs on the scene and not on the screen, so it is not tied to the
                // screen's life. It is removed by hand below, or the next pass would count two.
                EXPECT_EQ(box->getParent(), scene);
                EXPECT_EQ(box->getZOrder(), 100);
                EXPECT_EQ(box->GetTitleLabel()->getString(), "Error !");
                EXPECT_EQ(box->GetMessageLabel()->getString(), text);
                EXPECT_EQ(box->GetSubMessageLabel()->getString(), code);
                box->removeFromParent();
            }
            EXPECT_EQ(s->GetResult(), c.result);
            s->removeFromParent();
        }
    }
}

TEST_F(ListScreenBase, NoUsableReplyGivesTheNetworkErrorBoxAndKeepsTheLastResult) {
    struct Case {
        const char* name;
        zrserver::Fault fault;
    } cases[] = {
        {"not JSON", zrserver::Fault::notJson()},
        {"cut short", zrserver::Fault::cutBody(7)},
        {"dropped", zrserver::Fault::drop()},
        {"HTTP 500", zrserver::Fault::httpStatus(500)},
    };
    for (const Case& c : cases) {
        for (bool own : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (own ? " own errors" : " built-in box"));
            ListScreen* s = addScreen(own);
            // Before any reply the result is 0; after a success it stays 1.
            for (int round = 0; round < 2; ++round) {
                // The fault serves one request, which is why the load in between gets the normal
                // reply without any clean-up here.
                w.server().injectFault(kList, c.fault);
                s->Load();
                ASSERT_TRUE(finished(s, s->finished + 1));
                const std::string post = round == 0 ? "post:0" : "post:1";
                auto shown = boxes();
                if (own) {
                    EXPECT_EQ(s->calls.back(), post);
                    // The entry before the post step. Text and code are both empty, which is how a
                    // screen with its own handler recognises that no reply came.
                    EXPECT_EQ(s->calls[s->calls.size() - 2], "error:|");
                    EXPECT_TRUE(shown.empty());
                } else {
                    EXPECT_EQ(s->calls.back(), post);
                    ASSERT_EQ(shown.size(), 1u);
                    EXPECT_EQ(shown[0]->GetType(), BattleMsgBoxType_NetworkError);
                    EXPECT_EQ(shown[0]->getZOrder(), 100);
                    shown[0]->removeFromParent();
                }
                if (round == 0) {
                    s->Load(); // a good reply in between
                    ASSERT_TRUE(finished(s, s->finished + 1));
                    EXPECT_EQ(s->calls.back(), "post:1");
                }
            }
            s->removeFromParent();
        }
    }
}

TEST_F(ListScreenBase, ARequestThatCannotStartEndsAsNoReply) {
    // The thread starter is a static shared by all requests, so it is put back right after Load,
    // before an assertion can end the test early.
    const auto saved = ZRNetwork::s_pfnStartThread;
    ZRNetwork::s_pfnStartThread = [](std::thread&, std::function<void()>) { return false; };
    ListScreen* s = addScreen();
    s->Load();
    ZRNetwork::s_pfnStartThread = saved;
    // The layer is up although no thread was started. Load does not report the failure itself; the
    // next poll does, so it ends the same way as a lost reply.
    EXPECT_EQ(zrtest::findNodes<WaitingLayer>(scene).size(), 1u);
    w.advance(0.2f);
    EXPECT_EQ(s->calls, (std::vector<std::string>{"post:0"}));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->GetType(), BattleMsgBoxType_NetworkError);
    EXPECT_TRUE(zrtest::findNodes<WaitingLayer>(scene).empty());
    EXPECT_FALSE(polling(s));
}

TEST_F(ListScreenBase, TheWaitingLayerIsUpOnlyWhenAskedForAndOnlyWhileTheRequestRuns) {
    for (bool waiting : {true, false}) {
        SCOPED_TRACE(waiting);
        ListScreen* s = addScreen();
        w.server().injectFault(kList, zrserver::Fault::delay(30));
        // The server's count runs on through both passes, so the wait is for one more than before
        // and not for a fixed number.
        const size_t before = w.server().requestCount();
        s->Load(waiting);
        ASSERT_TRUE(w.server().waitForRequests(before + 1, 10));
        // Half a second of frames with the reply held back shows that neither the layer nor the
        // request ends by itself.
        w.advance(0.5f);
        auto layers = zrtest::findNodes<WaitingLayer>(scene);
        if (waiting) {
            ASSERT_EQ(layers.size(), 1u);
            // Unlike the error boxes, this layer is a child of the screen, so it leaves together
            // with it.
            EXPECT_EQ(layers[0]->getParent(), s);
            EXPECT_EQ(layers[0]->getZOrder(), 200);
            EXPECT_EQ(s->GetWaitingLayer(), layers[0]);
        } else {
            EXPECT_TRUE(layers.empty());
        }
        EXPECT_EQ(s->finished, 0);
        w.server().releaseDelays();
        ASSERT_TRUE(finished(s, 1));
        EXPECT_TRUE(zrtest::findNodes<WaitingLayer>(scene).empty());
        EXPECT_EQ(s->GetWaitingLayer(), nullptr);
        s->removeFromParent();
    }
}

TEST_F(ListScreenBase, TheScreenTakesEveryTouchAtPriorityOne) {
    struct Below : gx::Layer {
        int began = 0;
        bool onTouchBegan(gx::Touch*) override {
            ++began;
            return true;
        }
    };
    auto* below = new Below();
    below->init();
    below->autorelease();
    // Lower numbers are served first, so 2 comes after the screen's 1 and this layer hears only
    // what the screen lets through.
    below->setTouchPriority(2);
    below->setTouchEnabled(true);
    scene->addChild(below);
    ListScreen* s = addScreen();
    // Without a waiting layer, nothing but the screen itself can be stopping the touch.
    s->Load(false);
    w.step();
    EXPECT_EQ(gx::TouchDispatcher::getInstance()->getPriority(s), 1);
    zrtest::tap(gx::Point(320, 480));
    EXPECT_EQ(below->began, 0);
    ASSERT_TRUE(finished(s, 1));
    zrtest::tap(gx::Point(20, 20));
    EXPECT_EQ(below->began, 0);
    s->removeFromParent();
    w.step();
    // The same point as in the first tap. Now that the screen is gone the touch arrives, which
    // proves that the layer below could have been reached all along.
    zrtest::tap(gx::Point(320, 480));
    EXPECT_EQ(below->began, 1);
}

TEST_F(ListScreenBase, AScreenThatLeavesWhileItsRequestIsOutHearsNothingOfIt) {
    // Kept alive by the test: removed with clean-up, it must not be called.
    ListScreen* kept = addScreen();
    kept->retain();
    // Lasting, because three requests are sent below and all of them must still be out when their
    // screens go.
    w.server().injectFault(kList, zrserver::Fault::delay(30).always());
    kept->Load();
    ASSERT_TRUE(w.server().waitForRequests(1, 10));
    kept->removeFromParent();
    EXPECT_FALSE(kept->IsRequesting());
    EXPECT_FALSE(polling(kept));

    // Not kept: it is gone at the end of the frame, long before the reply.
    ListScreen::s_destroyed = 0;
    ListScreen* dropped = addScreen();
    dropped->Load();
    ASSERT_TRUE(w.server().waitForRequests(2, 10));
    dropped->removeFromParent();
    // Ends the frame, which drops the autoreleased reference left over from create; removing the
    // screen alone need not destroy it.
    w.step();
    EXPECT_EQ(ListScreen::s_destroyed, 1);

    // Out when the scene is replaced.
    ListScreen* replaced = addScreen();
    replaced->Load();
    ASSERT_TRUE(w.server().waitForRequests(3, 10));
    // The member is set to the new scene, so the search for boxes below looks at the scene now
    // running.
    scene = w.runScene();
    w.step();
    // The dropped and the replaced screen. The first one is still held by the test and is not
    // counted.
    EXPECT_EQ(ListScreen::s_destroyed, 2);

    // All three replies come in now, and the frames afterwards give any poll left behind the
    // chance to call a screen that has gone.
    w.server().releaseDelays();
    ASSERT_TRUE(zrtest::ServerWorld::waitForWorkers());
    w.advance(0.5f);
    EXPECT_TRUE(kept->calls.empty());
    EXPECT_EQ(kept->finished, 0);
    EXPECT_TRUE(boxes().empty());
    kept->release();
}

} // namespace
