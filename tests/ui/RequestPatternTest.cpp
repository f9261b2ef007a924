// A screen's request the standard way, against the stand-in server: the
// waiting layer while it runs, the retry box when the slot is busy, the
// error-retry box whose button retries when no reply came, and the server's
// text when it refused. Also the other standard error boxes.

#include "FontTable.h"
#include "GameDataWorld.h"
#include "SceneQuery.h"
#include "ServerWorld.h"
#include "TouchInput.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "data/ZRSQLite.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"
#include "ui/DisplayText.h"
#include "ui/WaitingLayer.h"
#include "ui/ZRLayer.h"
#include "ui/layerMsgBox.h"
#include "zrserver/Fault.h"

#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <chrono>
#include <cjson/cJSON.h>
#include <climits>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Plays through a request that a screen handles by hand: Send claims the slot of g_pAPICall and
// puts up the waiting layer, and finish takes the layer down before it chooses a box or keeps the
// result. The fixture gives the screen a client of its own and steps frames until a number of
// replies has been handled. The last two tests call the box functions of ZRGameData directly.
// Expected texts are looked up by id, so the checks do not depend on their wording.
std::string T(int id) {
    return ZRUI::DisplayText(id);
}

// A screen that asks the server for its counters the way every screen does.
struct UpdateScreen : ZRLayer {
    int handled = 0;
    int retries = 0;
    // Stays 0 until a reply with a number has been read; a request without a reply leaves it as it
    // was.
    int result = 0;

    static UpdateScreen* create() {
        auto* s = new UpdateScreen();
        s->init();
        s->autorelease();
        return s;
    }
    void Send() {
        ZRGameData* data = ZRGameData::GetInst();
        // A return of -1 means the slot is taken and nothing was sent. The early return skips the
        // waiting layer, since no reply would come for this call to take it down.
        if (g_pAPICall->Call(this, GX_CALLO(UpdateScreen::finish), g_strDomain + "/etc/Etc_Update.php", "") ==
            -1) {
            data->RequestRetryMsg();
            return;
        }
        data->CreateWatingLayer(nullptr);
    }
    void finish(gx::Ref* sender) {
        ++handled;
        ZRGameData* data = ZRGameData::GetInst();
        // Comes before every exit, so the layer is gone whether the reply was good, refused or
        // missing, and does not lie over the error box.
        data->RemoveWatingLayer();
        auto* request = static_cast<ZRNetwork*>(sender);
        // Covers a missing sender and any status but OK. The JSON is read only past this point.
        if (!request || request->m_nStatus != ENETWORK_OK) {
            data->RequestErrorRetryMsg(this, GX_CONTROL(UpdateScreen::BtnRetry), gx::ControlEvent::TouchDown);
            return;
        }
        const cJSON* r = cJSON_GetObjectItemCaseSensitive(request->m_pJSON, "result");
        // Only a JSON number counts. A missing result or one sent as text becomes 0 and so falls
        // into the refusal below, as does -3766.
        result = cJSON_IsNumber(r) ? r->valueint : 0;
        if (result < 1)
            data->RequestErrorData(result);
    }
    // Goes through the whole of Send again, so the retry meets the same check for a busy slot and
    // gets its own waiting layer.
    void BtnRetry(gx::Ref*, unsigned) {
        ++retries;
        Send();
    }
};

struct RequestPattern : ::testing::Test {
    zrtest::GameDataWorld w;
    zrtest::GameFonts fonts;
    gx::Scene* scene = nullptr;
    UpdateScreen* screen = nullptr;
    // Read while the fixture is being built, after the world above it and before SetUp puts its
    // own client in place.
    ZRRequestAPI* savedAPI = g_pAPICall;

    void SetUp() override {
        RVP::SetRatio();
        scene = w.runScene();
        screen = UpdateScreen::create();
        scene->addChild(screen);
        // A new client starts with a free slot, whatever an earlier test left behind.
        g_pAPICall = new ZRRequestAPI();
        w.server().addJson("/etc/Etc_Update.php", R"({"result":1,"gift_count":"2"})");
    }
    void TearDown() override {
        // Held replies are let go, the workers end, and the frames deliver what is left while the
        // test's client still exists. Only then is it released and the earlier one put back, in
        // time for the world's own clean-up.
        w.server().releaseDelays();
        zrtest::ServerWorld::waitForWorkers();
        w.advance(0.3f);
        g_pAPICall->release();
        g_pAPICall = savedAPI;
    }
    // Steps until the screen has handled `n` replies; the clock stands while a worker runs.
    bool handledReplies(int n) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Counts game time only for frames stepped with no worker running. Two seconds of it
        // without a reply means none will come, and the wait gives up.
        float stepped = 0;
        while (screen->handled < n) {
            if (ZRNetwork::workerCount() > 0) {
                if (std::chrono::steady_clock::now() > deadline)
                    return false;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            if (stepped > 2.0f)
                return false;
            w.step();
            stepped += zrtest::World::kFrame;
        }
        return true;
    }
    std::vector<WaitingLayer*> waiting() { return zrtest::findNodes<WaitingLayer>(scene); }
};

