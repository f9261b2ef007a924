// The Facebook friend screen's synchronisation against the veteran's Graph
// stand-in and game server: the states 0 to 5 with their requests, the
// friend caches they refresh, each Graph or server failure ending in a
// usable screen with the friend caches as they were, the shorter chains
// (a later opening, nothing to tell, nobody playing), the gift rule of the
// friends who play at its edges, and the guest's account-link panel.

#include "SocialWorld.h"

#include "../ui/CellKit.h"

#include "social/ZRSNSFriendTableViewCell.h"
#include "social/listFriendlnfoKaKao.h"
#include "social/listFriendlnvitationKaKaoEX.h"
#include "town/objMainButton5.h"

#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cjson/cJSON.h>
#include <functional>
#include <gtest/gtest.h>

namespace {

using zrserver::Fault;
using zrtest::SocialWorld;

// The two Graph requests of states 0 and 1. The second is for the player's own id, so its answer
// holds his friends.
constexpr const char* kScores = "/graph/418203957716324/scores";
constexpr const char* kFriends = "/graph/100200400";

// Sorted, so that comparing two caches does not depend on the order in which the rows were read.
std::vector<std::string> Keys(const std::vector<SNSFRIEND_DATA>& rows) {
    std::vector<std::string> keys;
    for (const SNSFRIEND_DATA& r : rows)
        keys.push_back(r.frd_playerkey);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The screen can be used: nothing waits, the bar takes touches, no step runs.
void ExpectUsable(SocialWorld& w, layerFriendInfoFacebook* screen) {
    // Holds after a failure as much as after success, whatever state the chain stopped in:
    // GetSyncState tells where it stands, IsSyncing whether a step is running. The waiting flag
    // and the waiting layer are checked separately, since one could be reset without the other.
    EXPECT_FALSE(w.data()->m_bWaiting) << "no waiting layer left";
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL) << "the bottom bar is free";
    EXPECT_FALSE(screen->IsSyncing());
}

TEST(FacebookSync, TheChainGoesFromTheGraphToTheFriendsWhoPlayAndRefreshesBothCaches) {
    SocialWorld w;
    ASSERT_TRUE(w.ready);
    // Started before the screen opens, so that the log of the whole chain is searched for the
    // token at the end.
    zrtest::CapturedLog log;
    layerFriendInfoFacebook* screen = w.openFacebook();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetSyncState(), layerFriendInfoFacebook::ESYNC_DONE);
    // Requests for pictures and for ids beginning with 1002005, the friends who play, are left
    // out, as they are not steps of the chain. The request for the player's own id, 100200400,
    // does not begin that way and stays in.
    std::vector<std::string> chain;
    for (const std::string& path : w.paths())
        if (path.rfind("/graph/pictures/", 0) != 0 && path.rfind("/graph/1002005", 0) != 0)
            chain.push_back(path);
    EXPECT_EQ(chain, (std::vector<std::string>{kScores, kFriends, layerFriendInfoFacebook::kFriendDataPath,
                                               layerFriendInfoFacebook::kFriendUpdatePath,
                                               layerFriendInfoFacebook::kFriendListPath}));
    // The token goes in the Graph queries only.
    EXPECT_EQ(w.server().requestsTo(kScores)[0].query, "access_token=veteran-user-token");
    EXPECT_EQ(w.server().requestsTo(kFriends)[0].query,
              "fields=friends.fields(name,picture)&access_token=veteran-user-token");
    // Friend 503 plays according to the Graph but is not yet on the server's list, so he is added;
    // 509 is on that list but no longer among the Facebook friends who play, so he is removed.
    // Here each key is followed by a "|", the last one too, while the invitation report uses it
    // only between keys.
    EXPECT_EQ(w.body(layerFriendInfoFacebook::kFriendUpdatePath),
              "fm_addfrd=fbook.100200503|&fm_delfrd=fbook.100200509|");
    // The scores name the player himself as well. His own id comes first and does not turn up
    // among the friends below.
    EXPECT_EQ(screen->GetAppUserIDs(),
              (std::vector<std::string>{"100200400", "100200501", "100200502", "100200503"}));
    ExpectUsable(w, screen);
    EXPECT_TRUE(w.data()->m_bFacebookFriendSynced);

