// The title's login against the stand-in server: the start button of a
// stored key, the ID check, the server login with cards and items, the push
// token, the first-run scene of an unfinished tutorial, the guest login,
// the Facebook and Java-delivered keys, and every failure leaving the
// player a way on.

#include "GraphStandIn.h"
#include "TitleWorld.h"

#include "gsMainSelect.h"
#include "layerGeneralConditions.h"
#include "network/ZRFormBody.h"
#include "platform/ZRJavaNatives.h"
#include "town/gsSelectOffice.h"
#include "tutorial/layerTutoIntro.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/WaitingLayer.h"
#include "ui/layerSystemBlock.h"

#include <algorithm>
#include <cjson/cJSON.h>
#include <fstream>
#include <sstream>

namespace {

using zrserver::Fault;
using zrtest::TitleWorld;

// The veteran's login reply with some player fields changed.
std::string LoginReply(const std::vector<std::pair<const char*, std::string>>& fields) {
    // The scenario file is read afresh on each call, so a test starts from the same reply the
    // loaded scenario gives and differs from it only in the fields it names.
    std::ifstream in(zrserver::Scenario::pathFor("veteran"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    cJSON* root = cJSON_Parse(text.str().c_str());
    // The lookups go from endpoints to the path to its reply. The pointers found are borrowed from
    // root, so root has to stay alive until the reply is printed, and only root is deleted.
    cJSON* reply = cJSON_GetObjectItemCaseSensitive(
        cJSON_GetObjectItemCaseSensitive(cJSON_GetObjectItemCaseSensitive(root, "endpoints"),
                                         "/login/Login.php"),
        "reply");
    cJSON* mem = cJSON_GetObjectItemCaseSensitive(reply, "mem_data");
    // A replacement works on a key that mem_data already has; a new key is not added. Values go in
    // as JSON strings, for instance block_yn as "Y". The object owns the new item and frees the
    // old one.
    for (const auto& [key, value] : fields)
        cJSON_ReplaceItemInObjectCaseSensitive(mem, key, cJSON_CreateString(value.c_str()));
    // cJSON allocates the printed text apart from the tree, so it is copied into the string first
    // and then released with cJSON_free. A failed print gives an empty string.
    char* printed = cJSON_PrintUnformatted(reply);
    std::string out = printed ? printed : "";
    cJSON_free(printed);
    cJSON_Delete(root);
    return out;
}

// A title over an up-to-date patch list, answering as the veteran's server.
gsMainMenu* ReadyTitle(TitleWorld& w) {
    // Tests that need a different reply add it after this call, over what the scenario loaded. The
    // title returned may be null, which is why callers assert on it before use.
    w.loadScenario("veteran");
    w.servePatch(TitleWorld::PatchIni());
    return w.openTitle();
}

// True as soon as the server has recorded one request for the path. It says nothing about whether
// the reply has reached the game, so waiting on it alone can be too early.
bool Sent(TitleWorld& w, const std::string& path) {
    return !w.server().requestsTo(path).empty();
}

// Steps until the ID check came back (its waiting layer is gone).
bool IDCheckAnswered(TitleWorld& w) {
    // Both halves are needed. Before the request goes out there may be no waiting layer either,
    // and once it is out the reply may still be on its way.
    return w.stepUntil(
        [&] { return Sent(w, "/login/IDCheck.php") && !ZRGameData::GetInst()->m_pWaitingLayer; });
}

// The full good path, from the press to the hub, with the request order, the login's data and the
// clean-up of shared pointers checked on the way.
TEST(Login, AGuestKeyGoesFromTheStartButtonToTheHubWithItsRequestsInOrder) {
    TitleWorld w("guest");
    gsMainMenu* title = ReadyTitle(w);
    ASSERT_NE(title, nullptr);
    gx::ControlButton* start = title->GetStartButton();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getTouchPriority(), -4);
    EXPECT_GT(start->numberOfRunningActions(), 0u); // it blinks
    // Whatever the title asked for while opening is dropped here, so the ID check is the record's
    // first entry and the lists below can be compared from index 0.
    w.server().clearRecord();

    TitleWorld::press(start);
    EXPECT_FALSE(start->isVisible());
    EXPECT_NE(ZRGameData::GetInst()->m_pWaitingLayer, nullptr);
    // The press registers the title as the Facebook interface's receiver even for a guest key. The
    // last check of this test depends on this having been set.
    EXPECT_EQ(FacebookInterface::s_sender, title);
    ASSERT_TRUE(IDCheckAnswered(w));
    // The server login follows 0.2 s after the ID check.
    EXPECT_FALSE(Sent(w, "/login/Login.php"));
    ASSERT_TRUE(w.stepUntil([] { return TitleWorld::running<gsSelectOffice>() != nullptr; }));

    const std::vector<std::string> expected = {"/login/IDCheck.php", "/login/Login.php",
                                               "/home/EditHero_Heroes.php", "/manufacture/Mf_MyThings.php"};
    // The login's requests come first; what follows is the hub's own (its news
    // ticker, the town select page's home-event buttons).
    std::vector<std::string> paths = w.paths();
    // This must be an assertion that stops the test: with fewer than four paths, begin() + 4 below
    // would run past the end of the vector.
    ASSERT_GE(paths.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + 4), expected);
    // From the fifth request on the order is left open, and only the two paths of the hub are
    // accepted. A further login request here would fail the test.
    for (size_t i = expected.size(); i < paths.size(); ++i)
        EXPECT_TRUE(paths[i] == "/etc/Etc_Ticker.php" || paths[i] == "/home/HomeEventButton.php") << paths[i];
    auto requests = w.server().requests();
    ASSERT_GE(requests.size(), expected.size());
    // The whole body is compared, so the ID check may carry the encoded key and no other field.
    // The server login has more fields, so there single ones are picked out.
    EXPECT_EQ(requests[0].body, "fm_playerkey=" + ZRFormBody::Encode(w.GuestKey()));
    EXPECT_EQ(requests[1].field("fm_playerkey"), w.GuestKey());
    EXPECT_EQ(requests[1].field("fm_clientver"), "4.1");
    EXPECT_EQ(ZRGameData::GetInst()->m_nGuest, 1);
    EXPECT_EQ(ZRGameData::GetInst()->m_UserLocal.user_tutor, 1);
    EXPECT_EQ(ZRGameData::GetInst()->m_UserLocal.user_nick, "Marshal Veyra");
    EXPECT_EQ(g_pUserDB->GetUDID(), w.GuestKey());
    // The login's waiting layer is gone; the town select page's request may
    // still hold one of its own for a moment.
    EXPECT_TRUE(w.stepUntil([] { return ZRGameData::GetInst()->m_pWaitingLayer == nullptr; }));
    // The title is gone with its scene, and so is the Facebook interface's hold of it.
    w.advance(0.2f);
    EXPECT_EQ(FacebookInterface::s_sender, nullptr);
}

// token is what the device reports, memToken what the login reply says the server already holds,
// and sent whether an update request is expected.
struct TokenCase {
    const char* what;
    std::string token;
    std::string memToken;
    bool sent;
};

TEST(Login, ThePushTokenGoesOutOnlyWhenLongerThan30AndNew) {
    // The two lengths sit on either side of the limit. The 30 characters differ from the server's
    // "other" and still stay home, the 31 go out only when the server's token differs, so each
    // condition is tested with the other one met.
    const std::string t30(30, 'a'), t31(31, 'b');
    const TokenCase cases[] = {
        {"30 characters", t30, "other", false},
        {"31 characters, the server's", t31, t31, false},
        {"31 characters, new", t31, "push-veteran-0001", true},
        {"none", "", "push-veteran-0001", false},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a world of its own, so the request count below belongs to that case
        // alone.
        TitleWorld w("guest");
        w.platform().setPushToken(c.token);
        gsMainMenu* title = ReadyTitle(w);
        ASSERT_NE(title, nullptr);
        w.server().addJson("/login/Login.php", LoginReply({{"mem_token", c.memToken}}));
        TitleWorld::press(title->GetStartButton());
        ASSERT_TRUE(w.stepUntil([] { return TitleWorld::running<gsSelectOffice>() != nullptr; }));
        auto pushes = w.server().requestsTo("/store/push/Push_UpdateToken.php");
        // The count is asserted before pushes[0] is read, since indexing an empty list would be
        // undefined.
        ASSERT_EQ(pushes.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(pushes[0].field("fm_token"), c.token);
            EXPECT_EQ(pushes[0].field("fm_devicetype"), "AOS");
        }
        // The global takes the device's token in every case, also when it is too short, already
        // known or empty. Only the sending depends on the conditions.
        EXPECT_EQ(g_sToken, c.token);
    }
}

// nick is the nickname in the ID check's reply and decides the scene. rowSaved tells whether the
// stored settings row is expected to have taken over that reply's country.
struct TutorialCase {
    const char* what;
    const char* nick;
    bool rowSaved;
    EMAIN_SELECT_LAYER_KIND kind;
};

TEST(Login, AnUnfinishedTutorialGoesToTheFirstRunScene) {
    const TutorialCase cases[] = {
        {"no nickname yet: the opening story, the settings row saved", "", true, EMAIN_SELECT_LAYER_INTRO},
        {"a nickname: the tutorial past the nickname entry", "Brisa", false,
         EMAIN_SELECT_LAYER_TUTORIAL_PASS_NICK},
    };
    for (const TutorialCase& c : cases) {
        SCOPED_TRACE(c.what);
        TitleWorld w("guest");
        gsMainMenu* title = ReadyTitle(w);
        ASSERT_NE(title, nullptr);
        // The "N" in tutorial_yn is what turns the login away from the hub. The nickname is
        // spliced in, so the two cases differ in nothing else.
        w.server().addJson("/login/IDCheck.php", std::string("{\"result\":1,\"mem_nick\":\"") + c.nick +
                                                     "\",\"mem_affil\":\"ZAKUR\",\"tutorial_yn\":\"N\"}");
        // Cleared just before the press, so the AF_SetAppUserId call found later was made by this
        // login and not while the title opened.
        w.platform().clearCalls();
        TitleWorld::press(title->GetStartButton());
        gsMainSelect* first = nullptr;
        // The lambda assigns first while it tests it, so when the wait succeeds the pointer
        // already holds the running scene.
        ASSERT_TRUE(w.stepUntil([&] { return (first = TitleWorld::running<gsMainSelect>()) != nullptr; }));

        // With the tutorial unfinished, the ID check's reply is enough to leave the title; the
        // server login is not sent at all.
        EXPECT_FALSE(Sent(w, "/login/Login.php"));
        EXPECT_EQ(first->GetKind(), c.kind);
        // The row is read back from the user database, unlike user_tutor below, which is the copy
        // in memory. The reply's "ZAKUR" is stored as 3; an unsaved row keeps 0.
        USERLOCAL_DATA row;
        ASSERT_TRUE(g_pUserDB->GetUserInfo(row));
        // The country of the reply reaches the stored row only when it was saved.
        EXPECT_EQ(row.user_affil, c.rowSaved ? 3 : 0);
        EXPECT_EQ(ZRGameData::GetInst()->m_UserLocal.user_tutor, 0);
        const auto& calls = w.platform().calls();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "AF_SetAppUserId(" + w.GuestKey() + ")"),
                  calls.end());
        // The opening story runs without a tutorial manager. With a nickname the manager exists at
        // once and has skipped ahead, to step 12 of the tutorial.
        if (c.kind == EMAIN_SELECT_LAYER_INTRO) {
            EXPECT_NE(first->GetIntro(), nullptr);
            EXPECT_EQ(g_pLayerTutoMgr, nullptr);
        } else {
            ASSERT_NE(g_pLayerTutoMgr, nullptr);
            EXPECT_EQ(g_pLayerTutoMgr->GetStartKind(), layerTutoMgr::START_PASS_NICK);
            ASSERT_NE(g_pTutorialMgr, nullptr);
            EXPECT_EQ(g_pTutorialMgr->m_eTutorialSQ, 12);
        }
    }
}

