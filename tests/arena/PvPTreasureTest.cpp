// Treasure-piece robbery against the veteran scenario: the treasure list,
// the piece board loaded under the waiting layer (its grid, counts and
// frames), a failed board leaving its caller as it was, the holders of a
// piece (nobody shows text 3645 filled with the piece's name), the robbery
// start with both numbers.

#include "PvPWorld.h"

#include "arena/PvPScene.h"
#include "arena/PvPTreasure_SelectOpponent.h"
#include "arena/PvPTreasure_SelectPiece.h"
#include "arena/PvPTreasure_SelectTreasure.h"
#include "ui/DisplayText.h"
#include "zrserver/Fault.h"

#include "gx/scene/Director.h"
#include "gx/scene/Sprite.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

using namespace zrtest;

namespace {

// Each request names what the step before it picked: the board is asked for by treasure number,
// the holders by piece number, and the start by player and piece together.
constexpr const char* kPieces = "/pvp/PVP_RobPiece_PieceList.php";
constexpr const char* kHolders = "/pvp/PVP_RobPiece_UserList.php";
constexpr const char* kStart = "/pvp/PVP_RobPiece_Start.php";

// Fixture that walks down the layers: select layer, treasure list, piece board, holders. Each
// layer is searched for below the one before, so an outer pointer has to stay valid while the
// inner ones are in use.
class TreasureRobbery : public PvPWorld {
protected:
    // No GotoBattle call is needed, unlike for the silver list: the treasure list is already below
    // the select layer once that has opened.
    PvPTreasure_SelectTreasure* OpenList() {
        PvPBattleSelectLayer* select = OpenSelect();
        return select ? findNode<PvPTreasure_SelectTreasure>(select) : nullptr;
    }
    // Opens the board of the first treasure. The list must have its table. Null means either that
    // the row is missing or that the board did not come, which the failure test relies on.
    PvPTreasure_SelectPiece* OpenBoard(PvPTreasure_SelectTreasure* list) {
        auto* row = dynamic_cast<PvPTreasure_TreasureCell*>(list->GetTableView()->cellAtIndex(0));
        if (!row)
            return nullptr;
        tapNode(row->GetPiecesButton());
        // One frame lets the tap send its request, and Settle() then waits for the answer.
        w.step();
        Settle();
        return findNode<PvPTreasure_SelectPiece>(list);
    }
};

} // namespace

TEST_F(TreasureRobbery, TheBoardComesUnderTheWaitingLayerInRowsOfThree) {
    PvPTreasure_SelectTreasure* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->RowCount(), 2u) << "the row with trea_sq 0 is left out";
    // Seven pieces are one more than two full rows, so the last has to open a third row. The
    // counts include 0 and -1.
    w.server().addJson(kPieces,
                       R"({"result":1,"item_count":7,"item_data":[)"
                       R"({"item_sq":"1000011","item_cnt":"1"},{"item_sq":"1000012","item_cnt":"-1"},)"
                       R"({"item_sq":"1000013","item_cnt":"2"},{"item_sq":"1000014","item_cnt":"0"},)"
                       R"({"item_sq":"1000015","item_cnt":"0"},{"item_sq":"1000016","item_cnt":"1"},)"
                       R"({"item_sq":"1000021","item_cnt":"3"}]})",
                       true);
    // Holding the reply back makes the state between tap and answer visible: the board exists but
    // is not ready yet.
    w.server().injectFault(kPieces, zrserver::Fault::delay(0.5));
    tapNode(dynamic_cast<PvPTreasure_TreasureCell*>(list->GetTableView()->cellAtIndex(0))->GetPiecesButton());
    w.step();
    auto* board = findNode<PvPTreasure_SelectPiece>(list);
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->IsReady());
    EXPECT_TRUE(w.data()->m_bWaiting) << "the frames run on under the waiting layer";
    w.server().releaseDelays();
    Settle();
    ASSERT_TRUE(board->IsReady());
    EXPECT_EQ(Body(w.server().requestsTo(kPieces).back()), "fm_treasq=1");
    ASSERT_EQ(board->GetPieces().size(), 7u);
    // Three columns at -190, 0 and 190, with rows going down by 190 from -10. Index 6 is column 6
    // % 3 = 0 and row 6 / 3 = 2, so it lies at (-190, -10 - 380) = (-190, -390).
    const gx::Point expected[7] = {{-190, -10}, {0, -10},    {190, -10},  {-190, -200},
                                   {0, -200},   {190, -200}, {-190, -390}};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(PvPTreasure_SelectPiece::PiecePoint(i), expected[i]) << i;
    EXPECT_NE(board->GetPieces().at(0)->m_pFrame, nullptr) << "A01 has the first frame";
}

