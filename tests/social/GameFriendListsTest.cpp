// The game friend screen's three lists against the veteran's stand-in
// server: gifts (one a day per friend), send-all, unlinking, accepting (at
// the friend limit the embassy upgrade instead) and refusing requests, and
// friend requests sent without holding up the frames. What the player's
// record gets from accepting and unlinking, the AP maximum taken from the
// reply or worked out once, and a usable screen with its box after every
// failed request.

#include "SocialWorld.h"

#include "../ui/CellKit.h"

#include "social/FriendLinkReply.h"
#include "social/ZRFriendTableViewCell.h"
#include "social/listContractFriend.h"
#include "social/listFriendInfoZR.h"
#include "social/listRandomFriend.h"
#include "town/ZRETCTableViewCell.h"
#include "town/layerTownUpgrade.h"
#include "ui/ZRFriendAcceptTableViewCell.h"
#include "ui/ZRFriendRequestTableViewCell.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

namespace {

using zrserver::Fault;
using zrtest::CellOf;
using zrtest::SocialWorld;

// Returns a reference into the shared game data, so a test can set the counter as well as read it.
int& Requests(SocialWorld& w) {
    return w.data()->m_nBadge[ZRETCTableViewCell::kFriendRequestCounter];
}

// The screen on the tab, its lists loaded.
layerGameFriend* OpenOnTab(SocialWorld& w, int tab) {
    layerGameFriend* screen = w.openGameFriend();
    // Tab 0 needs no tap, as the screen opens on it. A null screen is passed on, so each caller
    // checks it before use.
    if (screen && tab != 0) {
        zrtest::tapNode(screen->GetTabButton(tab));
        w.settle();
    }
    return screen;
}

TEST(GameFriendLists, AGiftGoesOnceADayAndTheRowCountsDownToTheNext) {
    SocialWorld w;
    layerGameFriend* screen = OpenOnTab(w, 0);
    ASSERT_NE(screen, nullptr);
    listFriendInfoZR* list = screen->GetFriendList();
    auto* cell = CellOf<ZRFriendTableViewCell>(list, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->GetGiftButton()->isEnabled());
    EXPECT_FALSE(cell->m_pCountdown->isVisible());
    EXPECT_TRUE(zrtest::EndsWith(zrtest::PictureOf(cell->m_pGiftIcon), "p_kakao/aicon_006.png"));

    zrtest::tapNode(cell->GetGiftButton());
    w.settle();
    EXPECT_EQ(w.body(listFriendInfoZR::kGiftPath), "fm_frd_sq=7001");
    EXPECT_EQ(SocialWorld::boxText(), "A gift went to Aldric Vane.");
    // The world's clock runs on from kServerTime, so the gift's time has only a lower bound.
    const long giftTime = list->RowAt(0)->gift_time;
    EXPECT_GE(giftTime, SocialWorld::kServerTime);
    EXPECT_FALSE(cell->GetGiftButton()->isEnabled());
    EXPECT_TRUE(cell->m_pCountdown->isVisible());
    EXPECT_TRUE(zrtest::EndsWith(zrtest::PictureOf(cell->m_pGiftIcon), "p_kakao/aicon_008.png"));
    // Almost the whole day is left right after the gift, so the countdown has to show hours.
    EXPECT_NE(cell->m_pCountdown->getString().find("hr"), std::string::npos)
        << cell->m_pCountdown->getString();
    w.closeBox();

    // A disabled button takes no tap; a late one sends nothing either.
    zrtest::tapNode(cell->GetGiftButton());
    // Calls the handler directly, past the button's disabled state, so the handler's own check has
    // to stop the second gift.
    list->BtnSendGift(cell->GetGiftButton(), gx::ControlEvent::TapWithoutDrag);
    w.settle();
    // The one request is that of the first tap.
    EXPECT_EQ(w.sent(listFriendInfoZR::kGiftPath), 1u);
}

TEST(GameFriendLists, TheGiftButtonFollowsTheDayRuleAtItsEdgesAndTheCountdownEndsInAGift) {
    SocialWorld w;
    layerGameFriend* screen = OpenOnTab(w, 0);
    ASSERT_NE(screen, nullptr);
    listFriendInfoZR* list = screen->GetFriendList();
    auto* cell = CellOf<ZRFriendTableViewCell>(list, 3);
    ASSERT_NE(cell, nullptr);
    ST_ZRFriend* row = list->RowAt(3);
    // Read once, so that all the offsets below refer to the same second.
    const long now = w.data()->m_GlobalTimer.NowTime();
    struct Case {
        long ago;
        bool blocked, gift;
    };
    // An age of -30 puts the gift 30 seconds ahead of the clock, and it counts as still cooling
    // down. Nine days would be long enough, but the blocked friend still gets none.
    const Case cases[] = {{86399, false, false}, {86400, false, true}, {86401, false, true},
                          {0, false, false},     {-30, false, false},  {86400 * 9, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ago) + (c.blocked ? " blocked" : ""));
        row->gift_time = now - c.ago;
        row->blocked = c.blocked;
        // The cell doesn't notice changes made straight to the row, so the new values are shown by
        // setting the row again.
        cell->SetData(3, row);
        EXPECT_EQ(cell->GetGiftButton()->isEnabled(), c.gift);
        // Button and countdown exclude each other in every case, so the blocked friend's row shows
        // a countdown as well.
        EXPECT_EQ(cell->m_pCountdown->isVisible(), !c.gift);
    }
    // One second before the day is over: the next frames turn it into a gift.
    row->blocked = false;
    row->gift_time = now - 86399;
    cell->SetData(3, row);
    EXPECT_FALSE(cell->GetGiftButton()->isEnabled());
    // Moves the gift to a full 86400 seconds ago without calling SetData, so only the cell's own
    // frame update can turn the row.
    row->gift_time -= 1;
    w.step();
    EXPECT_TRUE(cell->GetGiftButton()->isEnabled()) << "the countdown's frame turns the row";
    EXPECT_FALSE(cell->m_pCountdown->isVisible());
}