// boxTitle and boxText are text numbers, turned into the shown wording by TitleWorld::T before the
// labels are compared.
struct FailureCase {
    const char* what;
    const char* path;
    Fault fault;
    int boxTitle, boxText;
};

// Each request of the login chain is made to fail in turn. A refusal is a normal HTTP 200 with a
// bad result, a missing answer is a 500. The server login has its own box texts; the ID check, the
// cards and the items share theirs.
TEST(Login, AFailedRequestShowsItsBoxAndTheStartButtonAgain) {
    // always() keeps the fault in place for every request to the path, so it lasts until
    // clearFaults and not just for one try.
    const FailureCase cases[] = {
        {"ID check refused", "/login/IDCheck.php", Fault::httpStatus(200, "{\"result\":0}").always(), 3557,
         3665},
        {"ID check not answered", "/login/IDCheck.php", Fault::httpStatus(500).always(), 3557, 3665},
        {"login not answered", "/login/Login.php", Fault::httpStatus(500).always(), 3554, 7046},
        {"login refused", "/login/Login.php", Fault::httpStatus(200, "{\"result\":-3}").always(), 3554, 7046},
        {"cards not answered", "/home/EditHero_Heroes.php", Fault::httpStatus(500).always(), 3557, 3665},
        {"items not answered", "/manufacture/Mf_MyThings.php", Fault::httpStatus(500).always(), 3557, 3665},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        TitleWorld w("guest");
        gsMainMenu* title = ReadyTitle(w);
        ASSERT_NE(title, nullptr);
        w.server().injectFault(c.path, c.fault);
        TitleWorld::press(title->GetStartButton());
        ASSERT_TRUE(w.stepUntil([&] { return TitleWorld::box() != nullptr; }));
        // The half second shows that the box stays up and is not closed again by whatever the
        // failed login still has to finish.
        w.advance(0.5f);
        ASSERT_NE(TitleWorld::box(), nullptr);
        EXPECT_EQ(TitleWorld::label(TitleWorld::box()->GetTitleLabel()), TitleWorld::T(c.boxTitle));
        EXPECT_EQ(TitleWorld::label(TitleWorld::box()->GetTextLabel()), TitleWorld::T(c.boxText));
        ASSERT_EQ(TitleWorld::title(), title);
        gx::ControlButton* start = title->GetStartButton();
        ASSERT_NE(start, nullptr);
        EXPECT_TRUE(start->isVisible());
        EXPECT_TRUE(start->isEnabled());
        // This flag has to be down again. While it is set, SendServerLogin does nothing, so a
        // retry would pass the ID check and then stop there.
        EXPECT_FALSE(title->IsLoginSent());

        // Once the server answers again the same button gets the player in.
        TitleWorld::press(TitleWorld::box()->GetButton1());
        w.advance(0.5f);
        // The faults have to go before the press, or the retry would run into the same failure.
        w.server().clearFaults();
        TitleWorld::press(start);
        EXPECT_TRUE(w.stepUntil([] { return TitleWorld::running<gsSelectOffice>() != nullptr; }));
    }
}

