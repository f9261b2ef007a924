// The tutorial driver at its edges: the events it ignores, the screens'
// call-back, the end of the tutorial sent once, the resume past the
// nickname, the stand-ins' way back to the hub, and the starter generals
// read as untrusted files.

#include "TutoWorld.h"

#include "arena/PvPBattleData.h"
#include "arena/PvPResultLayer.h"
#include "town/objInfoUser.h"
#include "tutorial/layerTutoArrow.h"
#include "ui/DisplayText.h"
#include "ui/layerMsgBox.h"

#include "gx/text/Label.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using zrtest::TutoWorld;

// Steps a frame even when no box is open, so a caller may use it without checking first.
void CloseBox(TutoWorld& w) {
    if (layerMsgBox::s_playerMsgBox)
        layerMsgBox::s_playerMsgBox->removeFromParent();
    w.step();
}

TEST(TutoDriver, AReportAtAStepThatWaitsForSomethingElseOnlyLogs) {
    TutoWorld w;
    ASSERT_NE(w.openFirstRun(EMAIN_SELECT_LAYER_TUTORIAL), nullptr);
    for (int step : {1, 5, 23, 146}) {
        SCOPED_TRACE(step);
        g_pTutorialMgr->JumpTutorial(step);
        // The capture begins after the jump, so the line looked for below comes from NextStep
        // itself.
        zrtest::CapturedLog log;
        g_pLayerTutoMgr->NextStep();
        EXPECT_EQ(TutoWorld::Step(), step);
        EXPECT_TRUE(log.contains("NextStep: " + std::to_string(step)));
    }
    // Nor does a tap on the guide at a step a screen ends.
    g_pTutorialMgr->JumpTutorial(52);
    g_pLayerTutoMgr->TouchClickIntroNPC();
    g_pLayerTutoMgr->BtnETCInfoTouchInsideUp(nullptr, 0);
    EXPECT_EQ(TutoWorld::Step(), 52);
}

TEST(TutoDriver, TheFieldBattlesCallBackRunsAtStep23KeptAndAt25Cleared) {
    // Stores the step current at the moment of each call, which shows both how often the call-back
    // ran and whether it ran before or after the step changed.
    struct Calls : gx::Ref {
        std::vector<int> steps;
        void Run() { steps.push_back(TutoWorld::Step()); }
    };
    TutoWorld w;
    ASSERT_NE(w.openFirstRun(EMAIN_SELECT_LAYER_TUTORIAL_PASS_NICK), nullptr);
    g_pTutorialMgr->JumpTutorial(22);
    g_pLayerTutoMgr->NextStep(); // the team bonuses shown: the popup comes
    ASSERT_EQ(TutoWorld::Step(), 23);
    // The test keeps the reference that comes with new until the release at the end, so the steps
    // can still be read after the driver has dropped its target.
    auto* calls = new Calls();
    g_pLayerTutoMgr->SetEventCallBack(calls, GX_CALL(Calls::Run));
    ASSERT_TRUE(w.TapPopup());
    EXPECT_EQ(calls->steps, std::vector<int>{23}) << "before the step moves on";
    // The tap on the popup moved 23 to 24 and this call moves 24 to 25. The next tap therefore
    // records 25, and the driver lets go of the call-back after it.
    g_pLayerTutoMgr->NextStep(); // 24: the first fight
    ASSERT_TRUE(w.TapPopup());
    EXPECT_EQ(calls->steps, (std::vector<int>{23, 25}));
    g_pTutorialMgr->JumpTutorial(74);
    g_pLayerTutoMgr->BtnETCInfoTouchInsideUp(nullptr, 0);
    EXPECT_EQ(calls->steps.size(), 2u) << "cleared at 25";
    // A screen that goes takes its call-back with it.
    g_pLayerTutoMgr->SetEventCallBack(calls, GX_CALL(Calls::Run));
    // Takes the target back without running it. The button press that follows would add a third
    // entry if the driver still held it.
    g_pLayerTutoMgr->ForgetEventTarget(calls);
    g_pTutorialMgr->JumpTutorial(82);
    g_pLayerTutoMgr->BtnETCInfoTouchInsideUp(nullptr, 0);
    EXPECT_EQ(calls->steps.size(), 2u);
    calls->release();
}

