// The two arena rankings against the veteran scenario: the lists each tab
// asks for (once each), the toggle, the rows' ranks and the battle button
// on friends' rows, the friend battle, a row's card, replies filed under
// the list asked for, failures asked for again, and the way back.

#include "ArenaLobbyWorld.h"

#include "arena/ArenaBattleData.h"
#include "arena/ArenaBattleScene.h"
#include "arena/layerArenaLobby.h"
#include "arena/layerArenaRanking.h"
#include "arena/layerVictoriesRanking.h"
#include "arena/listArenaRanking.h"
#include "arena/listArenaReward.h"
#include "town/objMainButton5.h"
#include "ui/CardDetailLayer.h"
#include "zrserver/Fault.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

using namespace zrtest;

namespace {

// The tests count the requests to these paths to tell a list shown from memory from one fetched
// again. World and friends have a pair each, the top and the ranks around the player; the rewards
// have a single list.
constexpr const char* kWorldTop = "/arena/ARENA_ScoreTotalRanking.php";
constexpr const char* kWorldMine = "/arena/ARENA_ScoreMyRanking.php";
constexpr const char* kFriendsTop = "/arena/ARENA_ScoreFriendRanking.php";
constexpr const char* kFriendsMine = "/arena/ARENA_ScoreFriendMyRanking.php";
constexpr const char* kRewards = "/arena/ARENA_ScoreRankingReward.php";

// Fixture for both ranking screens. The usual path is a tap on a tab or on the toggle, the wait
// for its reply, then a look at the list's data through RowAt or at its cells through Row.
class ArenaRanking : public ArenaLobbyWorld {
protected:
    layerArenaRanking* OpenRanking() {
        Open(ESELECT_OFFICE_LAYER_ARENA_RANKING);
        return Find<layerArenaRanking>();
    }
    // Taps, then lets the request go out and come back.
    void TapAndSettle(gx::Node* node) {
        tapNode(node);
        w.settleRequests();
        w.settle();
    }
    // Needs a list whose table exists; gives null if the table has no cell at that index.
    static ZRArenaRankingTableViewCell* Row(listArenaRanking* list, size_t i) {
        return dynamic_cast<ZRArenaRankingTableViewCell*>(list->GetTableView()->cellAtIndex(i));
    }
    static std::string Title(gx::ControlButton* button) {
        return button->getTitleForState(gx::ControlState::Normal);
    }
    // The friends tab's row of a player, by nickname.
    static ZRArenaRankingTableViewCell* RowOf(listArenaRanking* list, const std::string& nick) {
        // Searches the list's data and then fetches the cell of the first match. Null can mean an
        // unknown nickname or a row that has no cell at the moment.
        for (size_t i = 0; i < list->RowCount(); ++i)
            if (list->RowAt(i)->user_nick == nick)
                return Row(list, i);
        return nullptr;
    }
};

} // namespace

// RankText is static and needs no world, so this is a plain test without the fixture.
TEST(ArenaRankingRanks, RanksReadAsEnglishOrdinals) {
    // The last digit picks the ending unless the last two are 11, 12 or 13: 101 gives st but 111
    // gives th, and 1002 gives nd but 112 gives th. Zero falls to th. Each text keeps a space on
    // both sides.
    const struct {
        int rank;
        const char* text;
    } cases[] = {{1, " 1st "},     {2, " 2nd "},     {3, " 3rd "},     {4, " 4th "},       {11, " 11th "},
                 {12, " 12th "},   {13, " 13th "},   {21, " 21st "},   {22, " 22nd "},     {23, " 23rd "},
                 {101, " 101st "}, {111, " 111th "}, {112, " 112th "}, {1002, " 1002nd "}, {0, " 0th "}};
    for (const auto& c : cases)
        EXPECT_EQ(ZRArenaRankingTableViewCell::RankText(c.rank), c.text) << c.rank;
}