TEST(GameFriendLists, SendAllGivesOnlyTheFriendsWhoMayReceiveOneAndNothingWhenNoneMay) {
    SocialWorld w;
    layerGameFriend* screen = OpenOnTab(w, 0);
    ASSERT_NE(screen, nullptr);
    listFriendInfoZR* list = screen->GetFriendList();
    // What each row held before sending: afterwards the rows that could receive a gift must have a
    // new time, and the others exactly their old one.
    std::vector<long> before;
    std::vector<bool> could;
    const long now = w.data()->m_GlobalTimer.NowTime();
    for (ST_ZRFriend* row : list->Rows()) {
        before.push_back(row->gift_time);
        // Uses the row's own rule with one fixed time, so the expectation cannot shift while the
        // request is out.
        could.push_back(row->IsGift(now));
    }
    zrtest::tapNode(screen->GetSendAllButton());
    w.settle();
    EXPECT_EQ(w.body(listFriendInfoZR::kGiftAllPath), "");
    EXPECT_EQ(SocialWorld::boxText(), "A gift went to every friend who could receive one.");
    for (size_t i = 0; i < list->getCount(); ++i) {
        SCOPED_TRACE(i);
        if (could[i])
            EXPECT_GE(list->RowAt(i)->gift_time, SocialWorld::kServerTime);
        else
            EXPECT_EQ(list->RowAt(i)->gift_time, before[i]) << "cooling down or blocked: kept";
    }
    w.closeBox();
    // Nobody may receive one now: nothing is sent.
    zrtest::tapNode(screen->GetSendAllButton());
    w.settle();
    // Still the one request from the first tap: the screen sees from its rows that nobody can
    // receive a gift.
    EXPECT_EQ(w.sent(listFriendInfoZR::kGiftAllPath), 1u);

    // One friend, still cooling down: nothing either; once he may, the single gift.
    while (list->getCount() > 1)
        list->RemoveAtIndex(1);
    // One second short of a day by the time read at the start of the test.
    list->RowAt(0)->gift_time = now - 86399;
    zrtest::tapNode(screen->GetSendAllButton());
    w.settle();
    EXPECT_EQ(w.sent(listFriendInfoZR::kGiftPath), 0u);
    EXPECT_EQ(w.sent(listFriendInfoZR::kGiftAllPath), 1u);
    // The server keeps gift times of its own, and the send-all above set this friend's. Without
    // the reset it would refuse the single gift, whatever the row on the screen says.
    w.server().withState([](cJSON* state) {
        cJSON* f = cJSON_GetArrayItem(cJSON_GetObjectItem(state, "friend_list"), 0);
        cJSON_ReplaceItemInObject(f, "gift_time", cJSON_CreateNumber(0));
    });
    // A full day ago, so the row may receive a gift again. With one friend left, the button uses
    // the single-gift path and names him by his number.
    list->RowAt(0)->gift_time = now - 86400;
    zrtest::tapNode(screen->GetSendAllButton());
    w.settle();
    EXPECT_EQ(w.body(listFriendInfoZR::kGiftPath), "fm_frd_sq=7001");
}

