// The account change (a guest account linked to Facebook) from a screen of
// its own: the plug-in polled every second, the "me" request, the game
// server's ChangeUserType with the Facebook key, member joining, and the box
// that ends the application; the refusals log out of Facebook and say why.

#include "FacebookWorld.h"

#include "data/ZRSQLite.h"

#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"
#include "gx/scene/Layer.h"

#include <gtest/gtest.h>

namespace {

using zrserver::Fault;
using zrtest::FacebookWorld;
using zrtest::GraphStandIn;
using zrtest::TitleWorld;

constexpr const char* kChange = "/login/ChangeUserType.php";

// The options screen, as the account change sees it.
class OptionsScreen : public gx::Layer {
public:
    // The layer comes back autoreleased, so it lives on only if it is added to a parent soon, as
    // both tests do.
    static OptionsScreen* create() {
        auto* layer = new OptionsScreen();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // s_sender is a plain pointer to the screen that asked for the change. Clearing it here keeps
    // the interface from using a screen that is gone; the comparison leaves another screen's entry
    // alone.
    ~OptionsScreen() override {
        if (FacebookInterface::s_sender == this)
            FacebookInterface::s_sender = nullptr;
    }
};

// One run of the account change. The paths are all login requests in order, so they also show at
// which step a refused change stopped.
struct ChangeCase {
    const char* what;
    const char* userId;  // the Graph user's id
    const char* reply;   // ChangeUserType's reply; null: the connection drops
    const char* refusal; // "" linked
    std::vector<std::string> paths;
};

// The id is examined after the "me" request and before the game server is asked: "default"
// anywhere in it, or dots as in 7..7, ends the change with (FBID). When ChangeUserType refuses or
// gives no reply, the text ends with (exist id).
TEST(FacebookAccountChange, LinksTheAccountOrSaysWhyNot) {
    const ChangeCase cases[] = {
        {"linked",
         "77",
         "{\"result\":1,\"result_msg\":\"changed\"}",
         "",
         {"/graph/me", kChange, "/graph/oauth/access_token", "/graph/77/scores", "/graph/me"}},
        {"the id has an account already",
         "77",
         "{\"result\":0,\"result_msg\":\"exists\"}",
         "(exist id)",
         {"/graph/me", kChange}},
        {"the server refuses with a code", "77", "{\"result\":-12}", "(exist id)", {"/graph/me", kChange}},
        {"no reply", "77", nullptr, "(exist id)", {"/graph/me", kChange}},
        {"an id without a value", "default", "{\"result\":1}", "(FBID)", {"/graph/me"}},
        {"an id naming the default", "x_default_1", "{\"result\":1}", "(FBID)", {"/graph/me"}},
        // It would become a player key, Graph paths and a picture name.
        {"an id that is not plain", "7..7", "{\"result\":1}", "(FBID)", {"/graph/me"}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        zrserver::GraphSetup setup;
        setup.users.push_back({c.userId, GraphStandIn::kUserToken, ""});
        setup.appToken = GraphStandIn::kAppToken;
        FacebookWorld w("guest", setup);
        if (c.reply)
            w.server().addJson(kChange, c.reply);
        else
            w.server().injectFault(kChange, Fault::drop());
        // The first poll finds the login still opening and the second finds it open, so at least
        // two polls are needed before the "me" request goes out.
        w.platform().setFacebookStatuses({"OPENING", "OPENED"});
        const std::string guest = w.GuestKey();
        // Puts the guest's key in the game data, so that a refusal can be shown to leave it
        // unchanged.
        ZRGameData::GetInst()->m_UserLocal.user_udid = guest;
        OptionsScreen* screen = OptionsScreen::create();
        gx::Director::getInstance()->getRunningScene()->addChild(screen);

        FacebookInterface::AccountChange(screen);
        EXPECT_NE(ZRGameData::GetInst()->m_pWaitingLayer, nullptr);
        // Just past one polling interval, so exactly one status query may have been made.
        w.advance(1.05f);
        EXPECT_EQ(w.plugin("getStatus(1)"), 1) << "once a second";
        // Success and refusal both end in a box, so its appearance is the sign that the change is
        // over.
        ASSERT_TRUE(w.stepUntil([] { return TitleWorld::box() != nullptr; }));

        EXPECT_EQ(w.loginPaths(), c.paths);
        EXPECT_EQ(ZRGameData::GetInst()->m_pWaitingLayer, nullptr);
        layerMsgBox* box = TitleWorld::box();
        if (std::string(c.refusal).empty()) {
            // The new player key is "fbook." followed by the Graph id, so user 77 becomes
            // fbook.77.
            EXPECT_EQ(w.server().requestsTo(kChange)[0].field("fm_playerkey"), "fbook.77");
            EXPECT_EQ(TitleWorld::label(box->GetTitleLabel()), TitleWorld::T(226));
            EXPECT_EQ(TitleWorld::label(box->GetTextLabel()), TitleWorld::TLF(3827));
            EXPECT_EQ(TitleWorld::label(box->GetButton1()->getTitleLabel()), TitleWorld::T(3504));
            EXPECT_EQ(w.plugin("logout(0)"), 0);
            USERLOCAL_DATA row;
            // The stored row must carry the new key too, because the application ends here and
            // memory is lost.
            ASSERT_TRUE(g_pUserDB->GetUserInfo(row));
            EXPECT_EQ(row.user_udid, "fbook.77");
            // The player starts again with the linked account.
            TitleWorld::press(box->GetButton1());
            // The end is requested a little after the press: not yet at 0.05 seconds, but by 0.15.
            w.advance(0.05f);
            EXPECT_FALSE(gx::Director::getInstance()->isEndRequested());
            w.advance(0.1f);
            EXPECT_TRUE(gx::Director::getInstance()->isEndRequested());
        } else {
            EXPECT_EQ(TitleWorld::label(box->GetTitleLabel()), TitleWorld::T(18));
            // The reason is added to the end of the translated text, which is how the cases tell
            // the refusals apart.
            EXPECT_EQ(TitleWorld::label(box->GetTextLabel()), TitleWorld::TLF(989) + c.refusal);
            EXPECT_EQ(TitleWorld::label(box->GetButton1()->getTitleLabel()), TitleWorld::T(205));
            EXPECT_EQ(w.plugin("logout(0)"), 1);
            EXPECT_EQ(ZRGameData::GetInst()->m_UserLocal.user_udid, guest) << "the guest account stays";
            EXPECT_FALSE(w.sent("/graph/oauth/access_token"));
        }
    }
}

// In both cases the polling must stop by itself, without a request to any server and without a box
// when the login is refused.
TEST(FacebookAccountChange, ALoginThatFailsOrWhoseScreenGoesEndsTheChange) {
    struct Case {
        const char* what;
        const char* status;
        bool screenGoes;
    };
    const Case cases[] = {
        {"refused", "CLOSED_LOGIN_FAILED", false},
        {"the screen closes while it waits", "OPENING", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FacebookWorld w("guest");
        w.platform().setFacebookStatus(c.status);
        OptionsScreen* screen = OptionsScreen::create();
        gx::Director::getInstance()->getRunningScene()->addChild(screen);
        FacebookInterface::AccountChange(screen);
        // The parent held the screen, so it is destroyed before the first poll is due and its
        // destructor clears s_sender. The poll then ends without asking the plug-in, hence the
        // count of 0.
        if (c.screenGoes)
            screen->removeFromParent();
        // Long enough for three polls, so a timer that kept running would show in the count of
        // status queries.
        w.advance(3.5f);
        // The scheduler knows a timer by its function together with its target, so both are given.
        const gx::TimerFn poll = GX_TIMER(FacebookInterface::AccountChangeSchedule);
        EXPECT_FALSE(gx::Director::getInstance()->getScheduler()->isScheduled(
            poll, FacebookInterface::s_facebookInterface));
        EXPECT_EQ(w.plugin("getStatus(1)"), c.screenGoes ? 0 : 1);
        EXPECT_TRUE(w.loginPaths().empty());
        if (!c.screenGoes) {
            EXPECT_EQ(ZRGameData::GetInst()->m_pWaitingLayer, nullptr);
            EXPECT_EQ(TitleWorld::box(), nullptr);
        }
    }
}

} // namespace