// A block is a successful login reply with block_yn set to "Y", so it gets a screen of its own and
// no failure box.
TEST(Login, ABlockedAccountStopsAtTheBlockedScreen) {
    TitleWorld w("guest");
    gsMainMenu* title = ReadyTitle(w);
    ASSERT_NE(title, nullptr);
    w.server().addJson("/login/Login.php", LoginReply({{"block_yn", "Y"}}));
    TitleWorld::press(title->GetStartButton());
    ASSERT_TRUE(w.stepUntil([&] { return title->GetLayerKind() == EMAIN_MENU_LAYER_BLOCK; }));
    EXPECT_NE(dynamic_cast<layerSystemBlock*>(title->GetCurrentLayer()), nullptr);
    // The login stops before the cards are asked for, so the player's data is not loaded behind
    // the blocked screen.
    EXPECT_FALSE(Sent(w, "/home/EditHero_Heroes.php"));
    w.advance(1);
    EXPECT_EQ(TitleWorld::title(), title);
}

// The login is called directly, without the button or the ID check, to test the guard alone. The
// second call finds IsLoginSent true and adds no request, so the record holds one and not two.
TEST(Login, ASecondServerLoginAfterTheFirstPassedDoesNothing) {
    TitleWorld w("guest");
    gsMainMenu* title = ReadyTitle(w);
    ASSERT_NE(title, nullptr);
    title->SendServerLogin();
    EXPECT_TRUE(title->IsLoginSent());
    title->SendServerLogin();
    EXPECT_EQ(w.server().requestsTo("/login/Login.php").size(), 1u);
}

