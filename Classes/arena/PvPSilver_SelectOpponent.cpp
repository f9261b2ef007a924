/*
 * Lists opponents to rob for silver and starts the robbery of the one chosen. init may start the
 * page tour, builds the frame and asks for the list; the reply fills the rows and ends in a table
 * or a notice that there is nobody. A rob button sends the start request, m_Robbing keeps opponent
 * and button until the reply, and a good reply replaces the scene. While the page tour runs, the
 * list has another path, the way back is locked, only the first row robs and list errors go
 * through ErrorMsg.
 */
#include "arena/PvPSilver_SelectOpponent.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "arena/BattlePointBar.h"
#include "arena/PvPBarFrame.h"
#include "arena/PvPBattleData.h"
#include "arena/PvPScene.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "tutorial/PageTourStart.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/layerPageTutoMgr.h"
#include "ui/CardDetailLayer.h"
#include "ui/ControlUtil.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/GdTableView.h"

#include "gx/core/Create.h"
#include "gx/input/Touch.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/ui/ControlButton.h"

namespace {

const gx::Size kViewSize(610, 484);
// The view is 484 high, so four whole rows show at a time: 4 x 120 = 480.
constexpr float kRowHeight = 120;
// The table's lower left corner at (-305, -326) from the window centre.
const gx::Point kViewOffset(0, -326 + 484.0f / 2);
constexpr float kScrollbarGap = 5;
constexpr int kCardDetailZOrder = 50;
constexpr int kTourSceneZOrder = 100;

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

} // namespace

PvPSilver_SelectOpponent* PvPSilver_SelectOpponent::create() {
    return gx::initialised(new PvPSilver_SelectOpponent(), &PvPSilver_SelectOpponent::init);
}

bool PvPSilver_SelectOpponent::init() {
    if (!ZRLayer::init())
        return false;
    // The stored seconds, as last read: the tour needs one battle point.
    // The tour shows its list's errors itself (ErrorMsg).
    if (ZRGameData::GetInst()->mem_bp >= kRobSeconds)
        m_bOwnErrors = PageTourStart::Start(kTourType);
    // The tour must have been started by now: Init_Controls locks the buttons by
    // g_pPageTutorialMgr, and the request after it picks its path by the same pointer.
    Init_Controls();
    Request_PvPRobSilverUserList();
    setTouchEnabled(true);
    return true;
}

void PvPSilver_SelectOpponent::Init_Controls() {
    m_pFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    Defaults::MakeSprite(m_pFrame, Common("bg_001").c_str(), gx::Point(0, 0));

    m_pBack = PvPBarFrame::Title(m_pFrame, "icon_086", kHeaderText, this,
                                 GX_CONTROL(PvPSilver_SelectOpponent::BackButton));
    if (m_pBack) {
        m_pBack->setName("BtnSilverBack");
        m_pBack->setEnabled(!g_pPageTutorialMgr);
    }
    m_pBar = PvPBarFrame::Bar(m_pFrame, 191, !g_pPageTutorialMgr, this,
                              GX_CONTROL(PvPSilver_SelectOpponent::ButtonOpenBP));
}

// --- the opponents ------------------------------------------------------------

void PvPSilver_SelectOpponent::Request_PvPRobSilverUserList() {
    SendRequest(g_pPageTutorialMgr ? kTutorialUserListPath : kUserListPath, {},
                GX_CALLO(PvPSilver_SelectOpponent::finish_PvPRobSilverUserList));
}

void PvPSilver_SelectOpponent::finish_PvPRobSilverUserList(gx::Ref* sender) {
    const ZRReply reply = m_bOwnErrors ? TakeTourReply(sender) : TakeReply(sender, EREPLY_RESULT_ONE);
    // Asked only after the reply was taken, since TakeTourReply may just have given the tour up.
    const bool tour = g_pPageTutorialMgr != nullptr;
    for (const ZRReply row : reply.List("randuser_count", "randuser_data")) {
        // A row with an mc_sq of 0 or below is passed over and gets no place in the table.
        if (row.Int("mc_sq") <= 0)
            continue;
        BattleUser* user = BattleUser::create();
        user->SetDataByJSON(row, false);
        if (tour) {
            // The tour's canned rows carry no record to show.
            user->enemy_yn = false;
            user->win = 0;
            user->lose = 0;
        }
        AddRow(user, false);
    }
    // A tour with nobody to rob could neither go on nor be left.
    if (tour && RowCount() == 0)
        ErrorMsg("", "");
    // Judged by the rows kept, not by the count the server sent: if five rows came and all were
    // passed over, the notice appears.
    if (RowCount() > 0)
        Init_TableView();
    else
        Init_Nobody();
}

// Hands the reply on only for "result" 1. Otherwise it reports the failure through ErrorMsg and
// returns an empty reply, which leaves the caller without rows.
ZRReply PvPSilver_SelectOpponent::TakeTourReply(gx::Ref* sender) {
    const ZRReply reply = TakeReplyAsIs(sender);
    if (!reply) {
        ErrorMsg("", "");
        return ZRReply();
    }
    const int result = reply.Int("result");
    if (result != 1) {
        ErrorMsg(PageTourStart::RefusalText(result), std::to_string(result));
        return ZRReply();
    }
    return reply;
}

void PvPSilver_SelectOpponent::ErrorMsg(const std::string& message, const std::string& code) {
    // The flag lets one error through: the first clears it, so after a refused reply the caller's
    // check for an empty list adds no second message. Without a tour started by this layer it is
    // false and nothing happens.
    if (!m_bOwnErrors)
        return;
    m_bOwnErrors = false;
    // The tour cannot go on without its list: its driver goes (the HUD
    // unlocked, or the player could not leave the lobby), the way back opens.
    PageTourStart::GiveUp(message, code);
    if (m_pBack)
        m_pBack->setEnabled(true);
}