    // The friends who play, as the game server lists them after the update.
    const auto& app = *w.data()->m_pZRAppKaKaoFriendList;
    ASSERT_EQ(app.size(), 3u);
    struct Expected {
        const char* key;
        const char* nick;
        ESNS_INVITATION_STATE state;
    };
    // The second friend had his gift within the day, so he starts as sent while the other two can
    // receive one.
    const Expected friends[] = {{"fbook.100200501", "Aldric Vane", ESNS_STATE_READY},
                                {"fbook.100200502", "Brisa Thorne", ESNS_STATE_SENT},
                                {"fbook.100200503", "Mara Feld", ESNS_STATE_READY}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(app.at(i)->data.frd_playerkey, friends[i].key);
        EXPECT_EQ(app.at(i)->data.frd_nick, friends[i].nick);
        EXPECT_EQ(app.at(i)->state, friends[i].state);
        EXPECT_NE(app.at(i)->card, nullptr);
    }
    EXPECT_EQ(screen->GetCountLabel()->getString(), "3");
    ASSERT_NE(screen->GetFriendList()->GetTableView(), nullptr);
    EXPECT_EQ(screen->GetFriendList()->GetTableView()->getCellCount(), 3u);
    EXPECT_FALSE(screen->GetNoFriendPanel()->isVisible());

    // The friends to invite, and both caches.
    const auto& invitable = *w.data()->m_pZRKaKaoFriendList;
    // The Graph gives eight friends in all. Three of them play, which leaves five to invite;
    // nobody is in both lists.
    ASSERT_EQ(invitable.size(), 5u);
    EXPECT_EQ(invitable.at(0)->data.frd_playerkey, "fbook.100200601");
    EXPECT_EQ(invitable.at(0)->data.frd_nick, "Tobin Reed");
    EXPECT_NE(invitable.at(0)->data.frd_img.find("/graph/pictures/100200601.png"), std::string::npos);
    EXPECT_EQ(Keys(SocialWorld::cache(ZRSQLite::KAKAO_ALLFRIEND)),
              (std::vector<std::string>{"fbook.100200601", "fbook.100200602", "fbook.100200603",
                                        "fbook.100200604", "fbook.100200605"}));
    EXPECT_EQ(Keys(SocialWorld::cache(ZRSQLite::KAKAO_APPFRIEND)),
              (std::vector<std::string>{"fbook.100200501", "fbook.100200502", "fbook.100200503"}));
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("veteran-user-token"), std::string::npos) << line;
}

// ---- failures --------------------------------------------------------------

struct FailCase {
    const char* what;
    const char* path;
    Fault fault;
    // The state the chain is expected to stop in, which is also the step that a retry has to
    // repeat.
    int state;
    // The box: the server's text (else the network error's), and whether
    // its button tries the step again.
    bool refusal;
    // Not simply the opposite of refusal: a refusal in state 4 does offer a retry, while those in
    // states 2 and 3 do not.
    bool retry;
};