TEST_F(ArenaRanking, TheScreenOpensOnTheWorldTopAndAsksForEachListOnce) {
    layerArenaRanking* screen = OpenRanking();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_NONE) << "the hub's bars are away";
    // Opening the screen asks for this list by itself, with no tab tapped.
    EXPECT_EQ(Asked(kWorldTop), 1u);
    listArenaRanking* world = screen->GetList(ArenaRankingScreen::TAB_WORLD);
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(world->IsVisible());
    ASSERT_EQ(world->RowCount(), 12u);
    EXPECT_EQ(Row(world, 0)->GetRankLabel()->getString(), " 1st ");
    EXPECT_EQ(Row(world, 0)->GetScoreLabel()->getString(), " 11993 PT ");
    EXPECT_FALSE(Row(world, 0)->ShowsFriendsBackground());
    EXPECT_EQ(Title(screen->GetToggle()), "My rank");

    TapAndSettle(screen->GetToggle());
    EXPECT_EQ(Asked(kWorldMine), 1u);
    EXPECT_EQ(screen->GetRankingType(), EARENA_RANKING_TYPE_AROUND_ME);
    // The same list object now shows the other ranking: it keeps both and RowCount follows the one
    // on show, going from 12 to 5.
    ASSERT_EQ(world->RowCount(), 5u);
    // The player stands in the middle, at index 2 of 5, with two rows on either side.
    EXPECT_EQ(world->RowAt(2)->user_nick, "Marshal Veyra");
    EXPECT_EQ(Row(world, 2)->GetRankLabel()->getString(), " 412th ");
    EXPECT_EQ(Title(screen->GetToggle()), "Top ranks") << "the title names what the next press shows";
    // One press has led to the ranks around the player; three more go top, mine, top. The screen
    // ends on the 12 rows again, and both lists have still been asked for just once.
    for (int i = 0; i < 3; ++i)
        TapAndSettle(screen->GetToggle());
    EXPECT_EQ(Asked(kWorldTop), 1u);
    EXPECT_EQ(Asked(kWorldMine), 1u);
    EXPECT_EQ(world->RowCount(), 12u);
    EXPECT_EQ(Title(screen->GetToggle()), "My rank");
}

TEST_F(ArenaRanking, TheFriendsTabOffersABattleOnOtherPlayersRowsOnly) {
    layerArenaRanking* screen = OpenRanking();
    TapAndSettle(screen->GetTabButton(ArenaRankingScreen::TAB_FRIENDS));
    EXPECT_EQ(Asked(kFriendsTop), 1u);
    EXPECT_EQ(screen->GetTab(), ArenaRankingScreen::TAB_FRIENDS);
    // The world's list is hidden, not dropped, so coming back to its tab needs no new request.
    EXPECT_FALSE(screen->GetList(ArenaRankingScreen::TAB_WORLD)->IsVisible());
    listArenaRanking* friends = screen->GetList(ArenaRankingScreen::TAB_FRIENDS);
    ASSERT_NE(friends, nullptr);
    ASSERT_EQ(friends->RowCount(), 4u);
    for (size_t i = 0; i < friends->RowCount(); ++i) {
        ZRArenaRankingTableViewCell* row = Row(friends, i);
        const bool self = friends->RowAt(i)->user_nick == "Marshal Veyra";
        SCOPED_TRACE(friends->RowAt(i)->user_nick);
        // The nickname is only the test's way to know the player's own row; the row itself carries
        // that as m_bSelf, which also decides about the button.
        EXPECT_EQ(friends->RowAt(i)->m_bSelf, self);
        EXPECT_EQ(row->GetBattleButton()->isVisible(), !self);
        // The score stands at 187 beside a visible battle button and at 270 on the player's own
        // row, where the button is hidden.
        EXPECT_FLOAT_EQ(row->GetScoreLabel()->getPositionX(), self ? 270 : 187);
        EXPECT_TRUE(row->ShowsFriendsBackground());
    }
    ZRArenaRankingTableViewCell* facebook = RowOf(friends, "Sable Orrin");
    ASSERT_NE(facebook->GetFacebookMark(), nullptr);
    EXPECT_TRUE(facebook->GetFacebookMark()->isVisible());
    // This player has the same key here as in the opponent list, while the row at index 0 has its
    // key emptied.
    EXPECT_EQ(friends->RowAt(2)->m_strFacebookKey, "fbook.100200300");
    EXPECT_EQ(friends->RowAt(0)->m_strFacebookKey, "") << "a guest's key is not kept";
    // The world tab's rows never offer a battle.
    for (size_t i = 0; i < screen->GetList(ArenaRankingScreen::TAB_WORLD)->RowCount(); ++i)
        EXPECT_FALSE(screen->GetList(ArenaRankingScreen::TAB_WORLD)->RowAt(i)->CanChallenge());
}

