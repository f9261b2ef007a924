// The title's Facebook login against the stand-in's Graph API: the plug-in
// polled until it opens, the "me" request, the game for a stored Facebook
// key, member joining (app token, score, user data) for a new player in
// either locale, a refused login giving the button back, a login that never
// opens polled only while the title lives, and no token in the log.

#include "FacebookWorld.h"

#include "base64.h"
#include "data/ZRSQLite.h"
#include "gsMainSelect.h"
#include "platform/ZRFacebookSettings.h"

#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

namespace {

using zrserver::Fault;
using zrtest::FacebookWorld;
using zrtest::GraphStandIn;
using zrtest::TitleWorld;

// Gives the raw bytes behind a base64 setting. The string is built from the whole byte range, so a
// zero byte would not cut it short.
std::string Decoded(const std::string& base64) {
    std::vector<unsigned char> bytes = base64_dec(base64);
    return std::string(bytes.begin(), bytes.end());
}

// True while the scheduler still holds the status check for the interface object. The pointer is
// tested first, so without an interface the answer is false and no null target is looked up.
bool Polling() {
    return FacebookInterface::s_facebookInterface &&
           gx::Director::getInstance()->getScheduler()->isScheduled(
               GX_TIMER(FacebookInterface::FacebookStatusCheckSchedule),
               FacebookInterface::s_facebookInterface);
}

TEST(FacebookLogin, AStoredFacebookKeyStartsTheGameOnThePollThatSeesTheLoginOpen) {
    FacebookWorld w("fbook.77");
    gsMainMenu* title = w.readyTitle();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->GetStartButton(), nullptr);
    TitleWorld::press(title->GetStartButton());
    EXPECT_NE(ZRGameData::GetInst()->m_pWaitingLayer, nullptr);
    ASSERT_TRUE(w.loginEnds());

    EXPECT_EQ(w.plugin(std::string("login(0,") + FacebookInterface::kPermissions + ")"), 1);
    EXPECT_EQ(w.plugin("getStatus(1)"), 3) << "OPENING, OPENING, then OPENED ends the poll";
    EXPECT_EQ(w.plugin("getAccessToken(0)"), 1);
    EXPECT_FALSE(Polling());
    EXPECT_EQ(w.loginPaths(), (std::vector<std::string>{"/graph/me", FacebookWorld::kIDCheck}));
    EXPECT_EQ(w.server().requestsTo("/graph/me")[0].field("access_token"), GraphStandIn::kUserToken);
    EXPECT_EQ(w.server().requestsTo(FacebookWorld::kIDCheck)[0].field("fm_playerkey"), "fbook.77");
    // The bare Graph id is kept here; the "fbook." prefix belongs only to the player key sent to
    // the game server.
    EXPECT_EQ(FacebookInterface::s_facebookID, "77");
    EXPECT_EQ(FacebookInterface::s_NetworkState, FacebookInterface::NETWORK_NONE);
}