void PvPSilver_SelectOpponent::Init_TableView() {
    CreateTable(this, kViewOffset, kViewSize, kRowHeight, kScrollbarGap);
}

void PvPSilver_SelectOpponent::Init_Nobody() {
    // The node doubles as the mark that the notice is up, so it is built once.
    if (m_pNobody)
        return;
    m_pNobody = Defaults::MakeNodeFrame(m_pFrame, gx::Point(0, -10));
    if (gx::Sprite* shade = Defaults::MakeSprite(m_pNobody, Common("black1x1").c_str(), gx::Point(0, 0))) {
        shade->setOpacity(180);
        shade->setScaleX(640);
        shade->setScaleY(210);
    }
    Defaults::MakeSprite(m_pNobody, Common("nc_sd2_1").c_str(), gx::Point(240, 10));
    Defaults::MakeLabelTTF(m_pNobody, ZRUI::DisplayTextLF(kNobodyText).c_str(), {.size = 30},
                           gx::Point(-80, 30));
}

void PvPSilver_SelectOpponent::CellReady(PvPSilver_TableViewCell* cell, bool made) {
    // A cell keeps its handler when it is used again for another row, so it is added only when the
    // cell is new. Nothing about the row is bound here; ButtonUpAction finds it from the sender.
    if (!made)
        return;
    if (gx::ControlButton* rob = cell->GetFightButton())
        rob->addHandler(this, GX_CONTROL(PvPSilver_SelectOpponent::ButtonUpAction),
                        gx::ControlEvent::TapWithoutDrag);
}

void PvPSilver_SelectOpponent::cellTouched(gx::TableView* table, gx::TableViewCell* touched) {
    if (g_pPageTutorialMgr)
        return;
    // The record is looked up by the cell's index; a cell of another type passes null instead.
    auto* cell = dynamic_cast<PvPSilver_TableViewCell*>(touched);
    ArenaEnemy_TableViewCell::ShowLeaderCard(this, table, touched, cell ? RowAt(cell->getIdx()) : nullptr,
                                             kCardDetailZOrder);
}

// --- robbing --------------------------------------------------------------------

void PvPSilver_SelectOpponent::ButtonUpAction(gx::Ref* sender, unsigned) {
    BattleUser* user = RecordOf(sender);
    // While a request is out, further taps are dropped, so a second robbery cannot push out the
    // opponent m_Robbing holds.
    if (!user || IsRequesting())
        return;
    // Unlike init, which goes by the stored mem_bp, this asks GetBP at the moment of the tap.
    if (ZRGameData::GetInst()->GetBP() < kRobSeconds) {
        BattlePointBar::OpenPotionBox(this, GX_CONTROL(PvPSilver_SelectOpponent::ButtonMsgBoxGoShop));
        return;
    }
    SoundEffect::Player().ReleaseSETown();
    SoundEffect::Player().PreloadEffect(3);
    // During the tour only its first row robs.
    if (g_pPageTutorialMgr && RowOf(sender) != 0)
        return;
    // A send that fails returns before Hold, so no opponent stays retained for a reply that will
    // not come.
    if (!SendRequest(PvPScene::StartPath(PvPBattleData::kSilver),
                     PvPScene::StartBody(PvPBattleData::kSilver, *user, 0),
                     GX_CALLO(PvPSilver_SelectOpponent::finish_RobSilverStart)))
        return;
    m_Robbing.Hold(user, sender);
}

void PvPSilver_SelectOpponent::finish_RobSilverStart(gx::Ref* sender) {
    // A bad start leaves the list as it was, its box up.
    PvPScene* scene = m_Robbing.Finish(PvPBattleData::kSilver, 0, TakeReplyAsIs(sender));
    // Finish has already shown the scene and let go of the opponent; what follows concerns only
    // the tour.
    if (!scene || !g_pPageTutorialMgr)
        return;
    if (layerPageTutoMgr* tour = g_pLayerPageTutoMgr) {
        // The driver follows the robbery into its scene, kept alive across the move.
        gx::RefGuard keep(tour);
        tour->NextStep();
        // NextStep may end the tour or put another driver in place, so the global is compared with
        // the pointer taken before it, and only the same driver moves over. removeFromParent drops
        // the old parent's reference, which is why the guard must outlast addChild.
        if (g_pLayerPageTutoMgr == tour) {
            tour->removeFromParent();
            scene->addChild(tour, kTourSceneZOrder);
            tour->ChangeScene(scene, false);
            tour->SetCenter(false);
        }
    }
}

void PvPSilver_SelectOpponent::BackButton(gx::Ref*, unsigned) {
    // Locks the way back a second time, besides the disabled button. After ErrorMsg has enabled
    // the button, a tap gets through only once g_pPageTutorialMgr is gone.
    if (g_pPageTutorialMgr)
        return;
    // The parent may hold the last reference, so nothing may touch this layer after the call.
    removeFromParent();
}

void PvPSilver_SelectOpponent::ButtonOpenBP(gx::Ref*, unsigned) {
    BattlePointBar::OpenPotionBox(this, GX_CONTROL(PvPSilver_SelectOpponent::ButtonMsgBoxGoShop));
}

void PvPSilver_SelectOpponent::ButtonMsgBoxGoShop(gx::Ref*, unsigned) {
    BattlePointBar::GoShop();
}

// --- touches --------------------------------------------------------------------

void PvPSilver_SelectOpponent::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

bool PvPSilver_SelectOpponent::onTouchBegan(gx::Touch* touch) {
    // The answer is the claim: true keeps the touch with this layer, false leaves it to the other
    // handlers.
    return PvPBarFrame::ClaimsTouch(this, m_pFrame, touch);
}
