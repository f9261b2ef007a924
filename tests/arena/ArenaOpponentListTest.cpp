// The arena opponent list against the veteran scenario: its rows, the
// battle point a fight needs, fights on a tap only, the leader's card, the
// battle-point bar's refill, an empty or failed list and the way back.

#include "ArenaLobbyWorld.h"

#include "arena/ArenaConfirmParty.h"
#include "arena/BattlePointBar.h"
#include "arena/layerArenaLobby.h"
#include "arena/layerArenaSelectOpponent.h"
#include "shop/layerPotionBPMsgBox.h"
#include "ui/CardDetailLayer.h"
#include "ui/ShadowLabel.h"
#include "zrserver/Fault.h"

#include "gx/input/Touch.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

using namespace zrtest;

namespace {

constexpr const char* kUserList = "/arena/ARENA_UserList.php";

// Fixture for the opponent list. A fight button leads either to the confirm page or to the potion
// box, so the helpers here reach a row's cell and tell whether that box is up.
class ArenaOpponentList : public ArenaLobbyWorld {
protected:
    // The potion box is reached through a static pointer and could outlast the test that opened
    // it. It is taken down before the base class clears its own part, and only if it still hangs
    // somewhere.
    void TearDown() override {
        if (layerPotionBPMsgBox* box = layerPotionBPMsgBox::s_playerMsgBox)
            if (box->getParent())
                box->removeFromParent();
        ArenaLobbyWorld::TearDown();
    }
    // Gives null if the layer did not open. Tests read the rows straight after this call, so it is
    // used only after the fault, or the reply of their own, is in place.
    layerArenaSelectOpponent* OpenList() {
        Open(ESELECT_OFFICE_LAYER_ARENA_SELECT_OPPONENT);
        return Find<layerArenaSelectOpponent>();
    }
    // Null when the list built no table, as with an empty or failed reply, and also when the table
    // has no such cell, since dynamic_cast passes a null on.
    static ArenaEnemy_TableViewCell* Row(layerArenaSelectOpponent* list, size_t i) {
        return list->GetTableView()
                   ? dynamic_cast<ArenaEnemy_TableViewCell*>(list->GetTableView()->cellAtIndex(i))
                   : nullptr;
    }
    // The static pointer alone does not tell that the box is up; it counts only while it also has
    // a parent.
    static bool PotionBoxUp() {
        return layerPotionBPMsgBox::s_playerMsgBox && layerPotionBPMsgBox::s_playerMsgBox->getParent();
    }
};

} // namespace

TEST_F(ArenaOpponentList, EachRowShowsAnOpponentAndOnlyFacebookKeysAreKept) {
    layerArenaSelectOpponent* list = OpenList();
    ASSERT_NE(list, nullptr);
    // The list is asked for without any parameters.
    EXPECT_EQ(Body(w.server().requestsTo(kUserList).at(0)), "");
    ASSERT_EQ(list->RowCount(), 3u);
    const BattleUser* warden = list->RowAt(0);
    EXPECT_EQ(warden->user_sq, 9101);
    EXPECT_EQ(warden->user_nick, "Warden Ilsa");
    EXPECT_EQ(warden->server_num, 1);
    EXPECT_EQ(warden->m_LeaderCard.card_sq, 1001);
    EXPECT_EQ(warden->user_playerkey, "") << "a guest's key is not kept";
    EXPECT_EQ(list->RowAt(1)->user_playerkey, "fbook.100200300");

    ArenaEnemy_TableViewCell* row = Row(list, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetNickLabel()->getString(), "Warden Ilsa");
    // The three numbers agree with each other: 31 wins and 12 losses make the 43 battles.
    EXPECT_EQ(row->GetRecordLabel(0)->getString(), "43\nBattles");
    EXPECT_EQ(row->GetRecordLabel(1)->getString(), "31\nWins");
    EXPECT_EQ(row->GetRecordLabel(2)->getString(), "12\nLosses");
    EXPECT_EQ(row->GetLevelLabel()->getString(), "Lv.42");
    EXPECT_TRUE(row->GetFightButton()->isVisible());
    // A row that has shown only a guest may have no mark at all, so a missing mark and a hidden
    // one both pass.
    EXPECT_TRUE(row->GetFacebookMark() == nullptr || !row->GetFacebookMark()->isVisible());
    ArenaEnemy_TableViewCell* facebook = Row(list, 1);
    ASSERT_NE(facebook->GetFacebookMark(), nullptr);
    EXPECT_TRUE(facebook->GetFacebookMark()->isVisible());
    // A row reused for a guest shows no Facebook parts of the one before.
    facebook->SetData(2, list->RowAt(2));
    // The mark made for the earlier opponent is still there after SetData, only hidden, so it can
    // be read without a null check.
    EXPECT_FALSE(facebook->GetFacebookMark()->isVisible());
    EXPECT_FALSE(facebook->GetFacebookPicture()->isVisible());
    EXPECT_EQ(facebook->GetNickLabel()->getString(), "Thane Mirro");
}

