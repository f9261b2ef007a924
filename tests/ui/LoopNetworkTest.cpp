// The three layers that save or load one piece of player state and insist:
// their requests, what they change once accepted, the silent retry, the
// error box whose button starts again, the busy slot, and the town-event
// records read from the reply.

#include "FontTable.h"
#include "GameDataWorld.h"
#include "SceneQuery.h"
#include "ServerWorld.h"
#include "TouchInput.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "data/ZRGameData.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"
#include "ui/DisplayText.h"
#include "ui/WaitingLayer.h"
#include "ui/layerLoopNetworkChangeDeck.h"
#include "ui/layerLoopNetworkParty.h"
#include "ui/layerLoopNetworkTownEvent.h"
#include "ui/layerMsgBox.h"
#include "zrserver/Fault.h"

#include "gx/scene/Scene.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs each layer against a test server and steps frames until the layer takes itself off the
// scene, the sign of success used throughout. Requests go through g_pAPICall, which holds one call
// at a time; a layer that finds it busy waits and tries again. A first failure sets the retry
// count to 1 and repeats the request after a delay, a second puts it back to 0 and opens
// layerMsgBox, whose button starts over. The kKinds table drives the failure and busy tests
// through the common base class.
const char* const kParty = "/home/EditHero_Set.php";
const char* const kDeck = "/home/Hero_SlotChange.php";
const char* const kTownList = "/event/Event_TownList.php";

// A screen waiting for the deck to be saved.
struct DeckCaller : gx::Ref {
    int done = 0;
    void Saved() { ++done; }
};

struct LoopNetwork : ::testing::Test {
    zrtest::GameDataWorld w;
    zrtest::GameFonts fonts;
    gx::Scene* scene = nullptr;
    // Taken when the fixture is built, before SetUp replaces the global, so that TearDown can put
    // the earlier object back.
    ZRRequestAPI* savedAPI = g_pAPICall;
    std::vector<gx::Ref*> kept;

    void SetUp() override {
        RVP::SetRatio();
        scene = w.runScene();
        g_pAPICall = new ZRRequestAPI();
        // All three paths accept by default, so a test sets only the replies and faults it is
        // about.
        w.server().addJson(kParty, R"({"result":1})");
        w.server().addJson(kDeck, R"({"result":1})");
        w.server().addJson(kTownList, R"({"result":1,"event_count":"0","event_data":[]})");
    }
    void TearDown() override {
        // The order matters: held replies are let go first so that the workers can end, then half
        // a second of frames lets their results arrive while the request object and the layers
        // still exist. Only after that are both released.
        w.server().releaseDelays();
        zrtest::ServerWorld::waitForWorkers();
        w.advance(0.5f);
        g_pAPICall->release();
        g_pAPICall = savedAPI;
        for (gx::Ref* r : kept)
            r->release();
    }
    // Held by the test too, so that it can be looked at once it has left.
    template <class T> T* keep(T* layer) {
        layer->retain();
        kept.push_back(layer);
        return layer;
    }
    // Steps frames until pred holds; the clock stands while a worker transfer runs.
    bool until(const std::function<bool()>& pred, float virtualSeconds = 3.0f) {
        // Two limits apply: 30 real seconds for waiting on workers, and virtualSeconds for the
        // frames stepped. A slow transfer therefore uses up none of the virtual time.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        float stepped = 0;
        while (!pred()) {
            if (ZRNetwork::workerCount() > 0) {
                if (std::chrono::steady_clock::now() > deadline)
                    return false;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                // Goes back to pred without a frame, so a delay inside a layer cannot run out
                // while its request is still under way.
                continue;
            }
            if (stepped > virtualSeconds)
                return false;
            w.step();
            stepped += zrtest::World::kFrame;
        }
        return true;
    }
    size_t sent(const char* path) { return w.server().requestsTo(path).size(); }
    size_t boxesShown() { return zrtest::findNodes<layerMsgBox>(scene).size(); }
};

