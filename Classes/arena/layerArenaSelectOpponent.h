#pragma once
// The arena opponent list (hub main layer 16, from the lobby): other
// players' arena decks ("/arena/ARENA_UserList.php"), one row each
// (ArenaEnemy_TableViewCell), with the battle-point bar above them. A row's
// fight button (on a tap: scrolling presses nothing) opens the party
// confirmation for that opponent over the hub when the player has a battle
// point, else the BP potion box; a tap on a row elsewhere shows the
// opponent leader's card. An empty list shows the header and the bar only.
// The screen claims touches only below its top 350 points (the hub's top
// bar stays usable). The screen is its table's data source and delegate
// (the rows are ZRRowList's).
//
// Ownership: a main layer of the hub, freed by its back button (to the
// lobby) or any hub layer switch; a request still out goes with it
// (ZRLayer). Owns its opponents, its table and its nodes; the confirmation
// copies the opponent it is given. Main thread only.

#include "arena/ArenaEnemy_TableViewCell.h"
#include "arena/BattleUser.h"
#include "ui/ZRLayer.h"
#include "ui/ZRRowList.h"

namespace gx {
class ControlButton;
} // namespace gx

class BattlePointBar;

class layerArenaSelectOpponent : public ZRLayer, public ZRRowList<BattleUser, ArenaEnemy_TableViewCell> {
public:
    static constexpr const char* kUserListPath = "/arena/ARENA_UserList.php";
    static constexpr int kTouchPriority = 1;
    // The least BP seconds a fight needs: one battle point.
    static constexpr int kFightSeconds = 1200;
    static constexpr int kConfirmZOrder = 90;
    static constexpr int kHeaderText = 1565;

    // Autoreleased, with its request sent; null when it cannot be made.
    static layerArenaSelectOpponent* create();
    bool init() override;

    void Request_OpponenetUserList();
    void finish_OpponenetUserList(gx::Ref* sender);
    void BackButton(gx::Ref* sender, unsigned controlEvent);
    void ButtonOpenBP(gx::Ref* sender, unsigned controlEvent);
    void ButtonMsgBoxGoShop(gx::Ref* sender, unsigned controlEvent);
    // A row's fight button.
    void ButtonUpAction(gx::Ref* sender, unsigned controlEvent);

    void cellTouched(gx::TableView* table, gx::TableViewCell* cell) override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

    BattlePointBar* GetBar() const { return m_pBar; }
    gx::ControlButton* GetBackButton() const { return m_pBack; }
    gx::Node* GetFrame() const { return m_pFrame; }

protected:
    layerArenaSelectOpponent() = default;
    void CellReady(ArenaEnemy_TableViewCell* cell, bool made) override;

private:
    void Init_Controls();

    gx::Node* m_pFrame = nullptr; // at the window centre
    BattlePointBar* m_pBar = nullptr;
    gx::ControlButton* m_pBack = nullptr;
};
