// The after-battle popups: the capture presentation (one slide a card
// number, counted; a tap only while a card rests; cards of number 0 left
// out), the boss-opened popup, and the befriend offer with its request (the
// friend code percent-encoded, the frames going on meanwhile, the result
// judged, a missing reply leaving the offer up) and its tutorial behaviour.

#include "EndsWorld.h"

#include "ZRTextFill.h"
#include "arena/PvPTreasure_CompleteTreasure.h"
#include "story/CaptureCard.h"
#include "story/CaptureResultLayer.h"
#include "story/PopUp_BossOpenedLayer.h"
#include "story/RequestFriendLayer.h"
#include "story/VictoryLayer.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/DisplayText.h"
#include "zrserver/Fault.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/core/Log.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>

namespace {

using zrtest::CallCount;
using zrtest::EndsWorld;

// Runs the after-battle popups in a live scene and checks how each one ends: by calling back, by
// removing itself, or by staying up. The fixture supplies a call counter as the target of the
// call-backs, fills the global capture list that the presentation reads, and puts up a befriend
// offer for a made-up ally. A test adds its popup to the running scene, lets frames pass, taps,
// and then looks for the popup in the node tree. Removal is checked after a further frame, not
// straight after the tap.
class AfterBattlePopups : public EndsWorld {
protected:
    static constexpr const char* kFriendPath = "/home/Embassy_Req_SetFriend.php";

    // The capture list is reached through a global and would carry cards from one test into the
    // next, so it is emptied here. The counter is created with one reference, which the fixture
    // holds until TearDown.
    void SetUp() override {
        EndsWorld::SetUp();
        counter = new CallCount();
        g_StoryBattleData.m_pCaptureCardList->clear();
    }
    void TearDown() override {
        counter->release();
        EndsWorld::TearDown();
    }
    // The list keeps its own reference to the card, so the one from new is given up after
    // pushBack. Releasing it earlier would destroy the card before the list had it.
    void Capture(int cardSq) {
        auto* card = new ZRCardData();
        card->card_sq = cardSq;
        card->card_img = "card_" + std::to_string(cardSq);
        g_StoryBattleData.m_pCaptureCardList->pushBack(card);
        card->release();
    }
    ZRFriendData Ally(const std::string& code) {
        ZRFriendData ally;
        ally.kind = ZRFriendData::KIND_RANDOM;
        ally.card_sq = 1006;
        ally.card_img = "card_1006";
        ally.frd_nick = "Ostrander";
        ally.frd_code = code;
        return ally;
    }
    // Returns null when the layer cannot be made. The check is an EXPECT because ASSERT works only
    // in functions returning void, so each caller has to assert the result itself.
    RequestFriendLayer* Offer(const std::string& code = "QQ8812ZT") {
        RequestFriendLayer* offer = RequestFriendLayer::Create(Ally(code));
        EXPECT_NE(offer, nullptr);
        if (offer) {
            offer->SetCenter();
            Running()->addChild(offer, 100);
            Step();
        }
        return offer;
    }