TEST(FacebookSync, EachFailedStepEndsInAUsableScreenWithTheCachesAsTheyWereAndItsRetryFinishesTheChain) {
    // Two kinds of failure are mixed here. A lost, unreadable or cut reply and an HTTP error end
    // in the network error's box. A well-formed reply with a negative result is a refusal and
    // shows the server's own text.
    const FailCase cases[] = {
        {"state 0: no reply", kScores, Fault::drop(), 0, false, true},
        {"state 0: no JSON", kScores, Fault::notJson(), 0, false, true},
        {"state 0: an error answer", kScores, Fault::httpStatus(400, R"({"error":{"code":190}})"), 0, false,
         true},
        {"state 1: an error answer", kFriends, Fault::httpStatus(400, R"({"error":{"code":190}})"), 1, false,
         true},
        {"state 1: HTTP 500", kFriends, Fault::httpStatus(500, "oops"), 1, false, true},
        {"state 1: cut short", kFriends, Fault::cutBody(10), 1, false, true},
        {"state 2: no reply", layerFriendInfoFacebook::kFriendDataPath, Fault::drop(), 2, false, true},
        {"state 2: refused", layerFriendInfoFacebook::kFriendDataPath,
         Fault::httpStatus(200, R"({"result":-6390000})"), 2, true, false},
        {"state 3: no JSON", layerFriendInfoFacebook::kFriendUpdatePath, Fault::notJson(), 3, false, true},
        {"state 3: refused", layerFriendInfoFacebook::kFriendUpdatePath,
         Fault::httpStatus(200, R"({"result":-6390000})"), 3, true, false},
        {"state 4: no reply", layerFriendInfoFacebook::kFriendListPath, Fault::drop(), 4, false, true},
        {"state 4: refused", layerFriendInfoFacebook::kFriendListPath,
         Fault::httpStatus(200, R"({"result":-6390000})"), 4, true, true},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so that caches, faults and friend lists left by one failure
        // cannot carry the next one through.
        SocialWorld w;
        ASSERT_TRUE(w.ready);
        // What the caches held before: a friend of an earlier run in each.
        SNSFRIEND_DATA old;
        // Neither the Graph nor the game server knows this friend. He can only remain in a cache
        // that was not refreshed, which is how an untouched cache is told from a rewritten one.
        old.frd_playerkey = "fbook.100200777";
        old.frd_nick = "Earlier Friend";
        g_pDataDB->Kakao_AddFriend(ZRSQLite::KAKAO_ALLFRIEND, old);
        g_pDataDB->Kakao_AddFriend(ZRSQLite::KAKAO_APPFRIEND, old);
        // Read back instead of assumed, so rows the world itself may have put there are part of
        // the comparison.
        const auto all0 = Keys(SocialWorld::cache(ZRSQLite::KAKAO_ALLFRIEND));
        const auto app0 = Keys(SocialWorld::cache(ZRSQLite::KAKAO_APPFRIEND));
        // Hits the first request to this path only. The retry further down sends the same request
        // and gets a proper answer.
        w.server().injectFault(c.path, c.fault);

        layerFriendInfoFacebook* screen = w.openFacebook();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetSyncState(), c.state);
        ExpectUsable(w, screen);
        ASSERT_NE(layerMsgBox::s_playerMsgBox, nullptr) << "its box";
        if (c.refusal) {
            EXPECT_EQ(SocialWorld::boxText(), "This player is not on the list any more.");
        } else {
            EXPECT_EQ(SocialWorld::boxTitle(), ZRUI::DisplayText(3557));
        }
        // The caches change only by steps that succeeded.
        const auto all = Keys(SocialWorld::cache(ZRSQLite::KAKAO_ALLFRIEND));
        const auto app = Keys(SocialWorld::cache(ZRSQLite::KAKAO_APPFRIEND));
        // State 1 writes the cache of all friends, so it is unchanged if the chain stopped in
        // state 0 or 1. A chain that stopped in state 2 or later has passed that step, and the
        // earlier friend has given way to the five from the Graph.
        if (c.state <= 1)
            EXPECT_EQ(all, all0);
        else
            EXPECT_EQ(all.size(), 5u) << "state 1 had refreshed it";
        // The same for the friends who play, whose cache is written two steps later: a failure in
        // state 3 still leaves the old row, a failure in state 4 finds the three new ones.
        if (c.state <= 3)
            EXPECT_EQ(app, app0);
        else
            EXPECT_EQ(app.size(), 3u) << "state 3 had refreshed it";
        // Usable: the back button works (tested below), the box's button
        // tries again (the retry box) or the tabs take the player on.
        if (c.retry) {
            w.pressBox1();
            w.settle();
        } else {
            // Without a retry in the box, coming back to the friend tab has to take up the chain
            // again. After the change to the invitations and back it must have reached its end.
            w.closeBox();
            zrtest::tapNode(screen->GetTabButton(1));
            w.settle();
            zrtest::tapNode(screen->GetTabButton(0));
            w.settle();
        }
        EXPECT_EQ(screen->GetSyncState(), layerFriendInfoFacebook::ESYNC_DONE);
        EXPECT_EQ(w.data()->m_pZRAppKaKaoFriendList->size(), 3u);
        ExpectUsable(w, screen);
        zrtest::tapNode(screen->GetBackButton());
        w.settle();
        EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_TOWN_SELECT);
    }
}