TEST_F(ArenaRanking, AFriendBattleTakesTheWholeOpponentFromTheRowAndCostsNothing) {
    layerArenaRanking* screen = OpenRanking();
    TapAndSettle(screen->GetTabButton(ArenaRankingScreen::TAB_FRIENDS));
    // What an earlier list battle left.
    g_ArenaBattleData.m_Opponent.win = 99;
    g_ArenaBattleData.m_Opponent.lose = 98;
    g_ArenaBattleData.m_Opponent.server_num = 7;
    g_ArenaBattleData.m_Opponent.user_playerkey = "fbook.stale";
    // With 1300 in hand a charge would show as a smaller number at the end of the test.
    SetBP(1300);
    ZRArenaRankingTableViewCell* warden =
        RowOf(screen->GetList(ArenaRankingScreen::TAB_FRIENDS), "Warden Ilsa");
    ASSERT_NE(warden, nullptr);
    tapNode(warden->GetBattleButton());
    w.step();
    ASSERT_NE(Find<ArenaBattleScene>(), nullptr);
    const BattleUser& opponent = g_ArenaBattleData.m_Opponent;
    EXPECT_EQ(g_ArenaBattleData.m_eBattleKind, EARENA_BATTLE_KIND_RANKING);
    EXPECT_EQ(opponent.user_sq, 9101);
    EXPECT_EQ(opponent.user_nick, "Warden Ilsa");
    // The level is held as text, so it is compared with a string and not a number.
    EXPECT_EQ(opponent.user_lvl, "42");
    EXPECT_EQ(opponent.m_LeaderCard.card_sq, 1001);
    // These four were set to 99, 98, 7 and a key above. Zeros and an empty key show that the
    // opponent is replaced as a whole; filling in just the name, level and card would carry the
    // old record into this battle.
    EXPECT_EQ(opponent.win, 0);
    EXPECT_EQ(opponent.lose, 0);
    EXPECT_EQ(opponent.server_num, 0);
    EXPECT_EQ(opponent.user_playerkey, "");
    // The scene stands before its start request has gone out, so the request is waited for before
    // its body is read.
    ASSERT_TRUE(w.advanceUntilReplies([&] { return Asked("/arena/ARENA_FriendStart.php") == 1; }));
    // The opponent's number is all that is sent.
    EXPECT_EQ(Body(w.server().requestsTo("/arena/ARENA_FriendStart.php").at(0)), "fm_enemy_sq=9101");
    EXPECT_EQ(w.data()->GetBP(), 1300) << "a friend battle needs no battle point";
}

TEST_F(ArenaRanking, ADragAcrossARowsButtonsStartsNothing) {
    layerArenaRanking* screen = OpenRanking();
    TapAndSettle(screen->GetTabButton(ArenaRankingScreen::TAB_FRIENDS));
    listArenaRanking* friends = screen->GetList(ArenaRankingScreen::TAB_FRIENDS);
    // Both buttons are fetched once, before the first drag. Their centres are worked out anew in
    // each round, because the first drag may have moved the table.
    for (gx::ControlButton* button :
         {RowOf(friends, "Warden Ilsa")->GetBattleButton(), RowOf(friends, "Warden Ilsa")->GetCardButton()}) {
        const gx::Point on = nodeCentre(button);
        touchDown(on);
        touchMove(on + gx::Point(0, 30));
        // The finger ends 70 points above the button it came down on, so neither the battle nor
        // the card may start.
        touchMove(on + gx::Point(0, 70));
        touchUp(on + gx::Point(0, 70));
        w.step();
        EXPECT_EQ(Find<ArenaBattleScene>(), nullptr);
        EXPECT_EQ(screen->GetDetail(), nullptr);
    }
}

TEST_F(ArenaRanking, ARowsCardOpensOverTheScreenAndItsBackShowsTheScreenAgain) {
    layerArenaRanking* screen = OpenRanking();
    listArenaRanking* world = screen->GetList(ArenaRankingScreen::TAB_WORLD);
    tapNode(Row(world, 1)->GetCardButton());
    // The card is there as soon as the tap is over, without a step in between.
    CardDetailLayer* detail = screen->GetDetail();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetCard().card_sq, world->RowAt(1)->m_pCard->card_sq);
    // The screen's parts are hidden while the card is up and not removed, which is why the world
    // pointer can be used again after the way back.
    EXPECT_FALSE(screen->GetContentFrame()->isVisible());
    EXPECT_FALSE(screen->GetTabFrame()->isVisible());
    EXPECT_FALSE(world->IsVisible());
    // This is the card's own back button; the screen's own one would lead to the lobby.
    tapNode(detail->GetBackButton());
    w.step();
    // Two things are checked: the screen has let go of its pointer and the node has left the tree.
    // A pointer kept after the node was gone would dangle.
    EXPECT_EQ(screen->GetDetail(), nullptr);
    EXPECT_EQ(findNode<CardDetailLayer>(screen), nullptr);
    EXPECT_TRUE(screen->GetContentFrame()->isVisible());
    EXPECT_TRUE(screen->GetTabFrame()->isVisible());
    EXPECT_TRUE(world->IsVisible());
}