TEST_F(ArenaOpponentList, AFightNeedsOneBattlePoint) {
    // The limit lies at exactly 1200: 1199 opens the potion box, 1200 the confirm page.
    const struct {
        int bp;
        bool confirms;
    } cases[] = {{0, false}, {1199, false}, {1200, true}, {3600, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bp);
        layerArenaSelectOpponent* list = OpenList();
        // Set after the list has opened, so that the tap is judged by this value whatever the
        // opening left behind.
        SetBP(c.bp);
        tapNode(Row(list, 0)->GetFightButton());
        w.step();
        auto* confirm = Find<ArenaConfirmParty>();
        EXPECT_EQ(confirm != nullptr, c.confirms);
        // One of the two comes up and not the other: the box is expected just when the confirm
        // page is not.
        EXPECT_EQ(PotionBoxUp(), !c.confirms);
        if (confirm) {
            EXPECT_EQ(confirm->GetOpponent().user_sq, 9101);
            EXPECT_EQ(confirm->GetOpponent().user_nick, "Warden Ilsa");
        }
        EXPECT_EQ(w.data()->GetBP(), c.bp) << "choosing an opponent spends nothing";
        // The box's stock request is answered before the next round asks for the list.
        w.settleRequests();
        // Without this the box of the 1199 round would still count as up in the 1200 round, where
        // none is expected.
        if (PotionBoxUp())
            layerPotionBPMsgBox::s_playerMsgBox->removeFromParent();
    }
}

TEST_F(ArenaOpponentList, OnlyATapFightsAndATapBesideTheButtonShowsTheLeader) {
    layerArenaSelectOpponent* list = OpenList();
    ArenaEnemy_TableViewCell* row = Row(list, 0);
    // A finger that comes down on the button and scrolls the list fights nobody.
    const gx::Point on = nodeCentre(row->GetFightButton());
    touchDown(on);
    // The finger leaves the button in two moves, 30 and then 60 points up, and is lifted there,
    // which makes it a drag and no tap.
    touchMove(on + gx::Point(0, 30));
    touchMove(on + gx::Point(0, 60));
    touchUp(on + gx::Point(0, 60));
    w.step();
    EXPECT_EQ(Find<ArenaConfirmParty>(), nullptr);
    EXPECT_EQ(Find<CardDetailLayer>(), nullptr);
    // A tap on the button fights and shows no card.
    row = Row(list, 0);
    // The cell was fetched again above, because the drag may have changed which cell stands for
    // row 0.
    tapNode(row->GetFightButton());
    w.step();
    EXPECT_NE(Find<ArenaConfirmParty>(), nullptr);
    EXPECT_EQ(findNode<CardDetailLayer>(list), nullptr);
    Find<ArenaConfirmParty>()->removeFromParent();
    // A tap on the row's thumbnail shows the opponent's leader.
    tapNode(Row(list, 0)->GetThumbnail());
    w.step();
    // Searched for under the list itself, as the card opens as part of this layer.
    auto* detail = findNode<CardDetailLayer>(list);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetCard().card_sq, 1001);
    EXPECT_EQ(Find<ArenaConfirmParty>(), nullptr);
}