TEST_F(RequestPattern, TheWaitingLayerIsUpWhileTheRequestRunsAndGoneAfter) {
    w.server().injectFault("/etc/Etc_Update.php", zrserver::Fault::delay(30));
    screen->Send();
    ASSERT_TRUE(w.server().waitForRequests(1, 10));
    // The reply is still held back, so after half a second the layer must be there and the handler
    // must not have run.
    w.advance(0.5f);
    auto layers = waiting();
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0]->getZOrder(), 200);
    EXPECT_EQ(gx::TouchDispatcher::getInstance()->getPriority(layers[0]), -4);
    EXPECT_EQ(screen->handled, 0);

    w.server().releaseDelays();
    ASSERT_TRUE(handledReplies(1));
    EXPECT_TRUE(waiting().empty());
    // The flag in the game data has to fall together with the layer.
    EXPECT_FALSE(ZRGameData::GetInst()->m_bWaiting);
    EXPECT_EQ(screen->result, 1);
    EXPECT_FALSE(layerMsgBox::IsActive());
}

TEST_F(RequestPattern, ABusySlotShowsTheRetryBox) {
    w.server().injectFault("/etc/Etc_Update.php", zrserver::Fault::delay(30));
    screen->Send();
    // The first request still holds the slot, so this second call gets -1.
    screen->Send();
    ASSERT_TRUE(layerMsgBox::IsActive());
    layerMsgBox* box = layerMsgBox::s_playerMsgBox;
    EXPECT_EQ(box->GetTitleLabel()->getString(), T(3554));
    EXPECT_EQ(box->GetTextLabel()->getString(), T(3796));
    EXPECT_EQ(box->GetButton1()->getTitleForState(gx::ControlState::Normal), T(3503));
    EXPECT_FALSE(box->GetButton2()->isVisible());
    // Still the layer of the first request; the refused call must neither add another nor remove
    // this one.
    EXPECT_EQ(waiting().size(), 1u);

    w.server().releaseDelays();
    ASSERT_TRUE(handledReplies(1));
    // The refused call was not kept for later: even after the first reply the server has seen a
    // single request.
    EXPECT_EQ(w.server().requestsTo("/etc/Etc_Update.php").size(), 1u);
}

TEST_F(RequestPattern, NoReplyGivesTheErrorRetryBoxWhoseButtonRetries) {
    // Used up by the first request, so the retry gets the normal reply set in SetUp.
    w.server().injectFault("/etc/Etc_Update.php", zrserver::Fault::drop());
    screen->Send();
    ASSERT_TRUE(handledReplies(1));
    EXPECT_TRUE(waiting().empty());
    ASSERT_TRUE(layerMsgBox::IsActive());
    layerMsgBox* box = layerMsgBox::s_playerMsgBox;
    EXPECT_EQ(box->GetTitleLabel()->getString(), T(3557));
    EXPECT_EQ(box->GetTextLabel()->getString(), T(3665));
    EXPECT_EQ(box->GetButton1()->getTitleForState(gx::ControlState::Normal), T(3503));

    w.advance(0.3f);
    zrtest::tapNode(box->GetButton1());
    // The tap has called the handler directly, without another frame, and Send has already put up
    // the new layer.
    EXPECT_EQ(screen->retries, 1);
    EXPECT_EQ(waiting().size(), 1u); // the retry is on its way
    ASSERT_TRUE(handledReplies(2));
    EXPECT_EQ(screen->result, 1);
    EXPECT_EQ(w.server().requestsTo("/etc/Etc_Update.php").size(), 2u);
    w.advance(0.4f);
    EXPECT_FALSE(layerMsgBox::IsActive());
    EXPECT_TRUE(waiting().empty());
}