// facebookLogin says whether the press should call the plug-in's login, idCheck whether the key
// should reach the server. The refused Facebook cases have the first without the second.
struct KeyCase {
    const char* what;
    const char* key;
    const char* facebookStatus; // null: the plug-in has no status to give
    bool facebookLogin;
    bool idCheck;
};

// The part of the key before the dot picks the way: "fbook" has to pass a Facebook login first,
// while "guest" and "kakao" go straight to the ID check, even though a Facebook status is on
// offer.
TEST(Login, TheStartButtonLogsEachKindOfKeyInItsOwnWay) {
    const KeyCase cases[] = {
        {"guest key: checked at once", "guest.0011", "OPENED", false, true},
        // A key of the Java side's own login logs in as itself, not through Facebook.
        {"Java-delivered key", "kakao.123", "OPENED", false, true},
        {"Facebook key, logged in", "fbook.77", "OPENED", true, true},
        {"Facebook key, token updated", "fbook.77", "OPENED_TOKEN_UPDATED", true, true},
        {"Facebook key, refused", "fbook.77", "CLOSED_LOGIN_FAILED", true, false},
        {"Facebook key, no status", "fbook.77", nullptr, true, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        TitleWorld w(c.key);
        zrtest::GraphStandIn graph(w.server());
        if (c.facebookStatus)
            w.platform().setFacebookStatus(c.facebookStatus);
        else
            w.platform().switchOff("getStatus");
        w.platform().setFacebookToken(zrtest::GraphStandIn::kUserToken);
        gsMainMenu* title = ReadyTitle(w);
        ASSERT_NE(title, nullptr);
        // A nickname together with an unfinished tutorial leads to the first-run scene, so a
        // passed check ends there without a server login.
        w.server().addJson("/login/IDCheck.php", "{\"result\":1,\"mem_nick\":\"A\",\"tutorial_yn\":\"N\"}");
        // A key of neither kind is shown the terms first.
        if (auto* terms = dynamic_cast<layerGeneralConditions*>(title->GetCurrentLayer())) {
            // The handler is called directly in place of a tap. The event popups that follow have
            // to be passed before the start button is pressed.
            terms->BtnYes(nullptr, gx::ControlEvent::TouchDown);
            ASSERT_TRUE(w.passEventPopups());
        }
        w.platform().clearCalls();
        TitleWorld::press(title->GetStartButton());
        // The wait has two good ends: the check was sent, or the start button came back. Sent is
        // asked first, and a true result skips the button, because after a passed check the title
        // may already have given way to the next scene.
        ASSERT_TRUE(w.stepUntil([&] {
            return !ZRGameData::GetInst()->m_pWaitingLayer &&
                   (Sent(w, "/login/IDCheck.php") || title->GetStartButton()->isVisible());
        }));

        const auto& calls = w.platform().calls();
        // The whole call text is compared, so a login with other permissions would not count as
        // one.
        bool loggedIn = std::any_of(calls.begin(), calls.end(), [](const std::string& s) {
            return s == std::string("login(0,") + gsMainMenu::kFacebookPermissions + ")";
        });
        EXPECT_EQ(loggedIn, c.facebookLogin);
        auto checks = w.server().requestsTo("/login/IDCheck.php");
        ASSERT_EQ(checks.size(), c.idCheck ? 1u : 0u);
        if (c.idCheck) {
            EXPECT_EQ(checks[0].field("fm_playerkey"), c.key);
        } else {
            EXPECT_TRUE(title->GetStartButton()->isVisible());
        }
        // The key stays in memory after a refused Facebook login too, so the start button can try
        // again with it.
        EXPECT_EQ(ZRGameData::GetInst()->m_UserLocal.user_udid, c.key);
        EXPECT_EQ(ZRGameData::GetInst()->m_pWaitingLayer, nullptr);
        // For "fbook.77" the Facebook id is "77", the part after the dot. It is checked only where
        // the login went through.
        if (c.facebookLogin && c.idCheck) {
            EXPECT_EQ(FacebookInterface::s_facebookID, "77");
        }
    }
}

// A player without a key: terms accepted, then the SNS and guest buttons.
gsMainMenu* ButtonsOfANewPlayer(TitleWorld& w) {
    // No scenario is loaded here, so a test that gets past these buttons to the server has to
    // supply its own replies or faults.
    w.servePatch(TitleWorld::PatchIni());
    gsMainMenu* title = w.openTitle();
    // The ASSERT macros return without a value and cannot be used in a function that returns a
    // pointer. Null is handed back instead, and the caller's assertion ends the test.
    if (!title)
        return nullptr;
    auto* terms = dynamic_cast<layerGeneralConditions*>(title->GetCurrentLayer());
    EXPECT_NE(terms, nullptr);
    if (terms)
        terms->BtnYes(nullptr, gx::ControlEvent::TouchDown);
    EXPECT_TRUE(w.passEventPopups());
    // The buttons show a second later.
    EXPECT_FALSE(title->GetButtonFrame()->isVisible());
    // A little more than the one second of delay, so the check does not fall on the very frame the
    // buttons appear.
    w.advance(1.1f);
    EXPECT_TRUE(title->GetButtonFrame()->isVisible());
    return title;
}

// Unlike the test of the key kinds, no Facebook status or token is set up here, and the login
// fails. The player still has no key, so the SNS and guest buttons must return, not a start
// button.
TEST(Login, AFailedFacebookLoginFromTheSNSButtonShowsItAgain) {
    TitleWorld w;
    gsMainMenu* title = ButtonsOfANewPlayer(w);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->GetSNSButton(), nullptr);
    EXPECT_EQ(title->GetStartButton(), nullptr);
    TitleWorld::press(title->GetSNSButton());
    EXPECT_FALSE(title->GetSNSButton()->isVisible());
    w.advance(0.3f);
    EXPECT_TRUE(title->GetSNSButton()->isVisible());
    EXPECT_TRUE(title->GetSNSButton()->isEnabled());
    EXPECT_TRUE(title->GetGuestButton()->isVisible());
    EXPECT_EQ(ZRGameData::GetInst()->m_pWaitingLayer, nullptr);
}

