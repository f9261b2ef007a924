// The victory screen and its result report against the veteran's stand-in
// server: each kind of battle reports to its endpoint with the token of its
// battle key; a good reply fills the result record; the button waits for
// the reply and the pictures alike; every failure leaves "Retry" with
// nothing taken, and a report sent again after a lost reply is answered
// without being credited twice; the first-run tutorial's steps.

#include "EndsWorld.h"

#include "ZRUTIL.h"
#include "story/VictoryLayer.h"
#include "ui/DisplayText.h"
#include "zrserver/Fault.h"

#include "gx/actions/CallFunc.h"
#include "gx/ui/ControlButton.h"

#include <filesystem>
#include <fstream>

namespace {

using zrtest::CallCount;
using zrtest::EndsWorld;

// Each test starts from the same finished battle and differs in the server's answer. Show covers
// the common path up to a handled report with its pictures loaded; tests about the order of those
// two build the screen themselves.
class VictoryLayerTest : public EndsWorld {
protected:
    // The base goes first, so the values set after it are the ones a test begins with. They come
    // back in the report bodies: 17 as fm_battle_remain_time, 4 as fm_magic_use_cnt, and 12 as
    // fm_batno in the boss reports alone.
    void SetUp() override {
        EndsWorld::SetUp();
        // The fixture holds this object from new until the release in TearDown, so hits can still
        // be read after a victory screen has been removed.
        counter = new CallCount();
        StoryBattleData& b = g_StoryBattleData;
        b.m_strBattleKey = "1767225701";
        b.m_nChapNo = 3;
        b.m_nSectNo = 2;
        b.m_bMagicUsed = true;
        b.m_nMagicCount = 4;
        b.m_nRemainTime = 17;
        b.m_nContinueCount = 1;
        b.m_nPvPBattleNo = 12;
        b.m_UserResultData = UserResultData();
        b.m_UserResultData.mem_exp = -7; // a value no reply gives
        // Starts the list empty, so the captured cards counted later come from the reply under
        // test.
        b.m_pCaptureCardList->clear();
    }
    void TearDown() override {
        counter->release();
        EndsWorld::TearDown();
    }

    // The victory screen on the running scene, its report handled.
    VictoryLayer* Show() {
        VictoryLayer* victory = VictoryLayer::Create(gx::CallFunc::create(counter, GX_CALL(CallCount::Hit)));
        // An EXPECT and a plain return, because the ASSERT macros return without a value and can't
        // be used in a method that returns a pointer.
        EXPECT_NE(victory, nullptr);
        if (!victory)
            return nullptr;
        Running()->addChild(victory);
        // Waits for both conditions, as the button needs both. Handled covers a failed report as
        // well as a good one, so callers still have to look at IsSucceeded.
        EXPECT_TRUE(RunUntilReply([&] { return victory->IsHandled() && victory->IsLoaded(); }, 30));
        return victory;
    }
    std::string State() { return w.server().stateText(); }
    // Reads the silver from the server's own state and not from the client, so a credit shows even
    // when its reply was lost. A missing or non-numeric value gives -1, and so does text that does
    // not parse.
    long long Silver() {
        cJSON* state = cJSON_Parse(State().c_str());
        const cJSON* silver = cJSON_GetObjectItemCaseSensitive(state, "mem_silv");
        long long out = cJSON_IsNumber(silver) ? static_cast<long long>(silver->valuedouble) : -1;
        // The number has been copied out by now; the parsed tree belongs to this method and is
        // freed with the item inside it.
        cJSON_Delete(state);
        return out;
    }