TEST_F(RequestPattern, ARefusalShowsTheTextOfItsCode) {
    // Below 1, so finish passes -3766 to RequestErrorData, which drops the sign to find text 3766.
    w.server().addJson("/etc/Etc_Update.php", R"({"result":-3766})");
    screen->Send();
    ASSERT_TRUE(handledReplies(1));
    ASSERT_TRUE(layerMsgBox::IsActive());
    EXPECT_EQ(layerMsgBox::s_playerMsgBox->GetTitleLabel()->getString(), T(3554));
    EXPECT_EQ(layerMsgBox::s_playerMsgBox->GetTextLabel()->getString(), T(3766));
    EXPECT_TRUE(waiting().empty());
}

TEST_F(RequestPattern, TheTwoButtonErrorBoxes) {
    ZRGameData* data = ZRGameData::GetInst();
    // Set up before the first box opens, so the line checked at the end is captured.
    zrtest::CapturedLog log;
    // Keeps the answers in order, so a button wired to the wrong handler, or one that fires twice,
    // shows up in the list.
    struct Answers : gx::Ref {
        std::vector<std::string> seen;
        void Yes(gx::Ref*, unsigned) { seen.push_back("yes"); }
        void No(gx::Ref*, unsigned) { seen.push_back("no"); }
    };
    Answers* answers = new Answers();

    data->RequestErrorRetryMsgYN(answers, GX_CONTROL(Answers::Yes), GX_CONTROL(Answers::No));
    layerMsgBox* box = layerMsgBox::s_playerMsgBox;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetType(), ELAYER_MSG_BOX_TYPE_YESNO);
    EXPECT_EQ(box->GetButton1()->getTitleForState(gx::ControlState::Normal), T(700));
    EXPECT_EQ(box->GetButton2()->getTitleForState(gx::ControlState::Normal), T(701));
    w.advance(0.3f);
    zrtest::tapNode(box->GetButton2());
    EXPECT_EQ(answers->seen, std::vector<std::string>{"no"});
    // Gives the answered box time to close, so the pointer fetched next belongs to the new box.
    w.advance(0.4f);

    // Takes a handler for the first button only. The code -3796 gives text 3796, and 3665 is added
    // as a note beneath it.
    data->RequestErrorDataYN(-3796, answers, GX_CONTROL(Answers::Yes));
    box = layerMsgBox::s_playerMsgBox;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTextLabel()->getString(), T(3796));
    EXPECT_EQ(box->GetNoteLabel()->getString(), T(3665));
    EXPECT_TRUE(box->GetNoteLabel()->isVisible());
    EXPECT_EQ(box->GetButton1()->getTitleForState(gx::ControlState::Normal), T(687));
    EXPECT_EQ(box->GetButton2()->getTitleForState(gx::ControlState::Normal), T(1056));
    w.advance(0.3f);
    zrtest::tapNode(box->GetButton1());
    EXPECT_EQ(answers->seen, (std::vector<std::string>{"no", "yes"}));
    EXPECT_TRUE(
        log.contains("error box: kind 1 title 3554 text 3796 note 3665 buttons 687 1056 with callback"));
    answers->release();
}

TEST_F(RequestPattern, AClientTextIsShownAsGivenEvenFromTheTextTablesBuffer) {
    ZRGameData* data = ZRGameData::GetInst();
    // The caller's text lives in the table's shared buffer, which the
    // title's look-up reuses.
    data->RequestErrorData(g_pDataDB->GetTextFromIDChar(3796));
    ASSERT_TRUE(layerMsgBox::IsActive());
    // Fails if the title were looked up before the caller's text had been copied, because the
    // buffer would then hold text 3554.
    EXPECT_EQ(layerMsgBox::s_playerMsgBox->GetTextLabel()->getString(), T(3796));
    EXPECT_EQ(layerMsgBox::s_playerMsgBox->GetTitleLabel()->getString(), T(3554));

    // A code with no text, however large, shows the fallback text.
    data->RequestErrorData(INT_MIN);
    // INT_MIN cannot be negated within an int, so this value also tests how the magnitude is
    // formed.
    EXPECT_EQ(layerMsgBox::s_playerMsgBox->GetTextLabel()->getString(), T(ZRSQLite::kFallbackTextID));
    // Picks the overload that takes text, not the one for codes; a null text must give an empty
    // message.
    data->RequestErrorData(nullptr);
    EXPECT_EQ(layerMsgBox::s_playerMsgBox->GetTextLabel()->getString(), "");
}

} // namespace
