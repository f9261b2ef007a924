/*
 * Lists other players as rows that can be challenged and leads from a row to the fight
 * confirmation. init builds the fixed controls and sends the list request; the reply handler turns
 * each record into a row and only then creates the table, so the screen stands without one until
 * rows arrive. A fight press finds its opponent again through the pressed button and weighs the
 * player's battle points before going on. Leaving and confirming both need the parent to be the
 * hub layer, gsSelectOffice.
 */
#include "arena/layerArenaSelectOpponent.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "arena/ArenaConfirmParty.h"
#include "arena/BattlePointBar.h"
#include "arena/PvPBarFrame.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "town/gsSelectOffice.h"
#include "ui/CardDetailLayer.h"
#include "ui/ControlUtil.h"
#include "ui/Defaults.h"
#include "ui/ShadowLabel.h"

#include "gx/core/Create.h"
#include "gx/input/Touch.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/ui/ControlButton.h"

namespace {

// With rows 120 tall, the height of 484 shows four full rows and a 4-point strip of the fifth.
const gx::Size kViewSize(610, 484);
constexpr float kRowHeight = 120;
// The table's lower left corner at (-305, -326) from the window centre.
const gx::Point kViewOffset(0, -326 + 484.0f / 2);
constexpr float kScrollbarGap = 5;
constexpr int kCardDetailZOrder = 50;

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

std::string PvP(const char* name) {
    return ZRUTIL::GetResDir(0, std::string("p_battle/pvp_ui/") + name);
}

} // namespace

layerArenaSelectOpponent* layerArenaSelectOpponent::create() {
    return gx::initialised(new layerArenaSelectOpponent(), &layerArenaSelectOpponent::init);
}

bool layerArenaSelectOpponent::init() {
    if (!ZRLayer::init())
        return false;
    Init_Controls();
    Request_OpponenetUserList();
    setTouchEnabled(true);
    return true;
}

void layerArenaSelectOpponent::Init_Controls() {
    // The title, header and bar hang from this node, so their coordinates are offsets from the
    // window centre.
    m_pFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    Defaults::MakeSprite(m_pFrame, Common("bg_001").c_str(), gx::Point(0, 0));

    gx::Node* title = Defaults::MakeNodeFrame(m_pFrame, gx::Point(0, 309));
    Defaults::MakeSprite(title, Common("bar 006").c_str(), gx::Point(0, 0));
    Defaults::MakeSprite(title, ZRUTIL::GetResDir(12, "nicon_044").c_str(), gx::Point(0, 3));
    Defaults::MakeSprite(title, Common("button 003").c_str(), gx::Point(-260, 3));
    m_pBack = ControlUtil::CreateButton(ZRUTIL::GetResDir(12, "button 004_1").c_str(), gx::Point(-260, 3),
                                        gx::Size(111, 74), this,
                                        GX_CONTROL(layerArenaSelectOpponent::BackButton), 1);
    if (m_pBack) {
        m_pBack->setName("btn.opponents.back");
        title->addChild(m_pBack);
    }

    gx::Node* header = Defaults::MakeNodeFrame(m_pFrame, gx::Point(0, 250));
    Defaults::MakeSprite(header, Common("bar 002").c_str(), gx::Point(0, 0));
    Defaults::MakeLabelTTF(header, kHeaderText, {.font = EFONT_ROLE_BOX, .effect = EFONT_EFF_SHADOW},
                           gx::Point(0, 0));

    gx::Node* bar = Defaults::MakeNodeFrame(m_pFrame, gx::Point(0, 191));
    // With centred anchors, 300 wide at 123 covers -27 to 273 and 252 wide at -147 covers -273 to
    // -21, so the two boxes overlap by 6 points and form one strip.
    Defaults::MakeScale9Sprite(bar, gx::Rect(), gx::Rect(3, 5, 12, 32), PvP("box_026.png").c_str(),
                               gx::Size(300, 65), gx::Point(123, 0), 0);
    Defaults::MakeScale9Sprite(bar, gx::Rect(), gx::Rect(18, 17, 11, 25), PvP("box_025.png").c_str(),
                               gx::Size(252, 65), gx::Point(-147, 0), 0);
    m_pBar = BattlePointBar::create(BattlePointBar::kListLayout);
    if (m_pBar) {
        bar->addChild(m_pBar, 1);
        // The bar does not scroll, so its button can act on touch-down, while the rows' fight
        // buttons wait for a tap.
        if (gx::ControlButton* refill = m_pBar->GetRefillButton())
            refill->addHandler(this, GX_CONTROL(layerArenaSelectOpponent::ButtonOpenBP),
                               gx::ControlEvent::TouchDown);
    }
}