    CallCount* counter = nullptr;
};

TEST_F(AfterBattlePopups, TheCaptureShowsOneSlideACardNumberAndTapsOnlyWhileACardRests) {
    // Entries keep the order of first appearance: 1029 opens the first entry, 1030 the second, the
    // repeated 1029 raises the first count to 2, and 0 adds nothing. Four captures thus give two
    // slides.
    Capture(1029);
    Capture(1030);
    Capture(1029);
    Capture(0);
    CaptureResultLayer* capture = CaptureResultLayer::Create(counter, GX_CALL(CallCount::Hit));
    ASSERT_NE(capture, nullptr);
    Running()->addChild(capture);
    ASSERT_EQ(capture->GetEntries().size(), 2u) << "1029 twice, 1030 once; number 0 is not shown";
    EXPECT_EQ(capture->GetEntries().at(0)->m_nCount, 2);
    EXPECT_EQ(capture->GetEntries().at(1)->m_nCount, 1);

    // The first frame brings the card on show but not yet to rest, which is the state the next
    // checks need. Running longer here would let the slide finish.
    Step();
    ASSERT_NE(capture->GetCardOnShow(), nullptr);
    EXPECT_FALSE(capture->IsReady()) << "the card still slides in";
    EXPECT_FALSE(capture->GetCaption()->isVisible());
    zrtest::tap(gx::Point(320, 480));
    EXPECT_EQ(capture->GetIndex(), 0) << "a tap while it slides does nothing";
    ASSERT_TRUE(RunUntil([&] { return capture->IsReady(); }, 1));
    // A default Point is (0, 0), so the card comes to rest at its parent's origin.
    EXPECT_EQ(capture->GetCardOnShow()->getPosition(), gx::Point());
    EXPECT_TRUE(capture->GetCaption()->isVisible());
    EXPECT_EQ(capture->GetCaption()->getString(), ZRUTIL::FillText(ZRUI::DisplayText(1104), {2}));

    zrtest::tap(gx::Point(320, 480));
    // The index moves with the tap itself, before the next card has slid in, so IsReady() has to
    // be awaited again.
    EXPECT_EQ(capture->GetIndex(), 1);
    ASSERT_TRUE(RunUntil([&] { return capture->IsReady(); }, 1));
    EXPECT_EQ(capture->GetCaption()->getString(), ZRUTIL::FillText(ZRUI::DisplayText(1104), {1}));
    // Reaching the last card does not call back; it takes one more tap while that card rests.
    EXPECT_EQ(counter->hits, 0);
    zrtest::tap(gx::Point(320, 480));
    ASSERT_TRUE(RunUntil([&] { return counter->hits > 0; }, 1));
    EXPECT_EQ(counter->hits, 1);
    // The call-back may come before the layer has left the tree, hence one more frame before
    // looking for it.
    Step();
    EXPECT_EQ(zrtest::findNode<CaptureResultLayer>(Running()), nullptr) << "the presentation removed itself";
}

TEST_F(AfterBattlePopups, ACaptureWithNothingToShowHandsBackAtOnce) {
    Capture(0);
    CaptureResultLayer* capture = CaptureResultLayer::Create(counter, GX_CALL(CallCount::Hit));
    // Even with no entries Create returns a layer, and the call-back comes once the layer has run
    // a frame in the scene. A caller can therefore treat both cases alike.
    ASSERT_NE(capture, nullptr);
    Running()->addChild(capture);
    EXPECT_TRUE(capture->GetEntries().empty());
    Step();
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(zrtest::findNode<CaptureResultLayer>(Running()), nullptr);
}

TEST_F(AfterBattlePopups, TheBossOpenedPopupNamesTheBattleAndItsOKHandsBack) {
    PopUp_BossOpenedLayer* popup =
        PopUp_BossOpenedLayer::Create(2001031, "card_1031", counter, GX_CALL(CallCount::Hit));
    ASSERT_NE(popup, nullptr);
    Running()->addChild(popup);
    Step();
    // The battle's name is the text with the number given to Create, filled into text 3638. Any
    // label of the popup may carry it, and |= keeps a match when later labels differ.
    bool named = false;
    for (gx::Label* label : zrtest::findNodes<gx::Label>(popup))
        named |=
            label->getString() == ZRUTIL::FillText(ZRUI::DisplayTextLF(3638), {ZRUI::DisplayText(2001031)});
    EXPECT_TRUE(named);
    Tap(popup->GetOKButton());
    EXPECT_EQ(counter->hits, 1);
    Step();
    EXPECT_EQ(zrtest::findNode<PopUp_BossOpenedLayer>(Running()), nullptr);
}

// A node that is the call-back's target and the screen's parent, as the
// tally and the boss battle are, and tells when it is gone.
class Holder : public gx::Node {
public:
    // The flag belongs to the test and is written by the destructor, so it must outlive the node.
    explicit Holder(bool* gone) : m_pGone(gone) {}
    ~Holder() override { *m_pGone = true; }
    // Does nothing; it is there so that GX_CALL has a method of this class to name.
    void Hit() {}

private:
    bool* m_pGone;
};

// The holder owns the screen as its child. If the screen in turn owned the holder as its call-back
// target, the two would keep each other alive and neither would be destroyed after leaving the
// scene.
TEST_F(AfterBattlePopups, AScreenTornDownBeforeItsEndDoesNotKeepItsParent) {
    Capture(1029);
    struct {
        const char* what;
        std::function<gx::Node*(Holder*)> make;
    } cases[] = {
        {"capture", [](Holder* h) { return CaptureResultLayer::Create(h, GX_CALL(Holder::Hit)); }},
        {"boss opened",
         [](Holder* h) { return PopUp_BossOpenedLayer::Create(9, "card_1031", h, GX_CALL(Holder::Hit)); }},
        {"treasure completed",
         [](Holder* h) {
             // This screen and the victory one get the target wrapped in a CallFunc, while the
             // other two take target and method directly. Both ways of passing it must leave the
             // holder free to go.
             return PvPTreasure_CompleteTreasure::Create(3, gx::CallFunc::create(h, GX_CALL(Holder::Hit)));
         }},
        {"victory",
         [](Holder* h) { return VictoryLayer::Create(gx::CallFunc::create(h, GX_CALL(Holder::Hit))); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool gone = false;
        auto* holder = new Holder(&gone);
        // Hands the creation reference to the pool, so that after the removal below the test holds
        // nothing that could keep the holder alive.
        holder->autorelease();
        Running()->addChild(holder);
        gx::Node* screen = c.make(holder);
        ASSERT_NE(screen, nullptr);
        holder->addChild(screen);
        Step();
        holder->removeFromParentAndCleanup(true);
        Step();
        EXPECT_TRUE(gone) << "the parent went with its scene";
    }
    // Lets worker threads that are still running finish before the fixture is torn down.
    zrtest::ServerWorld::waitForWorkers();
}

TEST_F(AfterBattlePopups, YesSendsTheFriendCodeEncodedWhileTheFramesGoOn) {
    // Holds the reply back until releaseDelays(), which gives the test time to look at the scene
    // while the request is out.
    w.server().injectFault(kFriendPath, zrserver::Fault::delay(20));
    RequestFriendLayer* offer = Offer("QQ&8=1%2");
    ASSERT_NE(offer, nullptr);
    Tap(offer->GetYesButton());
    ASSERT_TRUE(w.server().waitForRequests(1, 30));
    const auto sent = w.server().requestsTo(kFriendPath);
    ASSERT_EQ(sent.size(), 1u);
    // The ampersand becomes %26, the equals sign %3D and the percent sign %25, so the tail "%2" is
    // sent as "%252". The next check decodes it back to the code given.
    EXPECT_EQ(sent[0].body, "fm_friendcode=QQ%268%3D1%252");
    EXPECT_EQ(sent[0].field("fm_friendcode"), "QQ&8=1%2");
    EXPECT_NE(data->m_pWaitingLayer, nullptr) << "the waiting layer is up";
    // The frame loop runs on while the request is out.
    gx::Node* clock = gx::Node::create();
    Running()->addChild(clock);
    // The action lasts 0.5 seconds and the run 1, so it is finished only if frames went on
    // advancing time. A request that blocked the main thread would leave it running.
    clock->runAction(gx::DelayTime::create(0.5f));
    Run(1);
    EXPECT_EQ(clock->numberOfRunningActions(), 0u);
    EXPECT_EQ(zrtest::findNode<RequestFriendLayer>(Running()), offer);
    w.server().releaseDelays();
    ASSERT_TRUE(
        RunUntilReply([&] { return zrtest::findNode<RequestFriendLayer>(Running()) == nullptr; }, 10));
    EXPECT_FALSE(layerMsgBox::IsActive());
    EXPECT_EQ(data->m_pWaitingLayer, nullptr);
}

TEST_F(AfterBattlePopups, ARefusalClosesTheOfferWithItsReasonAndNoReplyKeepsItUp) {
    // The cases differ in whether the reply carries a result. A refusal does and ends the offer;
    // the other three give nothing to judge, so the player may try again.
    struct {
        const char* what;
        std::function<void()> serve;
        bool stays;
    } cases[] = {
        {"refused", [&] { w.server().addJson(kFriendPath, R"({"result":-3502})", true); }, false},
        {"HTTP 500", [&] { w.server().injectFault(kFriendPath, zrserver::Fault::httpStatus(500)); }, true},
        {"not JSON", [&] { w.server().injectFault(kFriendPath, zrserver::Fault::notJson()); }, true},
        {"no result", [&] { w.server().addJson(kFriendPath, R"({"ok":1})", true); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the fault of the previous pass, which could otherwise answer this one too.
        w.server().clearFaults();
        c.serve();
        RequestFriendLayer* offer = Offer();
        ASSERT_NE(offer, nullptr);
        gx::RefGuard keep(offer); // read after it may have gone
        Tap(offer->GetYesButton());
        // Waits for the request to end, not for the offer to go, because in three of the four
        // cases it stays.
        ASSERT_TRUE(RunUntilReply([&] { return !offer->IsRequesting(); }, 10));
        Step();
        if (c.stays) {
            EXPECT_EQ(zrtest::findNode<RequestFriendLayer>(Running()), offer);
            BattleMsgBoxLayer* box = BattleBox();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetType(), BattleMsgBoxType_NetworkError);
            EXPECT_TRUE(offer->GetYesButton()->isEnabled()) << "Yes may be pressed again";
            // The error box is taken away first, then No closes the offer, so that both branches
            // reach the last check with the offer gone and no box left for the next pass.
            box->removeFromParentAndCleanup(true);
            Tap(offer->GetNoButton());
            Step();
        } else {
            EXPECT_TRUE(layerMsgBox::IsActive()) << "the server's reason";
            layerMsgBox::s_playerMsgBox->removeFromParentAndCleanup(true);
        }
        EXPECT_EQ(zrtest::findNode<RequestFriendLayer>(Running()), nullptr);
    }
}

TEST_F(AfterBattlePopups, InTheTutorialYesSendsNothingAndNoDoesNothing) {
    ZRTutorialMgr::Create();
    layerTutoMgr* driver = layerTutoMgr::create();
    driver->retain();
    g_pLayerTutoMgr = driver;
    // Read before Yes is pressed, since the report to the driver may move the tutorial on; the log
    // line is expected to carry the step the offer was shown in.
    const int step = g_pTutorialMgr->m_eTutorialSQ;
    data->mem_cost = 40;
    data->mem_ap = 1250;
    RequestFriendLayer* offer = Offer();
    ASSERT_NE(offer, nullptr);
    Tap(offer->GetNoButton());
    Step();
    EXPECT_EQ(zrtest::findNode<RequestFriendLayer>(Running()), offer);
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the old one is put back as soon as the tap has been
    // handled.
    gx::LogSink old = gx::setLogSink([&](const std::string& line) { lines.push_back(line); });
    Tap(offer->GetYesButton());
    Step();
    gx::setLogSink(old);
    EXPECT_EQ(zrtest::findNode<RequestFriendLayer>(Running()), nullptr);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "NextStep: " + std::to_string(step)), lines.end())
        << "the offer reports to the tutorial's driver";
    EXPECT_EQ(data->mem_cost, 41);
    // The division is between integers: 1250 / 60 gives 20, and 21 x 60 is 1260. By the same
    // formula an exact multiple would still rise by 60.
    EXPECT_EQ(data->mem_ap, 1260) << "(1250 / 60 + 1) x 60";
    EXPECT_TRUE(w.server().requestsTo(kFriendPath).empty());
    // The global is a plain pointer, so it is cleared before the reference taken by retain() is
    // dropped.
    g_pLayerTutoMgr = nullptr;
    driver->release();
}

} // namespace
