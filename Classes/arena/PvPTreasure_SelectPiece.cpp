/*
 * Loads the pieces of one treasure, builds their board once the list has come and opens the
 * opponent list for a touched piece. Open puts the layer under its caller before it asks for the
 * list; the server's reply and the tutorial's canned one both end in TakePieces, which fills
 * m_Pieces, builds the nodes and only then lets touches in. Init_Controls leaves each picture in
 * its piece, and onTouchBegan tests the touch against those same pictures, so drawing and hit test
 * share the coordinates of m_pFrame.
 */
#include "arena/PvPTreasure_SelectPiece.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "arena/BattlePointBar.h"
#include "arena/PvPBarFrame.h"
#include "arena/PvPCover.h"
#include "arena/PvPReplyBox.h"
#include "arena/PvPTreasure_SelectOpponent.h"
#include "data/ZRSQLite.h"
#include "network/ZRFormBody.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ShadowLabel.h"

#include "gx/core/Create.h"
#include "gx/input/Touch.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Sprite.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>

namespace {

constexpr float kPieceWidth = 130;

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

gx::Sprite* Picture(gx::Node* parent, const std::string& name, const gx::Point& at) {
    // An item without an image name gets no sprite; its picture stays null and onTouchBegan passes
    // over it.
    if (name.empty())
        return nullptr;
    gx::Sprite* sprite = Defaults::MakeSprite(parent, ZRUTIL::GetResDir(5, name).c_str(), at);
    // Scales both ways by the same factor to a width of 130, whatever the file's size: a picture
    // 260 wide gets 0.5. The width test keeps an empty sprite from a division by zero.
    if (sprite && sprite->getContentSize().width > 0)
        sprite->setScale(kPieceWidth / sprite->getContentSize().width);
    return sprite;
}

} // namespace

PvPTreasure_SelectPiece* PvPTreasure_SelectPiece::Open(gx::Node* caller, const TREASURE_DATA& treasure,
                                                       int zOrder) {
    if (!caller)
        return nullptr;
    PvPTreasure_SelectPiece* board = create(treasure);
    if (!board)
        return nullptr;
    // The board needs its parent before the list is asked for: a refusal ends in removeFromParent,
    // and TakePieces updates the parent. At the tutorial step both can happen inside the next
    // call.
    caller->addChild(board, zOrder);
    board->Receive_PvP_RobPiece_PieceList();
    return board;
}

PvPTreasure_SelectPiece* PvPTreasure_SelectPiece::create(const TREASURE_DATA& treasure) {
    return gx::initialised(new PvPTreasure_SelectPiece(), &PvPTreasure_SelectPiece::init, treasure);
}

bool PvPTreasure_SelectPiece::init(const TREASURE_DATA& treasure) {
    if (!ZRLayer::init())
        return false;
    // A copy of the board's own, since the texts are looked up from it only when the reply has
    // come.
    m_Treasure = treasure;
    // TakePieces shows the board again; until then the caller's screen stays in view.
    setVisible(false);
    scheduleUpdate();
    return true;
}

gx::Point PvPTreasure_SelectPiece::PiecePoint(size_t i) {
    // Remainder and whole division give column and row: piece 4 is column 1, row 1 and stands at
    // (0, -200); piece 5 is column 2 of the same row, at (190, -200).
    const float column = static_cast<float>(i % 3);
    const float row = static_cast<float>(i / 3);
    return gx::Point(190 * column - 190, -10 - 190 * row);
}