TEST(TutoDriver, ARestartAfterTheRegistrationGoesOnAtStep12WithItsOwnLine) {
    TutoWorld w;
    ASSERT_NE(w.openFirstRun(EMAIN_SELECT_LAYER_TUTORIAL_PASS_NICK), nullptr);
    EXPECT_EQ(TutoWorld::Step(), 12);
    auto* guide = TutoWorld::Child<layerTutoIntroNPC>(ELAYER_TUTO_INTRO_NPC);
    ASSERT_NE(guide, nullptr);
    guide->BtnClick(nullptr, 0);
    EXPECT_EQ(guide->GetLabel()->getString(), ZRUI::DisplayTextLF(3071))
        << "not the country's line of step 11";
}

// Starts each test in the hub at step 146, the last one before the end is sent. The hub's own
// requests are settled first and the record is cleared last, so what a test counts was caused by
// its own taps. The extra reference on the driver keeps it readable after an accepted end, when
// the global pointer is already null.
class TutorialEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(w.openHub(ESELECT_OFFICE_LAYER_STREET), nullptr);
        w.settleRequests();
        driver = layerTutoMgr::create();
        driver->retain(); // looked at after the tutorial let it go
        g_pLayerTutoMgr = driver;
        g_pSelectOffice->addChild(driver);
        g_pTutorialMgr->JumpTutorial(146);
        driver->Start();
        driver->EnableObjGUI(false);
        w.server().clearRecord();
    }
    void TearDown() override { driver->release(); }
    // Lists the paths in the order the server recorded them, so a test can compare a sequence and
    // not just a count.
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const auto& r : w.server().requests())
            out.push_back(r.path);
        return out;
    }
    bool Tap() { return w.TapGuide(); }

    TutoWorld w;
    layerTutoMgr* driver = nullptr;
};

TEST_F(TutorialEnd, IsSentOnceWhileOutAndAgainOnlyAfterARefusal) {
    // The delay holds the reply back so that the further taps fall while the request is still out;
    // releaseDelays then lets it through.
    w.server().injectFault(layerTutoMgr::kTutorialEndPath, zrserver::Fault::delay(0.5));
    ASSERT_TRUE(Tap());
    EXPECT_TRUE(driver->IsEndSending());
    EXPECT_TRUE(w.data()->m_bWaiting) << "the waiting layer shows; frames go on";
    // Taps while it is out do nothing more.
    driver->TouchClickIntroNPC();
    // These calls go to the driver directly, and RetryButton is pressed between them. The single
    // request counted below shows that the driver itself holds back a second one.
    driver->GetGuide()->RetryButton();
    driver->TouchClickIntroNPC();
    w.settle();
    w.server().releaseDelays();
    w.advanceUntilReplies([this] { return !driver->IsEndSending(); });
    EXPECT_EQ(w.server().requestsTo(layerTutoMgr::kTutorialEndPath).size(), 1u);
    EXPECT_EQ(g_pLayerTutoMgr, nullptr) << "accepted: the tutorial is over";
}

