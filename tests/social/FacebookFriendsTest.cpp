// The Facebook friend screen's two lists against the veteran's stand-in:
// gifts to the friends who play (one, or all who may receive one), and the
// friends to invite: their pictures fetched on the downloader's thread and
// saved under plain names, the selection, the invitation handed to the
// plug-in (the app token fetched first when there is none) and reported to
// the game server only when the plug-in says it went out. Also what the
// friend cache does with pictures and names from outside.

#include "SocialWorld.h"

#include "../ui/CellKit.h"

#include "social/ZRKaKaoInvitationFriendTableViewCellEX.h"
#include "social/ZRSNSFriendTableViewCell.h"
#include "social/listFriendlnfoKaKao.h"
#include "social/listFriendlnvitationKaKaoEX.h"

#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cjson/cJSON.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using zrserver::Fault;
using zrtest::CellOf;
using zrtest::SocialWorld;

// The screen on the invitation tab with its pictures saved.
layerFriendInfoFacebook* OpenInvitations(SocialWorld& w) {
    // Pictures arrive on the downloader's thread, so settling alone does not tell when they are
    // in: the loop steps on until the list reports no download, or until there is no list at all.
    // The settle after it gives the screen time to take in what was fetched. A screen that did not
    // open comes back as nullptr, so callers assert on it before using it.
    layerFriendInfoFacebook* screen = w.openFacebook();
    if (!screen)
        return nullptr;
    zrtest::tapNode(screen->GetTabButton(1));
    w.settle();
    w.stepUntilQuiet([&] { return !screen->GetInviteList() || !screen->GetInviteList()->IsDownloading(); });
    w.settle();
    return screen;
}

// Goes through all recorded plug-in calls and keeps the last invitation, so a test that invites
// twice reads the second one. "sendInvite(" is 11 characters and the closing bracket one more,
// hence size minus 12: "sendInvite(to;1)" has 16 characters and gives the 4 characters "to;1".
// With no such call the result is empty, which the failed token request relies on.
std::string InviteText(SocialWorld& w) {
    std::string text;
    for (const std::string& call : w.platform().calls())
        if (call.rfind("sendInvite(", 0) == 0)
            text = call.substr(11, call.size() - 12);
    return text;
}

// ---- gifts -----------------------------------------------------------------

TEST(FacebookGifts, AGiftAsksFirstThenMarksTheFriendAndStoresTheTimeInTheCache) {
    SocialWorld w;
    layerFriendInfoFacebook* screen = w.openFacebook();
    ASSERT_NE(screen, nullptr);
    listFriendlnfoKaKao* list = screen->GetFriendList();
    auto* cell = CellOf<ZRSNSFriendTableViewCell>(list, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->GetGiftButton()->isVisible());
    EXPECT_TRUE(zrtest::EndsWith(zrtest::PictureOf(cell->m_pStateIcon), "p_kakao/aicon_009.png"));
    zrtest::tapNode(cell->GetGiftButton());
    w.advance(0.1f);
    EXPECT_EQ(SocialWorld::boxText(), "Send a gift to Aldric Vane?");
    // The tap may only open the question. The request has to wait for the box's first button, so
    // nothing has been sent yet at this point.
    EXPECT_EQ(w.sent(listFriendlnfoKaKao::kGiftPath), 0u);
    w.pressBox1();
    w.settle();
    // The game server knows a friend by "fbook." followed by his Graph id, and that whole key is
    // what the gift request carries.
    EXPECT_EQ(w.body(listFriendlnfoKaKao::kGiftPath), "fm_frd_playerkey=fbook.100200501");
    ST_AppKaKaoFriend* entry = w.data()->m_pZRAppKaKaoFriendList->at(0);
    EXPECT_EQ(entry->state, ESNS_STATE_SENT);
    // Only a lower bound is checked here, as the clock may have moved on from the server's start
    // time. The exact value is compared with the cached row further down.
    EXPECT_GE(entry->data.frd_date, SocialWorld::kServerTime);
    EXPECT_FALSE(cell->GetGiftButton()->isVisible());
    EXPECT_TRUE(cell->m_pCountdown->isVisible());
    EXPECT_TRUE(zrtest::EndsWith(zrtest::PictureOf(cell->m_pStateIcon), "p_kakao/aicon_011.png"));
    EXPECT_EQ(SocialWorld::boxText(), "A gift went to Aldric Vane.");
    // Stays at -1 when the cache has no row for this friend, so a missing row fails the comparison
    // below instead of passing unnoticed.
    int stored = -1;
    for (const SNSFRIEND_DATA& row : SocialWorld::cache(ZRSQLite::KAKAO_APPFRIEND))
        if (row.frd_playerkey == "fbook.100200501")
            stored = row.frd_date;
    EXPECT_EQ(stored, entry->data.frd_date);
}

