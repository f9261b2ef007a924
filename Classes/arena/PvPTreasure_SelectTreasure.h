#pragma once
// The treasure-piece robbery's first screen, over the PvP mode select: the
// treasures whose pieces the player may rob ("/pvp/PVP_RobPiece_TreaList.php"),
// one row each (PvPTreasure_TreasureCell), under the battle-point bar. A
// row's button (on a tap) opens the piece board of that treasure
// (PvPTreasure_SelectPiece) over the list; no treasures show the empty
// panel with its way to the arena lobby. The screen claims touches only
// below its top 350 points.
//
// Ownership: a child of the mode select, removed by its back button; a
// request still out goes with it (ZRLayer). Owns its rows, its table, its
// nodes and the board over it (a child). Main thread only.

#include "arena/PvPTreasure.h"
#include "arena/PvPTreasure_TreasureCell.h"
#include "ui/ZRLayer.h"
#include "ui/ZRRowList.h"

namespace gx {
class ControlButton;
} // namespace gx

class BattlePointBar;

class PvPTreasure_SelectTreasure : public ZRLayer, public ZRRowList<PvPTreasure, PvPTreasure_TreasureCell> {
public:
    static constexpr const char* kListPath = "/pvp/PVP_RobPiece_TreaList.php";
    static constexpr int kTouchPriority = 1;
    static constexpr int kHeaderText = 1566;
    static constexpr int kBoardZOrder = 10;

    // Autoreleased, with its request sent; null when it cannot be made.
    static PvPTreasure_SelectTreasure* create();
    bool init() override;

    void Request_PvPRobPieceTreaList();
    void finish_PvPRobPieceTreaList(gx::Ref* sender);
    void BackButton(gx::Ref* sender, unsigned controlEvent);
    void ButtonOpenBP(gx::Ref* sender, unsigned controlEvent);
    void ButtonMsgBoxGoShop(gx::Ref* sender, unsigned controlEvent);
    void ButtonGoArena(gx::Ref* sender, unsigned controlEvent);
    // A row's button.
    void ButtonPieces(gx::Ref* sender, unsigned controlEvent);

    // Hides what a screen over this one covers.
    void update(float dt) override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

    BattlePointBar* GetBar() const { return m_pBar; }
    gx::ControlButton* GetBackButton() const { return m_pBack; }
    gx::Node* GetNothing() const { return m_pNothing; }

protected:
    PvPTreasure_SelectTreasure() = default;
    void CellReady(PvPTreasure_TreasureCell* cell, bool made) override;

private:
    void Init_Controls();
    void Init_Nothing();

    gx::Node* m_pFrame = nullptr; // at the window centre
    BattlePointBar* m_pBar = nullptr;
    gx::ControlButton* m_pBack = nullptr;
    gx::Node* m_pNothing = nullptr;
};
