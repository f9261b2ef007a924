// layerSelectGacha: the recruit gauge, its count-up with the level-up
// rewards, and its help popup.

#include "shop/layerSelectGacha.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "shop/layerGiftAnimation.h"
#include "shop/listSelectGacha.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Actions.h"
#include "ui/ZR_Default.h"

#include "gx/actions/RemoveSelf.h"
#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"
#include "gx/scene/LayerColor.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

namespace {

// Height of the fill's texture rectangle. The percentage changes the width alone.
constexpr float kBarHeight = 40;
const gx::Color3B kYellow(255, 255, 0);
constexpr int kBlockPriority = -3;
// Kept apart from kBlockPriority because the OK button and the full-screen block are up at the
// same time and the button has to take its own touches.
constexpr int kHelpOKPriority = -4;
constexpr int kGaugeBlockZOrder = 50;

// The fill's rectangle for a percentage of the bar.
gx::Rect FillRect(const gx::Sprite* fill, int percent, float width) {
    // The origin of the current rectangle is kept, but the width is worked out from the full width
    // passed in, so repeated calls do not shrink the fill further. With a width of 200, 35 percent
    // gives 35 * 200 * 0.01 = 70.
    const gx::Rect whole = fill->getTextureRect();
    return gx::Rect(whole.origin.x, whole.origin.y, percent * width * 0.01f, kBarHeight);
}

// Makes a button stretched over the whole window to catch touches meant for what lies beneath it.
// It returns null if no button could be made, and both callers check for that. The caller adds the
// handler.
gx::ControlButton* FullScreenBlock(gx::Node* parent, int priority) {
    const gx::Size window = RVP::GetRatioWinSize();
    gx::ControlButton* block = ZR_Default::MakeIconButton(parent, gx::Rect(0, 0, 1, 1), window,
                                                          gx::Point(window.width / 2, window.height / 2));
    if (block) {
        block->setTouchPriority(priority);
        // Without this a press would visibly scale a button as large as the window.
        block->setZoomOnTouchDown(false);
    }
    return block;
}

} // namespace

// Back, fill and front piece are added in that order at nearly the same spot, so the fill lies
// between the other two. Both labels start empty and get their text from DrawGauge.
void layerSelectGacha::BuildGauge() {
    const gx::Point centre = RVP::GetGameCenter();
    auto at = [&](float x, float y) { return centre + gx::Point(x, y); };
    Defaults::MakeSprite(m_pMainFrame, ZRUTIL::GetResDir(11, "gacbar_005").c_str(), at(-174, 315),
                         gx::Point(0, 0.5f));
    // The anchor is the middle of the left edge. When DrawGauge narrows the texture rectangle, the
    // left end stays in place and the bar shortens from the right.
    m_pGaugeFill = Defaults::MakeSprite(m_pMainFrame, ZRUTIL::GetResDir(11, "gacbar_004").c_str(),
                                        at(-174, 315), gx::Point(0, 0.5f));
    Defaults::MakeSprite(m_pMainFrame, ZRUTIL::GetResDir(11, "gacbar_003").c_str(), at(-30.5f, 323));
    m_pLevelLabel = Defaults::MakeLabelTTF(m_pMainFrame, "", {.colour = kYellow, .effect = EFONT_EFF_SHADOW},
                                           at(-235, 314));
    m_pProgressLabel = Defaults::MakeLabelTTF(m_pMainFrame, "", {.effect = EFONT_EFF_SHADOW}, at(29.5f, 314));
    m_pHelpButton =
        ZR_Default::MakeScale9CButton(m_pMainFrame, ZRUTIL::GetResDir(11, "gacbutton_009").c_str(),
                                      gx::Size(60, 62), 0, at(274, 315), {}, kBlockPriority);
    if (m_pHelpButton) {
        ZR_Actions::ScaleToLoop(m_pHelpButton, 0.3f, 0.8f, 1.0f);
        m_pHelpButton->addHandler(this, GX_CONTROL(layerSelectGacha::OpenRecruitHelp),
                                  gx::ControlEvent::TouchDown);
    }
}

// Evaluates the current count into m_Gauge and redraws. The result tells gachaGaugeSchedule
// whether this count reached a level, which ends the count-up.
bool layerSelectGacha::GaugeBarDataLoad() {
    ZRGameData* data = ZRGameData::GetInst();
    int count = data->mem_gacha_gauge;
    const bool reached = GachaGauge::Evaluate(count, m_Gauge);
    // The local count is written back after Evaluate has had it, so the shared game data holds the
    // same count that m_Gauge was worked out from.
    data->mem_gacha_gauge = count;
    DrawGauge();
    return reached;
}