TEST(FacebookSync, AFourthGraphErrorStopsTheRetriesButLeavesAUsableScreen) {
    SocialWorld w;
    // With always() the fault stays in place for the retries too; without it the second request
    // would succeed and the count would stop at one.
    w.server().injectFault(kFriends, Fault::httpStatus(400, R"({"error":{"code":4}})").always());
    layerFriendInfoFacebook* screen = w.openFacebook();
    ASSERT_NE(screen, nullptr);
    // The count is 1 when the screen has opened, and the first three presses each send the request
    // again. The fourth press only closes the box. That makes one opening plus three retries, the
    // four requests checked below.
    for (int error = 1; error <= 4; ++error) {
        SCOPED_TRACE(error);
        EXPECT_EQ(screen->GetGraphErrorCount(), error);
        ExpectUsable(w, screen);
        ASSERT_NE(layerMsgBox::s_playerMsgBox, nullptr);
        w.pressBox1();
        w.settle();
    }
    EXPECT_EQ(w.sent(kFriends), 4u) << "the fourth box offers no retry";
    // Still the step that failed: giving up does not pass for a finished chain.
    EXPECT_EQ(screen->GetSyncState(), layerFriendInfoFacebook::ESYNC_ALL_FRIENDS);
    ExpectUsable(w, screen);
}

// ---- shorter chains --------------------------------------------------------

TEST(FacebookSync, ALaterOpeningInTheSameRunStartsAtTheFriendListAndTheInvitationsComeFromTheCache) {
    SocialWorld w;
    ASSERT_NE(w.openFacebook(), nullptr);
    w.street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
    w.settle();
    EXPECT_TRUE(w.data()->m_pZRAppKaKaoFriendList->empty()) << "emptied with the screen";
    EXPECT_TRUE(w.data()->m_pZRKaKaoFriendList->empty());
    // Forgets the requests of the first opening, so the list of paths below holds those of the
    // second one alone.
    w.server().clearRecord();
    layerFriendInfoFacebook* screen = w.openFacebook();
    ASSERT_NE(screen, nullptr);
    // The first opening ran the chain to its end, so the Graph is not asked again. The list of
    // friends who play is still fetched, as their gift times may have changed meanwhile.
    EXPECT_EQ(w.paths(), (std::vector<std::string>{layerFriendInfoFacebook::kFriendListPath}));
    EXPECT_EQ(w.data()->m_pZRAppKaKaoFriendList->size(), 3u);
    zrtest::tapNode(screen->GetTabButton(1));
    w.settle();
    // This list was emptied with the first screen and no Graph request has refilled it, so the
    // five friends can only come from what state 1 stored earlier.
    ASSERT_EQ(w.data()->m_pZRKaKaoFriendList->size(), 5u) << "from cache table 0";
    EXPECT_EQ(w.data()->m_pZRKaKaoFriendList->at(3)->data.frd_playerkey, "fbook.100200604");
    EXPECT_EQ(w.data()->m_pZRKaKaoFriendList->at(3)->state, ESNS_STATE_SENT) << "invited before";
}

