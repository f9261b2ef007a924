// The silver-robbery list against the veteran scenario: its rows and their
// two looks, the battle point a robbery needs, robbing on a tap only, the
// start under the waiting layer, every failure of the list and the start
// leaving a usable list with nothing paid, and a list that goes while its
// start is out.

#include "PvPWorld.h"

#include "arena/BattlePointBar.h"
#include "arena/PvPScene.h"
#include "arena/PvPSilver_SelectOpponent.h"
#include "arena/PvPSilver_TableViewCell.h"
#include "town/objMainButton5.h"
#include "tutorial/PageTourStart.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/layerPageTutoMgr.h"
#include "tutorial/layerTutoArrow.h"
#include "tutorial/layerTutoPopupNPCTalk.h"
#include "ui/CardDetailLayer.h"
#include "ui/DisplayText.h"
#include "zrserver/Fault.h"

#include "gx/scene/Director.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

using namespace zrtest;

namespace {

// One string selects the recorded requests, the injected faults and, for the list, the canned
// reply, so a path must be written the same way for all of them.
constexpr const char* kList = "/pvp/PVP_RobSilver_UserList.php";
constexpr const char* kStart = "/pvp/PVP_RobSilver_Start.php";

// Fixture for the silver list. Its helpers take the player's way in, through the select layer, so
// a test gets a list that has asked the server itself. The pointers they return belong to the
// scene and hold only while the node stays in it.
class SilverList : public PvPWorld {
protected:
    void TearDown() override {
        // The manager is reached through the global g_pPageTutorialMgr, which would carry over
        // into the next test. This runs after every test, also those that never created one, and
        // before the base class takes the world down.
        ZRPageTutorialMgr::Destroy();
        PvPWorld::TearDown();
    }
    // Returns null when the select layer does not open or no list is found below it, so each
    // caller asserts on the result before using it.
    PvPSilver_SelectOpponent* OpenList() {
        PvPBattleSelectLayer* select = OpenSelect();
        if (!select)
            return nullptr;
        select->GotoBattle_Silver();
        // The list's request has to be answered before rows, panel or box can be looked at.
        Settle();
        return findNode<PvPSilver_SelectOpponent>(select);
    }
    // Null when the list has no table, as with an empty reply, and also when the cell is missing
    // or of another type, since dynamic_cast passes a null on.
    static PvPSilver_TableViewCell* Row(PvPSilver_SelectOpponent* list, size_t i) {
        return list->GetTableView()
                   ? dynamic_cast<PvPSilver_TableViewCell*>(list->GetTableView()->cellAtIndex(i))
                   : nullptr;
    }
    static std::string Caption(PvPSilver_TableViewCell* row) {
        return row->GetFightButton()->getTitleForState(gx::ControlState::Normal);
    }
    // Judged by the type of the running scene alone. A replaced scene only takes over in a later
    // frame, so tests call Frames() before asking.
    static bool InRobbery() {
        return dynamic_cast<PvPScene*>(gx::Director::getInstance()->getRunningScene()) != nullptr;
    }
    // Steps a few frames so that a scene change takes effect.
    void Frames() {
        for (int i = 0; i < 3; ++i)
            w.step();
    }
};

} // namespace