// One of the three layers, made and sent the same way.
struct Kind {
    const char* name;
    const char* path;
    // busyDelay is the wait before another try when the request slot is taken; retryDelay is the
    // wait between a first failure and the silent repeat.
    float busyDelay;
    float retryDelay;
    // Lambdas without captures convert to these plain pointers. send casts down to the concrete
    // layer, so it may only be given a layer made by the same table entry.
    layerLoopNetwork* (*make)();
    void (*send)(layerLoopNetwork*);
};

const Kind kKinds[] = {
    {"party", kParty, 0.1f, 1.0f,
     [] { return static_cast<layerLoopNetwork*>(layerLoopNetworkParty::create()); },
     [](layerLoopNetwork* l) { static_cast<layerLoopNetworkParty*>(l)->SendParty(); }},
    {"deck", kDeck, 0.1f, 1.0f,
     [] { return static_cast<layerLoopNetwork*>(layerLoopNetworkChangeDeck::create()); },
     [](layerLoopNetwork* l) { static_cast<layerLoopNetworkChangeDeck*>(l)->SendChangeDeck(); }},
    {"town events", kTownList, 0.5f, 0.1f,
     [] { return static_cast<layerLoopNetwork*>(layerLoopNetworkTownEvent::create()); },
     [](layerLoopNetwork* l) { static_cast<layerLoopNetworkTownEvent*>(l)->SendTownEvent(); }},
};

TEST_F(LoopNetwork, ThePartyCarriesTheFifteenSlotsTheLeaderAndTheDeck) {
    ZRGameData* data = w.data();
    for (int deck = 0; deck < ZRGameData::kDeckCount; ++deck)
        for (int slot = 0; slot < ZRGameData::kDeckSlots; ++slot)
            data->m_nDeckSlot[deck][slot] = 1000 + deck * 10 + slot;
    // The leader number is sent as it stands, while the current deck counts from one in the
    // request: 2 goes out as 3.
    data->ld_slot_no = 4;
    data->m_nCurDeck = 2;
    data->m_bPartyChanged = true;
    layerLoopNetworkParty* layer = keep(layerLoopNetworkParty::create());
    scene->addChild(layer);
    layer->SendParty();
    EXPECT_EQ(zrtest::findNodes<WaitingLayer>(scene).size(), 1u);
    ASSERT_TRUE(until([&] { return layer->getParent() == nullptr; }));
    EXPECT_FALSE(data->m_bPartyChanged);
    EXPECT_TRUE(zrtest::findNodes<WaitingLayer>(scene).empty());

    const auto requests = w.server().requestsTo(kParty);
    ASSERT_EQ(requests.size(), 1u);
    // Form fields are compared in order as well as by value. Deck 1, slot 3 holds 1013 and goes
    // out as fm_slot9, since 1 * 5 + 3 + 1 = 9.
    zrserver::Fields expected;
    for (int deck = 0; deck < 3; ++deck)
        for (int slot = 0; slot < 5; ++slot)
            expected.emplace_back("fm_slot" + std::to_string(deck * 5 + slot + 1),
                                  std::to_string(1000 + deck * 10 + slot));
    expected.emplace_back("fm_leaderno", "4");
    expected.emplace_back("fm_select_num", "3");
    EXPECT_EQ(requests[0].form, expected);
    EXPECT_EQ(sent(kDeck), 0u);
}

