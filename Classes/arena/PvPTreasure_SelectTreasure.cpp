/*
 * Lists the treasures whose pieces can be robbed and opens the piece board of the row that is
 * tapped. init builds the fixed parts and sends the request; the reply adds a row for each usable
 * treasure and then either creates the table or puts up the empty panel. ZRRowList keeps the
 * records, CellReady binds the button of a newly made cell, and ButtonPieces finds its way back
 * from the button to the record through RecordOf.
 */
#include "arena/PvPTreasure_SelectTreasure.h"

#include "RVP.h"
#include "ZRUTIL.h"
#include "arena/BattlePointBar.h"
#include "arena/PvPBarFrame.h"
#include "arena/PvPCover.h"
#include "arena/PvPTreasure_SelectPiece.h"
#include "data/ZRSQLite.h"
#include "network/ZRFormBody.h"
#include "town/gsSelectOffice.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/BoxParts.h"
#include "ui/ControlUtil.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/input/Touch.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Sprite.h"
#include "gx/ui/ControlButton.h"

namespace {

const gx::Size kViewSize(610, 484);
constexpr float kRowHeight = 120;
// Half the view's height above -326, which gives -84: a view centred there reaches from -326 up to
// 158.
const gx::Point kViewOffset(0, -326 + 484.0f / 2);
constexpr float kScrollbarGap = 5;

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

} // namespace

PvPTreasure_SelectTreasure* PvPTreasure_SelectTreasure::create() {
    return gx::initialised(new PvPTreasure_SelectTreasure(), &PvPTreasure_SelectTreasure::init);
}