TEST(Login, TheGuestButtonAsksThenMakesTheGuestKeyAndOpensTheFirstRunScene) {
    TitleWorld w;
    gsMainMenu* title = ButtonsOfANewPlayer(w);
    ASSERT_NE(title, nullptr);
    gx::ControlButton* guest = title->GetGuestButton();
    ASSERT_NE(guest, nullptr);
    EXPECT_EQ(TitleWorld::label(guest->getTitleLabel()), TitleWorld::T(117));

    // No: the guest button again.
    TitleWorld::press(guest);
    // The box is there right after the press, with no frame stepped in between.
    ASSERT_NE(TitleWorld::box(), nullptr);
    EXPECT_FALSE(guest->isVisible());
    EXPECT_EQ(TitleWorld::box()->GetType(), ELAYER_MSG_BOX_TYPE_YESNO);
    EXPECT_EQ(TitleWorld::label(TitleWorld::box()->GetTextLabel()), TitleWorld::TLF(3725));
    // The second button is No. The stored key is looked at only after another half second, so a
    // key written late would be noticed as well.
    TitleWorld::press(TitleWorld::box()->GetButton2());
    EXPECT_TRUE(guest->isVisible());
    w.advance(0.5f);
    EXPECT_EQ(g_pUserDB->GetUDID(), "");

    // Yes: the key of this device, stored, and the opening story.
    TitleWorld::press(guest);
    w.platform().clearCalls();
    TitleWorld::press(TitleWorld::box()->GetButton1());
    // The key is stored within the press itself, before another frame runs, and reported to the
    // platform as the app user id.
    EXPECT_EQ(g_pUserDB->GetUDID(), w.GuestKey());
    const auto& calls = w.platform().calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "AF_SetAppUserId(" + w.GuestKey() + ")"), calls.end());
    gsMainSelect* first = w.runningLayer<gsMainSelect>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetKind(), EMAIN_SELECT_LAYER_INTRO);
    EXPECT_NE(first->GetIntro(), nullptr);
    // A freshly made guest key goes to the opening story without asking the server; the ID check
    // belongs to keys that were stored before.
    EXPECT_TRUE(w.server().requestsTo("/login/IDCheck.php").empty());
}