TEST(GameFriendLists, UnlinkingAsksFirstThenTakesTheRowAndTheMaximumAPOfTheReply) {
    SocialWorld w;
    layerGameFriend* screen = OpenOnTab(w, 0);
    ASSERT_NE(screen, nullptr);
    listFriendInfoZR* list = screen->GetFriendList();
    ZRGameData* d = w.data();
    // Guards the starting value, so that the 4500 below is known to be a change.
    ASSERT_EQ(d->max_ap, 4600);
    // Kept because the cost is checked as a difference: it falls by one with the friend.
    const int cost = d->mem_cost;
    auto* cell = CellOf<ZRFriendTableViewCell>(list, 1);
    ASSERT_NE(cell, nullptr);
    zrtest::tapNode(cell->GetUnlinkButton());
    // The tap only opens the question; a few frames let the box come up before its text is read
    // and its button pressed.
    w.advance(0.1f);
    EXPECT_EQ(SocialWorld::boxText(), "Remove Brisa Thorne from your friends?");
    EXPECT_EQ(w.sent(FriendLinkReply::kUnlinkPath), 0u) << "not before the yes";
    w.pressBox1();
    w.settle();
    EXPECT_EQ(w.body(FriendLinkReply::kUnlinkPath), "fm_frd_sq=7002");
    // One fewer than the 18 friends loaded. The rows below move up, so the friend from index 2 is
    // now at index 1.
    EXPECT_EQ(list->getCount(), 17u);
    EXPECT_EQ(list->RowAt(1)->nick, "Cato Merrow");
    EXPECT_EQ(d->mem_friend_cnt, 17);
    EXPECT_EQ(d->max_ap, 4500) << "the reply's";
    EXPECT_EQ(d->mem_cost, cost - 1);
    EXPECT_EQ(screen->GetCountLabel()->getString(), "17/30");
    EXPECT_EQ(SocialWorld::boxText(), "Brisa Thorne is no longer your friend.");
    // The note is a second label beside the main text, and the check stops the test before a null
    // one is used. It counts in points of 100: from 4600 to 4500 is a fall of 1.
    ASSERT_NE(layerMsgBox::s_playerMsgBox->GetNoteLabel(), nullptr);
    EXPECT_EQ(layerMsgBox::s_playerMsgBox->GetNoteLabel()->getString(),
              "Your maximum AP fell by 1\nand your deck cost limit by 1.");
}

