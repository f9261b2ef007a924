#pragma once
// The piece board of one treasure: its name and description and its pieces
// in rows of three, each with its frame, picture, the player's count (0
// when the server sends less) and name, under the battle-point bar. A
// touch on a piece opens the holders of that piece
// (PvPTreasure_SelectOpponent) over the board; in the first-run tutorial
// only the fifth piece does, and the tutorial moves on.
//
// Open puts the board over its caller and asks for the pieces
// ("/pvp/PVP_RobPiece_PieceList.php") under the waiting layer, so the frame
// loop runs on; the board stays invisible and touches nothing until they
// come. No reply or a refusal shows its battle box and takes the board
// away, leaving the caller as it was. At tutorial step 114 the canned
// piece list takes the request's place.
//
// Ownership: a child of its caller, removed by its back button (not while
// the first-run tutorial runs) or a failed load; a request still out goes
// with it. Owns its pieces, its nodes and the opponent list over it. Main
// thread only.

#include "arena/PvPPiece.h"
#include "data/TREASURE_DATA.h"
#include "ui/ZRLayer.h"

#include "gx/core/RefVector.h"

namespace gx {
class ControlButton;
} // namespace gx

class BattlePointBar;

class PvPTreasure_SelectPiece : public ZRLayer {
public:
    static constexpr const char* kPieceListPath = "/pvp/PVP_RobPiece_PieceList.php";
    static constexpr int kTouchPriority = 1;
    static constexpr float kTouchTop = 350;
    static constexpr int kHeaderText = 1567;
    static constexpr int kTutorialStep = 114;
    static constexpr int kTutorialPiece = 4;
    static constexpr int kOpponentZOrder = 10;

    // The board over the caller at the z-order, its request sent; null when
    // it cannot be made.
    static PvPTreasure_SelectPiece* Open(gx::Node* caller, const TREASURE_DATA& treasure, int zOrder);
    static PvPTreasure_SelectPiece* create(const TREASURE_DATA& treasure);
    bool init(const TREASURE_DATA& treasure);

    void Receive_PvP_RobPiece_PieceList();
    void finish_PvP_RobPiece_PieceList(gx::Ref* sender);
    void BackButton(gx::Ref* sender, unsigned controlEvent);
    void ButtonOpenBP(gx::Ref* sender, unsigned controlEvent);
    void ButtonMsgBoxGoShop(gx::Ref* sender, unsigned controlEvent);

    // Hides what a screen over this one covers.
    void update(float dt) override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

    // Whether the pieces came and the board is built.
    bool IsReady() const { return m_bReady; }
    const gx::RefVector<PvPPiece>& GetPieces() const { return m_Pieces; }
    gx::ControlButton* GetBackButton() const { return m_pBack; }
    // Where piece i stands on the board (screen centre coordinates).
    static gx::Point PiecePoint(size_t i);

protected:
    PvPTreasure_SelectPiece() = default;

private:
    // Builds the board from a good reply.
    void TakePieces(const ZRReply& reply);
    void Init_Controls();
    void OpenOpponents(PvPPiece* piece);

    TREASURE_DATA m_Treasure;
    gx::RefVector<PvPPiece> m_Pieces;
    gx::Node* m_pFrame = nullptr; // at the window centre
    BattlePointBar* m_pBar = nullptr;
    gx::ControlButton* m_pBack = nullptr;
    bool m_bReady = false;
};