TEST(Login, ADeviceWithoutAnIdGetsNoGuestKey) {
    TitleWorld w;
    // With this call off the platform has no device id to give, and the guest key is made from
    // that id.
    w.platform().switchOff("cppGetUDID");
    gsMainMenu* title = ButtonsOfANewPlayer(w);
    ASSERT_NE(title, nullptr);
    TitleWorld::press(title->GetGuestButton());
    TitleWorld::press(TitleWorld::box()->GetButton1());
    w.advance(0.5f);
    // Neither the database nor the memory may keep a partial key, since a stored one would bring
    // up the start button in place of the guest button.
    EXPECT_EQ(g_pUserDB->GetUDID(), "");
    EXPECT_EQ(ZRGameData::GetInst()->m_UserLocal.user_udid, "");
    EXPECT_EQ(TitleWorld::title(), title);
    EXPECT_TRUE(title->GetGuestButton()->isVisible());
    // The yes/no box has been replaced by one with only OK, which tells the player of the failure
    // while the title and its guest button remain.
    ASSERT_NE(TitleWorld::box(), nullptr);
    EXPECT_EQ(TitleWorld::box()->GetType(), ELAYER_MSG_BOX_TYPE_OK);
}

TEST(Login, AKeyFromTheJavaSideClosesTheScreenAndIsChecked) {
    TitleWorld w;
    w.servePatch(TitleWorld::PatchIni());
    gsMainMenu* title = w.openTitle();
    ASSERT_NE(title, nullptr);
    // The terms are still open and not accepted, so the key arrives while a layer covers the
    // title.
    ASSERT_EQ(title->GetLayerKind(), EMAIN_MENU_LAYER_CONDITIONS);
    w.server().addJson("/login/IDCheck.php", "{\"result\":1,\"mem_nick\":\"K\",\"tutorial_yn\":\"N\"}");

    // The Java side sends the id first and the kind second. The two halves are swapped around the
    // dot, so "123.kakao" becomes "kakao.123", the form in which keys are stored and sent.
    nativeOnLogin("123.kakao");
    EXPECT_EQ(ZRGameData::GetInst()->m_UserLocal.user_udid, "kakao.123");
    // Handed over at the next frame, on the main loop.
    EXPECT_EQ(title->GetLayerKind(), EMAIN_MENU_LAYER_CONDITIONS);
    w.step();
    EXPECT_EQ(title->GetCurrentLayer(), nullptr);
    ASSERT_TRUE(w.stepUntil([&] { return Sent(w, "/login/IDCheck.php"); }));
    auto checks = w.server().requestsTo("/login/IDCheck.php");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].field("fm_playerkey"), "kakao.123");
    // The reply's unfinished tutorial leads to the first-run scene, so the whole way is walked
    // without a single press.
    EXPECT_TRUE(w.stepUntil([] { return TitleWorld::running<gsMainSelect>() != nullptr; }));
}

