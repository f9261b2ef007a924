// The retry box of the Facebook login: a failure at any step of a new
// player's login shows it with the step recorded, and its button repeats
// exactly that step and goes on from there, whatever the failure was.

#include "FacebookWorld.h"

#include <gtest/gtest.h>

namespace {

using zrserver::Fault;
using zrtest::FacebookWorld;
using zrtest::TitleWorld;

struct RetryCase {
    const char* what;
    int step;             // s_NetworkState at the failure
    std::string failPath; // where the fault goes
    int earlierRequests;  // requests to that path that pass first
    Fault fault;
    std::vector<std::string> afterRetry;
};

TEST(FacebookRetry, TheRetryButtonRepeatsTheStepThatFailed) {
    // What follows a repeated step, down to the ID check.
    const std::string idCheck = FacebookWorld::kIDCheck;
    const std::vector<std::string> fromData = {"/graph/me", idCheck};
    const std::vector<std::string> fromScore = {"/graph/77/scores", "/graph/me", idCheck};
    const std::vector<std::string> fromToken = {"/graph/oauth/access_token", "/graph/77/scores", "/graph/me",
                                                idCheck};
    const std::vector<std::string> fromLogin = {"/graph/me", "/graph/oauth/access_token", "/graph/77/scores",
                                                "/graph/me", idCheck};
    const std::string me = "/graph/me", token = "/graph/oauth/access_token", score = "/graph/77/scores";
    const RetryCase cases[] = {
        {"login refused", 1, me, 0, Fault::httpStatus(400, "{\"error\":{\"code\":190}}"), fromLogin},
        {"login reply not JSON", 1, me, 0, Fault::notJson(), fromLogin},
        {"login reply with an error", 1, me, 0, Fault::httpStatus(200, "{\"error\":{\"code\":1}}"),
         fromLogin},
        {"app token reply cut short", 2, token, 0, Fault::cutBody(5), fromToken},
        {"app token reply without a token", 2, token, 0, Fault::notJson("no token here"), fromToken},
        {"score refused", 3, score, 0, Fault::httpStatus(500), fromScore},
        {"user data cut short", 4, me, 1, Fault::cutBody(5), fromData},
        {"user data with an error", 4, me, 1, Fault::httpStatus(200, "{\"error\":{\"code\":100}}"), fromData},
    };
    for (const RetryCase& c : cases) {
        SCOPED_TRACE(c.what);
        FacebookWorld w;
        gsMainMenu* title = w.readyTitle();
        ASSERT_NE(title, nullptr);
        ASSERT_NE(title->GetSNSButton(), nullptr);
        w.server().injectFault(c.failPath, c.fault.afterPasses(c.earlierRequests));
        TitleWorld::press(title->GetSNSButton());
        ASSERT_TRUE(w.loginEnds());
        ASSERT_NE(TitleWorld::box(), nullptr);
        EXPECT_FALSE(w.sent(FacebookWorld::kIDCheck));
        EXPECT_EQ(FacebookInterface::s_NetworkState, c.step);
        EXPECT_EQ(TitleWorld::label(TitleWorld::box()->GetTitleLabel()), TitleWorld::T(3557));
        EXPECT_EQ(ZRGameData::GetInst()->m_pWaitingLayer, nullptr);

        w.server().clearRecord();
        // The repeated request's reply is held until the waiting layer was
        // seen: the frames of the tap would otherwise deliver a quick reply
        // (and take the layer away) whenever the machine lets the worker in.
        w.server().injectFault(c.afterRetry.front(), Fault::delay(600));
        TitleWorld::press(TitleWorld::box()->GetButton1());
        EXPECT_NE(ZRGameData::GetInst()->m_pWaitingLayer, nullptr);
        ASSERT_TRUE(FacebookWorld::waitFor([&] { return w.sent(c.afterRetry.front()); }));
        w.server().releaseDelays();
        ASSERT_TRUE(w.stepUntil([&] { return w.sent(FacebookWorld::kIDCheck); }));
        EXPECT_EQ(w.loginPaths(), c.afterRetry);
        EXPECT_EQ(w.server().requestsTo(FacebookWorld::kIDCheck)[0].field("fm_playerkey"), "fbook.77");
        EXPECT_EQ(FacebookInterface::s_NetworkState, FacebookInterface::NETWORK_NONE);
    }
}

} // namespace