void layerSelectGacha::DrawGauge() {
    // Worked out once, so the number in the label and the length of the bar agree.
    const int percent = GachaGauge::Percent(m_Gauge);
    if (m_pLevelLabel)
        m_pLevelLabel->setString(ZRUTIL::FillText("Lv.%d", {m_Gauge.level}));
    if (m_pProgressLabel)
        m_pProgressLabel->setString(
            ZRUTIL::FillText("%d%% (%d/%d)", {percent, m_Gauge.progress, m_Gauge.size}));
    if (m_pGaugeFill)
        m_pGaugeFill->setTextureRect(FillRect(m_pGaugeFill, percent, GachaGauge::kBarWidth));
}

// Starts the count-up when the shown count still has to catch up with the reached one. Calls made
// during a count-up, or while the layer is not running, change no more than the check counter and
// the reached count.
void layerSelectGacha::CheckGachaGauge() {
    ++m_nGaugeChecks;
    ZRGameData* data = ZRGameData::GetInst();
    // A count the server sent past the cycle could never be reached.
    data->mem_gacha_gauge_reached = GachaGauge::Held(data->mem_gacha_gauge_reached);
    if (m_bCounting || !isRunning() ||
        !GachaGauge::Counting(data->mem_gacha_gauge, data->mem_gacha_gauge_reached, m_Gauge.level))
        return;
    // Set before anything else starts: it keeps a second call from scheduling the timer twice, and
    // OpenRecruitHelp refuses to open while it is set.
    m_bCounting = true;
    SoundEffect::Player().PlaySE(kGaugeSound, true);
    schedule(GX_TIMER(layerSelectGacha::gachaGaugeSchedule), kGaugeTick);
    if (m_pHelpButton)
        m_pHelpButton->setEnabled(false);
    if (!m_pGaugeBlock) {
        m_pGaugeBlock = FullScreenBlock(this, kBlockPriority);
        if (m_pGaugeBlock) {
            // Raised above the layer's other children, so that the block covers them while the
            // gauge moves.
            m_pGaugeBlock->setZOrder(kGaugeBlockZOrder);
            m_pGaugeBlock->addHandler(this, GX_CONTROL(layerSelectGacha::BtnBlock),
                                      gx::ControlEvent::TouchDown);
        }
    }
}

// Undoes what CheckGachaGauge set up: flag, timer, sound, disabled help button and block. Anything
// added there needs its counterpart here, since both ways out of the count-up pass through this
// method.
void layerSelectGacha::EndCounting() {
    m_bCounting = false;
    unschedule(GX_TIMER(layerSelectGacha::gachaGaugeSchedule));
    SoundEffect::Player().UnloadEffect(kGaugeSound);
    if (m_pHelpButton)
        m_pHelpButton->setEnabled(true);
    if (m_pGaugeBlock) {
        m_pGaugeBlock->removeFromParent();
        // The layer holds no reference of its own to this block, so the pointer must not outlive
        // the removal.
        m_pGaugeBlock = nullptr;
    }
}

// Each tick adds one recruit and redraws. Reaching a level stops the count-up even if recruits are
// left to count; CheckGachaGauge has to be called again for the rest.
void layerSelectGacha::gachaGaugeSchedule(float) {
    ZRGameData* data = ZRGameData::GetInst();
    // Raised first, because GaugeBarDataLoad reads the count from the game data.
    ++data->mem_gacha_gauge;
    if (GaugeBarDataLoad()) {
        // Ended before the overlay opens, so that the timer, the sound and the block do not run on
        // beneath the level-up rewards.
        EndCounting();
        if (layerGiftAnimation* overlay = layerGiftAnimation::sharedlayerGiftAni())
            overlay->initGachaLevelUp(m_strRewardImg, kLevelUpTitle, m_strRewardName, m_Gauge.level, this);
        return;
    }
    if (!GachaGauge::Counting(data->mem_gacha_gauge, data->mem_gacha_gauge_reached, m_Gauge.level))
        EndCounting();
}

// Empty on purpose: both full-screen blocks use it, and a touch on them has no effect.
void layerSelectGacha::BtnBlock(gx::Ref*, unsigned) {}

// --- the help popup ---------------------------------------------------------