// A player without a key goes through the joining steps before the ID check. Each locale gets a
// world of its own, so the path list compared holds that case's requests alone.
TEST(FacebookLogin, ANewPlayerIsJoinedUpInTheWayOfTheLocale) {
    struct Case {
        const char* what;
        int language;
        // The requests in the order they must go out, ending with the ID check.
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"English: app token, score, user data",
         2,
         {"/graph/me", "/graph/oauth/access_token", "/graph/77/scores", "/graph/me",
          FacebookWorld::kIDCheck}},
        {"Thai: no score",
         3,
         {"/graph/me", "/graph/oauth/access_token", "/graph/me", FacebookWorld::kIDCheck}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FacebookWorld w;
        gsMainMenu* title = w.readyTitle();
        ASSERT_NE(title, nullptr);
        ASSERT_NE(title->GetSNSButton(), nullptr);
        // Set after readyTitle(), or the title's own choice would replace it, and before the
        // press, because the steps of the login depend on it.
        ZRGameData::GetInst()->m_eLanguage = c.language; // the title chose English
        TitleWorld::press(title->GetSNSButton());
        ASSERT_TRUE(w.loginEnds());
        // loginEnds() stops at the ID check or at a message box, so this line tells success from
        // failure.
        EXPECT_EQ(TitleWorld::box(), nullptr);
        EXPECT_EQ(w.loginPaths(), c.paths);

        const bool thai = c.language == 3;
        const zrserver::Request token = w.server().requestsTo("/graph/oauth/access_token")[0];
        // The settings hold the app id as base64 while the request carries it plain, hence the
        // decoding before the comparison.
        EXPECT_EQ(token.field("client_id"),
                  Decoded(thai ? g_FacebookSettings.m_strAppIDThai : g_FacebookSettings.m_strAppID));
        // Only its presence is checked, so a failure here prints no secret.
        EXPECT_FALSE(token.field("client_secret").empty());
        // Both requests go to the same path: index 0 is the login's own "me", index 1 the one for
        // the user data.
        const zrserver::Request data = w.server().requestsTo("/graph/me")[1];
        EXPECT_EQ(data.field("fields"), "age_range,gender,location");
        EXPECT_EQ(data.field("access_token"), GraphStandIn::kUserToken);
        // The Thai road sends no score, so there would be no element 0 to read.
        if (!thai) {
            const zrserver::Request score = w.server().requestsTo("/graph/77/scores")[0];
            EXPECT_EQ(score.method, "POST");
            EXPECT_EQ(score.body, "score=0");
            // The query has an empty score beside the app token; the value 0 travels in the body.
            // The user data above is asked for with the user token instead.
            EXPECT_EQ(score.queryFields,
                      (zrserver::Fields{{"score", ""}, {"access_token", GraphStandIn::kAppToken}}));
            EXPECT_EQ(w.server().stateText().find("\"graph_scores\":{\"77\":0}") != std::string::npos, true)
                << w.server().stateText();
            EXPECT_EQ(FacebookInterface::s_AppAccessToken, GraphStandIn::kAppToken);
        }
        // The account is the Facebook one from now on, on this device too.
        EXPECT_EQ(w.server().requestsTo(FacebookWorld::kIDCheck)[0].field("fm_playerkey"), "fbook.77");
        // The world began with an empty key, so finding the Facebook key in this row shows that
        // the login wrote it to the local database.
        USERLOCAL_DATA row;
        ASSERT_TRUE(g_pUserDB->GetUserInfo(row));
        EXPECT_EQ(row.user_udid, "fbook.77");
        // A new player goes on to the first-run scene.
        ASSERT_TRUE(w.stepUntil([] { return TitleWorld::running<gsMainSelect>() != nullptr; }));
        // The ID check answered with an empty nick and tutorial_yn "N", which is what makes this
        // player a new one.
        EXPECT_EQ(TitleWorld::running<gsMainSelect>()->GetKind(), EMAIN_SELECT_LAYER_INTRO);
    }
}

// Runs for both ways into the login: the start button with a stored key and the SNS button without
// one.
TEST(FacebookLogin, ARefusedLoginGivesTheButtonBack) {
    struct Case {
        const char* what;
        const char* key;
    };
    for (const Case& c : {Case{"stored Facebook key", "fbook.77"}, Case{"no key", ""}}) {
        SCOPED_TRACE(c.what);
        FacebookWorld w(c.key);
        // Replaces the list set by the world's constructor, so the second poll sees the refusal
        // and "OPENED" never comes.
        w.platform().setFacebookStatuses({"OPENING", "CLOSED_LOGIN_FAILED"});
        gsMainMenu* title = w.readyTitle();
        ASSERT_NE(title, nullptr);
        gx::ControlButton* button = FacebookWorld::loginButton(title);
        ASSERT_NE(button, nullptr);
        TitleWorld::press(button);
        EXPECT_FALSE(button->isVisible());
        // A refused login sends no ID check for loginEnds() to see, so the end of the polling is
        // awaited instead.
        ASSERT_TRUE(w.stepUntil([&] { return !Polling(); }));
        w.step();
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(w.plugin("getStatus(1)"), 2);
        EXPECT_EQ(w.plugin("getAccessToken(0)"), 0);
        EXPECT_EQ(ZRGameData::GetInst()->m_pWaitingLayer, nullptr);
        EXPECT_TRUE(w.loginPaths().empty());
        // The refusal must leave the stored key as it was, the empty one included.
        EXPECT_EQ(ZRGameData::GetInst()->m_UserLocal.user_udid, c.key);
    }
}

