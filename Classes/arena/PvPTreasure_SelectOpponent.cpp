/*
 * Lists the players who can be robbed of one treasure piece and starts the robbery of the chosen
 * one. init copies the piece, builds the fixed controls and then asks for the list; the server's
 * reply and the tutorial's canned data both go through ProcessJSON, which fills the rows and then
 * makes the table. A rob tap finds its row's opponent and either goes straight to a battle scene,
 * in the tutorial, or sends a start request whose reply m_Robbing turns into the scene. The global
 * tutorial manager decides between the two paths at each step.
 */
#include "arena/PvPTreasure_SelectOpponent.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "arena/BattlePointBar.h"
#include "arena/PvPBarFrame.h"
#include "arena/PvPBattleData.h"
#include "arena/PvPReplyBox.h"
#include "arena/PvPScene.h"
#include "arena/PvPTreasure.h"
#include "battle/BattleMsgBoxLayer.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "network/ZRFormBody.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/CardDetailLayer.h"
#include "ui/ControlUtil.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/GdTableView.h"
#include "ui/ShadowLabel.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/input/Touch.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/ui/ControlButton.h"

namespace {

// A row is 120 high, so the view shows three rows and a sliver of the fourth, a hint that the list
// scrolls.
const gx::Size kViewSize(610, 364);
constexpr float kRowHeight = 120;
// The middle of a view 364 high with its lower edge at -326: -326 + 182 = -144.
const gx::Point kViewOffset(0, -326 + 364.0f / 2);
constexpr float kScrollbarGap = 5;
constexpr int kCardDetailZOrder = 50;
constexpr float kPieceWidth = 102;

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

} // namespace

PvPTreasure_SelectOpponent* PvPTreasure_SelectOpponent::create(const ITEM_DATA& piece) {
    return gx::initialised(new PvPTreasure_SelectOpponent(), &PvPTreasure_SelectOpponent::init, piece);
}

bool PvPTreasure_SelectOpponent::init(const ITEM_DATA& piece) {
    if (!ZRLayer::init())
        return false;
    // The piece is copied because the list request, the empty-list text and the robbery's start
    // all read it after init's argument may be gone.
    m_Item = piece;
    // Read before Init_Controls, which shows the treasure's grade and explanation. Without a
    // database m_Treasure keeps its default values.
    if (g_pDataDB)
        g_pDataDB->GetTreasureData(m_Item.itm_trea_sq, m_Treasure);
    Init_Controls();
    // Comes after Init_Controls because in the tutorial the list is answered inside this call, and
    // the table is made before it returns.
    Request_PvPRobPieceUserList();
    setTouchEnabled(true);
    return true;
}

void PvPTreasure_SelectOpponent::Init_Controls() {
    m_pFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    Defaults::MakeSprite(m_pFrame, Common("bg_001").c_str(), gx::Point(0, 0));
    if (gx::ControlButton* back = PvPBarFrame::Title(m_pFrame, "icon_087", kHeaderText, this,
                                                     GX_CONTROL(PvPTreasure_SelectOpponent::BackButton)))
        back->setName("BtnPieceOpponentBack");
    m_pBar = PvPBarFrame::Bar(m_pFrame, 71, !g_pTutorialMgr, this,
                              GX_CONTROL(PvPTreasure_SelectOpponent::ButtonOpenBP));

    gx::Node* piece = Defaults::MakeNodeFrame(m_pFrame, gx::Point(0, 218));
    // Two pictures share one place, the piece's own first and then the item's bg_img; an item with
    // either name empty shows just the other.
    for (const std::string& name : {ITEM_DATA::GetTreasurePieceImgName(m_Item.trea_piece), m_Item.bg_img}) {
        if (name.empty())
            continue;
        gx::Sprite* sprite =
            Defaults::MakeSprite(piece, ZRUTIL::GetResDir(5, name).c_str(), gx::Point(-255, 0));
        // Scales to a width of 102 whatever the picture's size: one 204 wide gets 0.5. The width
        // check above keeps an empty picture from dividing by zero.
        if (sprite && sprite->getContentSize().width > 0)
            sprite->setScale(kPieceWidth / sprite->getContentSize().width);
    }
    Defaults::MakeScale9Sprite(piece, gx::Rect(), gx::Rect(13, 44, 10, 33), Common("box 006").c_str(),
                               gx::Size(320, 100), gx::Point(-36, -1), 0);
    Defaults::MakeSprite(piece, PvPTreasure::GradeIcon(m_Treasure.trea_grade).c_str(), gx::Point(-160, 30));
    if (ShadowLabel* name = ShadowLabel::Create(ZRUI::DisplayText(m_Item.itm_nm_sq).c_str(), 26,
                                                gx::Point(-26, 30), gx::Color3B(230, 190, 120)))
        piece->addChild(name);
    Defaults::MakeLabelTTF(piece, ZRUI::DisplayTextLF(m_Treasure.trea_expl_sq).c_str(), {.size = 24},
                           gx::Point(-35, -15));
    if (gx::ControlButton* back = ZR_Default::MakeScale9CButton(
            piece, ZRUTIL::GetResDir(0, "p_battle/pvp_ui/boss_023.png").c_str(), gx::Size(167, 90), 1568,
            gx::Point(215, 0), {.size = 26, .effect = EFONT_EFF_SHADOW}))
        back->addHandler(this, GX_CONTROL(PvPTreasure_SelectOpponent::BackButton),
                         gx::ControlEvent::TouchUpInside);
}