TEST_F(ArenaOpponentList, TheRefillOpensThePotionBoxWhoseShopButtonOpensTheShop) {
    layerArenaSelectOpponent* list = OpenList();
    ASSERT_NE(list->GetBar(), nullptr);
    ASSERT_NE(list->GetBar()->GetRefillButton(), nullptr);
    tapNode(list->GetBar()->GetRefillButton());
    w.step();
    // At this point the box need only have a parent; whether it is visible is waited for next. The
    // wait tests PotionBoxUp first each time, so that the pointer is not read once the box is
    // gone.
    ASSERT_TRUE(PotionBoxUp());
    // The box shows once its stocks came.
    ASSERT_TRUE(w.advanceUntilReplies(
        [] { return PotionBoxUp() && layerPotionBPMsgBox::s_playerMsgBox->isVisible(); }));
    tapNode(layerPotionBPMsgBox::s_playerMsgBox->GetMiddleButton());
    w.advance(1.0f);
    EXPECT_EQ(hub->GetLayerName(), ESELECT_OFFICE_LAYER_SHOP);
    // The hub has dropped the list by now, so the list pointer from above must not be used any
    // more.
    EXPECT_EQ(hub->GetArenaSelectOpponent(), nullptr);
}

TEST_F(ArenaOpponentList, AnEmptyListShowsTheHeaderAndTheBarOnly) {
    // Replaces the scenario's reply before the list is opened. It is a success with no users in
    // it, which is why no error box is expected.
    w.server().addJson(kUserList, R"({"result":1,"user_count":"0","user_data":[]})", true);
    layerArenaSelectOpponent* list = OpenList();
    ASSERT_NE(list, nullptr);
    // With no rows no table is built at all, so a null table is a normal state that callers have
    // to expect.
    EXPECT_EQ(list->GetTableView(), nullptr);
    EXPECT_NE(list->GetBar(), nullptr);
    EXPECT_EQ(Box(), nullptr) << "no message either";
}

TEST_F(ArenaOpponentList, AFailedListLeavesItsBoxAndTheWayBack) {
    // A status of 500 ends in the same box, with the same text numbers, as the dropped missions
    // request does.
    w.server().injectFault(kUserList, zrserver::Fault::httpStatus(500));
    CapturedLog log;
    layerArenaSelectOpponent* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(log.contains("error box: kind 0 title 3557 text 3665 buttons 3503"));
    EXPECT_EQ(list->GetTableView(), nullptr);
    CloseBox();
    tapNode(list->GetBackButton());
    w.step();
    EXPECT_NE(hub->GetArenaLobby(), nullptr);
}

TEST_F(ArenaOpponentList, TheListClaimsTouchesBelowTheTopBarOnly) {
    layerArenaSelectOpponent* list = OpenList();
    const gx::Point centre = RVP::GetGameCenter();
    // Heights are counted upwards from the centre of the screen. 340 and 350 are claimed and 360
    // is not, so the edge of the top bar lies between the last two.
    for (const auto& [y, claimed] :
         {std::pair{340.0f, true}, std::pair{350.0f, true}, std::pair{360.0f, false}}) {
        const gx::Point at = centre + gx::Point(0, y);
        gx::Touch* touch = new gx::Touch(0, designToView(at), at);
        // The handler is called directly, so this tests the list's own answer and not the order in
        // which layers are offered a touch. The touch was made here and is released here.
        EXPECT_EQ(list->onTouchBegan(touch), claimed) << y;
        touch->release();
    }
}