void PvPTreasure_SelectPiece::Receive_PvP_RobPiece_PieceList() {
    // The canned list passes the same Accept test and the same TakePieces as a server reply, but
    // within this call and without a request.
    if (g_pTutorialMgr && g_pTutorialMgr->m_eTutorialSQ == kTutorialStep) {
        const ZRReply canned(g_pTutorialMgr->GetJSONData(EJSON_TUTO_VIEW_TREA));
        if (!PvPReplyBox::Accept(canned)) {
            removeFromParent();
            return;
        }
        TakePieces(canned);
        return;
    }
    // When the request does not go out the board is removed at once; otherwise it would stay over
    // the caller, invisible and never ready.
    if (!SendRequest(kPieceListPath, ZRFormBody().add("fm_treasq", m_Treasure.trea_sq),
                     GX_CALLO(PvPTreasure_SelectPiece::finish_PvP_RobPiece_PieceList)))
        removeFromParent();
}

void PvPTreasure_SelectPiece::finish_PvP_RobPiece_PieceList(gx::Ref* sender) {
    const ZRReply reply = TakeReplyAsIs(sender);
    // Accept decides before anything is built, so a refused reply never leaves a half-made board.
    if (!PvPReplyBox::Accept(reply)) {
        removeFromParent();
        return;
    }
    TakePieces(reply);
}

void PvPTreasure_SelectPiece::TakePieces(const ZRReply& reply) {
    for (const ZRReply row : reply.List("item_count", "item_data")) {
        const int sq = row.Int("item_sq");
        ITEM_DATA item;
        // A piece whose item the local database cannot give still takes its place, with the number
        // filled in. Leaving it out would shift the later pieces, and kTutorialPiece goes by
        // index.
        if (!g_pDataDB || !g_pDataDB->GetItemData(sq, item))
            item.itm_sq = sq;
        m_Pieces.pushBack(PvPPiece::create(sq, row.Int("item_cnt"), item));
    }
    // Init_Controls walks m_Pieces, so the list must be full by now. Readiness, visibility and
    // touch follow once the nodes exist.
    Init_Controls();
    m_bReady = true;
    setVisible(true);
    setTouchEnabled(true);
    // The caller's parts under the board take no touch from now on.
    if (getParent())
        getParent()->update(0);
}

void PvPTreasure_SelectPiece::Init_Controls() {
    m_pFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    Defaults::MakeSprite(m_pFrame, Common("bg_001").c_str(), gx::Point(0, 0));
    m_pBack = PvPBarFrame::Title(m_pFrame, "icon_087", kHeaderText, this,
                                 GX_CONTROL(PvPTreasure_SelectPiece::BackButton));
    if (m_pBack) {
        m_pBack->setName("BtnPieceBack");
        // Set once, as the board is built; BackButton tests the tutorial again when it is pressed.
        m_pBack->setEnabled(!g_pLayerTutoMgr);
    }
    m_pBar = PvPBarFrame::Bar(m_pFrame, 191, !g_pTutorialMgr, this,
                              GX_CONTROL(PvPTreasure_SelectPiece::ButtonOpenBP));

    gx::Node* treasure = Defaults::MakeNodeFrame(m_pFrame, gx::Point(0, 130));
    Defaults::MakeScale9Sprite(treasure, gx::Rect(), gx::Rect(12, 2, 6, 14), Common("box 002").c_str(),
                               gx::Size(620, 444), gx::Point(0, -232), 0);
    Defaults::MakeSprite(treasure, Common("bar 003").c_str(), gx::Point(0, 0));
    Defaults::MakeScale9Sprite(treasure, Common("box 003").c_str(), gx::Size(300, 32), gx::Point(0, 2), 0);
    if (ShadowLabel* name = ShadowLabel::Create(ZRUI::DisplayText(m_Treasure.trea_nm_sq).c_str(), 26,
                                                gx::Point(0, 3), gx::Color3B(255, 255, 0)))
        treasure->addChild(name);
    Defaults::MakeLabelTTF(treasure, ZRUI::DisplayTextLF(m_Treasure.trea_expl_sq).c_str(), {.size = 26},
                           gx::Point(0, -55));

    for (size_t i = 0; i < m_Pieces.size(); ++i) {
        PvPPiece* piece = m_Pieces.at(i);
        const gx::Point at = PiecePoint(i);
        piece->m_pFrame = Picture(m_pFrame, ITEM_DATA::GetTreasurePieceImgName(piece->m_Item.trea_piece), at);
        // Frame and picture get the same point and the same width, so the two fit over each other.
        piece->m_pPicture = Picture(m_pFrame, piece->m_Item.bg_img, at);
        if (piece->m_pPicture)
            piece->m_pPicture->setName("btn.pvppiece.piece" + std::to_string(i + 1));
        Defaults::MakeSprite(m_pFrame, Common("icon 023").c_str(), at + gx::Point(40, -40));
        // A negative count is shown as 0; the piece keeps the number it was given.
        Defaults::MakeLabelTTF(m_pFrame, std::to_string(std::max(piece->item_cnt, 0)).c_str(),
                               {.font = EFONT_ROLE_NUMBER, .size = 22}, at + gx::Point(50, -50));
        Defaults::MakeScale9Sprite(m_pFrame, Common("box 001").c_str(), gx::Size(180, 70),
                                   at + gx::Point(0, -94), 0);
        // The text width of 170 leaves 5 points on each side of the box, which is 180 wide.
        Defaults::MakeLabelTTF(m_pFrame, ZRUI::DisplayText(piece->m_Item.itm_nm_sq).c_str(), {.size = 24},
                               at + gx::Point(0, -92), gx::Size(170, 0));
    }
}