TEST(FacebookGifts, SendAllChangesOnlyTheFriendsWhoCouldReceiveOneAndNothingWhenNoneCan) {
    SocialWorld w;
    // A third friend who plays is blocked.
    w.server().withState([](cJSON* state) {
        // The change is made before the screen opens, because the friend states are worked out
        // from the server's list during the synchronisation. Item 0 of that list comes back as the
        // first friend on the screen.
        cJSON* f = cJSON_GetArrayItem(cJSON_GetObjectItem(state, "facebook_friends"), 0);
        cJSON_AddStringToObject(f, "block_yn", "Y");
    });
    layerFriendInfoFacebook* screen = w.openFacebook();
    ASSERT_NE(screen, nullptr);
    // A reference to the live list, so the expectations after the gift see the new states without
    // fetching the list again. The three asserts below make sure that blocked, sent and ready are
    // each present before the button is pressed.
    const auto& app = *w.data()->m_pZRAppKaKaoFriendList;
    ASSERT_EQ(app.size(), 3u);
    ASSERT_EQ(app.at(0)->state, ESNS_STATE_BLOCKED);
    ASSERT_EQ(app.at(1)->state, ESNS_STATE_SENT);
    ASSERT_EQ(app.at(2)->state, ESNS_STATE_READY);
    const int sentBefore = app.at(1)->data.frd_date;
    zrtest::tapNode(screen->GetSendAllButton());
    w.advance(0.1f);
    EXPECT_EQ(SocialWorld::boxText(), "Send it to all of them?");
    w.pressBox1();
    w.settle();
    // The request names nobody; the friends who may receive a gift are not listed in it. An empty
    // body alone would not prove that a request went out, which is why the count of 1 at the end
    // of the test matters too.
    EXPECT_EQ(w.body(listFriendlnfoKaKao::kGiftAllPath), "");
    EXPECT_EQ(app.at(0)->state, ESNS_STATE_BLOCKED) << "the blocked stay blocked";
    EXPECT_EQ(app.at(1)->data.frd_date, sentBefore) << "the one in his day keeps his time";
    EXPECT_EQ(app.at(2)->state, ESNS_STATE_SENT);
    EXPECT_EQ(SocialWorld::boxText(), "A gift went to every friend who could receive one.");
    w.closeBox();
    // None can now: nothing, not even the question.
    zrtest::tapNode(screen->GetSendAllButton());
    w.advance(0.1f);
    EXPECT_EQ(layerMsgBox::s_playerMsgBox, nullptr);
    // Still the one request from the first round. A second one would mean that the button had sent
    // without asking, as no box was open to confirm it.
    EXPECT_EQ(w.sent(listFriendlnfoKaKao::kGiftAllPath), 1u);
}

TEST(FacebookGifts, AFailedGiftLeavesTheFriendAsHeWasWithItsBox) {
    SocialWorld w;
    layerFriendInfoFacebook* screen = w.openFacebook();
    ASSERT_NE(screen, nullptr);
    // Injected after the screen has opened, and for the gift path alone, so the synchronisation
    // before it runs undisturbed. Such a fault hits one request unless it is marked always().
    w.server().injectFault(listFriendlnfoKaKao::kGiftPath, Fault::httpStatus(500));
    auto* cell = CellOf<ZRSNSFriendTableViewCell>(screen->GetFriendList(), 0);
    ASSERT_NE(cell, nullptr);
    zrtest::tapNode(cell->GetGiftButton());
    w.advance(0.1f);
    w.pressBox1();
    w.settle();
    EXPECT_EQ(SocialWorld::boxTitle(), ZRUI::DisplayText(3557));
    // The friend must not be marked before the server has answered. Had he been marked at the
    // press, he would now show a countdown for a gift that never arrived, and the button for
    // another try would be hidden.
    EXPECT_EQ(w.data()->m_pZRAppKaKaoFriendList->at(0)->state, ESNS_STATE_READY);
    EXPECT_FALSE(w.data()->m_bWaiting);
    EXPECT_TRUE(cell->GetGiftButton()->isVisible());
}