TEST_F(SilverList, RowsWithoutALeaderAreLeftOutAndRobbersShowAsRevengeRowsWhetherNewOrReused) {
    PvPSilver_SelectOpponent* list = OpenList();
    ASSERT_NE(list, nullptr);
    // The normal list is asked for without any parameters.
    EXPECT_EQ(Body(w.server().requestsTo(kList).at(0)), "");
    ASSERT_EQ(list->RowCount(), 3u) << "the row with mc_sq 0 is not listed";
    EXPECT_EQ(list->GetNobody(), nullptr);
    EXPECT_EQ(list->RowAt(0)->user_playerkey, "") << "a guest's key is not kept";
    EXPECT_EQ(list->RowAt(1)->user_playerkey, "fbook.100200300");
    EXPECT_EQ(list->RowAt(0)->win, 18);
    EXPECT_EQ(list->RowAt(0)->lose, 7);

    const std::string rob = ZRUI::DisplayText(PvPSilver_TableViewCell::kRobText);
    const std::string revenge = ZRUI::DisplayText(PvPSilver_TableViewCell::kRevengeText);
    PvPSilver_TableViewCell* plain = Row(list, 0);
    PvPSilver_TableViewCell* robber = Row(list, 1);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(robber, nullptr);
    // The first two entries look at the cells as the table made them. The other three give a cell
    // another row's data, so the plain cell turns into a revenge row and the robber's cell turns
    // back into a plain one, then takes a second plain row.
    const struct {
        PvPSilver_TableViewCell* cell;
        size_t row;
        bool target;
    } cases[] = {
        {plain, 0, false}, {robber, 1, true}, {plain, 1, true}, {robber, 0, false}, {robber, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // The cell holds the list's own row pointer, so equal pointers mean the cell still shows
        // the row it was made for. SetData is skipped then, which keeps the check on a new cell
        // apart from the check on a reused one.
        if (c.cell->GetBattleUserData() != list->RowAt(c.row))
            c.cell->SetData(c.row, list->RowAt(c.row));
        EXPECT_EQ(Caption(c.cell), c.target ? revenge : rob);
        // Highlight and background exclude each other: a revenge row shows the first, a plain row
        // the second. A reused cell has to switch both, or it would keep a part of its former
        // look.
        EXPECT_EQ(c.cell->GetHighlight()->isVisible(), c.target);
        EXPECT_EQ(c.cell->GetBackground()->isVisible(), !c.target);
    }
}

TEST_F(SilverList, ARobberyNeedsOneBattlePointAndBelowItThePotionBoxOpens) {
    // One robbery costs 1200 seconds, so 1199 and 1200 sit on either side of the limit. At 0 and
    // 1199 the potion box opens and no start is sent.
    const struct {
        int bp;
        bool robs;
    } cases[] = {{0, false}, {1199, false}, {1200, true}, {3600, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bp);
        PvPSilver_SelectOpponent* list = OpenList();
        ASSERT_NE(list, nullptr);
        // Sets the local number only, right before the tap, so the fight button decides on exactly
        // this value.
        SetBP(c.bp);
        // The record is not cleared between rounds, so a round counts its own requests as a
        // difference. In the 3600 round the count goes from 1 to 2, which is still one start.
        const size_t before = Asked(kStart);
        tapNode(Row(list, 0)->GetFightButton());
        Settle();
        Frames();
        EXPECT_EQ(PotionBoxUp(), !c.robs);
        EXPECT_EQ(Asked(kStart) - before, c.robs ? 1u : 0u);
        EXPECT_EQ(InRobbery(), c.robs);
        // The start's reply replaces the local points. The round with 1200 ends at 2400 - 1200 =
        // 1200, and the one with 3600 ends at 2400 - 2 * 1200 = 0, because the server has by then
        // charged two robberies.
        if (c.robs) {
            EXPECT_EQ(Body(w.server().requestsTo(kStart).back()), "fm_usersq=9101");
            // The server holds 2400 BP seconds and charges 1200 a robbery.
            EXPECT_EQ(w.data()->mem_bp, 2400 - 1200 * static_cast<int>(Asked(kStart)))
                << "the start's battle points";
        } else {
            EXPECT_EQ(w.data()->GetBP(), c.bp) << "nothing spent";
            // The box's stock request is answered before the next round asks.
            Settle();
            // The box is taken away by hand so that the next round's PotionBoxUp() speaks of that
            // round's tap.
            layerPotionBPMsgBox::s_playerMsgBox->removeFromParent();
        }
    }
}

TEST_F(SilverList, OnlyATapRobsAndATapBesideTheButtonShowsTheLeader) {
    PvPSilver_SelectOpponent* list = OpenList();
    ASSERT_NE(list, nullptr);
    // The point is taken before the drag, while the row is still at its first place.
    const gx::Point on = nodeCentre(Row(list, 0)->GetFightButton());
    touchDown(on);
    // Two moves of 30 points each make the touch a scroll before it lifts, 60 points from where it
    // began. The finger goes down on the button, so only the movement tells this from a tap.
    touchMove(on + gx::Point(0, 30));
    touchMove(on + gx::Point(0, 60));
    touchUp(on + gx::Point(0, 60));
    Settle();
    EXPECT_EQ(Asked(kStart), 0u) << "a scroll that began on the button robs nobody";
    // The thumbnail lies in the same row as the button. A tap on it opens the card detail below
    // the list and must not count as a robbery.
    tapNode(Row(list, 0)->GetThumbnail());
    w.step();
    auto* detail = findNode<CardDetailLayer>(list);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetCard().card_sq, 1001);
    // Counted from the start of the test, so it covers both the scroll and the thumbnail tap.
    EXPECT_EQ(Asked(kStart), 0u);
}