TEST(Login, AJavaDeliveredKeyWhoseCheckFailsGetsAStartButton) {
    TitleWorld w;
    gsMainMenu* title = ButtonsOfANewPlayer(w);
    ASSERT_NE(title, nullptr);
    // The fault is set before the key is delivered, because the delivery starts the ID check by
    // itself.
    w.server().injectFault("/login/IDCheck.php", Fault::httpStatus(500).always());
    nativeOnLogin("9.kakao");
    ASSERT_TRUE(w.stepUntil([] { return TitleWorld::box() != nullptr; }));
    EXPECT_EQ(TitleWorld::label(TitleWorld::box()->GetTextLabel()), TitleWorld::T(3665));
    // The key is known now: the player retries with the start button.
    ASSERT_NE(title->GetStartButton(), nullptr);
    EXPECT_TRUE(title->GetStartButton()->isVisible());
    // Both buttons for players without a key are gone, not just hidden, so a second login cannot
    // be started beside the start button.
    EXPECT_EQ(title->GetSNSButton(), nullptr);
    EXPECT_EQ(title->GetGuestButton(), nullptr);
    w.server().clearFaults();
    TitleWorld::press(TitleWorld::box()->GetButton1());
    w.advance(0.5f);
    TitleWorld::press(title->GetStartButton());
    // The record was not cleared, so the failed check is entry 0 and the retry entry 1. The retry
    // sends "kakao.9", the key turned around from "9.kakao".
    ASSERT_TRUE(w.stepUntil([&] { return w.server().requestsTo("/login/IDCheck.php").size() == 2; }));
    EXPECT_EQ(w.server().requestsTo("/login/IDCheck.php")[1].field("fm_playerkey"), "kakao.9");
}