// ---- invitations -----------------------------------------------------------

TEST(FacebookInvitations, TheTabShowsTheTiersAndTwoFriendsARowWithTheirPicturesSavedUnderPlainNames) {
    SocialWorld w;
    layerFriendInfoFacebook* screen = OpenInvitations(w);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(w.body(layerFriendInfoFacebook::kInviteInfoPath), "");
    // One friend counts as invited from the start. That reaches the first tier, which needs 1, but
    // not the second, which needs 3, so the second tier's check mark stays hidden.
    EXPECT_EQ(screen->GetInviteCount(), 1);
    EXPECT_EQ(screen->GetInviteCountLabel()->getString(), "1");
    EXPECT_EQ(screen->GetTier(0).invite_cnt, 1);
    EXPECT_EQ(screen->GetTier(4).reward_type, 6);
    EXPECT_TRUE(screen->GetTierCheck(1)->isVisible() == false) << "3 invitations needed";
    EXPECT_TRUE(zrtest::EndsWith(zrtest::PictureOf(screen->GetRewardPicture(4)), "p_kakao/invite_01.png"));
    EXPECT_EQ(screen->GetCountLabel()->getString(), "5");
    listFriendlnvitationKaKaoEX* list = screen->GetInviteList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetTableView()->getCellCount(), 3u) << "five friends, two a row";
    EXPECT_FALSE(w.data()->m_bWaiting);

    const auto& entries = *w.data()->m_pZRKaKaoFriendList;
    EXPECT_EQ(entries.at(3)->state, ESNS_STATE_SENT) << "invited before: the whole key matched";
    const auto cached = SocialWorld::cache(ZRSQLite::KAKAO_ALLFRIEND);
    // For each friend three things have to agree: the name held in the list is a plain file name,
    // the file lies in the picture folder under it, and the cache row with the same key holds the
    // same name. Otherwise a later run would look for a picture that is not there.
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string& name = entries.at(i)->data.frd_saveimg;
        EXPECT_TRUE(ZRUTIL::IsSafeFileName(name)) << name;
        EXPECT_TRUE(ZRUTIL::FS_FileExist(ZRUTIL::g_sSNSAppPicDir + name));
        bool stored = false;
        for (const SNSFRIEND_DATA& row : cached)
            stored =
                stored || (row.frd_playerkey == entries.at(i)->data.frd_playerkey && row.frd_saveimg == name);
        EXPECT_TRUE(stored);
    }
    // The last row's right half is empty.
    list->GetTableView()->setContentOffset(gx::Point(0, 0));
    // The table needs a step after its offset was changed before the last row's cell can be asked
    // for.
    w.step();
    auto* last = CellOf<ZRKaKaoInvitationFriendTableViewCellEX>(list, 2);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->GetHalf(0)->isVisible());
    EXPECT_FALSE(last->GetHalf(1)->isVisible());
    // Row 2 would hold the friends 4 and 5, but five friends end at index 4. The right half
    // therefore has no friend, and -1 says so; it must not be used as a list index.
    EXPECT_EQ(last->IndexOf(1), -1);
    auto* first = CellOf<ZRKaKaoInvitationFriendTableViewCellEX>(list, 0);
    // The table was scrolled to its last row, so row 0 may have no cell any more. Its checks run
    // only when it still has one.
    if (first) {
        EXPECT_TRUE(
            zrtest::EndsWith(zrtest::PictureOf(first->GetPicture(0)), entries.at(0)->data.frd_saveimg));
        // A long name is cut for the cell: seven characters stay and three dots follow.
        EXPECT_EQ(first->GetName(1)->getString(), "Alys Ma...");
    }
}