TEST_F(ArenaRanking, AReplyIsFiledUnderTheListItWasAskedFor) {
    layerArenaRanking* screen = OpenRanking();
    listArenaRanking* world = screen->GetList(ArenaRankingScreen::TAB_WORLD);
    // Holds back the reply for the ranks around the player until releaseDelays, so that the choice
    // can change while the request is under way.
    w.server().injectFault(kWorldMine, zrserver::Fault::delay(30));
    tapNode(screen->GetToggle());
    // The server must have the request before the choice changes; otherwise there would be no late
    // reply to file.
    ASSERT_TRUE(w.stepUntil([&] { return Asked(kWorldMine) == 1; }));
    // The top list is chosen again while the other is on its way.
    screen->BtnRank(nullptr, gx::ControlEvent::TouchDown);
    // The choice flips back at once and does not wait for the reply that is still out.
    EXPECT_EQ(screen->GetRankingType(), EARENA_RANKING_TYPE_TOP);
    w.server().releaseDelays();
    w.settle();
    // getCount with a type reads that list whether or not it is shown. Filed by the type on show
    // when it arrived, the five rows would have ended up in the top list in place of its twelve.
    EXPECT_EQ(world->getCount(EARENA_RANKING_TYPE_AROUND_ME), 5u);
    EXPECT_EQ(world->getCount(EARENA_RANKING_TYPE_TOP), 12u);
    EXPECT_TRUE(world->IsLoaded(EARENA_RANKING_TYPE_AROUND_ME));
    EXPECT_EQ(world->RowCount(), 12u) << "the top list stays shown";
    EXPECT_EQ(world->RowAt(0)->ranking, 1);
    TapAndSettle(screen->GetToggle());
    // The late reply was kept, so showing its list now sends nothing.
    EXPECT_EQ(Asked(kWorldMine), 1u);
    EXPECT_EQ(world->RowCount(), 5u);
}

TEST_F(ArenaRanking, AFailedListIsAskedForAgainWhenItsTabIsChosenAgain) {
    // Spoils one request only: the second one, further down, brings its four rows.
    w.server().injectFault(kFriendsTop, zrserver::Fault::drop());
    layerArenaRanking* screen = OpenRanking();
    // Captured only after the screen has opened, so the line found below comes from the friends'
    // request.
    CapturedLog log;
    TapAndSettle(screen->GetTabButton(ArenaRankingScreen::TAB_FRIENDS));
    EXPECT_TRUE(log.contains("error box: kind 0 title 3557 text 3665 buttons 3503"));
    EXPECT_EQ(screen->GetList(ArenaRankingScreen::TAB_FRIENDS), nullptr) << "a failed list stays absent";
    CloseBox();
    // Leaving the tab and choosing it again is what starts the second try. The world's list was
    // loaded before and is not asked for again.
    TapAndSettle(screen->GetTabButton(ArenaRankingScreen::TAB_WORLD));
    EXPECT_EQ(Asked(kWorldTop), 1u);
    TapAndSettle(screen->GetTabButton(ArenaRankingScreen::TAB_FRIENDS));
    EXPECT_EQ(Asked(kFriendsTop), 2u);
    ASSERT_NE(screen->GetList(ArenaRankingScreen::TAB_FRIENDS), nullptr);
    EXPECT_EQ(screen->GetList(ArenaRankingScreen::TAB_FRIENDS)->RowCount(), 4u);
    // The friends' list around the player: once, then from memory.
    TapAndSettle(screen->GetToggle());
    TapAndSettle(screen->GetToggle());
    TapAndSettle(screen->GetToggle());
    // The three presses go mine, top, mine: only the first needs a request, and the screen ends on
    // the three rows around the player.
    EXPECT_EQ(Asked(kFriendsMine), 1u);
    EXPECT_EQ(screen->GetList(ArenaRankingScreen::TAB_FRIENDS)->RowCount(), 3u);
}