TEST(GameFriendLists, WithoutAMaximumInTheReplyItMovesByOneWholePointOnce) {
    struct Case {
        FriendLinkReply::EKIND kind;
        const char* reply;
        int before, after;
    };
    // Without max_ap in the reply, the old value is first cut to a whole hundred and then moved by
    // 100: unlinking at 1850 gives 1800, then 1700, and accepting gives 1900. Unlinking at 50
    // stops at 0 rather than going negative. A max_ap in the reply is taken as it is, as a number
    // or as a string, but a refusal ignores it and leaves the value alone.
    const Case cases[] = {
        {FriendLinkReply::EKIND_UNLINK, R"({"result":1})", 1850, 1700},
        {FriendLinkReply::EKIND_ACCEPT, R"({"result":1})", 1850, 1900},
        {FriendLinkReply::EKIND_ACCEPT, R"({"result":1})", 1800, 1900},
        {FriendLinkReply::EKIND_UNLINK, R"({"result":1})", 50, 0},
        {FriendLinkReply::EKIND_ACCEPT, R"({"result":1,"max_ap":"2300"})", 1850, 2300},
        {FriendLinkReply::EKIND_UNLINK, R"({"result":1,"max_ap":2100})", 1850, 2100},
        {FriendLinkReply::EKIND_REFUSE, R"({"result":1,"max_ap":"99"})", 1850, 1850},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        cJSON* json = cJSON_Parse(c.reply);
        // The reply object only reads the tree, which stays the test's to delete.
        EXPECT_EQ(FriendLinkReply::MaxAPAfter(c.kind, c.before, ZRReply(json)), c.after);
        cJSON_Delete(json);
    }
    // Through the screen: a reply without it, applied once.
    SocialWorld w;
    w.server().addJson(FriendLinkReply::kUnlinkPath, R"({"result":1})", true);
    layerGameFriend* screen = OpenOnTab(w, 0);
    ASSERT_NE(screen, nullptr);
    // Not a whole hundred, and a step of 100 would show if it were applied twice: once gives 1700,
    // twice would give 1600.
    w.data()->max_ap = 1850;
    auto* cell = CellOf<ZRFriendTableViewCell>(screen->GetFriendList(), 0);
    ASSERT_NE(cell, nullptr);
    zrtest::tapNode(cell->GetUnlinkButton());
    w.advance(0.1f);
    w.pressBox1();
    w.settle();
    EXPECT_EQ(w.data()->max_ap, 1700);
}

TEST(GameFriendLists, AcceptingAsksFirstThenMovesTheCountersAndTakesTheRow) {
    SocialWorld w;
    layerGameFriend* screen = OpenOnTab(w, 1);
    ASSERT_NE(screen, nullptr);
    listContractFriend* list = screen->GetRequestList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getCount(), 3u);
    ZRGameData* d = w.data();
    // Set by hand to match the three rows, so that each answered request can be seen to take one
    // off: 3, then 2 after accepting and 1 after refusing.
    Requests(w) = 3;
    const int cost = d->mem_cost;
    auto* cell = CellOf<ZRFriendAcceptTableViewCell>(list, 0);
    ASSERT_NE(cell, nullptr);
    zrtest::tapNode(cell->GetAcceptButton());
    w.advance(0.1f);
    EXPECT_EQ(SocialWorld::boxText(), "Accept the friend request of Sable Orn?");
    // Only the yes sends the request; until then the counters and the row stay as they are.
    w.pressBox1();
    w.settle();
    EXPECT_EQ(w.body(FriendLinkReply::kAcceptPath), "fm_frd_sq=7101");
    EXPECT_EQ(list->getCount(), 2u);
    EXPECT_EQ(list->RowAt(0)->nick, "Tamsin Grey");
    EXPECT_EQ(Requests(w), 2);
    EXPECT_EQ(d->mem_friend_cnt, 19);
    // The maximum rises by one point of 100, from 4600 to 4700, together with the friend count and
    // the cost limit.
    EXPECT_EQ(d->max_ap, 4700);
    EXPECT_EQ(d->mem_cost, cost + 1);
    EXPECT_EQ(screen->GetCountLabel()->getString(), "19/30");
    EXPECT_EQ(SocialWorld::boxText(), "Sable Orn is now your friend.");
    w.closeBox();

    // Refusing: at once, no question.
    cell = CellOf<ZRFriendAcceptTableViewCell>(list, 1);
    // The cell is looked up again because accepting moved the rows: index 1 now holds friend 7103.
    ASSERT_NE(cell, nullptr);
    zrtest::tapNode(cell->GetRefuseButton());
    w.settle();
    EXPECT_EQ(w.body(FriendLinkReply::kRefusePath), "fm_frd_sq=7103");
    EXPECT_EQ(list->getCount(), 1u);
    EXPECT_EQ(Requests(w), 1);
    // Refusing lowers the request counter only; friends stay at the 19 reached by accepting.
    EXPECT_EQ(d->mem_friend_cnt, 19);
    EXPECT_EQ(layerMsgBox::s_playerMsgBox, nullptr);
}