TEST(FacebookInvitations, OnlyAnInvitationThePlugInSentIsReportedAndCountsOncePerFriend) {
    SocialWorld w;
    // The plug-in's answers are used up in order, one for each invitation: the first comes back as
    // not sent, the second as sent.
    w.platform().setFacebookInvites({0, FacebookInterface::kInviteSent});
    layerFriendInfoFacebook* screen = OpenInvitations(w);
    ASSERT_NE(screen, nullptr);
    listFriendlnvitationKaKaoEX* list = screen->GetInviteList();
    auto* cell = CellOf<ZRKaKaoInvitationFriendTableViewCellEX>(list, 0);
    ASSERT_NE(cell, nullptr);
    zrtest::tapNode(cell->GetSelectButton(0));
    zrtest::tapNode(cell->GetTapArea(1)); // the right friend's tap area selects him too
    w.advance(0.1f);
    const auto& entries = *w.data()->m_pZRKaKaoFriendList;
    EXPECT_TRUE(entries.at(0)->selected);
    EXPECT_TRUE(entries.at(1)->selected);
    EXPECT_TRUE(cell->GetCheck(0)->isVisible());
    EXPECT_TRUE(cell->GetCheck(1)->isVisible());

    // Cancelled in the plug-in: nothing is reported.
    zrtest::tapNode(screen->GetInviteButton());
    w.advance(0.1f);
    EXPECT_EQ(SocialWorld::boxText(), "Send it to all of them?");
    w.pressBox1();
    w.settle();
    // The plug-in gets bare Graph ids joined by commas, without the "fbook." in front. The report
    // to the game server further down uses the whole keys joined by "|". Mixing up the two forms
    // would invite or report nobody the other side knows.
    EXPECT_EQ(InviteText(w),
              "to;100200601,100200602;message;" + ZRUI::DisplayText(2701) + ";app_token;graph-app-token");
    EXPECT_EQ(w.sent(listFriendlnvitationKaKaoEX::kReportPath), 0u);
    EXPECT_EQ(entries.at(0)->state, ESNS_STATE_READY);
    EXPECT_EQ(screen->GetInviteCount(), 1);

    // Sent: reported, marked, counted.
    zrtest::tapNode(screen->GetInviteButton());
    // No friend is tapped again before this second try, so the selection has to outlive a
    // cancelled invitation.
    w.advance(0.1f);
    w.pressBox1();
    w.settle();
    EXPECT_EQ(w.body(listFriendlnvitationKaKaoEX::kReportPath),
              "fm_playerkey=fbook.100200601|fbook.100200602");
    EXPECT_EQ(entries.at(0)->state, ESNS_STATE_SENT);
    EXPECT_EQ(entries.at(1)->state, ESNS_STATE_SENT);
    EXPECT_FALSE(entries.at(0)->selected);
    // One invited before plus the two reported now gives 3.
    EXPECT_EQ(screen->GetInviteCount(), 3);
    EXPECT_EQ(screen->GetInviteCountLabel()->getString(), "3");
    EXPECT_FALSE(cell->GetCheck(0)->isVisible());
    // A disabled button does not pass a tap on, so below BtnSend is called directly to show that
    // the handler itself turns down a friend who is already invited.
    EXPECT_FALSE(cell->GetSelectButton(0)->isEnabled());
    EXPECT_EQ(SocialWorld::boxText(), "Your friends have been invited.");
    // The keys are held only until the server has taken the report. Left behind, they could be
    // reported a second time.
    EXPECT_TRUE(list->GetInvitedKeys().empty());
    w.closeBox();

    // Invited friends cannot be selected: not by the button, the tap area or select-all.
    list->BtnSend(cell->GetSelectButton(0), gx::ControlEvent::TapWithoutDrag);
    zrtest::tapNode(cell->GetTapArea(1));
    zrtest::tapNode(screen->GetSelectAllButton());
    w.advance(0.1f);
    EXPECT_FALSE(entries.at(0)->selected);
    EXPECT_FALSE(entries.at(1)->selected);
    EXPECT_TRUE(entries.at(2)->selected) << "select-all takes the others";
}