TEST(Login, ABusyRequestSlotShowsTheRetryBoxAndTheStartButton) {
    TitleWorld w("guest");
    gsMainMenu* title = ReadyTitle(w);
    ASSERT_NE(title, nullptr);
    // Something else holds the one request slot.
    w.server().injectFault("/etc/Busy.php", Fault::delay(30));
    // A return of 0 means the call was accepted and now holds the slot. The delayed answer keeps
    // it there while the button is pressed.
    ASSERT_EQ(g_pAPICall->Call(title, GX_CALLO(gsMainMenu::finishIDCheck), g_strDomain + "/etc/Busy.php", ""),
              0);
    TitleWorld::press(title->GetStartButton());
    // The refusal comes back from the call itself, so the box, the button and the removed waiting
    // layer are all checked without stepping a frame.
    ASSERT_NE(TitleWorld::box(), nullptr);
    EXPECT_EQ(TitleWorld::label(TitleWorld::box()->GetTextLabel()), TitleWorld::T(3796));
    EXPECT_TRUE(title->GetStartButton()->isVisible());
    EXPECT_EQ(ZRGameData::GetInst()->m_pWaitingLayer, nullptr);
    // The held request is let go at the end, so the world is not taken down with an answer still
    // kept back.
    w.server().releaseDelays();
}

} // namespace