TEST_F(LoopNetwork, TheDeckChoiceRunsItsCompletionOnceAfterAcceptanceAcrossRetries) {
    ZRGameData* data = w.data();
    data->m_nCurDeck = 1;
    data->m_bDeckChanged = true;
    DeckCaller* caller = new DeckCaller();
    layerLoopNetworkChangeDeck* layer = keep(layerLoopNetworkChangeDeck::create());
    scene->addChild(layer);
    // Drops one connection only, so the silent retry meets the accepting reply from SetUp. It has
    // to be in place before the send.
    w.server().injectFault(kDeck, zrserver::Fault::drop());
    layer->SendChangeDeck(caller, GX_CALL(DeckCaller::Saved));
    ASSERT_TRUE(until([&] { return layer->GetRetryCount() == 1; }));
    EXPECT_EQ(caller->done, 0);
    EXPECT_TRUE(data->m_bDeckChanged);
    ASSERT_TRUE(until([&] { return layer->getParent() == nullptr; }));
    EXPECT_EQ(caller->done, 1);
    EXPECT_FALSE(data->m_bDeckChanged);
    const auto requests = w.server().requestsTo(kDeck);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].form, (zrserver::Fields{{"fm_select_num", "2"}}));
    EXPECT_TRUE(zrtest::findNodes<WaitingLayer>(scene).empty());
    // Two more seconds would bring out a late second completion.
    w.advance(2.0f);
    EXPECT_EQ(caller->done, 1);
    caller->release();
}

TEST_F(LoopNetwork, OneSilentRetryThenTheErrorBoxWhoseButtonStartsAgain) {
    struct Failure {
        const char* name;
        const char* reply; // null: the connection drops
    } failures[] = {{"result 0", R"({"result":0,"event_data":[]})"},
                    {"negative result", R"({"result":-3766,"event_data":[]})"},
                    {"dropped", nullptr}};
    for (const Kind& k : kKinds) {
        for (const Failure& f : failures) {
            SCOPED_TRACE(std::string(k.name) + ", " + f.name);
            // Makes sent() count from zero for each pair of layer and failure.
            w.server().clearRecord();
            if (f.reply)
                w.server().addJson(k.path, f.reply);
            else
                w.server().injectFault(k.path, zrserver::Fault::drop().always());
            layerLoopNetwork* layer = keep(k.make());
            scene->addChild(layer);
            k.send(layer);

            // First failure: nothing shown, the same request again after the delay.
            ASSERT_TRUE(until([&] { return layer->GetRetryCount() == 1; }));
            EXPECT_EQ(sent(k.path), 1u);
            EXPECT_EQ(boxesShown(), 0u);
            // Stops 0.05 s short of the retry, at 0.95 s for party and deck and 0.05 s for the
            // town events, to show that the repeat does wait.
            w.advance(k.retryDelay - 0.05f);
            EXPECT_EQ(sent(k.path), 1u);

            // Second: the error box, once, and the count starts again.
            ASSERT_TRUE(until([&] { return layerMsgBox::IsActive(); }));
            EXPECT_EQ(sent(k.path), 2u);
            EXPECT_EQ(layer->GetRetryCount(), 0);
            EXPECT_EQ(boxesShown(), 1u);
            layerMsgBox* box = layerMsgBox::s_playerMsgBox;
            EXPECT_EQ(box->GetTitleLabel()->getString(), ZRUI::DisplayText(3557));
            EXPECT_EQ(box->GetTextLabel()->getString(), ZRUI::DisplayText(3665));
            EXPECT_EQ(box->GetButton1()->getTitleForState(gx::ControlState::Normal), ZRUI::DisplayText(3503));
            EXPECT_TRUE(zrtest::findNodes<WaitingLayer>(scene).empty());
            w.advance(3.0f);
            EXPECT_EQ(sent(k.path), 2u); // it waits for the player

            // The button: one more failure retries silently before the box comes back.
            zrtest::tapNode(box->GetButton1());
            ASSERT_TRUE(until([&] { return layer->GetRetryCount() == 1; }));
            EXPECT_EQ(sent(k.path), 3u);
            // The old box has shrunk away by now; where the retry comes
            // sooner, the next box may already be up, so look only where
            // the retry waits longer than that.
            if (k.retryDelay > 0.45f) {
                w.advance(0.4f);
                EXPECT_FALSE(layerMsgBox::IsActive());
            }
            // The second failure handled: the count starts again and the box is up.
            ASSERT_TRUE(until([&] {
                // An active box alone could still be the old one closing. The fourth request
                // together with a count of 0 ties it to the second failure of this round.
                return sent(k.path) == 4u && layer->GetRetryCount() == 0 && layerMsgBox::IsActive();
            }));
            EXPECT_EQ(sent(k.path), 4u);
            EXPECT_EQ(boxesShown(), 1u);

            // Accepted at last: the layer leaves.
            w.server().clearFaults(k.path);
            w.server().addJson(k.path, R"({"result":1,"event_data":[]})");
            w.advance(0.3f);
            ASSERT_NE(layerMsgBox::s_playerMsgBox, nullptr);
            zrtest::tapNode(layerMsgBox::s_playerMsgBox->GetButton1());
            ASSERT_TRUE(until([&] { return layer->getParent() == nullptr; }));
            // Two requests before the first box, two after its button, and the accepted one.
            EXPECT_EQ(sent(k.path), 5u);
            // Lets the box close, so that the next pass cannot take it for its own.
            w.advance(0.4f);
            EXPECT_FALSE(layerMsgBox::IsActive());
        }
    }
}