bool PvPTreasure_SelectTreasure::init() {
    if (!ZRLayer::init())
        return false;
    // The controls come before the request because the reply may need m_pFrame: Init_Nothing hangs
    // its panel on it.
    Init_Controls();
    Request_PvPRobPieceTreaList();
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

void PvPTreasure_SelectTreasure::Init_Controls() {
    m_pFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    Defaults::MakeSprite(m_pFrame, Common("bg_001").c_str(), gx::Point(0, 0));
    m_pBack = PvPBarFrame::Title(m_pFrame, "icon_087", kHeaderText, this,
                                 GX_CONTROL(PvPTreasure_SelectTreasure::BackButton));
    if (m_pBack)
        m_pBack->setName("BtnTreasureBack");
    m_pBar = PvPBarFrame::Bar(m_pFrame, 191, !g_pTutorialMgr, this,
                              GX_CONTROL(PvPTreasure_SelectTreasure::ButtonOpenBP));
}

void PvPTreasure_SelectTreasure::Request_PvPRobPieceTreaList() {
    SendRequest(kListPath, {}, GX_CALLO(PvPTreasure_SelectTreasure::finish_PvPRobPieceTreaList));
}

void PvPTreasure_SelectTreasure::finish_PvPRobPieceTreaList(gx::Ref* sender) {
    const ZRReply reply = TakeReply(sender, EREPLY_RESULT_ONE);
    for (const ZRReply row : reply.List("trea_count", "trea_data")) {
        const int sq = row.Int("trea_sq");
        // Rows without a positive number are dropped, so a reply made up of such rows alone counts
        // as empty.
        if (sq <= 0)
            continue;
        TREASURE_DATA treasure;
        // A treasure the local database cannot give still gets its row, and its number is set by
        // hand.
        if (!g_pDataDB || !g_pDataDB->GetTreasureData(sq, treasure))
            treasure.trea_sq = sq;
        AddRow(PvPTreasure::create(sq, row.Int("trea_cnt"), treasure), false);
    }
    // Tests the rows that were kept, not the count the server sent. The table is created after the
    // loop, when all the rows are in.
    if (RowCount() > 0)
        CreateTable(this, kViewOffset, kViewSize, kRowHeight, kScrollbarGap);
    else
        Init_Nothing();
}

void PvPTreasure_SelectTreasure::Init_Nothing() {
    // The panel is built once; a further empty reply leaves the first one standing.
    if (m_pNothing)
        return;
    m_pNothing = Defaults::MakeNodeFrame(m_pFrame, gx::Point(0, -10));
    if (gx::Sprite* shade = Defaults::MakeSprite(m_pNothing, Common("black1x1").c_str(), gx::Point(0, 0))) {
        shade->setOpacity(180);
        // The scales act as the panel's size, 640 by 210, which holds only while the picture
        // measures one by one.
        shade->setScaleX(640);
        shade->setScaleY(210);
    }
    Defaults::MakeSprite(m_pNothing, Common("nc_sd2_1").c_str(), gx::Point(240, 10));
    Defaults::MakeLabelTTF(m_pNothing, ZRUI::DisplayTextLF(750).c_str(), {.size = 30}, gx::Point(-80, 30));
    Defaults::MakeLabelTTF(m_pNothing, ZRUI::DisplayTextLF(1604).c_str(), {.size = 30}, gx::Point(-80, -40));
    if (gx::ControlButton* arena =
            ZR_Default::MakeScale9CButton(m_pNothing, Common("button_014").c_str(), gx::Size(253, 73), 1605,
                                          gx::Point(0, -200), {.size = 32, .effect = EFONT_EFF_SHADOW})) {
        arena->setName("BtnTreasureToArena");
        arena->addHandler(this, GX_CONTROL(PvPTreasure_SelectTreasure::ButtonGoArena),
                          gx::ControlEvent::TouchUpInside);
    }
}

void PvPTreasure_SelectTreasure::CellReady(PvPTreasure_TreasureCell* cell, bool made) {
    // Bound only when the cell has just been made: a cell that is merely refilled keeps its
    // handler, and a second one would open the board twice for one tap. TapWithoutDrag keeps a
    // scroll that starts on the button from opening it.
    if (made && cell->GetPiecesButton())
        cell->GetPiecesButton()->addHandler(this, GX_CONTROL(PvPTreasure_SelectTreasure::ButtonPieces),
                                            gx::ControlEvent::TapWithoutDrag);
}

void PvPTreasure_SelectTreasure::ButtonPieces(gx::Ref* sender, unsigned) {
    // Without a record behind the button there is neither sound nor board.
    const PvPTreasure* treasure = RecordOf(sender);
    if (!treasure)
        return;
    ZRUI::PlayButtonSound();
    // The board becomes a child of this screen, so it goes away together with the list.
    PvPTreasure_SelectPiece::Open(this, treasure->m_Treasure, kBoardZOrder);
}

void PvPTreasure_SelectTreasure::ButtonGoArena(gx::Ref*, unsigned) {
    // The lobby is opened through the office screen; when there is none the button does nothing.
    if (g_pSelectOffice)
        g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_ARENA_LOBBY, -1);
}

void PvPTreasure_SelectTreasure::BackButton(gx::Ref*, unsigned) {
    removeFromParent();
}

void PvPTreasure_SelectTreasure::ButtonOpenBP(gx::Ref*, unsigned) {
    // The box is given this layer's own handler, through which its way to the shop comes back to
    // ButtonMsgBoxGoShop.
    BattlePointBar::OpenPotionBox(this, GX_CONTROL(PvPTreasure_SelectTreasure::ButtonMsgBoxGoShop));
}

void PvPTreasure_SelectTreasure::ButtonMsgBoxGoShop(gx::Ref*, unsigned) {
    BattlePointBar::GoShop();
}

void PvPTreasure_SelectTreasure::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

bool PvPTreasure_SelectTreasure::onTouchBegan(gx::Touch* touch) {
    return PvPBarFrame::ClaimsTouch(this, m_pFrame, touch);
}

void PvPTreasure_SelectTreasure::update(float) {
    // CreateTable is given this layer and not m_pFrame, so the table has to be named beside the
    // frame to be covered with it.
    PvPCover::Update(this, {m_pFrame, GetTableView()});
}