TEST_F(TreasureRobbery, AFailedBoardLeavesTheTreasureListAsItWasWithItsBox) {
    // Faults without a usable reply show the network-error box, while a refusal, which is a
    // complete reply, shows the OK box.
    const struct {
        const char* name;
        zrserver::Fault fault;
        BattleMsgBoxType box;
    } cases[] = {
        {"HTTP 500", zrserver::Fault::httpStatus(500), BattleMsgBoxType_NetworkError},
        {"cut", zrserver::Fault::cutBody(10), BattleMsgBoxType_NetworkError},
        {"refused", zrserver::Fault::httpStatus(200, R"({"result":-7,"result_msg":"No pieces"})"),
         BattleMsgBoxType_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PvPTreasure_SelectTreasure* list = OpenList();
        ASSERT_NE(list, nullptr);
        w.server().injectFault(kPieces, c.fault);
        // A failed board must not stay below the list, not even as one that never gets ready.
        EXPECT_EQ(OpenBoard(list), nullptr);
        w.step();
        ASSERT_NE(BattleBox(), nullptr);
        EXPECT_EQ(BattleBox()->GetType(), c.box);
        // The list still has its table, so the player can pick a treasure again.
        EXPECT_NE(list->GetTableView(), nullptr);
        BattleBox()->removeFromParent();
        w.server().clearFaults(kPieces);
    }
}

TEST_F(TreasureRobbery, NobodyHoldingThePieceShowsItsNameAndAnEmptyTable) {
    PvPTreasure_SelectTreasure* list = OpenList();
    ASSERT_NE(list, nullptr);
    PvPTreasure_SelectPiece* board = OpenBoard(list);
    ASSERT_NE(board, nullptr);
    // The canned reply replaces the scenario's holders, and must be in place before the piece is
    // tapped.
    w.server().addJson(kHolders, R"({"result":1,"user_count":0,"user_data":[]})", true);
    ASSERT_NE(board->GetPieces().at(0)->m_pPicture, nullptr);
    tapNode(board->GetPieces().at(0)->m_pPicture);
    Settle();
    auto* holders = findNode<PvPTreasure_SelectOpponent>(board);
    ASSERT_NE(holders, nullptr);
    EXPECT_EQ(Body(w.server().requestsTo(kHolders).back()), "fm_itemsq=1000011");
    // The holders' layer opens all the same, with no rows in it, and the box explains why.
    EXPECT_EQ(holders->RowCount(), 0u);
    ASSERT_NE(BattleBox(), nullptr);
    // The name is looked up through the piece's text number, so the check follows the text table
    // instead of a fixed name.
    const std::string name = ZRUI::DisplayText(holders->GetPiece().itm_nm_sq);
    EXPECT_EQ(BattleBoxMessage(), "Nobody holds\n" + name + " right now.");
}

TEST_F(TreasureRobbery, ARobberyOfAPieceSendsBothNumbersAndItsResultShowsThePiece) {
    PvPTreasure_SelectTreasure* list = OpenList();
    // A missing list gives a null board, so the one assertion below covers both steps.
    PvPTreasure_SelectPiece* board = list ? OpenBoard(list) : nullptr;
    ASSERT_NE(board, nullptr);
    // The piece at index 2 is number 1000013, and the row at index 1 further down is player 9103.
    // Neither is the first of its kind, so a start that sent the first entry would be noticed.
    tapNode(board->GetPieces().at(2)->m_pPicture);
    Settle();
    auto* holders = findNode<PvPTreasure_SelectOpponent>(board);
    ASSERT_NE(holders, nullptr);
    ASSERT_EQ(holders->RowCount(), 2u);
    auto* row = dynamic_cast<PvPTreasure_OpponentCell*>(holders->GetTableView()->cellAtIndex(1));
    // One second short of the price: the same button first opens the potion box and sends nothing,
    // then robs with 1200.
    SetBP(1199);
    tapNode(row->GetFightButton());
    w.step();
    EXPECT_TRUE(PotionBoxUp());
    EXPECT_EQ(Asked(kStart), 0u);
    // The box's stock request is answered before the next fight asks.
    Settle();
    layerPotionBPMsgBox::s_playerMsgBox->removeFromParent();
    SetBP(1200);
    tapNode(row->GetFightButton());
    Settle();
    w.step();
    EXPECT_EQ(Body(w.server().requestsTo(kStart).back()), "fm_usersq=9103&fm_itemsq=1000013");
    auto* scene = dynamic_cast<PvPScene*>(gx::Director::getInstance()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    // The scene's record must carry the kind and the piece as well as the opponent, since the
    // result is shown from this record.
    EXPECT_EQ(scene->GetBattleData()->kind, PvPBattleData::kTreasure);
    EXPECT_EQ(scene->GetBattleData()->item_sq, 1000013);
    EXPECT_EQ(scene->GetBattleData()->opponent.user_sq, 9103);
}