TEST(FacebookLogin, ALoginThatNeverOpensIsPolledOnlyWhileTheTitleLives) {
    FacebookWorld w("fbook.77");
    w.platform().setFacebookStatus("OPENING");
    gsMainMenu* title = w.readyTitle();
    ASSERT_NE(title, nullptr);
    TitleWorld::press(title->GetStartButton());
    w.advance(3.0f);
    EXPECT_TRUE(Polling());
    // 25 polls in 3 seconds is one every 0.12 seconds, a lower bound rather than an exact count.
    EXPECT_GE(w.plugin("getStatus(1)"), 25);
    EXPECT_NE(ZRGameData::GetInst()->m_pWaitingLayer, nullptr);

    // Another scene takes the title's place.
    gx::Director::getInstance()->replaceScene(gx::Scene::create());
    // The old title goes away during later frames; a null s_sender is the sign that the interface
    // has let go of it.
    ASSERT_TRUE(w.stepUntil([] { return FacebookInterface::s_sender == nullptr; }));
    // Counted only after the sender is gone. At the pace required above, a poll still running
    // would add about 16 more in the next 2 seconds.
    const long polls = w.plugin("getStatus(1)");
    w.advance(2.0f);
    EXPECT_FALSE(Polling());
    EXPECT_EQ(w.plugin("getStatus(1)"), polls) << "nobody is left to log in";
    EXPECT_TRUE(w.loginPaths().empty());
}

TEST(FacebookLogin, NoTokenOfTheWholeLoginReachesTheLog) {
    FacebookWorld w;
    gsMainMenu* title = w.readyTitle();
    ASSERT_NE(title, nullptr);
    // One step fails on the way, so its log lines are there too.
    w.server().injectFault("/graph/77/scores", Fault::httpStatus(500, "{\"error\":{\"code\":2}}"));
    // Created before the press, so it covers the first try, the failed score and the retry.
    zrtest::CapturedLog log;
    TitleWorld::press(title->GetSNSButton());
    ASSERT_TRUE(w.loginEnds());
    ASSERT_NE(TitleWorld::box(), nullptr) << "the retry box";
    TitleWorld::press(TitleWorld::box()->GetButton1());
    // loginEnds() would also be satisfied by a message box, so the ID check alone is awaited here.
    ASSERT_TRUE(w.stepUntil([&] { return w.sent(FacebookWorld::kIDCheck); }));

    const std::string request = Decoded(g_FacebookSettings.m_strTokenRequest);
    const std::string secret = w.server().requestsTo("/graph/oauth/access_token")[0].field("client_secret");
    // An empty string is found at position 0 of any line, which would make the search below fail
    // for no reason.
    ASSERT_FALSE(secret.empty());
    EXPECT_EQ(w.server().requestsTo("/graph/me")[0].field("access_token"), GraphStandIn::kUserToken)
        << "the tokens did travel";
    // With no lines captured the loop would check nothing and still pass.
    ASSERT_FALSE(log.lines().empty());
    for (const std::string& line : log.lines()) {
        SCOPED_TRACE(line);
        // The token request is looked for both decoded and in its stored base64 form.
        for (const std::string& secretText :
             {std::string(GraphStandIn::kUserToken), std::string(GraphStandIn::kAppToken), secret, request,
              g_FacebookSettings.m_strTokenRequest, std::string("access_token")})
            EXPECT_EQ(line.find(secretText), std::string::npos);
    }
}

} // namespace