TEST_F(LoopNetwork, ABusySlotIsTriedAgainAfterTheLayersOwnDelay) {
    w.server().addJson("/etc/Etc_Update.php", R"({"result":1})");
    struct Holder : gx::Ref {
        void Finished(gx::Ref*) {}
    };
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        w.server().clearRecord();
        Holder* holder = new Holder();
        w.server().injectFault("/etc/Etc_Update.php", zrserver::Fault::delay(30));
        ASSERT_EQ(
            g_pAPICall->Call(holder, GX_CALLO(Holder::Finished), g_strDomain + "/etc/Etc_Update.php", ""), 0);
        // Waits until the occupying call has reached the server, so the slot is surely taken when
        // the layer sends.
        ASSERT_TRUE(w.server().waitForRequests(1, 10));
        layerLoopNetwork* layer = keep(k.make());
        scene->addChild(layer);
        k.send(layer);
        EXPECT_TRUE(zrtest::findNodes<WaitingLayer>(scene).empty());
        // Three busy delays leave room for several tries, none of which may reach the server.
        // Frames are advanced directly because until() steps none while a worker runs, and the
        // held call keeps one running.
        w.advance(k.busyDelay * 3);
        EXPECT_EQ(sent(k.path), 0u);

        // The slot frees; the next try after the busy delay goes out.
        w.server().releaseDelays();
        ASSERT_TRUE(until([&] { return !g_pAPICall->IsBusy(); }));
        ASSERT_TRUE(until([&] { return layer->getParent() == nullptr; }, k.busyDelay + 1.0f));
        EXPECT_EQ(sent(k.path), 1u);
        holder->release();
    }
}