TEST(FacebookInvitations, OneFriendIsAskedByNameAndTheServersAnswerForInvitedFriendsKeepsTheKeys) {
    SocialWorld w;
    layerFriendInfoFacebook* screen = OpenInvitations(w);
    ASSERT_NE(screen, nullptr);
    // Row 1, left half, is friend 2 of the list (row times two, plus the half), whose id ends in
    // 603.
    auto* cell = CellOf<ZRKaKaoInvitationFriendTableViewCellEX>(screen->GetInviteList(), 1);
    ASSERT_NE(cell, nullptr);
    zrtest::tapNode(cell->GetSelectButton(0));
    zrtest::tapNode(screen->GetInviteButton());
    w.advance(0.1f);
    // A single friend is asked about by name, while two or more get the general question seen in
    // the test before.
    EXPECT_EQ(SocialWorld::boxText(), "Invite Quen Hale to the game?");
    // The server has him invited already (from another device).
    w.server().withState([](cJSON* state) {
        // Changed after the screen has read its lists, so the screen still takes him for a friend
        // who can be invited and only the answer to the report tells otherwise.
        cJSON* invited = cJSON_GetObjectItem(cJSON_GetObjectItem(state, "facebook_invite"), "invited");
        cJSON_AddItemToArray(invited, cJSON_CreateString("fbook.100200603"));
    });
    w.pressBox1();
    w.settle();
    EXPECT_EQ(w.body(listFriendlnvitationKaKaoEX::kReportPath), "fm_playerkey=fbook.100200603");
    EXPECT_EQ(SocialWorld::boxText(), ZRUI::DisplayText(980));
    // With this answer the key is not dropped and the count stays at 1, unlike after an accepted
    // report, where the keys are emptied and the count goes up.
    EXPECT_EQ(screen->GetInviteList()->GetInvitedKeys(), (std::vector<std::string>{"fbook.100200603"}));
    EXPECT_EQ(screen->GetInviteCount(), 1);
}

TEST(FacebookInvitations, SixtySelectedFriendsGoFiftyAtATimeInListOrder) {
    SocialWorld w;
    // Sixty friends to invite.
    w.server().withState(
        [](cJSON* state) { cJSON_ReplaceItemInObject(state, "facebook_friends", cJSON_CreateArray()); });
    layerFriendInfoFacebook* screen = w.openFacebook();
    ASSERT_NE(screen, nullptr);
    // The list is swapped between the synchronisation, which fills it, and the tap on the tab,
    // which shows it. OpenInvitations does both in one go and leaves no room for that, so the
    // steps are taken singly here.
    auto& entries = *w.data()->m_pZRKaKaoFriendList;
    entries.clear();
    for (int i = 0; i < 60; ++i) {
        SNSFRIEND_DATA f;
        // Starting from 100 keeps all the ids equally long: friend 0 is 3000100, friend 49 is
        // 3000149 and friend 50 is 3000150. No id is then part of another, and the plain text
        // searches below cannot match the wrong friend.
        f.frd_playerkey = "fbook.3000" + std::to_string(100 + i);
        f.frd_nick = "F" + std::to_string(i);
        entries.pushBack(new ST_KaKaoInvitationFriend(f, ESNS_STATE_READY));
    }
    zrtest::tapNode(screen->GetTabButton(1));
    w.settle();
    zrtest::tapNode(screen->GetSelectAllButton());
    zrtest::tapNode(screen->GetInviteButton());
    w.advance(0.1f);
    w.pressBox1();
    w.settle();
    const std::string text = InviteText(w);
    // Cuts out the ids between "to;" and the next semicolon. In "to;7,8;message" that semicolon is
    // at 6, so 6 - 3 = 3 characters from position 3 give "7,8". Fifty ids have 49 commas between
    // them, hence the + 1 below.
    const std::string to = text.substr(3, text.find(';', 3) - 3);
    EXPECT_EQ(std::count(to.begin(), to.end(), ',') + 1, 50);
    EXPECT_EQ(to.rfind("3000100,", 0), 0u);
    EXPECT_NE(to.find("3000149"), std::string::npos);
    EXPECT_EQ(to.find("3000150"), std::string::npos);
    // The ten beyond the limit are neither marked nor deselected, so pressing the invite button
    // again can take them next.
    for (int i = 50; i < 60; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(entries.at(static_cast<size_t>(i))->selected);
        EXPECT_EQ(entries.at(static_cast<size_t>(i))->state, ESNS_STATE_READY);
    }
    EXPECT_EQ(entries.at(0)->state, ESNS_STATE_SENT);
}