TEST_F(TutorialEnd, ARefusedEndReArmsTheGuideAndALoginFailureSendsOnlyTheLoginAgain) {
    // The refusal must leave the tutorial usable: the step stays at 146, nothing is marked as
    // accepted, and the next tap sends the end again.
    w.server().addJson(layerTutoMgr::kTutorialEndPath, R"({"result":-3690})");
    ASSERT_TRUE(Tap());
    w.advanceUntilReplies([this] { return !driver->IsEndSending(); });
    EXPECT_FALSE(driver->IsEndAccepted());
    EXPECT_NE(layerMsgBox::s_playerMsgBox, nullptr) << "the server's text";
    EXPECT_EQ(TutoWorld::Step(), 146);
    CloseBox(w);

    w.server().addJson(layerTutoMgr::kTutorialEndPath, R"({"result":1})");
    // The end is accepted this time but the login after it is cut off. Acceptance is kept apart
    // from the sending state, which is how the next tap can go on at the login.
    w.server().injectFault("/login/Login.php", zrserver::Fault::drop());
    ASSERT_TRUE(Tap());
    w.advanceUntilReplies([this] { return !driver->IsEndSending(); });
    EXPECT_TRUE(driver->IsEndAccepted());
    EXPECT_NE(g_pLayerTutoMgr, nullptr) << "the login failed: still the tutorial";
    CloseBox(w);
    // Clears the two ends already sent, so the record holds only what the third tap causes.
    w.server().clearRecord();
    ASSERT_TRUE(Tap());
    w.settle();
    std::vector<std::string> sent = Sent();
    // Has to come before the resize, which would otherwise fill a shorter list up with empty
    // strings.
    ASSERT_GE(sent.size(), 3u);
    sent.resize(3); // then the hub's street asks for its home events
    EXPECT_EQ(sent, (std::vector<std::string>{"/login/Login.php", "/home/EditHero_Heroes.php",
                                              "/manufacture/Mf_MyThings.php"}))
        << "the end is not sent again";
    // Looks through the whole record, so an end sent after the first three requests would be
    // noticed too.
    EXPECT_TRUE(w.server().requestsTo(layerTutoMgr::kTutorialEndPath).empty());
    EXPECT_EQ(g_pLayerTutoMgr, nullptr);
    EXPECT_EQ(g_pTutorialMgr, nullptr);
}

TEST(TutoDriver, TheRobberyResultTakesTheDriverAlongBackToTheHub) {
    TutoWorld w;
    // The road in the versus scene, as after the robbery, at the result's steps.
    gx::Scene* versus = gx::Scene::create();
    gx::Director::getInstance()->replaceScene(versus);
    w.step();
    layerTutoMgr* driver = layerTutoMgr::create();
    g_pLayerTutoMgr = driver;
    versus->addChild(driver);
    // The arrow and the popup are made at step 14, then the step is set to 117 before the result
    // opens. Opening it reports once, giving 118, and its OK button reports again, giving 119.
    g_pTutorialMgr->JumpTutorial(14);
    driver->NewLayer(ELAYER_TUTO_ARROW);
    driver->NewLayer(ELAYER_TUTO_NPC_TALK);
    g_pTutorialMgr->JumpTutorial(117);
    PvPBattleData data;
    data.kind = PvPBattleData::kTreasure;
    data.win = true;
    PvPResultLayer* result = PvPResultLayer::create(&data);
    ASSERT_NE(result, nullptr);
    versus->addChild(result);
    EXPECT_EQ(TutoWorld::Step(), 118) << "the result's opening reports";
    // Holds a reference so that the pointer stays valid if the driver is not taken along; the
    // checks below then fail cleanly instead of reading a freed object.
    gx::RefGuard keep(driver);
    result->OKButtonUp(nullptr, 0);
    EXPECT_EQ(TutoWorld::Step(), 119);
    // Two frames let the scene change take place and the versus scene go before anything is
    // examined.
    w.step();
    w.step();
    ASSERT_EQ(g_pLayerTutoMgr, driver) << "the driver outlives the versus scene";
    ASSERT_NE(g_pSelectOffice, nullptr);
    EXPECT_EQ(gx::Director::getInstance()->getRunningScene(), g_pSelectOffice->getParent());
    EXPECT_EQ(driver->getParent(), g_pSelectOffice);
    EXPECT_EQ(g_pSelectOffice->GetLayerName(), ESELECT_OFFICE_LAYER_STREET);
    // The driver hangs under the hub's layer, but the arrow and the popup hang beside that layer
    // in its scene and so need their own z-orders there.
    EXPECT_EQ(driver->GetArrow()->getParent(), g_pSelectOffice->getParent());
    EXPECT_EQ(driver->GetArrow()->getZOrder(), layerTutoMgr::kArrowZOrder);
    EXPECT_EQ(driver->GetPopup()->getParent(), g_pSelectOffice->getParent());
    EXPECT_EQ(driver->GetPopup()->getZOrder(), layerTutoMgr::kPopupZOrder);
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_NONE) << "the result locks the HUD";
}