TEST(GameFriendLists, AtTheFriendLimitNothingIsSentAndTheBoxOffersTheEmbassyUpgrade) {
    SocialWorld w;
    layerGameFriend* screen = OpenOnTab(w, 1);
    ASSERT_NE(screen, nullptr);
    // Only the player's record is raised to the limit, not the server's state, so the empty
    // request count below shows that the screen checks before it sends.
    w.data()->mem_friend_cnt = w.data()->max_friends;
    auto* cell = CellOf<ZRFriendAcceptTableViewCell>(screen->GetRequestList(), 0);
    ASSERT_NE(cell, nullptr);
    zrtest::tapNode(cell->GetAcceptButton());
    w.advance(0.1f);
    EXPECT_EQ(SocialWorld::boxText(), "Your friend list is full.");
    ASSERT_NE(layerMsgBox::s_playerMsgBox, nullptr);
    EXPECT_EQ(layerMsgBox::s_playerMsgBox->GetNoteLabel()->getColor(), gx::Color3B(255, 0, 0));
    // The second button leads to the upgrade; the first one is not used here.
    w.pressBox2();
    w.settle();
    EXPECT_EQ(w.sent(FriendLinkReply::kAcceptPath), 0u);
    ASSERT_NE(screen->GetTownUpgrade(), nullptr);
    EXPECT_EQ(screen->GetTownUpgrade()->GetBuilding(), 1);
    // The main frame is hidden, not destroyed, while the upgrade is open, so it can come back with
    // the back button.
    EXPECT_FALSE(screen->GetMainFrame()->isVisible());
    zrtest::tapNode(screen->GetTownUpgrade()->GetBackButton());
    // Closing the upgrade takes some frames, after which the screen has let go of its pointer.
    w.advance(0.5f);
    EXPECT_EQ(screen->GetTownUpgrade(), nullptr);
    EXPECT_TRUE(screen->GetMainFrame()->isVisible());
}