TEST(FacebookSync, NothingAddedOrRemovedSkipsTheUpdateAndNobodyPlayingEndsAfterTheServersList) {
    {
        // Each half has a block of its own, so the first world is taken down before the second one
        // is set up.
        SocialWorld w;
        // The server knows exactly the Facebook friends who play.
        w.server().withState([](cJSON* state) {
            // The three keys are exactly the players the Graph reports, so there is nobody to add
            // and nobody to remove. The new array belongs to the state once it has replaced the
            // old one and must not be deleted here.
            cJSON* list = cJSON_Parse(R"([{"playerkey":"fbook.100200501","gift_time":0},
                {"playerkey":"fbook.100200502","gift_time":0},{"playerkey":"fbook.100200503","gift_time":0}])");
            cJSON_ReplaceItemInObject(state, "facebook_friends", list);
        });
        layerFriendInfoFacebook* screen = w.openFacebook();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(w.sent(layerFriendInfoFacebook::kFriendUpdatePath), 0u);
        EXPECT_EQ(w.sent(layerFriendInfoFacebook::kFriendListPath), 1u);
        EXPECT_EQ(screen->GetSyncState(), layerFriendInfoFacebook::ESYNC_DONE);
        // The cache is filled although the update request was skipped; the step's work on the
        // cache does not depend on having something to tell the server.
        EXPECT_EQ(SocialWorld::cache(ZRSQLite::KAKAO_APPFRIEND).size(), 3u);
    }
    {
        SocialWorld w;
        w.server().withState(
            [](cJSON* state) { cJSON_ReplaceItemInObject(state, "facebook_friends", cJSON_CreateArray()); });
        // Facebook knows no player either.
        w.server().addJson(kScores, R"({"data":[]})");
        layerFriendInfoFacebook* screen = w.openFacebook();
        ASSERT_NE(screen, nullptr);
        // The server still has to be asked, since it could list friends who need removing. Only
        // when its list is empty too does the chain end there, without an update or a list
        // request.
        EXPECT_EQ(w.sent(layerFriendInfoFacebook::kFriendDataPath), 1u);
        EXPECT_EQ(w.sent(layerFriendInfoFacebook::kFriendUpdatePath), 0u);
        EXPECT_EQ(w.sent(layerFriendInfoFacebook::kFriendListPath), 0u);
        EXPECT_EQ(screen->GetSyncState(), layerFriendInfoFacebook::ESYNC_DONE);
        EXPECT_TRUE(screen->GetNoFriendPanel()->isVisible());
        EXPECT_TRUE(w.data()->m_bFacebookFriendSynced);
        // The five who never played and the three who normally count as players: with no scores
        // nobody is taken out.
        EXPECT_EQ(w.data()->m_pZRKaKaoFriendList->size(), 8u) << "everyone is to invite";
        ExpectUsable(w, screen);
        zrtest::tapNode(screen->GetGoInviteButton());
        w.settle();
        EXPECT_EQ(screen->GetTab(), layerFriendInfoFacebook::ETAB_KIND_FACEBOOK_INVITE);
    }
}

TEST(FacebookSync, AFriendWhoPlaysIsMatchedByHisWholeIdNotAPartOfIt) {
    SocialWorld w;
    // An app player whose id holds a friend's id.
    w.server().addJson(kScores, R"({"data":[{"user":{"id":"1002006011","name":"Else"}},
        {"user":{"name":"no id"}},{"score":3}]})");
    layerFriendInfoFacebook* screen = w.openFacebook();
    ASSERT_NE(screen, nullptr);
    // Three entries give two ids. A user without an id is kept as "default", and an entry without
    // a user adds nothing.
    EXPECT_EQ(screen->GetAppUserIDs(), (std::vector<std::string>{"1002006011", "default"}));
    // 100200601 is a part of 1002006011 but not the id: still to invite.
    bool invitable = false;
    // A search for the friend's id inside the player's longer one would succeed and wrongly take
    // him off the list of friends to invite.
    for (ST_KaKaoInvitationFriend* f : *w.data()->m_pZRKaKaoFriendList)
        invitable = invitable || f->data.frd_playerkey == "fbook.100200601";
    EXPECT_TRUE(invitable);
    EXPECT_EQ(w.data()->m_pZRKaKaoFriendList->size(), 8u);
}