    CallCount* counter = nullptr;
};

TEST_F(VictoryLayerTest, EachKindReportsToItsEndpointWithTheTokenOfItsBattleKey) {
    // The fields after the token for story battles. The order counts, because the body is compared
    // as a whole string.
    const std::string story =
        "&fm_usemagic=1&fm_chapno=3&fm_sectno=2&fm_magic_use_cnt=4&fm_battle_remain_time=17"
        "&fm_continue_cnt=1";
    // Boss battles send their battle number in place of the chapter and section, and leave out
    // fm_usemagic.
    const std::string pvp = "&fm_batno=12&fm_magic_use_cnt=4&fm_battle_remain_time=17&fm_continue_cnt=1";
    struct {
        ESTORY_BATTLE_KIND kind;
        int level;
        // With the page tutorial's manager in existence, the same boss battle reports to the
        // tutorial endpoint.
        bool pageTour;
        const char* key;
        const char* path;
        std::string body;
    } cases[] = {
        {ESTORY_BATTLE_KIND_STORY, 0, false, "1767225701", "/story/Story_SetResult.php",
         "fm_retno=34371eb645a9f250fca36395590c14ed809fbcb0" + story},
        {ESTORY_BATTLE_KIND_STORY, 1, false, "1767225702", "/story/Story_SetResultNormal.php",
         "fm_retno=a5ba6f6f1e27f73d01dd0785e836262f61096b2d" + story},
        {ESTORY_BATTLE_KIND_STORY, 2, false, "1767225703", "/story/Story_SetResultHard.php",
         "fm_retno=2c26b5435b2b89ca9619d0a78688139c0d6374b5" + story},
        // The event chapters have one report, whatever the difficulty.
        {ESTORY_BATTLE_KIND_STORY_EVENT, 2, false, "1767225701", "/story/StoryEvt_SetResult.php",
         "fm_retno=34371eb645a9f250fca36395590c14ed809fbcb0" + story},
        {ESTORY_BATTLE_KIND_PVP_BOSS, 0, false, "1767225900", "/pvp/PVP_Boss_SetResult.php",
         "fm_retno=fc0564530792f22e505f9ab12cdc350b4510d6eb" + pvp},
        {ESTORY_BATTLE_KIND_PVP_BOSS, 0, true, "1767225999", "/pvp/PVP_Boss_SetResult_Tutorial.php",
         "fm_retno=db71562a7ceb729e259928e5908804aa6e091d37" + pvp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The cases share one server, so its record is emptied for each; the count of 1 below is
        // then for this report alone.
        w.server().clearRecord();
        StoryBattleData& b = g_StoryBattleData;
        b.m_eBattleKind = c.kind;
        b.m_eBattleLevel = c.level;
        b.m_strBattleKey = c.key;
        if (c.pageTour)
            ZRPageTutorialMgr::Create();
        VictoryLayer* victory = Show();
        // Runs before the assertion that can end the test, so a failed creation does not leave the
        // page tutorial on. It is called for the cases without a tour too.
        ZRPageTutorialMgr::Destroy();
        ASSERT_NE(victory, nullptr);
        const auto seen = w.server().requests();
        // Counts requests to any path, so a second report sent elsewhere would fail the case.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].path, c.path);
        EXPECT_EQ(seen[0].body, c.body);
        EXPECT_TRUE(victory->IsSucceeded()) << "the stand-in server takes the token";
        EXPECT_TRUE(victory->GetResultButton()->isEnabled());
        EXPECT_FALSE(layerMsgBox::IsActive());
        // Takes the screen down before the next case puts its own on the same scene.
        victory->removeFromParentAndCleanup(true);
    }
}

TEST_F(VictoryLayerTest, AGoodReplyFillsTheResultAndTheCapturedCards) {
    StoryBattleData& b = g_StoryBattleData;
    // The normal level, with a key of its own, has a result that differs from the plain one: 420
    // EXP here, against 4020 in the retry test.
    b.m_eBattleLevel = EBTN_BATTLE_LEVEL_NORMAL;
    b.m_strBattleKey = "1767225702";
    VictoryLayer* victory = Show();
    ASSERT_NE(victory, nullptr);
    ASSERT_TRUE(victory->IsSucceeded());
    // A reference to the global record and not a copy, so the same name shows the second report's
    // values further down.
    const UserResultData& r = b.m_UserResultData;
    EXPECT_EQ(r.mem_lvl, 58);
    EXPECT_EQ(r.mem_exp, 420);
    EXPECT_EQ(r.mem_needexp, 10400);
    EXPECT_EQ(r.mem_totalexp, 489410);
    EXPECT_EQ(r.silv, 3820);
    EXPECT_EQ(r.exp, 7100);
    EXPECT_EQ(r.new_trea_sq, 3);
    EXPECT_EQ(r.mem_cost, 86);
    EXPECT_EQ(r.mem_maxap, 4700);
    EXPECT_EQ(r.max_hp, 2700);
    EXPECT_EQ(r.bs_title_sq, 2001031);
    EXPECT_EQ(r.bs_card_img, "card_1031");
    EXPECT_EQ(r.clear_reward_type, 3);
    EXPECT_EQ(r.clear_reward_value, 1);
    EXPECT_EQ(r.add_seal_cnt, 0) << "a key the reply leaves out stays 0";
    ASSERT_EQ(b.m_pCaptureCardList->size(), 3u);
    for (ZRCardData* card : *b.m_pCaptureCardList)
        EXPECT_TRUE(card->is_new);
    // Picks the middle card to check that the order of the reply is kept and that both numbers of
    // a card are read: card_sq for the card and mc_sq for the one owned.
    EXPECT_EQ(b.m_pCaptureCardList->at(1)->card_sq, 1030);
    EXPECT_EQ(b.m_pCaptureCardList->at(1)->mc_sq, 50103);

    // A picture name that is not a plain file name never becomes a path.
    victory->removeFromParentAndCleanup(true);
    w.server().addJson(
        kReport,
        R"({"result":1,"mem_lvl":57,"mem_exp":1,"mem_needexp":2,"mem_totalexp":3,"silv":4,)"
        R"("exp":5,"new_trea_sq":0,"bs_title_sq":9,"bs_card_img":"../../etc/card","card_data":[]})",
        true);
    // Back to the plain level, whose endpoint is the one that was just given the new reply.
    b.m_eBattleLevel = EBTN_BATTLE_LEVEL_PLAIN;
    victory = Show();
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(r.bs_title_sq, 9);
    // Only the picture name is dropped: the title number from the same reply is taken and the
    // report counts as a success.
    EXPECT_EQ(r.bs_card_img, "");
    // The three cards of the first report are gone, so a new result replaces the list and does not
    // add to it.
    EXPECT_TRUE(b.m_pCaptureCardList->empty());
}

TEST_F(VictoryLayerTest, TheButtonWaitsForTheReplyAndThePicturesAlike) {
    // The pictures first: the reply is held back.
    w.server().injectFault(kReport, zrserver::Fault::delay(20));
    // Built by hand, as Show would wait until both halves are in and the states between could not
    // be seen.
    VictoryLayer* victory = VictoryLayer::Create(gx::CallFunc::create(counter, GX_CALL(CallCount::Hit)));
    ASSERT_NE(victory, nullptr);
    Running()->addChild(victory);
    EXPECT_FALSE(victory->GetResultButton()->isEnabled());
    // Makes sure that the report has reached the server and is being held, so the release further
    // down has something to let go.
    ASSERT_TRUE(w.server().waitForRequests(1, 30));
    ASSERT_TRUE(RunUntil([&] { return victory->IsLoaded(); }, 30));
    // Gives the button another second in which to open too early, now that the pictures are in.
    Run(1);
    EXPECT_FALSE(victory->IsHandled());
    EXPECT_FALSE(victory->GetResultButton()->isEnabled()) << "loaded, but no reply yet";
    w.server().releaseDelays();
    ASSERT_TRUE(RunUntilReply([&] { return victory->IsHandled(); }, 30));
    EXPECT_TRUE(victory->GetResultButton()->isEnabled());
    victory->removeFromParentAndCleanup(true);

    // The reply first: a tutorial step without a scripted result has it at once.
    ZRTutorialMgr::Create();
    ZRTutorialMgr::JumpTutorial(60);
    victory = VictoryLayer::Create(gx::CallFunc::create(counter, GX_CALL(CallCount::Hit)));
    ASSERT_NE(victory, nullptr);
    Running()->addChild(victory);
    // True right after the screen joins the scene, with no frame run in between, since this step
    // sends no report to wait for.
    EXPECT_TRUE(victory->IsHandled());
    EXPECT_FALSE(victory->IsLoaded());
    EXPECT_FALSE(victory->GetResultButton()->isEnabled()) << "a reply, but the pictures are not in";
    ASSERT_TRUE(RunUntil([&] { return victory->IsLoaded(); }, 30));
    EXPECT_TRUE(victory->GetResultButton()->isEnabled());
}

TEST_F(VictoryLayerTest, APressRunsTheCallBackOnceAfterASuccess) {
    VictoryLayer* victory = Show();
    ASSERT_NE(victory, nullptr);
    ASSERT_TRUE(victory->IsSucceeded());
    EXPECT_EQ(victory->GetResultLabel()->getString(), ZRUI::DisplayText(VictoryLayer::kTextResult));
    Tap(victory->GetResultButton());
    Step();
    EXPECT_EQ(counter->hits, 1);
    // The button shuts itself on the press, which is what keeps the second tap from running the
    // call-back again.
    EXPECT_FALSE(victory->GetResultButton()->isEnabled());
    Tap(victory->GetResultButton());
    Run(0.5f);
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(w.server().requestsTo(kReport).size(), 1u) << "a success is never reported again";
}

TEST_F(VictoryLayerTest, EveryFailedReportLeavesRetryWithNothingTakenAndRetrySendsTheSameReport) {
    // Taken before the loop, for the total at the end; each case also reads its own starting
    // amount.
    const long long before = Silver();
    struct {
        const char* what;
        // Run inside the loop and not while the table is built, because the faults of the case
        // before must be cleared first.
        std::function<void()> serve;
    } cases[] = {
        {"HTTP 500", [&] { w.server().injectFault(kReport, zrserver::Fault::httpStatus(500)); }},
        {"not JSON", [&] { w.server().injectFault(kReport, zrserver::Fault::notJson()); }},
        {"cut short", [&] { w.server().injectFault(kReport, zrserver::Fault::cutBody(30)); }},
        {"refused",
         [&] { w.server().injectFault(kReport, zrserver::Fault::httpStatus(200, R"({"result":-3021})")); }},
        {"a result other than 1",
         [&] {
             // The reply is valid JSON with a positive result, yet only 1 counts as success.
             w.server().injectFault(kReport, zrserver::Fault::httpStatus(200, R"({"result":2,"mem_lvl":1})"));
         }},
        {"a result without its EXP",
         [&] {
             // mem_exp is a required key: without it the whole reply fails, although result is 1.
             // Compare add_seal_cnt, which may be missing and then reads 0.
             w.server().injectFault(
                 kReport, zrserver::Fault::httpStatus(200, R"({"result":1,"mem_lvl":57,"mem_needexp":9800,)"
                                                           R"("mem_totalexp":1,"silv":5,"exp":1,)"
                                                           R"("new_trea_sq":0,"card_data":[]})"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w.server().clearRecord();
        w.server().clearFaults();
        c.serve();
        // Read again for each case, since the retry of the first one has raised the amount by
        // 3820.
        const long long silver = Silver();
        VictoryLayer* victory = Show();
        ASSERT_NE(victory, nullptr);
        EXPECT_FALSE(victory->IsSucceeded());
        EXPECT_TRUE(layerMsgBox::IsActive()) << "the failure has its box";
        EXPECT_EQ(victory->GetResultLabel()->getString(), VictoryLayer::kRetryCaption);
        EXPECT_TRUE(victory->GetResultButton()->isEnabled());
        // The marker from SetUp is still there, so a reply was not taken even in part; the last
        // reply carries a level and silver that could have slipped in.
        EXPECT_EQ(g_StoryBattleData.m_UserResultData.mem_exp, -7) << "no result was taken";
        EXPECT_EQ(counter->hits, 0);
        EXPECT_EQ(Silver(), silver) << "nothing credited";
        // The box has to go before the next case, whose check for an active box would otherwise
        // pass on this one.
        if (layerMsgBox* box = layerMsgBox::s_playerMsgBox)
            box->removeFromParentAndCleanup(true);

        // Retry: the identical report, now answered.
        Tap(victory->GetResultButton());
        // The press puts the screen back to waiting at once, so the wait below is for the second
        // reply and can't end on the first.
        EXPECT_FALSE(victory->IsHandled());
        ASSERT_TRUE(RunUntilReply([&] { return victory->IsHandled(); }, 30));
        const auto sent = w.server().requestsTo(kReport);
        ASSERT_EQ(sent.size(), 2u);
        // The battle key has not changed, so neither has the token. This is what lets the server
        // recognise a report it has seen before.
        EXPECT_EQ(sent[1].body, sent[0].body);
        EXPECT_TRUE(victory->IsSucceeded());
        EXPECT_EQ(g_StoryBattleData.m_UserResultData.mem_exp, 4020);
        EXPECT_EQ(counter->hits, 0) << "the button goes on only when pressed";
        victory->removeFromParentAndCleanup(true);
        // SetUp runs once for the whole test and not for each case, so the marker is put back by
        // hand.
        g_StoryBattleData.m_UserResultData.mem_exp = -7;
    }
    // Six retries are answered with success, but they share one key: the first adds 3820 and the
    // other five add nothing.
    EXPECT_EQ(Silver(), before + 3820) << "one battle key, credited once";
}

TEST_F(VictoryLayerTest, AReportWhoseReplyWasLostIsAnsweredAgainAndCreditedOnce) {
    const long long silver = Silver();
    // The server takes the report but its reply comes after the client gave up.
    w.server().injectFault(kReport, zrserver::Fault::delay(6.5));
    // Returns once the client has given up waiting, which counts as a handled failure, although
    // the server has the report.
    VictoryLayer* victory = Show();
    ASSERT_NE(victory, nullptr);
    EXPECT_FALSE(victory->IsSucceeded());
    EXPECT_TRUE(layerMsgBox::IsActive());
    // The held reply goes out; the report has been credited on the server.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Polls in real time, as the server works on its own while the test's frames stand still. The
    // deadline turns a credit that does not come into a failed check and not a hang.
    while (Silver() == silver && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The credit must be there before the retry; otherwise the second report would simply be the
    // first one paid, and the test would show nothing.
    ASSERT_EQ(Silver(), silver + 3820);

    layerMsgBox::s_playerMsgBox->removeFromParentAndCleanup(true);
    Tap(victory->GetResultButton());
    EXPECT_FALSE(victory->IsHandled());
    ASSERT_TRUE(RunUntilReply([&] { return victory->IsHandled(); }, 30));
    EXPECT_TRUE(victory->IsSucceeded()) << "the resent report gets its result";
    EXPECT_EQ(g_StoryBattleData.m_UserResultData.silv, 3820);
    // The client is given the full 3820 as its result, while the server's total has risen by that
    // amount once.
    EXPECT_EQ(Silver(), silver + 3820) << "and is not paid twice";
}

TEST_F(VictoryLayerTest, TheTutorialTakesItsScriptedResultsAndEveryOtherStepGoesOn) {
    std::filesystem::create_directories(w.writableDir() + "p_tuto");
    // Character 12 of the name is its closing digit, so result_story1 gets an EXP of 11 and
    // result_story2 one of 22. The difference shows which file a step has read.
    for (const char* name : {"result_story1", "result_story2"})
        std::ofstream(w.writableDir() + "p_tuto/" + name + ".txt")
            << R"({"result":1,"mem_lvl":2,"mem_exp":)" << (name[12] == '1' ? 11 : 22)
            << R"(,"mem_needexp":40,"mem_totalexp":30,"silv":100,"exp":20,"new_trea_sq":0,"card_data":[]})";
    struct {
        int step;
        int exp; // the result's EXP; 0: the player's own
    } cases[] = {{VictoryLayer::kTutorialFirstStep, 11}, {VictoryLayer::kTutorialSecondStep, 22}, {70, 0}};
    // The manager must exist before a step can be jumped to, and one serves the three cases.
    ZRTutorialMgr::Create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        ZRTutorialMgr::JumpTutorial(c.step);
        // An amount that neither file holds. Step 70 has no scripted result, so this value must
        // turn up in the result, with no silver gained.
        data->mem_exp = 3120;
        VictoryLayer* victory = Show();
        ASSERT_NE(victory, nullptr);
        EXPECT_TRUE(victory->IsSucceeded());
        EXPECT_TRUE(victory->GetResultButton()->isEnabled()) << "the button is always usable";
        EXPECT_EQ(g_StoryBattleData.m_UserResultData.mem_exp, c.exp ? c.exp : 3120);
        EXPECT_EQ(g_StoryBattleData.m_UserResultData.silv, c.exp ? 100 : 0);
        victory->removeFromParentAndCleanup(true);
    }
    EXPECT_TRUE(w.server().requests().empty()) << "the tutorial reports nothing";
}

TEST_F(VictoryLayerTest, TheTokenIsTheDigestOfTheKeysSealText) {
    // The key is cut in the middle and its halves change places around a K: 17672 and 25701 become
    // 25701K17672.
    EXPECT_EQ(VictoryLayer::MakeBasicAuthString("1767225701"), "25701K17672");
    // The digest of that text is the fm_retno that the endpoint test expects for the same key.
    EXPECT_EQ(ZRUTIL::genSHA1(VictoryLayer::MakeBasicAuthString("1767225701").c_str()),
              "34371eb645a9f250fca36395590c14ed809fbcb0");
    EXPECT_EQ(VictoryLayer::MakeBasicAuthString(""), "K");
}

} // namespace