class Starters : public ::testing::Test {
protected:
    // Replaces the whole content of one starter's file. The temporary stream closes with the
    // statement, so the text is on disk before the loader runs.
    void Write(int i, const std::string& text) {
        std::ofstream(w.writableDir() + "p_tuto/affil_" + std::to_string(i) + ".txt") << text;
    }
    TutoWorld w;
};

// Only the second file is bad in each case. The loader has then installed one general and returns
// 1, without going on to the third file.
TEST_F(Starters, AFileWithoutAUsableCardStopsTheInstallAndLeavesTheDeck) {
    struct Case {
        const char* second;
    } cases[] = {
        {R"({"result":1})"},
        {R"({"result":1,"card_data":null})"},
        {R"({"result":1,"card_data":"card_1027"})"},
        {R"({"result":1,"card_data":{"card_sq":"1028","mc_sq":"70002"}})"},                  // no country
        {R"({"result":1,"card_data":{"card_sq":"1028","card_affil":"ZAKUR","mc_sq":"0"}})"}, // no number
        {"not json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        // Fresh game data for each case: otherwise the general installed in the round before would
        // still be in the card list, and the starting values of -1 and 0 could not be told from
        // leftovers.
        ZRGameData::Release();
        ZRGameData* data = w.data();
        ZRTutorialMgr::Create();
        Write(2, c.second);
        EXPECT_EQ(g_pTutorialMgr->LoadJSONGeneralData(), 1);
        EXPECT_EQ(data->m_pCardList->size(), 1u) << "the first stays";
        EXPECT_EQ(data->m_nSelectCardCount, -1) << "the count is not set";
        EXPECT_EQ(data->m_nDeckMemberCount, 0) << "the members are not rebuilt";
        EXPECT_EQ(data->ld_slot_no, -1) << "no leader";
        ZRTutorialMgr::Destroy();
    }
}

TEST_F(Starters, AKindOutsideTheTableLeavesTheHeldReplyAndTheNextCallReplacesIt) {
    ZRTutorialMgr::Create();
    // The reply belongs to the manager, so the test does not free it. It stays valid until the
    // next call that succeeds, which is why this pointer is not used after the result is fetched
    // below.
    cJSON* first = g_pTutorialMgr->GetJSONData(EJSON_TUTO_STORY_FRIEND2);
    ASSERT_NE(first, nullptr);
    // The kinds run from 0 to 14, so 15 and -1 are the nearest values outside on either side.
    EXPECT_EQ(g_pTutorialMgr->GetJSONData(15), nullptr);
    EXPECT_EQ(g_pTutorialMgr->GetJSONData(-1), nullptr);
    ASSERT_TRUE(cJSON_IsArray(cJSON_GetObjectItemCaseSensitive(first, "frd_data"))) << "still valid";
    cJSON* unused = g_pTutorialMgr->GetJSONData(EJSON_TUTO_RESULT_PVP);
    ASSERT_NE(unused, nullptr) << "no screen reads it, yet it reads";
    EXPECT_NE(cJSON_GetObjectItemCaseSensitive(unused, "user1_result"), nullptr);
    ZRTutorialMgr::Destroy();
}

} // namespace