void layerSelectGacha::OpenRecruitHelp(gx::Ref*, unsigned) {
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    // One popup at a time, and none while the gauge is counting, because the popup copies the
    // gauge as it stands at this moment.
    if (m_pHelpLayer || m_bCounting || !scene)
        return;
    SoundEffect::Player().PlaySE(0, false);
    if (m_pHelpButton)
        m_pHelpButton->setEnabled(false);
    if (m_pList)
        m_pList->setVisible(false);
    const gx::Size window = RVP::GetRatioWinSize();
    const gx::Point centre = RVP::GetGameCenter();
    auto at = [&](float x, float y) { return centre + gx::Point(x, y); };

    // Added to the scene, not to this layer, so that it also covers what other layers show. The
    // extra reference keeps the pointer valid until CloseRecruitHelp releases it.
    m_pHelpBlock = FullScreenBlock(scene, kBlockPriority);
    if (m_pHelpBlock) {
        m_pHelpBlock->retain();
        m_pHelpBlock->addHandler(this, GX_CONTROL(layerSelectGacha::BtnBlock), gx::ControlEvent::TouchDown);
    }
    m_pHelpLayer = gx::LayerColor::create(gx::Color4B(0, 0, 0, 125), window.width, window.height);
    m_pHelpLayer->retain();
    scene->addChild(m_pHelpLayer, layerGiftAnimation::kSceneZOrder);
    Defaults::MakeScale9Sprite(m_pHelpLayer, ZRUTIL::GetResDir(27, "box_009").c_str(), gx::Size(626, 668),
                               at(0, 11), 0);
    if (gx::Sprite* back = Defaults::MakeSprite(m_pHelpLayer, ZRUTIL::GetResDir(11, "gacbar_005").c_str(),
                                                at(-93, 232.5f), gx::Size(254, 25)))
        back->setAnchorPoint(gx::Point(0, 0.5f));
    if (gx::Sprite* fill = Defaults::MakeSprite(m_pHelpLayer, ZRUTIL::GetResDir(11, "gacbar_004").c_str(),
                                                at(-93, 232.5f), gx::Size(254, 25))) {
        fill->setAnchorPoint(gx::Point(0, 0.5f));
        // The main gauge's rectangle is copied, so the popup shows the same percentage without
        // working it out again.
        if (m_pGaugeFill)
            fill->setTextureRect(m_pGaugeFill->getTextureRect());
    }
    Defaults::MakeScale9Sprite(m_pHelpLayer, ZRUTIL::GetResDir(11, "gacbar_003").c_str(), gx::Size(337, 47),
                               at(0.5f, 237.5f), 0);
    // The texts are taken from the main gauge's labels as well, or left empty if a label could not
    // be made.
    Defaults::MakeLabelTTF(m_pHelpLayer, m_pLevelLabel ? m_pLevelLabel->getString().c_str() : "",
                           {.colour = kYellow}, at(-126.5f, 233));
    Defaults::MakeLabelTTF(m_pHelpLayer, m_pProgressLabel ? m_pProgressLabel->getString().c_str() : "", {},
                           at(37.5f, 232));
    Defaults::MakeLabelTTF(m_pHelpLayer, "Recruit Level", {.size = 40, .colour = kYellow}, at(0.5f, 308));
    Defaults::MakeLabelTTF(m_pHelpLayer, ZRUI::DisplayTextLF(7226).c_str(), {.size = 24}, at(-4, 161));
    Defaults::MakeLabelTTF(m_pHelpLayer, ZRUI::DisplayTextLF(7227).c_str(),
                           {.size = 24, .colour = kYellow, .alignment = 0x10}, at(-0.5f, -33), 500);
    m_pHelpOK = ZR_Default::MakeScale9CButton(m_pHelpLayer, ZRUTIL::GetResDir(11, "button 001").c_str(),
                                              gx::Size(230, 94), 205, at(0, -263), {}, kHelpOKPriority);
    if (m_pHelpOK)
        m_pHelpOK->addHandler(this, GX_CONTROL(layerSelectGacha::CloseRecruitHelp),
                              gx::ControlEvent::TouchUpInside);
}

// Takes the popup down and restores the list and the help button. Each part is checked, so a popup
// that was only partly built can be closed too.
void layerSelectGacha::CloseRecruitHelp(gx::Ref*, unsigned) {
    if (m_pHelpBlock) {
        m_pHelpBlock->removeFromParent();
        GX_SAFE_RELEASE(m_pHelpBlock);
    }
    if (m_pHelpLayer) {
        // Its button is still being pressed: the popup leaves at the end of the frame.
        m_pHelpLayer->setVisible(false);
        // An action advances only on a running node. A layer that is not running would keep its
        // RemoveSelf waiting, so it is removed directly.
        if (m_pHelpLayer->isRunning())
            m_pHelpLayer->runAction(gx::RemoveSelf::create());
        else
            m_pHelpLayer->removeFromParent();
        // Gives back the reference taken on opening. If RemoveSelf is still to run, the scene
        // holds the layer until then.
        GX_SAFE_RELEASE(m_pHelpLayer);
    }
    // The button was a child of the popup layer and goes with it.
    m_pHelpOK = nullptr;
    if (m_pList)
        m_pList->setVisible(true);
    if (m_pHelpButton)
        m_pHelpButton->setEnabled(true);
}
