#pragma once
// The holders of one treasure piece ("/pvp/PVP_RobPiece_UserList.php"; the
// first-run tutorial's canned list while it runs), one row each
// (PvPTreasure_OpponentCell), under the piece and the battle-point bar;
// nobody holding it shows text 3645 with the piece's name. A row's rob
// button acts on a tap: below one battle point it opens the BP potion box;
// otherwise it sends the robbery's start under the waiting layer and, for a
// good start, replaces the running scene with the robbery (PvPScene); a
// failed start leaves the list as it was with its box. In the first-run
// tutorial the rob button acts only at its step, on the canned start, and
// the list cannot be left. A tap on a row elsewhere shows the opponent
// leader's card (not in the tutorial).
//
// Ownership: a child of the piece board, removed by either back button; a
// request still out goes with it (ZRLayer). Owns its rows, its table and
// its nodes. Main thread only.

#include "arena/BattleUser.h"
#include "arena/PvPRobStart.h"
#include "arena/PvPTreasure_OpponentCell.h"
#include "data/ITEM_DATA.h"
#include "data/TREASURE_DATA.h"
#include "ui/ZRLayer.h"
#include "ui/ZRRowList.h"

namespace gx {
class ControlButton;
class Scene;
} // namespace gx

class BattlePointBar;

class PvPTreasure_SelectOpponent : public ZRLayer, public ZRRowList<BattleUser, PvPTreasure_OpponentCell> {
public:
    static constexpr const char* kUserListPath = "/pvp/PVP_RobPiece_UserList.php";
    static constexpr int kTouchPriority = 1;
    static constexpr int kRobSeconds = 1200;
    static constexpr int kHeaderText = 1566;
    static constexpr int kNobodyText = 3645;
    static constexpr int kTutorialStep = 116;

    // Autoreleased, with its request sent; null when it cannot be made.
    static PvPTreasure_SelectOpponent* create(const ITEM_DATA& piece);
    bool init(const ITEM_DATA& piece);

    void Request_PvPRobPieceUserList();
    void finish_PvPRobPieceUserList(gx::Ref* sender);
    void finish_RobPieceStart(gx::Ref* sender);
    void BackButton(gx::Ref* sender, unsigned controlEvent);
    void ButtonOpenBP(gx::Ref* sender, unsigned controlEvent);
    void ButtonMsgBoxGoShop(gx::Ref* sender, unsigned controlEvent);
    // A row's rob button.
    void ButtonUpAction(gx::Ref* sender, unsigned controlEvent);

    void cellTouched(gx::TableView* table, gx::TableViewCell* cell) override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

    const ITEM_DATA& GetPiece() const { return m_Item; }
    BattlePointBar* GetBar() const { return m_pBar; }

protected:
    PvPTreasure_SelectOpponent() = default;
    void CellReady(PvPTreasure_OpponentCell* cell, bool made) override;

private:
    void Init_Controls();
    void ProcessJSON(const ZRReply& reply);
    // After a robbery was shown: the town's sounds go, the battle's come.
    void Shown();

    ITEM_DATA m_Item;
    TREASURE_DATA m_Treasure;
    gx::Node* m_pFrame = nullptr; // at the window centre
    BattlePointBar* m_pBar = nullptr;
    PvPRobStart m_Robbing;
};
