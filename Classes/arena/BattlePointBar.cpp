/*
 * Turns a store of battle-point seconds into three slot icons and a countdown. init builds the
 * nodes from a Layout, draws them once and leaves the rest to a one-second timer on UpdateBP,
 * which asks ZRGameData afresh and keeps no count of its own. Points and WaitText work from the
 * seconds alone. The refill side is static and uses the shared potion box and the hub's globals,
 * so it needs no bar.
 */
#include "arena/BattlePointBar.h"

#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "shop/layerPotionBPMsgBox.h"
#include "town/gsSelectOffice.h"
#include "town/objMainButton5.h"
#include "ui/Defaults.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>
#include <cstdio>

const BattlePointBar::Layout BattlePointBar::kSelectLayout{0, 0.9f, gx::Size(200, 53), -142.5f};
const BattlePointBar::Layout BattlePointBar::kListLayout{1, 1.0f, gx::Size(250, 55), -144.5f};
const BattlePointBar::Layout BattlePointBar::kListLayoutNoRefill{1, 1.0f, gx::Size(), 0};

namespace {

constexpr float kSlotX[BattlePointBar::kPoints] = {-165, -115, -65};
const gx::Color3B kWaitColour(70, 240, 140);

std::string PvP(const char* name) {
    return ZRUTIL::GetResDir(0, std::string("p_battle/pvp_ui/") + name);
}

} // namespace

BattlePointBar* BattlePointBar::create(const Layout& layout) {
    return gx::initialised(new BattlePointBar(), &BattlePointBar::init, layout);
}

bool BattlePointBar::init(const Layout& layout) {
    if (!gx::Node::init())
        return false;
    if (gx::Sprite* icon =
            Defaults::MakeSprite(this, PvP("icon_080.png").c_str(), gx::Point(-220.5f, layout.y)))
        icon->setScale(layout.iconScale);
    // Both icons of a slot are made at the same spot; UpdateBP shows one of the pair and hides the
    // other.
    for (int i = 0; i < kPoints; ++i) {
        const gx::Point at(kSlotX[i], layout.y);
        m_pEmpty[i] = ZRCellParts::MakePicture(this, PvP("icon_082.png"), at, gx::Size());
        m_pFilled[i] = ZRCellParts::MakePicture(this, PvP("icon_081.png"), at, gx::Size());
    }
    Defaults::MakeLabelTTF(this, kTitleText, {.size = 30}, gx::Point(70, layout.y + 1));
    m_pWait = Defaults::MakeLabelTTF(this, "00 : 00", {.size = 30, .colour = kWaitColour},
                                     gx::Point(200, layout.y + 1));
    // A layout of zero width leaves m_pRefill null, so callers test GetRefillButton before they
    // bind.
    if (layout.refillSize.width > 0)
        m_pRefill = ZR_Default::MakeIconButton(this, gx::Rect(), layout.refillSize,
                                               gx::Point(layout.refillX, layout.y + 1));
    UpdateBP(0);
    schedule(GX_TIMER(BattlePointBar::UpdateBP), kUpdateInterval);
    return true;
}

int BattlePointBar::Points(int seconds) {
    // Whole division drops the part-earned point: 2500 seconds give 2. The clamp keeps a negative
    // or oversized store within the slots.
    return std::clamp(seconds / kPointSeconds, 0, kPoints);
}

std::string BattlePointBar::WaitText(int seconds) {
    if (seconds >= ZRGameData::kMaxBP)
        return "00 : 00";
    // The gap to the cap, less its whole points: 1500 seconds short leaves 300, shown as "05 :
    // 00". Negative seconds count as 0.
    const int wait = (ZRGameData::kMaxBP - std::max(seconds, 0)) % kPointSeconds;
    char text[16];
    std::snprintf(text, sizeof text, "%02d : %02d", wait / 60, wait % 60);
    return text;
}

void BattlePointBar::UpdateBP(float) {
    const int seconds = ZRGameData::GetInst()->GetBP();
    const int points = Points(seconds);
    for (int i = 0; i < kPoints; ++i) {
        ZRCellParts::SetVisible(m_pFilled[i], i < points);
        ZRCellParts::SetVisible(m_pEmpty[i], i >= points);
    }
    ZRCellParts::SetText(m_pWait, WaitText(seconds));
}

void BattlePointBar::OpenPotionBox(gx::Ref* screen, gx::ControlFn goShop) {
    layerPotionBPMsgBox* box = layerPotionBPMsgBox::sharedMsgBox();
    if (!box)
        return;
    box->InitData();
    if (screen && goShop)
        box->SetEvent(screen, gx::ControlEvent::TouchDown, goShop);
}

void BattlePointBar::GoShop() {
    if (!g_pSelectOffice)
        return;
    // Switching the layer can free the screen whose handler called this, so only globals are used
    // from here on.
    g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_SHOP, -1);
    if (g_pObjMainButton5)
        g_pObjMainButton5->SelectBtn(EOBJ_BUTTON5_SHOP);
}