void PvPTreasure_SelectOpponent::Request_PvPRobPieceUserList() {
    if (g_pTutorialMgr) {
        ProcessJSON(ZRReply(g_pTutorialMgr->GetJSONData(EJSON_TUTO_PIECE_USER)));
        return;
    }
    SendRequest(kUserListPath, ZRFormBody().add("fm_itemsq", m_Item.itm_sq),
                GX_CALLO(PvPTreasure_SelectOpponent::finish_PvPRobPieceUserList));
}

void PvPTreasure_SelectOpponent::finish_PvPRobPieceUserList(gx::Ref* sender) {
    // A reply that is not accepted still gets a table, with no rows, so the layer is complete and
    // can be left by its back buttons.
    const ZRReply reply = TakeReply(sender, EREPLY_RESULT_ONE);
    if (reply)
        ProcessJSON(reply);
    else
        CreateTable(this, kViewOffset, kViewSize, kRowHeight, kScrollbarGap);
}

void PvPTreasure_SelectOpponent::ProcessJSON(const ZRReply& reply) {
    // Both a user_data list and a positive user_count are needed; either one missing leads to the
    // box that says nobody holds the piece.
    if (reply.HasList("user_data") && reply.Int("user_count") > 0) {
        const bool tutorial = g_pTutorialMgr != nullptr;
        for (const ZRReply row : reply.List("user_count", "user_data")) {
            // Entries without a positive mc_sq are dropped and get no row.
            if (row.Int("mc_sq") <= 0)
                continue;
            BattleUser* user = BattleUser::create();
            user->SetDataByJSON(row, false);
            // Set after the JSON is read, so no row here counts as a revenge target whatever the
            // reply held.
            user->enemy_yn = false;
            // The canned opponents get an empty player key and a record of 0 wins and 0 losses in
            // place of the data's values.
            if (tutorial) {
                user->user_playerkey.clear();
                user->win = 0;
                user->lose = 0;
            }
            AddRow(user, false);
        }
    } else if (BattleMsgBoxLayer* box = BattleMsgBoxLayer::create(BattleMsgBoxType_OK, true)) {
        box->SetTitleAndMessage(
            ZRUI::DisplayText(3554).c_str(),
            ZRUTIL::FillText(ZRUI::DisplayTextLF(kNobodyText), {ZRUI::DisplayText(m_Item.itm_nm_sq)}).c_str(),
            nullptr);
        // The box goes on the running scene rather than on this layer, which during a tutorial
        // init has no parent yet.
        if (gx::Scene* running = gx::Director::getInstance()->getRunningScene())
            running->addChild(box, PvPReplyBox::kZOrder);
    }
    // Made once the rows are in, and also after the box, so every outcome ends with a table.
    CreateTable(this, kViewOffset, kViewSize, kRowHeight, kScrollbarGap);
}

void PvPTreasure_SelectOpponent::CellReady(PvPTreasure_OpponentCell* cell, bool made) {
    // Name and handler are set just when the cell is new. A reused cell keeps them; adding the
    // handler at each refill would be needless and could make one tap act more than once.
    if (made && cell->GetFightButton()) {
        cell->GetFightButton()->setName("btn.pvpopponent.fight");
        cell->GetFightButton()->addHandler(this, GX_CONTROL(PvPTreasure_SelectOpponent::ButtonUpAction),
                                           gx::ControlEvent::TapWithoutDrag);
    }
}