TEST(FacebookInvitations, WithoutAnAppTokenTheTokenComesFirstAndIsNeverLogged) {
    SocialWorld w;
    // The token is static and outlives a single screen, so it has to be emptied by hand to make
    // the invitation fetch one.
    FacebookInterface::s_AppAccessToken.clear();
    layerFriendInfoFacebook* screen = OpenInvitations(w);
    ASSERT_NE(screen, nullptr);
    zrtest::CapturedLog log;
    auto* cell = CellOf<ZRKaKaoInvitationFriendTableViewCellEX>(screen->GetInviteList(), 0);
    ASSERT_NE(cell, nullptr);
    zrtest::tapNode(cell->GetSelectButton(0));
    zrtest::tapNode(screen->GetInviteButton());
    w.advance(0.1f);
    w.pressBox1();
    w.settle();
    EXPECT_EQ(w.sent("/graph/oauth/access_token"), 1u);
    EXPECT_EQ(FacebookInterface::s_AppAccessToken, "graph-app-token");
    EXPECT_NE(InviteText(w).find(";app_token;graph-app-token"), std::string::npos);
    // Neither the token that came back nor the name of the secret's parameter, which would show
    // that the request's query was written out, may turn up in a log line.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("graph-app-token"), std::string::npos) << line;
        EXPECT_EQ(line.find("client_secret"), std::string::npos) << line;
    }
    // A token request that fails: its box, nothing opened.
    w.closeBox();
    // The first half stored a token, and with it no request would be made to fail. The recorded
    // calls are cleared as well, or InviteText would still find the first invitation. Friend 1 is
    // chosen below because friend 0 is invited by now and can no longer be selected.
    FacebookInterface::s_AppAccessToken.clear();
    w.platform().clearCalls();
    w.server().injectFault("/graph/oauth/access_token", Fault::httpStatus(500));
    zrtest::tapNode(cell->GetSelectButton(1));
    zrtest::tapNode(screen->GetInviteButton());
    w.advance(0.1f);
    w.pressBox1();
    w.settle();
    EXPECT_EQ(InviteText(w), "");
    EXPECT_EQ(SocialWorld::boxTitle(), ZRUI::DisplayText(3557));
    EXPECT_FALSE(w.data()->m_bWaiting);
}

TEST(FacebookInvitations, ADragAcrossASelectButtonDoesNotSelect) {
    SocialWorld w;
    layerFriendInfoFacebook* screen = OpenInvitations(w);
    ASSERT_NE(screen, nullptr);
    auto* cell = CellOf<ZRKaKaoInvitationFriendTableViewCellEX>(screen->GetInviteList(), 0);
    ASSERT_NE(cell, nullptr);
    // Six moves of 12 points end at 72, the point where the finger is lifted. The button acts on a
    // tap without a drag, so a player who scrolls the list with his finger on a button must not
    // select anyone.
    const gx::Point at = zrtest::nodeCentre(cell->GetSelectButton(0));
    zrtest::touchDown(at);
    for (int i = 1; i <= 6; ++i)
        zrtest::touchMove(at + gx::Point(0, 12.0f * i));
    zrtest::touchUp(at + gx::Point(0, 72));
    w.advance(0.2f);
    EXPECT_FALSE(w.data()->m_pZRKaKaoFriendList->at(0)->selected);
}