TEST(GameFriendLists, TheAcceptsTwoRefusalsHaveBoxesOfTheirOwnAndKeepTheRow) {
    struct Case {
        const char* why;
        std::function<void(cJSON*)> state;
        std::string text;
    };
    // Each entry changes the server's state so that it refuses the accept for another reason. A
    // friend_limit of 18 equals the friends the player has, while the screen still counts 30 as
    // the limit and lets the request go out.
    const Case cases[] = {
        {"the player's list is full on the server",
         [](cJSON* s) { cJSON_ReplaceItemInObject(s, "friend_limit", cJSON_CreateNumber(18)); },
         "Your friend list is already full."},
        {"the other player's list is full",
         [](cJSON* s) {
             // The players are stored under their numbers as text; 7101 is the one whose request
             // is in the first row.
             cJSON* p = cJSON_GetObjectItem(cJSON_GetObjectItem(s, "friend_players"), "7101");
             cJSON_AddBoolToObject(p, "list_full", true);
         },
         "That player's friend list is full."},
        {"the request is gone",
         [](cJSON* s) { cJSON_ReplaceItemInObject(s, "friend_requests", cJSON_CreateArray()); },
         "This player is not on the list any more."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new world for each case, so a changed server state doesn't reach the next one.
        SocialWorld w;
        layerGameFriend* screen = OpenOnTab(w, 1);
        ASSERT_NE(screen, nullptr);
        // Changed only after the lists are loaded: the screen still shows three requests and finds
        // out from the refusal.
        w.server().withState(c.state);
        const int friends = w.data()->mem_friend_cnt, ap = w.data()->max_ap;
        auto* cell = CellOf<ZRFriendAcceptTableViewCell>(screen->GetRequestList(), 0);
        ASSERT_NE(cell, nullptr);
        zrtest::tapNode(cell->GetAcceptButton());
        w.advance(0.1f);
        w.pressBox1();
        w.settle();
        EXPECT_EQ(SocialWorld::boxText(), c.text);
        EXPECT_EQ(SocialWorld::boxTitle(), "Notice");
        // The row stays even when the server no longer knows the request; the box alone tells the
        // player.
        EXPECT_EQ(screen->GetRequestList()->getCount(), 3u);
        EXPECT_EQ(w.data()->mem_friend_cnt, friends);
        EXPECT_EQ(w.data()->max_ap, ap);
    }
}

TEST(GameFriendLists, AFriendRequestLetsTheFramesRunUnderTheWaitingLayerAndTakesTheRowWithoutAWord) {
    SocialWorld w;
    layerGameFriend* screen = OpenOnTab(w, 2);
    ASSERT_NE(screen, nullptr);
    listRandomFriend* list = screen->GetRandomList();
    ASSERT_EQ(list->getCount(), 4u);
    // The delay must be in place before the tap, or the reply could arrive before the waiting
    // state is looked at.
    w.server().injectFault(listRandomFriend::kRequestPath, Fault::delay(0.5));
    auto* cell = CellOf<ZRFriendRequestTableViewCell>(list, 1);
    ASSERT_NE(cell, nullptr);
    // Taken before the tap, so that the frames the tap itself runs count too: at least one of them
    // and the five below make six.
    const unsigned frames = gx::Director::getInstance()->getTotalFrames();
    zrtest::tapNode(cell->GetRequestButton());
    // Read before anything settles, while the request is still out.
    EXPECT_TRUE(w.data()->m_bWaiting) << "the waiting layer while it is out";
    EXPECT_TRUE(list->IsPending());
    // The frames go on while the server takes its time.
    for (int i = 0; i < 5; ++i)
        w.step();
    EXPECT_GE(gx::Director::getInstance()->getTotalFrames(), frames + 6);
    w.settle();
    // A request names the player by friend code, unlike gifts, unlinking and answers to requests,
    // which use the number.
    EXPECT_EQ(w.body(listRandomFriend::kRequestPath), "fm_friendcode=RN7202CC");
    EXPECT_EQ(list->getCount(), 3u);
    // The asked player's row is gone and the next one has moved up to index 1. Success shows no
    // box.
    EXPECT_EQ(list->RowAt(1)->nick, "Xara Bloom");
    EXPECT_EQ(layerMsgBox::s_playerMsgBox, nullptr);
    EXPECT_FALSE(w.data()->m_bWaiting);

    // A player asked already (from another device): the server's refusal keeps the row.
    w.server().withState([](cJSON* state) {
        // Added on the server only, so the row still looks free on the screen and the tap really
        // sends a request.
        cJSON_AddItemToArray(cJSON_GetObjectItem(state, "friend_asked"), cJSON_CreateString("RN7201CC"));
    });
    // Looked up again, since the list lost a row after the last lookup.
    cell = CellOf<ZRFriendRequestTableViewCell>(list, 0);
    ASSERT_NE(cell, nullptr);
    zrtest::tapNode(cell->GetRequestButton());
    w.settle();
    EXPECT_EQ(w.body(listRandomFriend::kRequestPath), "fm_friendcode=RN7201CC");
    EXPECT_EQ(SocialWorld::boxText(), "A friend request has already gone to this player.");
    EXPECT_EQ(list->getCount(), 3u);
}

TEST(GameFriendLists, EveryFailedRequestLeavesAUsableScreenWithItsBox) {
    struct Case {
        const char* path;
        // The tab that must be open for the request; the test later moves on from it to the next
        // one.
        int tab;
        // Presses what sends it.
        std::function<void(SocialWorld&, layerGameFriend*)> send;
        Fault fault;
        const char* text;
    };
    auto friendCell = [](layerGameFriend* s, size_t row) {
        return CellOf<ZRFriendTableViewCell>(s->GetFriendList(), row);
    };
    // Two kinds of failure are mixed here. A broken transfer, such as a bad status, a dropped
    // connection or a body that can't be read, gives the same general text each time. A
    // well-formed reply with a negative result is a refusal by the game and has a text of its own.
    const Case cases[] = {
        {layerGameFriend::kRequestListPath, 1, nullptr, Fault::httpStatus(500),
         "The server could not be reached. Please try again."},
        {layerGameFriend::kRandomListPath, 2, nullptr, Fault::drop(),
         "The server could not be reached. Please try again."},
        {layerGameFriend::kSearchPath, 2,
         [](SocialWorld&, layerGameFriend* s) { zrtest::tapNode(s->GetFindButton()); }, Fault::notJson(),
         "The server could not be reached. Please try again."},
        {listFriendInfoZR::kGiftPath, 0,
         [&](SocialWorld&, layerGameFriend* s) { zrtest::tapNode(friendCell(s, 0)->GetGiftButton()); },
         Fault::httpStatus(200, R"({"result":-6330000})"), "A gift has already gone to this friend today."},
        {listFriendInfoZR::kGiftAllPath, 0,
         [](SocialWorld&, layerGameFriend* s) { zrtest::tapNode(s->GetSendAllButton()); }, Fault::cutBody(4),
         "The server could not be reached. Please try again."},
        {FriendLinkReply::kUnlinkPath, 0,
         [&](SocialWorld& w, layerGameFriend* s) {
             // Unlinking and accepting ask first, so their senders also press yes; the others send
             // with the tap alone.
             zrtest::tapNode(friendCell(s, 0)->GetUnlinkButton());
             w.advance(0.1f);
             w.pressBox1();
         },
         Fault::httpStatus(500), "The server could not be reached. Please try again."},
        {FriendLinkReply::kAcceptPath, 1,
         [](SocialWorld& w, layerGameFriend* s) {
             zrtest::tapNode(CellOf<ZRFriendAcceptTableViewCell>(s->GetRequestList(), 0)->GetAcceptButton());
             w.advance(0.1f);
             w.pressBox1();
         },
         Fault::drop(), "The server could not be reached. Please try again."},
        {FriendLinkReply::kRefusePath, 1,
         [](SocialWorld&, layerGameFriend* s) {
             zrtest::tapNode(CellOf<ZRFriendAcceptTableViewCell>(s->GetRequestList(), 0)->GetRefuseButton());
         },
         Fault::httpStatus(200, R"({"result":-6390000})"), "This player is not on the list any more."},
        {listRandomFriend::kRequestPath, 2,
         [](SocialWorld&, layerGameFriend* s) {
             zrtest::tapNode(CellOf<ZRFriendRequestTableViewCell>(s->GetRandomList(), 0)->GetRequestButton());
         },
         Fault::notJson(), "The server could not be reached. Please try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SocialWorld w;
        ASSERT_TRUE(w.ready);
        // A fault for a tab's own list has to be set before the tab is opened. The other faults
        // wait until the screen is up, so that they hit only the tested request.
        if (!c.send)
            w.server().injectFault(c.path, c.fault);
        layerGameFriend* screen = OpenOnTab(w, c.tab);
        ASSERT_NE(screen, nullptr);
        // Taken after loading, so that they hold the record just before the failing request; a
        // failure must change neither.
        const int friends = w.data()->mem_friend_cnt, ap = w.data()->max_ap;
        if (c.send) {
            w.server().injectFault(c.path, c.fault);
            c.send(w, screen);
            w.settle();
        }
        // Exactly one request: a failure is not repeated behind the player's back.
        EXPECT_EQ(w.sent(c.path), 1u);
        EXPECT_EQ(SocialWorld::boxText(), c.text);
        EXPECT_FALSE(w.data()->m_bWaiting) << "no waiting layer left";
        EXPECT_EQ(w.data()->mem_friend_cnt, friends);
        EXPECT_EQ(w.data()->max_ap, ap);
        // The friend list must still hold all its 18 rows if the screen has built it.
        if (screen->GetFriendList()) {
            EXPECT_EQ(screen->GetFriendList()->getCount(), 18u);
        }
        // Usable: the box closes, the tabs and the back button act.
        w.closeBox();
        EXPECT_EQ(layerMsgBox::s_playerMsgBox, nullptr);
        // Wraps around, so tab 2 is followed by tab 0, and each case goes to a tab other than its
        // own.
        zrtest::tapNode(screen->GetTabButton((c.tab + 1) % 3));
        w.settle();
        EXPECT_EQ(screen->GetTab(), (c.tab + 1) % 3);
        w.closeBox();
        zrtest::tapNode(screen->GetBackButton());
        w.settle();
        // The back button has to work as well, and leads to the town selection.
        EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_TOWN_SELECT);
    }
}

TEST(GameFriendLists, AFailedFriendListShowsOnlyTheRetryBoxAndTheTabStaysEmpty) {
    SocialWorld w;
    // Set before opening, because the friend list is asked for while the screen opens.
    w.server().injectFault(layerGameFriend::kFriendListPath, Fault::httpStatus(500));
    layerGameFriend* screen = w.openGameFriend();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(SocialWorld::boxTitle(), ZRUI::DisplayText(3557));
    // The list object exists even after the failure, but it has no rows and no table view, so code
    // using the table has to expect null.
    EXPECT_EQ(screen->GetFriendList()->getCount(), 0u);
    EXPECT_EQ(screen->GetFriendList()->GetTableView(), nullptr) << "no tab built";
    EXPECT_FALSE(w.data()->m_bWaiting);
}

TEST(GameFriendLists, AnUnlinkStillOutWhenTheScreenGoesReachesTheRecordOnly) {
    SocialWorld w;
    layerGameFriend* screen = OpenOnTab(w, 0);
    ASSERT_NE(screen, nullptr);
    // Long enough for the screen to be replaced before the reply comes.
    w.server().injectFault(FriendLinkReply::kUnlinkPath, Fault::delay(0.3));
    auto* cell = CellOf<ZRFriendTableViewCell>(screen->GetFriendList(), 0);
    ASSERT_NE(cell, nullptr);
    zrtest::tapNode(cell->GetUnlinkButton());
    w.advance(0.1f);
    w.pressBox1();
    // Makes sure the request really is out; otherwise the rest would test an ordinary unlink.
    ASSERT_TRUE(screen->IsRequesting());
    // Replaces the screen, so neither screen nor cell may be used from here on; the checks below
    // read the record and the box only.
    w.street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
    EXPECT_FALSE(w.data()->m_bWaiting) << "the waiting layer went with the screen";
    w.settle();
    // One fewer than 18: the reply is applied to the shared record without needing the screen that
    // asked for it.
    EXPECT_EQ(w.data()->mem_friend_cnt, 17) << "the reply still reached the record";
    EXPECT_EQ(w.data()->max_ap, 4500);
    EXPECT_EQ(layerMsgBox::s_playerMsgBox, nullptr) << "and showed nothing";
}

} // namespace