void PvPTreasure_SelectOpponent::cellTouched(gx::TableView* table, gx::TableViewCell* touched) {
    if (g_pTutorialMgr)
        return;
    auto* cell = dynamic_cast<PvPTreasure_OpponentCell*>(touched);
    // A cell of another type passes a null opponent instead of reading a row by its index.
    ArenaEnemy_TableViewCell::ShowLeaderCard(this, table, touched, cell ? RowAt(cell->getIdx()) : nullptr,
                                             kCardDetailZOrder);
}

// The opponent is looked up from the tapped button. While a request is out the tap is ignored, so
// a quick second tap cannot start a second robbery.
void PvPTreasure_SelectOpponent::ButtonUpAction(gx::Ref* sender, unsigned) {
    BattleUser* user = RecordOf(sender);
    if (!user || IsRequesting())
        return;
    if (g_pTutorialMgr) {
        if (g_pTutorialMgr->m_eTutorialSQ != kTutorialStep)
            return;
        PvPScene* scene =
            PvPScene::CreateTreasureBattle(user, m_Item.itm_sq, PvPScene::TutorialTreasureStart());
        if (!scene)
            return;
        // The tutorial moves on only after the scene was made; a failed scene returns above and
        // leaves the step as it was, so the player can tap again.
        if (g_pLayerTutoMgr)
            g_pLayerTutoMgr->NextStep();
        PvPRobStart::Show(scene, nullptr);
        Shown();
        if (layerTutoMgr* driver = g_pLayerTutoMgr) {
            // The driver goes along into the versus scene: the hub it lives
            // in goes with the scene change.
            driver->MoveInto(scene);
            driver->ChangeScene(scene, false);
            driver->SetCenter(false);
        }
        return;
    }
    // The limit itself is enough: 1200 goes on to the request, 1199 opens the potion box.
    if (ZRGameData::GetInst()->GetBP() < kRobSeconds) {
        BattlePointBar::OpenPotionBox(this, GX_CONTROL(PvPTreasure_SelectOpponent::ButtonMsgBoxGoShop));
        return;
    }
    if (!SendRequest(PvPScene::StartPath(PvPBattleData::kTreasure),
                     PvPScene::StartBody(PvPBattleData::kTreasure, *user, m_Item.itm_sq),
                     GX_CALLO(PvPTreasure_SelectOpponent::finish_RobPieceStart)))
        return;
    // Held only once the request is really out. The reply handler passes no opponent to Finish, so
    // the one kept here is what the reply belongs to.
    m_Robbing.Hold(user, sender);
}

void PvPTreasure_SelectOpponent::finish_RobPieceStart(gx::Ref* sender) {
    // The town's sounds are swapped for the battle's only when Finish reports success; after a
    // failed start the player is still on this list and needs them.
    if (m_Robbing.Finish(PvPBattleData::kTreasure, m_Item.itm_sq, TakeReplyAsIs(sender)))
        Shown();
}

void PvPTreasure_SelectOpponent::Shown() {
    SoundEffect::Player().ReleaseSETown();
    SoundEffect::Player().PreloadEffect(3);
}

void PvPTreasure_SelectOpponent::BackButton(gx::Ref*, unsigned) {
    // Both back buttons end here, so this one check keeps the tutorial player on the list.
    if (g_pTutorialMgr)
        return;
    removeFromParent();
}

// Opens the same potion box as a rob tap with too few battle points; the box's shop button comes
// back to ButtonMsgBoxGoShop.
void PvPTreasure_SelectOpponent::ButtonOpenBP(gx::Ref*, unsigned) {
    BattlePointBar::OpenPotionBox(this, GX_CONTROL(PvPTreasure_SelectOpponent::ButtonMsgBoxGoShop));
}

void PvPTreasure_SelectOpponent::ButtonMsgBoxGoShop(gx::Ref*, unsigned) {
    BattlePointBar::GoShop();
}

void PvPTreasure_SelectOpponent::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

bool PvPTreasure_SelectOpponent::onTouchBegan(gx::Touch* touch) {
    return PvPBarFrame::ClaimsTouch(this, m_pFrame, touch);
}