TEST_F(LoopNetwork, TownEventRecordsAreReadAndTheFirstOfATypeWins) {
    ZRGameData* data = w.data();
    // An old entry is planted so that the empty map right after the send shows that the earlier
    // events go at once, not when the reply comes.
    data->m_mapTownEvent[static_cast<ETOWN_EVENT_TYPE>(99)] = SEVENT_DATA();
    w.server().addJson(kTownList, R"({"result":1,"event_count":"6","event_data":[
        {"evt_type":"6","evt_value":"1.2","open_dttm":"1767139200","close_dttm":"1767830400",
         "date_type":"A","week_val":"0000000","open_time":"00:00:00","close_time":"23:59:59"},
        {"evt_type":"8","evt_value":"1.5","open_dttm":"0","close_dttm":"0",
         "date_type":"W","week_val":"1000001","open_time":"10:00:00","close_time":"22:30:00"},
        {"evt_type":"6","evt_value":"3.0","date_type":"T","week_val":"1111111"},
        "not a record",
        {"evt_type":"7","evt_value":"2","date_type":"T","week_val":"11","open_time":"09:15:30"},
        {"evt_type":"9","date_type":"Q","week_val":"1111111111"},
        {"evt_value":"5"}
    ]})");
    layerLoopNetworkTownEvent* layer = keep(layerLoopNetworkTownEvent::create());
    scene->addChild(layer);
    layer->SendTownEvent();
    EXPECT_TRUE(data->m_mapTownEvent.empty());
    ASSERT_TRUE(until([&] { return layer->getParent() == nullptr; }));

    // Expected results, by type. Type 6 keeps 1.2 from its first record, not 3.0 from the later
    // one, and fields absent from a record come out as zero, such as the value of type 9.
    struct Expect {
        int type;
        float value;
        long open, close;
        // A, T and W read as 0, 1 and 2, and the unknown Q as 0. Digit i of week_val, counted from
        // 0, sets bit i + 1: "1000001" gives bits 1 and 7, "11" gives bits 1 and 2, and ten ones
        // give 0xfe because digits past the seventh are ignored.
        int dateType, weekMask;
        int openH, openM, openS, closeH, closeM, closeS;
    } expected[] = {
        {6, 1.2f, 1767139200, 1767830400, 0, 0, 0, 0, 0, 23, 59, 59},
        {7, 2.0f, 0, 0, 1, (1 << 1) | (1 << 2), 9, 15, 30, 0, 0, 0},
        {8, 1.5f, 0, 0, 2, (1 << 1) | (1 << 7), 10, 0, 0, 22, 30, 0},
        {9, 0.0f, 0, 0, 0, 0xfe, 0, 0, 0, 0, 0, 0},
    };
    // Four entries remain of the seven sent: the second 6, the plain string and the record without
    // a type add nothing.
    ASSERT_EQ(data->m_mapTownEvent.size(), 4u);
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.type);
        const SEVENT_DATA* event = data->GetTownEvent(static_cast<ETOWN_EVENT_TYPE>(e.type));
        ASSERT_NE(event, nullptr);
        EXPECT_FLOAT_EQ(event->evt_value, e.value);
        EXPECT_EQ(event->open_dttm, e.open);
        EXPECT_EQ(event->close_dttm, e.close);
        EXPECT_EQ(event->date_type, e.dateType);
        EXPECT_EQ(event->week_val, e.weekMask);
        EXPECT_EQ(event->open_time.nHour, e.openH);
        EXPECT_EQ(event->open_time.nMinute, e.openM);
        EXPECT_EQ(event->open_time.nSecond, e.openS);
        EXPECT_EQ(event->close_time.nHour, e.closeH);
        EXPECT_EQ(event->close_time.nMinute, e.closeM);
        EXPECT_EQ(event->close_time.nSecond, e.closeS);
    }
}

TEST_F(LoopNetwork, ATownListWithoutItsEventsCountsAsAFailure) {
    // The result is 1 but event_data is absent. An empty array, as in the SetUp reply, would be
    // accepted.
    w.server().addJson(kTownList, R"({"result":1})");
    layerLoopNetworkTownEvent* layer = keep(layerLoopNetworkTownEvent::create());
    scene->addChild(layer);
    layer->SendTownEvent();
    ASSERT_TRUE(until([&] { return layer->GetRetryCount() == 1; }));
    EXPECT_EQ(layer->getParent(), scene);
    // Swapped in during the retry delay, before another frame is stepped, so the second request
    // gets it. A record with nothing but its type is enough to be stored.
    w.server().addJson(kTownList, R"({"result":1,"event_data":[{"evt_type":"6"}]})");
    ASSERT_TRUE(until([&] { return layer->getParent() == nullptr; }));
    EXPECT_EQ(sent(kTownList), 2u);
    EXPECT_NE(w.data()->GetTownEvent(static_cast<ETOWN_EVENT_TYPE>(6)), nullptr);
}

} // namespace