void PvPTreasure_SelectPiece::OpenOpponents(PvPPiece* piece) {
    SoundEffect::Player().PlaySE(0, false);
    if (PvPTreasure_SelectOpponent* list = PvPTreasure_SelectOpponent::create(piece->m_Item)) {
        addChild(list, kOpponentZOrder);
        // Runs the cover check at once instead of waiting for the next frame.
        update(0);
    }
    // While this tutorial runs, onTouchBegan lets only kTutorialPiece through to here, so no other
    // piece can move it on.
    if (g_pLayerTutoMgr)
        g_pLayerTutoMgr->NextStep();
}

void PvPTreasure_SelectPiece::BackButton(gx::Ref*, unsigned) {
    if (g_pLayerTutoMgr)
        return;
    removeFromParent();
}

void PvPTreasure_SelectPiece::ButtonOpenBP(gx::Ref*, unsigned) {
    BattlePointBar::OpenPotionBox(this, GX_CONTROL(PvPTreasure_SelectPiece::ButtonMsgBoxGoShop));
}

void PvPTreasure_SelectPiece::ButtonMsgBoxGoShop(gx::Ref*, unsigned) {
    BattlePointBar::GoShop();
}

void PvPTreasure_SelectPiece::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

bool PvPTreasure_SelectPiece::onTouchBegan(gx::Touch* touch) {
    if (!touch || !m_bReady || !isVisible() || !m_pFrame)
        return false;
    // The pictures are children of m_pFrame and their boxes are in its space, so the touch must be
    // brought there before the test.
    const gx::Point at = m_pFrame->convertToNodeSpace(touch->getLocation());
    // Leaves touches in the top strip unclaimed.
    if (at.y > kTouchTop)
        return false;
    for (size_t i = 0; i < m_Pieces.size(); ++i) {
        PvPPiece* piece = m_Pieces.at(i);
        gx::Sprite* picture = piece->m_pPicture;
        if (!picture || !picture->boundingBox().containsPoint(at))
            continue;
        // During the tutorial a touch on another piece opens nothing, yet it is still claimed
        // below.
        if (!g_pLayerTutoMgr || i == kTutorialPiece)
            OpenOpponents(piece);
        // The first picture hit ends the search, so one touch opens at most one list.
        break;
    }
    // Claimed even when no piece was hit, as the board covers what lies beneath it.
    return true;
}

void PvPTreasure_SelectPiece::update(float) {
    PvPCover::Update(this, {m_pFrame});
}
