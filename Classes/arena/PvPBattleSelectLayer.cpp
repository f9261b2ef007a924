/*
 * Shows the three PvP modes and opens the chosen list as a child over itself. init builds the
 * nodes, fills the seal label through UpdateBP and starts the per-frame update; after that a
 * banner press runs through its Battle handler and GotoBattle method to Open. The per-frame update
 * hands the frame to PvPCover, which ties its showing to the lists above. The refill path is
 * separate: it opens the potion box and from there the hub's shop.
 */
#include "arena/PvPBattleSelectLayer.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "arena/BattlePointBar.h"
#include "arena/PvPBoss_SelectBoss.h"
#include "arena/PvPCover.h"
#include "arena/PvPSilver_SelectOpponent.h"
#include "arena/PvPTreasure_SelectTreasure.h"
#include "data/ZRGameData.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/ControlUtil.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"

#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

const gx::Size kBannerSize(603.25f, 183.35f);
// Entry i of the heights, pictures, handlers and name endings belongs to one banner: boss, silver,
// treasure. A change of order has to be made in all four.
constexpr float kBannerY[3] = {198, -40, -223};
constexpr const char* kBannerImage[3] = {"banner_001", "banner_002", "banner_003"};

std::string PvP(const char* name) {
    return ZRUTIL::GetResDir(0, std::string("p_battle/pvp_ui/") + name);
}

} // namespace

PvPBattleSelectLayer* PvPBattleSelectLayer::create() {
    return gx::initialised(new PvPBattleSelectLayer(), &PvPBattleSelectLayer::init);
}

bool PvPBattleSelectLayer::init() {
    if (!ZRLayer::init())
        return false;
    Init_Controls();
    // The seal label was made empty and gets its first text here.
    UpdateBP(0);
    scheduleUpdate();
    return true;
}

void PvPBattleSelectLayer::Init_Controls() {
    m_pFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(11, "bg_001").c_str(), gx::Point(0, 0));

    gx::Node* header = Defaults::MakeNodeFrame(m_pFrame, gx::Point(0, 313));
    Defaults::MakeSprite(header, PvP("nbar_001.png").c_str(), gx::Point(0, 0));
    Defaults::MakeLabelTTF(header, kTitleText, {}, gx::Point(-80, 0));
    if (gx::Sprite* seal = Defaults::MakeSprite(header, PvP("icon_084.png").c_str(), gx::Point(0, 2)))
        seal->setScale(0.8f);
    m_pSeals = Defaults::MakeLabelTTF(header, "", {.size = 26, .alignment = 0x10}, gx::Point(40, 0));

    gx::Node* bar = Defaults::MakeNodeFrame(m_pFrame, gx::Point(0, 77));
    Defaults::MakeSprite(bar, PvP("nbar_002.png").c_str(), gx::Point(0, 0));
    m_pBar = BattlePointBar::create(BattlePointBar::kSelectLayout);
    // The screen works on without a bar, so UpdateBP tests for it as well.
    if (m_pBar) {
        bar->addChild(m_pBar, 1);
        if (gx::ControlButton* refill = m_pBar->GetRefillButton())
            refill->addHandler(this, GX_CONTROL(PvPBattleSelectLayer::OpenBP_Button),
                               gx::ControlEvent::TouchDown);
    }

    const gx::ControlFn handlers[3] = {GX_CONTROL(PvPBattleSelectLayer::Battle1_Button),
                                       GX_CONTROL(PvPBattleSelectLayer::Battle2_Button),
                                       GX_CONTROL(PvPBattleSelectLayer::Battle3_Button)};
    for (int i = 0; i < 3; ++i) {
        m_pBanner[i] =
            ControlUtil::CreateButton(ZRUTIL::GetResDir(12, kBannerImage[i]).c_str(),
                                      gx::Point(0, kBannerY[i]), kBannerSize, this, handlers[i], 0);
        if (m_pBanner[i]) {
            m_pBanner[i]->setName(std::string("BtnPvP") + (i == 0 ? "Boss" : i == 1 ? "Silver" : "Treasure"));
            m_pFrame->addChild(m_pBanner[i]);
        }
    }
}

// The bar also refreshes itself by its own timer; the seal count on this screen changes only when
// this is called.
void PvPBattleSelectLayer::UpdateBP(float dt) {
    if (m_pBar)
        m_pBar->UpdateBP(dt);
    if (m_pSeals)
        m_pSeals->setString(ZRUI::DisplayText(kSealText) + "  " +
                            std::to_string(ZRGameData::GetInst()->mem_seal_cnt));
}

void PvPBattleSelectLayer::Open(gx::Node* list) {
    if (!list)
        return;
    // A list such as PvPBoss_SelectBoss centres its own frame, so it must sit at 0, 0 to line up
    // with this screen.
    list->setPosition(gx::Point(0, 0));
    addChild(list, kListZOrder);
    // Runs the cover check now, so it does not wait for the next frame's update with the list
    // already in place.
    update(0);
}

void PvPBattleSelectLayer::GotoBattle_Boss() {
    Open(PvPBoss_SelectBoss::create());
}

void PvPBattleSelectLayer::GotoBattle_Silver() {
    Open(PvPSilver_SelectOpponent::create());
}

void PvPBattleSelectLayer::GotoBattle_Treasure() {
    // Set before the tutorial test, so IsTreasureMode is true in the tutorial too, though no list
    // opens here; nothing resets it afterwards.
    m_bTreasure = true;
    // The first-run tutorial walks its own road through the pieces, on canned replies.
    if (g_pTutorialMgr)
        return;
    Open(PvPTreasure_SelectTreasure::create());
}

void PvPBattleSelectLayer::Battle1_Button(gx::Ref*, unsigned) {
    GotoBattle_Boss();
}

void PvPBattleSelectLayer::Battle2_Button(gx::Ref*, unsigned) {
    GotoBattle_Silver();
}

void PvPBattleSelectLayer::Battle3_Button(gx::Ref*, unsigned) {
    GotoBattle_Treasure();
}

void PvPBattleSelectLayer::OpenBP_Button(gx::Ref*, unsigned) {
    BattlePointBar::OpenPotionBox(this, GX_CONTROL(PvPBattleSelectLayer::GoShop_ButtonMsgBox));
}

void PvPBattleSelectLayer::GoShop_ButtonMsgBox(gx::Ref*, unsigned) {
    BattlePointBar::GoShop();
}

void PvPBattleSelectLayer::update(float) {
    PvPCover::Update(this, {m_pFrame});
}