// --- the opponents ------------------------------------------------------------

void layerArenaSelectOpponent::Request_OpponenetUserList() {
    SendRequest(kUserListPath, {}, GX_CALLO(layerArenaSelectOpponent::finish_OpponenetUserList));
}

void layerArenaSelectOpponent::finish_OpponenetUserList(gx::Ref* sender) {
    const ZRReply reply = TakeReply(sender, EREPLY_RESULT_ONE);
    if (!reply)
        return; // its box is up; the header and the bar stay
    for (const ZRReply row : reply.List("user_count", "user_data")) {
        BattleUser* user = BattleUser::create();
        user->SetDataByJSON(row, true);
        // No table exists yet, so the row is added without an update; CreateTable below then
        // starts with all of them.
        AddRow(user, false);
    }
    if (RowCount() > 0)
        CreateTable(this, kViewOffset, kViewSize, kRowHeight, kScrollbarGap);
}

// Handlers are hung only when made is set, since a cell that comes round again for another row
// still has them. That is why ButtonUpAction looks the record up at each press.
void layerArenaSelectOpponent::CellReady(ArenaEnemy_TableViewCell* cell, bool made) {
    if (!made)
        return;
    if (gx::ControlButton* fight = cell->GetFightButton())
        fight->addHandler(this, GX_CONTROL(layerArenaSelectOpponent::ButtonUpAction),
                          gx::ControlEvent::TapWithoutDrag);
}

// The record is taken by the cell's index at the moment of the touch, because cells move between
// rows; a cell of another type passes a null record.
void layerArenaSelectOpponent::cellTouched(gx::TableView* table, gx::TableViewCell* touched) {
    auto* cell = dynamic_cast<ArenaEnemy_TableViewCell*>(touched);
    ArenaEnemy_TableViewCell::ShowLeaderCard(this, table, touched, cell ? RowAt(cell->getIdx()) : nullptr,
                                             kCardDetailZOrder);
}

// --- fighting -----------------------------------------------------------------

void layerArenaSelectOpponent::ButtonUpAction(gx::Ref* sender, unsigned) {
    BattleUser* user = RecordOf(sender);
    if (!user)
        return;
    // BP is counted in seconds, 1200 to a battle point: 1199 opens the potion box, 1200 goes on to
    // the confirmation.
    if (ZRGameData::GetInst()->GetBP() < kFightSeconds) {
        BattlePointBar::OpenPotionBox(this, GX_CONTROL(layerArenaSelectOpponent::ButtonMsgBoxGoShop));
        SoundEffect::Player().PlaySE(0, false);
        return;
    }
    SoundEffect::Player().ReleaseSETown();
    SoundEffect::Player().PreloadEffect(3);
    gx::Scene* hub = gx::Director::getInstance()->getRunningScene();
    // The confirmation hangs on the running scene, not on this layer. Without a hub as parent, as
    // after this layer was taken out, the press ends with no popup.
    if (!hub || !dynamic_cast<gsSelectOffice*>(getParent()))
        return;
    ArenaConfirmParty* confirm = ArenaConfirmParty::create(user);
    if (!confirm)
        return;
    confirm->setPosition(RVP::GetGameCenter());
    hub->addChild(confirm, kConfirmZOrder);
    SoundEffect::Player().PlaySE(0, false);
}

void layerArenaSelectOpponent::BackButton(gx::Ref*, unsigned) {
    // NewLayer replaces the hub's main layer, which is this one, so it stays the last call and no
    // member is used after it.
    if (auto* hub = dynamic_cast<gsSelectOffice*>(getParent()))
        hub->NewLayer(ESELECT_OFFICE_LAYER_ARENA, -1);
}

void layerArenaSelectOpponent::ButtonOpenBP(gx::Ref*, unsigned) {
    BattlePointBar::OpenPotionBox(this, GX_CONTROL(layerArenaSelectOpponent::ButtonMsgBoxGoShop));
}

// The potion box calls back through an object and a member selector, so this forwards to the bar's
// own way to the shop.
void layerArenaSelectOpponent::ButtonMsgBoxGoShop(gx::Ref*, unsigned) {
    BattlePointBar::GoShop();
}

// --- touches --------------------------------------------------------------------

void layerArenaSelectOpponent::registerWithTouchDispatcher() {
    // With swallowing on, a touch that onTouchBegan claims stops here, and one it refuses travels
    // on to the hub's controls.
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

bool layerArenaSelectOpponent::onTouchBegan(gx::Touch* touch) {
    return PvPBarFrame::ClaimsTouch(this, m_pFrame, touch);
}