TEST(FacebookInvitations, AFailedReportCanBeSentAgainFromItsBox) {
    SocialWorld w;
    layerFriendInfoFacebook* screen = OpenInvitations(w);
    ASSERT_NE(screen, nullptr);
    w.server().injectFault(listFriendlnvitationKaKaoEX::kReportPath, Fault::drop());
    auto* cell = CellOf<ZRKaKaoInvitationFriendTableViewCellEX>(screen->GetInviteList(), 0);
    ASSERT_NE(cell, nullptr);
    zrtest::tapNode(cell->GetSelectButton(0));
    zrtest::tapNode(screen->GetInviteButton());
    w.advance(0.1f);
    w.pressBox1();
    w.settle();
    EXPECT_EQ(SocialWorld::boxTitle(), ZRUI::DisplayText(3557));
    EXPECT_FALSE(w.data()->m_bWaiting);
    // The plug-in has already sent the invitation, so the key must survive the lost report;
    // without it the retry would have nothing to tell the server.
    EXPECT_EQ(screen->GetInviteList()->GetInvitedKeys().size(), 1u) << "kept for the retry";
    w.pressBox1();
    w.settle();
    // The dropped report and its repetition make two. Only the second was answered, and only then
    // is the friend marked as invited.
    EXPECT_EQ(w.sent(listFriendlnvitationKaKaoEX::kReportPath), 2u);
    EXPECT_EQ(w.data()->m_pZRKaKaoFriendList->at(0)->state, ESNS_STATE_SENT);
    EXPECT_EQ(SocialWorld::boxText(), "Tobin Reed has been invited.");
}

// ---- the friend cache with what comes from outside -------------------------

TEST(FacebookCache, ANewPictureReplacesTheSavedOneByItsPlainNameOnlyAndNamesAreStoredAsTheyCame) {
    SocialWorld w;
    const std::string folder = ZRUTIL::g_sSNSAppPicDir;
    // An earlier run saved pictures for two friends: one by a plain name,
    // one under a name that leaves the folder.
    const std::string outside = w.writableDir() + "keep.png";
    // The unnamed streams close at the end of their statements, so both files are complete on disk
    // before the screen looks at them.
    std::ofstream(folder + "old601.png") << "x";
    std::ofstream(outside) << "x";
    SNSFRIEND_DATA a, b;
    a.frd_playerkey = "fbook.100200601";
    a.frd_nick = "Tobin Reed";
    // The cached picture address differs from the one the Graph will give for the same friend.
    // That difference is what makes the saved picture out of date.
    a.frd_img = "http://elsewhere/old601.png";
    a.frd_saveimg = "old601.png";
    b.frd_playerkey = "fbook.100200602";
    b.frd_nick = "Alys Marr";
    b.frd_img = "http://elsewhere/x.png";
    b.frd_saveimg = "../keep.png";
    g_pDataDB->Kakao_AddFriend(ZRSQLite::KAKAO_ALLFRIEND, a);
    g_pDataDB->Kakao_AddFriend(ZRSQLite::KAKAO_ALLFRIEND, b);
    // A friend's name that would break a spliced statement, and an id that
    // could leave a folder.
    const std::string tricky = "Quen'); DELETE FROM tbq8_kakao_allfriend; --";
    w.server().addJson(
        "/graph/100200400",
        std::string(R"({"id":"100200400","friends":{"data":[)") +
            R"({"name":"Tobin Reed","id":"100200601","picture":{"data":{"url":"http://127.0.0.1:1/new601.png"}}},)" +
            R"({"name":"Alys Marr","id":"100200602","picture":{"data":{"url":"http://127.0.0.1:1/y.png"}}},)" +
            R"({"name":"Quen'); DELETE FROM tbq8_kakao_allfriend; --","id":"100200603"},)" +
            R"({"name":"Bad Id","id":"1/../2"}]}})");
    layerFriendInfoFacebook* screen = w.openFacebook();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder + "old601.png")) << "the old picture went";
    EXPECT_TRUE(std::filesystem::exists(outside)) << "a name leaving the folder deletes nothing";
    const auto cached = SocialWorld::cache(ZRSQLite::KAKAO_ALLFRIEND);
    // Four friends come in and the one whose id is not a plain number is dropped, which leaves
    // three. Had the DELETE in the third name been run, rows would be missing here as well.
    ASSERT_EQ(cached.size(), 3u) << "the friend with an unusable id is left out";
    bool found = false;
    for (const SNSFRIEND_DATA& row : cached) {
        found = found || row.frd_nick == tricky;
        // Both old names are gone from the cache, including the one whose file was left alone. The
        // invitation tab was not opened, so no new picture has been saved yet.
        EXPECT_TRUE(row.frd_saveimg.empty()) << row.frd_playerkey;
    }
    EXPECT_TRUE(found) << "stored as it came";
}

} // namespace