TEST(FacebookSync, AFriendWhoPlaysGetsTheGiftStateOfTheDayRuleAtItsEdges) {
    SocialWorld w;
    // Taken from the game's own timer, so the gift times below are set against the clock the
    // screen uses and not the machine's.
    const long now = w.data()->m_GlobalTimer.NowTime();
    struct Case {
        long ago;
        const char* blocked;
        ESNS_INVITATION_STATE state;
    };
    // A gift blocks the next one for 86400 seconds: at 86399 the friend still counts as sent, at
    // 86400 he is ready again. A gift time 600 seconds in the future counts as sent too. Blocked
    // wins over both, whether the gift is three days or ten seconds old.
    const Case cases[] = {{86399, "N", ESNS_STATE_SENT},        {86400, "N", ESNS_STATE_READY},
                          {-600, "N", ESNS_STATE_SENT},         {900000, "N", ESNS_STATE_READY},
                          {86400 * 3, "Y", ESNS_STATE_BLOCKED}, {10, "Y", ESNS_STATE_BLOCKED}};
    std::string entries;
    const char* card = R"("card_sq":"1001","card_affil":"ZAWEI","card_img":"card_1001","mc_sq":"9")";
    // Builds one JSON object for each case, with a comma before all but the first. Case 0 becomes
    // friend "F0" with the key "fbook.90", and his gift time is the timer's now minus the case's
    // seconds, written as a string.
    for (size_t i = 0; i < std::size(cases); ++i)
        entries += std::string(i ? "," : "") + "{" + card + R"(,"frd_nick":"F)" + std::to_string(i) +
                   R"(","frd_playerkey":"fbook.9)" + std::to_string(i) +
                   R"(","mem_lvl":"3","last_connect_time":"0",)" + R"("gift_time":")" +
                   std::to_string(now - cases[i].ago) + R"(","block_yn":")" + cases[i].blocked + "\"}";
    // And one without a leader card: not listed.
    entries += R"(,{"frd_nick":"nocard","frd_playerkey":"fbook.99","gift_time":"0"})";
    w.server().addJson(layerFriendInfoFacebook::kFriendListPath,
                       R"({"result":1,"frd_count":7,"frd_data":[)" + entries + "]}", true);
    layerFriendInfoFacebook* screen = w.openFacebook();
    ASSERT_NE(screen, nullptr);
    const auto& app = *w.data()->m_pZRAppKaKaoFriendList;
    // The answer announces seven friends, but the one without a leader card is left out, so the
    // list has as many entries as there are cases and the indices still match.
    ASSERT_EQ(app.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].ago);
        EXPECT_EQ(app.at(i)->state, cases[i].state);
        EXPECT_EQ(app.at(i)->level, 3);
        // A row outside the visible part may have no cell, and the cast then gives nullptr. For
        // such a friend only the list entry is checked.
        if (auto* cell = dynamic_cast<ZRSNSFriendTableViewCell*>(
                screen->GetFriendList()->GetTableView()->cellAtIndex(i))) {
            // Button and countdown exclude each other, and a blocked friend shows neither.
            EXPECT_EQ(cell->GetGiftButton()->isVisible(), cases[i].state == ESNS_STATE_READY);
            EXPECT_EQ(cell->m_pCountdown->isVisible(), cases[i].state == ESNS_STATE_SENT);
        }
    }
}

// ---- guests and the login --------------------------------------------------

TEST(FacebookSync, AGuestSeesTheAccountLinkPanelAndNothingIsAsked) {
    SocialWorld w(SocialWorld::kGuestKey);
    layerFriendInfoFacebook* screen = w.openFacebook();
    ASSERT_NE(screen, nullptr);
    // Not even the game server is asked: a guest has no Facebook account whose friends could be
    // compared.
    EXPECT_TRUE(w.paths().empty());
    ASSERT_NE(screen->GetLinkPanel(), nullptr);
    EXPECT_TRUE(screen->GetLinkPanel()->isVisible());
    EXPECT_FALSE(screen->GetNoFriendPanel()->isVisible());
    zrtest::tapNode(screen->GetLinkButton());
    w.advance(0.1f);
    EXPECT_EQ(SocialWorld::boxText(), ZRUI::DisplayText(3728));
    // Cleared just before the press, so a login found in the calls can only come from the box's
    // button.
    w.platform().clearCalls();
    w.pressBox1();
    const auto& calls = w.platform().calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        std::string("login(0,") + FacebookInterface::kPermissions + ")"),
              calls.end());
    w.settle(); // the plug-in's login fails
    // Tab 1 hides the panel, tab 0 shows it again.
    zrtest::tapNode(screen->GetTabButton(1));
    w.settle();
    EXPECT_FALSE(screen->GetLinkPanel()->isVisible());
}

TEST(FacebookSync, WithoutAUsableTokenTheLoginStartsAndTheChainWaitsForTheNextOpening) {
    SocialWorld w;
    // A token that is present but cannot be used, so the test covers more than an empty one. It is
    // set after the world is built and before the screen opens.
    FacebookInterface::s_accessToken = "short";
    w.platform().clearCalls();
    layerFriendInfoFacebook* screen = w.openFacebook();
    ASSERT_NE(screen, nullptr);
    const auto& calls = w.platform().calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        std::string("login(0,") + FacebookInterface::kPermissions + ")"),
              calls.end());
    // Opening the login must not start the chain as well. Neither the Graph nor the game server is
    // asked, and no waiting layer is left over the screen.
    EXPECT_EQ(w.sent(kScores), 0u);
    EXPECT_EQ(w.sent(layerFriendInfoFacebook::kFriendDataPath), 0u);
    EXPECT_FALSE(w.data()->m_bWaiting);
}

} // namespace