TEST_F(ArenaRanking, TheRewardTabListsTheRanksAndTheirRewardsOnce) {
    layerArenaRanking* screen = OpenRanking();
    TapAndSettle(screen->GetTabButton(ArenaRankingScreen::TAB_REWARD));
    EXPECT_EQ(Asked(kRewards), 1u);
    // The toggle goes away on this tab and comes back with the world tab below.
    EXPECT_FALSE(screen->GetToggle()->isVisible());
    EXPECT_FALSE(screen->GetList(ArenaRankingScreen::TAB_WORLD)->IsVisible());
    listArenaReward* rewards = screen->GetRewardList();
    ASSERT_NE(rewards, nullptr);
    ASSERT_TRUE(rewards->IsVisible());
    ASSERT_EQ(rewards->RowCount(), 6u);
    // Fetches the cell on each call, so no cell pointer is kept between the checks.
    auto row = [&](size_t i) {
        return dynamic_cast<ZRArenaRewardTableViewCell*>(rewards->GetTableView()->cellAtIndex(i));
    };
    EXPECT_EQ(row(0)->GetRankLabel()->getString(), " 1 ");
    EXPECT_EQ(row(0)->GetRankSuffix()->getString(), " place ");
    EXPECT_EQ(row(0)->GetName1()->getString(), " 500 Gold ");
    EXPECT_EQ(row(0)->GetName2()->getString(), " 100000 Silver ");
    // One row can stand for several ranks, here second and third together.
    EXPECT_EQ(row(1)->GetRankLabel()->getString(), " 2-3 ");
    EXPECT_EQ(row(2)->GetName1()->getString(), " BP Potion x3 ");
    EXPECT_EQ(row(3)->GetName2()->getString(), "") << "no second reward";
    // Without a second reward the label is empty and the icon hidden, but both still exist, so a
    // reused cell can fill them again.
    EXPECT_FALSE(row(3)->GetIcon2()->isVisible());
    // For a percentage row the label holds just the number and the suffix carries the rest, so
    // together they read as 10 % or better.
    EXPECT_EQ(row(4)->GetRankLabel()->getString(), " 10 ");
    EXPECT_EQ(row(4)->GetRankSuffix()->getString(), " % or better ");
    TapAndSettle(screen->GetTabButton(ArenaRankingScreen::TAB_WORLD));
    EXPECT_FALSE(rewards->IsVisible());
    EXPECT_TRUE(screen->GetToggle()->isVisible());
    TapAndSettle(screen->GetTabButton(ArenaRankingScreen::TAB_REWARD));
    // The list is hidden and shown again as the same object, so the rewards pointer still holds
    // and no request is made.
    EXPECT_EQ(Asked(kRewards), 1u);
    EXPECT_TRUE(rewards->IsVisible());
}

TEST_F(ArenaRanking, AFailedRewardListIsAskedForAgain) {
    w.server().injectFault(kRewards, zrserver::Fault::httpStatus(500));
    layerArenaRanking* screen = OpenRanking();
    TapAndSettle(screen->GetTabButton(ArenaRankingScreen::TAB_REWARD));
    // This flag stays false after a failure, which is why choosing the tab again asks once more,
    // and it is true after the second reply.
    EXPECT_FALSE(screen->IsRewardLoaded());
    CloseBox();
    TapAndSettle(screen->GetTabButton(ArenaRankingScreen::TAB_WORLD));
    TapAndSettle(screen->GetTabButton(ArenaRankingScreen::TAB_REWARD));
    EXPECT_EQ(Asked(kRewards), 2u);
    EXPECT_TRUE(screen->IsRewardLoaded());
}

TEST_F(ArenaRanking, TheVictoriesRankingCountsWinsFromItsOwnLists) {
    Open(ESELECT_OFFICE_LAYER_VICTORIES_RANKING);
    auto* screen = Find<layerVictoriesRanking>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Asked("/arena/ARENA_WinTotalRanking.php"), 1u);
    // The wins have paths of their own: opening this screen must not fetch the score ranking,
    // although both use the same kind of list and the same tabs.
    EXPECT_EQ(Asked(kWorldTop), 0u);
    listArenaRanking* world = screen->GetList(ArenaRankingScreen::TAB_WORLD);
    ASSERT_NE(world, nullptr);
    // The number is followed by win here, where the score ranking writes PT.
    EXPECT_EQ(Row(world, 0)->GetScoreLabel()->getString(), " 893 win ");
    TapAndSettle(screen->GetTabButton(ArenaRankingScreen::TAB_REWARD));
    EXPECT_EQ(Asked("/arena/ARENA_WinRankingReward.php"), 1u);
}

TEST_F(ArenaRanking, BackReturnsToTheLobbyAndBringsTheBarsBack) {
    layerArenaRanking* screen = OpenRanking();
    tapNode(screen->GetBackButton());
    w.step();
    // Both are asked of the hub, which has to drop the ranking and set up the lobby; the screen
    // pointer is not used after the tap.
    EXPECT_EQ(hub->GetArenaRanking(), nullptr);
    EXPECT_NE(hub->GetArenaLobby(), nullptr);
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);
}