TEST_F(SilverList, AFailedStartLeavesTheListItsBoxAndNothingPaid) {
    // The first four faults leave no usable reply and share the network-error box. The refusal
    // arrives as a well-formed reply with HTTP status 200 and a negative result, so it shows the
    // server's own message with the code below it.
    const struct {
        const char* name;
        zrserver::Fault fault;
        bool networkBox;
    } cases[] = {
        {"HTTP 500", zrserver::Fault::httpStatus(500), true},
        {"not JSON", zrserver::Fault::notJson(), true},
        {"cut", zrserver::Fault::cutBody(20), true},
        {"dropped", zrserver::Fault::drop(), true},
        {"refused", zrserver::Fault::httpStatus(200, R"({"result":-31,"result_msg":"Already robbed today"})"),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PvPSilver_SelectOpponent* list = OpenList();
        ASSERT_NE(list, nullptr);
        // Enough for a robbery, so the tap really sends the start and is not stopped by the potion
        // box.
        SetBP(2400);
        // Silver and wins are noted before the tap, since a failed start must leave both as they
        // were.
        const int silver = w.data()->mem_silv;
        const int wins = w.data()->pvp_atk_win;
        w.server().injectFault(kStart, c.fault);
        // The same pointer is tapped again after the failure. That works only because the list and
        // its row stay in place and are not built anew.
        gx::ControlButton* rob = Row(list, 0)->GetFightButton();
        tapNode(rob);
        Settle();
        Frames();
        EXPECT_FALSE(InRobbery());
        ASSERT_NE(BattleBox(), nullptr);
        EXPECT_EQ(BattleBox()->GetType(), c.networkBox ? BattleMsgBoxType_NetworkError : BattleMsgBoxType_OK);
        if (!c.networkBox) {
            EXPECT_EQ(BattleBoxMessage(), "Already robbed today");
            EXPECT_EQ(BattleBox()->GetSubMessageLabel()->getString(), "result = -31");
        }
        EXPECT_EQ(w.data()->GetBP(), 2400);
        EXPECT_EQ(w.data()->mem_silv, silver);
        EXPECT_EQ(w.data()->pvp_atk_win, wins);
        // A button left disabled after the failure would make the second tap below do nothing.
        EXPECT_TRUE(rob->isEnabled());
        EXPECT_EQ(findNode<PvPSilver_SelectOpponent>(hub), list) << "the list stays";
        // The box goes before the second tap, so nothing of the failed try lies over the row.
        BattleBox()->removeFromParent();
        w.server().clearFaults(kStart);
        // The same button robs once the server answers.
        tapNode(rob);
        Settle();
        Frames();
        EXPECT_TRUE(InRobbery());
        // The successful robbery has replaced the lobby's scene, so the next round needs a new
        // world. The qualified names bypass virtual dispatch, which means the fixture's own
        // TearDown does not run here. The last round sets a world up too, and that one is left for
        // the regular TearDown.
        ArenaLobbyWorld::TearDown();
        ArenaLobbyWorld::SetUp();
    }
}

TEST_F(SilverList, AListThatGoesWhileItsStartIsOutStartsNoRobbery) {
    PvPSilver_SelectOpponent* list = OpenList();
    ASSERT_NE(list, nullptr);
    // The held answer keeps the start pending, which gives the test time to remove the list in
    // between.
    w.server().injectFault(kStart, zrserver::Fault::delay(1.0));
    tapNode(Row(list, 0)->GetFightButton());
    // One frame is enough to send the start. Settle() would be wrong here, as the test needs the
    // request still open.
    w.step();
    EXPECT_TRUE(list->IsRequesting());
    EXPECT_TRUE(w.data()->m_bWaiting) << "the waiting layer is up while the frames run";
    // The order matters: the list goes first and the answer is released after it, so the reply
    // finds its asker gone. It must then neither change the scene nor put up a box.
    list->removeFromParent();
    w.server().releaseDelays();
    Settle();
    Frames();
    EXPECT_FALSE(InRobbery());
    EXPECT_EQ(BattleBox(), nullptr);
}

TEST_F(SilverList, AnEmptyOrFailedListShowsTheNobodyPanel) {
    // The second reply holds one row, but its mc_sq is 0, so it is dropped and the list ends up as
    // empty as with count 0. The failed case has no reply text, because only its fault is set up.
    const struct {
        const char* name;
        bool fail;
        const char* reply;
    } cases[] = {
        {"count 0", false, R"({"result":1,"randuser_count":"0","randuser_data":[]})"},
        {"only rows without a leader", false,
         R"({"result":1,"randuser_count":"1","randuser_data":[{"mc_sq":"0"}]})"},
        {"HTTP 500", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A round sets up either a fault or a reply, so the null reply of the failed case is never
        // handed on.
        if (c.fail)
            w.server().injectFault(kList, zrserver::Fault::httpStatus(500));
        else
            w.server().addJson(kList, c.reply, true);
        PvPSilver_SelectOpponent* list = OpenList();
        ASSERT_NE(list, nullptr);
        // With no rows the table is not made at all, so code that reads GetTableView() has to
        // expect null.
        EXPECT_EQ(list->GetTableView(), nullptr);
        EXPECT_NE(list->GetNobody(), nullptr);
        // An empty list is a valid answer and shows only the panel. The box comes on top of it
        // just for the failure.
        EXPECT_EQ(Box() != nullptr, c.fail);
        CloseBox();
        // The panel must not trap the player: the back button still removes the list.
        tapNode(list->GetBackButton());
        w.step();
        EXPECT_EQ(findNode<PvPSilver_SelectOpponent>(hub), nullptr) << "and the way back";
        w.server().clearFaults(kList);
    }
}

TEST_F(SilverList, TheServerRefusesAnUnknownPlayerAndARobberyWithoutBattlePoints) {
    const struct {
        const char* name;
        int serverBP;
        bool known;
        const char* result;
    } cases[] = {
        {"an unknown player", 2400, false, "result = -7201"},
        {"no battle points left", 1199, true, "result = -7202"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PvPSilver_SelectOpponent* list = OpenList();
        ASSERT_NE(list, nullptr);
        // Only the server's points change. The client keeps its full points, so the tap passes the
        // local check and the refusal has to come from the server.
        w.server().setState(R"({"pvp_bp":)" + std::to_string(c.serverBP) + "}");
        // The number is changed in the list's own row, which the start reads when it names its
        // opponent, so the request goes out for a player the server does not know.
        if (!c.known)
            list->RowAt(0)->user_sq = 4242;
        const int silver = w.data()->mem_silv;
        tapNode(Row(list, 0)->GetFightButton());
        Settle();
        Frames();
        EXPECT_FALSE(InRobbery());
        ASSERT_NE(BattleBox(), nullptr);
        EXPECT_EQ(BattleBox()->GetSubMessageLabel()->getString(), c.result);
        EXPECT_EQ(w.data()->mem_silv, silver);
        EXPECT_EQ(w.data()->GetBP(), ZRGameData::kMaxBP) << "the local points stay";
        BattleBox()->removeFromParent();
    }
}

TEST_F(SilverList, TheTourAsksForItsOwnListAndAFailedOneEndsTheTourAndOpensTheWayBack) {
    // With a manager in place before the list opens, the list takes the tour's path: its own list
    // address, no refill button and a locked back button.
    ZRPageTutorialMgr::Create();
    PvPSilver_SelectOpponent* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Asked(PvPSilver_SelectOpponent::kTutorialUserListPath), 1u);
    EXPECT_EQ(Asked(kList), 0u);
    ASSERT_EQ(list->RowCount(), 1u);
    EXPECT_EQ(list->GetBar()->GetRefillButton(), nullptr) << "no refill during the tour";
    EXPECT_FALSE(list->GetBackButton()->isEnabled());
    EXPECT_EQ(list->RowAt(0)->win, 0) << "the tour's rows show no record";
    // The first list is removed so that OpenList() finds the second one. The manager is still
    // there, so the second opening is a tour as well.
    list->removeFromParent();

    w.server().injectFault(PvPSilver_SelectOpponent::kTutorialUserListPath, zrserver::Fault::httpStatus(500));
    list = OpenList();
    ASSERT_NE(list, nullptr);
    // The failure destroys the manager, and with it goes the reason to keep the back button
    // locked.
    EXPECT_EQ(g_pPageTutorialMgr, nullptr);
    EXPECT_TRUE(list->GetBackButton()->isEnabled());
    ASSERT_NE(BattleBox(), nullptr);
    BattleBox()->removeFromParent();
}

// A tour list that fails, is refused or lists nobody gives the tour up: its
// driver, popup, pointer and counter go, the HUD is free again, the way back
// opens, and the battle box (not the list's box) says why; the tour stays
// due for the next visit.
TEST_F(SilverList, AFailedTourListGivesTheTourUpWithABattleBoxAndTheWayBackOpen) {
    const struct {
        const char* name;
        zrserver::Fault fault;
        int refusal; // the refused reply's result, or 0 for the network-error box
    } cases[] = {
        {"HTTP 500", zrserver::Fault::httpStatus(500), 0},
        {"not JSON", zrserver::Fault::notJson(), 0},
        {"cut", zrserver::Fault::cutBody(20), 0},
        {"dropped", zrserver::Fault::drop(), 0},
        {"refused", zrserver::Fault::httpStatus(200, R"({"result":-3021,"result_msg":"x"})"), -3021},
        // The text table's fallback for a code it does not know.
        {"refused with an unknown code", zrserver::Fault::httpStatus(200, R"({"result":-987654})"), -987654},
        {"nobody to rob",
         zrserver::Fault::httpStatus(200,
                                     R"({"result":1,"randuser_count":"1","randuser_data":[{"mc_sq":"0"}]})"),
         0},
    };
    ZRGameData* data = w.data();
    ASSERT_NE(data->m_pTutorialFlags, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tour starts by itself here, without a call to Create(): a clear flag and enough
        // stored seconds make it due. Both are set again in every round, before the list opens.
        data->m_pTutorialFlags[PvPSilver_SelectOpponent::kTourType] = false;
        data->mem_bp = 3600;
        w.server().injectFault(PvPSilver_SelectOpponent::kTutorialUserListPath, c.fault);
        PvPSilver_SelectOpponent* list = OpenList();
        ASSERT_NE(list, nullptr);
        // An exact count works because the record is cleared at the end of each round.
        EXPECT_EQ(Asked(PvPSilver_SelectOpponent::kTutorialUserListPath), 1u);
        EXPECT_EQ(g_pLayerPageTutoMgr, nullptr);
        EXPECT_EQ(g_pPageTutorialMgr, nullptr) << "no step counter outlives its tour";
        EXPECT_EQ(Find<layerPageTutoMgr>(), nullptr);
        EXPECT_EQ(Find<layerTutoPopupNPCTalk>(), nullptr);
        EXPECT_EQ(Find<layerTutoArrow>(), nullptr);
        EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL) << "the lobby can be left";
        EXPECT_FALSE(data->m_pTutorialFlags[PvPSilver_SelectOpponent::kTourType]) << "still due";
        EXPECT_EQ(Box(), nullptr) << "not the list's own box";
        BattleMsgBoxLayer* box = BattleBox();
        ASSERT_NE(box, nullptr);
        // The box hangs on the running scene and not on the list, so leaving the list does not
        // take it along.
        EXPECT_EQ(box->getParent(), gx::Director::getInstance()->getRunningScene());
        EXPECT_EQ(box->getZOrder(), PageTourStart::kBoxZOrder);
        // A reply that lists nobody is well formed, yet during the tour it counts as a failure and
        // gets the network-error box. Outside the tour the same reply shows the panel alone.
        EXPECT_EQ(box->GetType(), c.refusal ? BattleMsgBoxType_OK : BattleMsgBoxType_NetworkError);
        if (c.refusal) {
            EXPECT_EQ(box->GetTitleLabel()->getString(), "Error !");
            // The text is looked up by the positive code, so -3021 shows text 3021 and the
            // server's own "x" is not used.
            EXPECT_EQ(BattleBoxMessage(), ZRUI::DisplayText(-c.refusal));
            EXPECT_FALSE(BattleBoxMessage().empty());
            // The code stands alone here, as "-3021", while a refused robbery start shows it as
            // "result = -31".
            EXPECT_EQ(box->GetSubMessageLabel()->getString(), std::to_string(c.refusal));
        }
        box->removeFromParent();
        EXPECT_NE(list->GetNobody(), nullptr);
        EXPECT_TRUE(list->GetBackButton()->isEnabled());
        tapNode(list->GetBackButton());
        w.step();
        EXPECT_EQ(findNode<PvPSilver_SelectOpponent>(hub), nullptr) << "and the way back";
        w.server().clearFaults(PvPSilver_SelectOpponent::kTutorialUserListPath);
        w.server().clearRecord();
    }
    data->m_pTutorialFlags[PvPSilver_SelectOpponent::kTourType] = true;
}

// The silver tour starts only while its flag is clear and the stored
// seconds pay one robbery; then it asks for its own list and keeps the back
// button off.
TEST_F(SilverList, TheTourStartsWhileItIsDueAndOneRobberyIsPaidFor) {
    // Each case without a tour fails on one condition only. The first has 3600 seconds but its
    // flag is set; the second has a clear flag but misses the price by one second.
    const struct {
        const char* name;
        bool done;
        int seconds;
        bool tour;
    } cases[] = {
        {"done", true, 3600, false},
        {"one second short", false, PvPSilver_SelectOpponent::kRobSeconds - 1, false},
        {"one robbery", false, PvPSilver_SelectOpponent::kRobSeconds, true},
    };
    ZRGameData* data = w.data();
    ASSERT_NE(data->m_pTutorialFlags, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data->m_pTutorialFlags[PvPSilver_SelectOpponent::kTourType] = c.done;
        data->mem_bp = c.seconds;
        // Clearing the record lets each round compare the tour list's count with a plain 1 or 0.
        w.server().clearRecord();
        PvPSilver_SelectOpponent* list = OpenList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(g_pLayerPageTutoMgr != nullptr, c.tour);
        EXPECT_EQ(Asked(PvPSilver_SelectOpponent::kTutorialUserListPath), c.tour ? 1u : 0u);
        EXPECT_EQ(list->GetBackButton()->isEnabled(), !c.tour);
        // Only the round with a tour gets in here. It ends the tour by hand, since no list failure
        // does it.
        if (layerPageTutoMgr* tour = g_pLayerPageTutoMgr) {
            EXPECT_EQ(tour->GetType(), PvPSilver_SelectOpponent::kTourType);
            // The guard keeps the layer alive through both calls below, either of which may drop
            // its last reference.
            gx::RefGuard keep(tour);
            tour->FreeSceneLayer();
            tour->removeFromParent();
            // The global does not own the layer, so it is cleared before the pointer can outlive
            // what it points to.
            g_pLayerPageTutoMgr = nullptr;
        }
        ZRPageTutorialMgr::Destroy();
        list->removeFromParent();
    }
    data->m_pTutorialFlags[PvPSilver_SelectOpponent::kTourType] = true;
}
