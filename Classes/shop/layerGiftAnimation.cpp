/*
 * Presents a reward over the running scene: a chest drops, wobbles until it is tapped, opens and
 * lets the picture rise, then the title, name and OK button appear. An init call stores the mode
 * and texts, and Build attaches the overlay and starts a chain in which each finished action
 * sequence calls the next step. The shared pointer leads to one overlay at a time, which takes an
 * init only while it has no parent and is not closed. BtnOK ends it and, after a level-up, tells
 * the scout screen.
 */
#include "shop/layerGiftAnimation.h"

#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "ZR_Random.h"
#include "data/ZRReply.h"
#include "shop/layerSelectGacha.h"
#include "ui/ControlUtil.h"
#include "ui/DisplayText.h"
#include "ui/ParticleFirework.h"
#include "ui/ShadowLabel.h"
#include "ui/ZR_Default.h"
#include "ui/layerMsgBox.h"

#include "gx/actions/Actions.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Director.h"
#include "gx/scene/LayerColor.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <vector>

layerGiftAnimation* layerGiftAnimation::s_playerGiftAni = nullptr;

namespace {

constexpr float kFrame = 0.0625f;
constexpr float kIdleFrame = 0.07f;
constexpr float kRewardWidth = 125;

gx::Animate* ChestFrames(int first, int last, float delay) {
    const std::string pattern = ZRUTIL::GetResDir(0, layerGiftAnimation::kChestPattern);
    return ControlUtil::CreateAnimate(pattern.c_str(), first, last, delay);
}

// Drops a null action, so missing chest frames shorten a sequence instead of putting a null into
// it.
void Push(std::vector<gx::FiniteTimeAction*>& steps, gx::FiniteTimeAction* action) {
    if (action)
        steps.push_back(action);
}

} // namespace

layerGiftAnimation* layerGiftAnimation::sharedlayerGiftAni() {
    if (s_playerGiftAni)
        return s_playerGiftAni;
    auto* overlay = new layerGiftAnimation();
    // Named with its class because the init overloads here take arguments and hide the base one.
    // It sets up the bare layer; the content follows with the caller's init.
    if (!overlay->ZRLayer::init()) {
        delete overlay;
        return nullptr;
    }
    overlay->autorelease();
    // The pointer does not retain the overlay. The caller has to init it before the autorelease
    // pool drains, after which the running scene holds it.
    s_playerGiftAni = overlay;
    return overlay;
}

layerGiftAnimation::~layerGiftAnimation() {
    // A newer overlay may already be registered by the time this one is destroyed, and its pointer
    // must stay.
    if (s_playerGiftAni == this)
        s_playerGiftAni = nullptr;
    if (m_pGachaScreen)
        m_pGachaScreen->release();
}

const char* layerGiftAnimation::RarityTag(int rarity) {
    static const char* const kTags[] = {"N", "HN", "R", "HR", "SR", "SSR"};
    // Rarity 1 gives "N" and 6 gives "SSR"; a value outside 1 to 6 gives an empty tag rather than
    // reading past the table.
    return rarity >= 1 && rarity <= 6 ? kTags[rarity - 1] : "";
}

void layerGiftAnimation::init(const char* picture, const char* titleId, int nameTextId, int rarity) {
    // A null pointer becomes an empty string, since std::string must not be built from null.
    init(std::string(picture ? picture : ""), std::string(titleId ? titleId : ""), nameTextId, rarity);
}

void layerGiftAnimation::init(std::string picture, std::string titleId, int nameTextId, int rarity) {
    if (getParent() || m_bClosed)
        return;
    m_nMode = EMODE_GIFT;
    m_strPicture = std::move(picture);
    m_strTitle = std::move(titleId);
    m_nNameTextId = nameTextId;
    m_nRarity = rarity;
    Build();
}

void layerGiftAnimation::initGachaLevelUp(std::string picture, int titleTextId, std::string nameTextId,
                                          int level, layerSelectGacha* screen) {
    if (getParent() || m_bClosed)
        return;
    m_nMode = EMODE_LEVEL_UP;
    // The gift folder's lookup adds ".png"; the reply's name has its own.
    std::string path = ZRUTIL::GetResDir(4, picture);
    // A path ending in "gift.png.png" becomes "gift.png". The length test keeps the subtraction
    // from wrapping round on a short path.
    if (path.size() >= 4)
        path.resize(path.size() - 4);
    m_strPicture = path;
    // Here m_strTitle holds the finished text with the level filled in, whereas a gift keeps a
    // text number in it, which TitleText looks up later.
    m_strTitle = ZRUTIL::FillText(ZRUI::DisplayText(titleTextId), {level});
    m_nNameTextId =
        static_cast<int>(ZRReply::NumberOfText(nameTextId.c_str(), "name text", INT_MIN, INT_MAX));
    m_pGachaScreen = screen;
    // Held until the destructor, because BtnOK still calls the screen after the overlay has been
    // closed.
    if (m_pGachaScreen)
        m_pGachaScreen->retain();
    Build();
}

void layerGiftAnimation::Build() {
    setTouchEnabled(true);
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    // A gift is dimmed at once, at 240 of 255; a level-up starts clear and darkens over half a
    // second.
    if (m_nMode == EMODE_GIFT) {
        m_pShade = gx::LayerColor::create(gx::Color4B(0, 0, 0, 240));
    } else {
        m_pShade = gx::LayerColor::create(gx::Color4B(0, 0, 0, 0));
        if (m_pShade)
            m_pShade->runAction(gx::FadeIn::create(0.5f));
    }
    if (m_pShade)
        addChild(m_pShade);
    if (gx::Scene* running = gx::Director::getInstance()->getRunningScene())
        running->addChild(this, kSceneZOrder);

    m_pCentre = gx::Node::create();
    m_pCentre->setPosition(gx::Point(win.width / 2, win.height / 2));
    addChild(m_pCentre, 100);

    const std::string button = ZRUTIL::GetResDir(11, "button 001");
    m_pOKButton =
        ZR_Default::MakeScale9CButton(m_pCentre, button.c_str(), gx::Size(230, 94), 205, gx::Point(0, -367),
                                      {.size = 30, .effect = EFONT_EFF_STROKE}, kTouchPriority);
    // Kept hidden and disabled until ChestAnimationDone, so the overlay cannot be closed before
    // the reward is shown.
    if (m_pOKButton) {
        m_pOKButton->addHandler(this, GX_CONTROL(layerGiftAnimation::BtnOK), gx::ControlEvent::TouchUpInside);
        m_pOKButton->setEnabled(false);
        m_pOKButton->setVisible(false);
        m_pOKButton->setZOrder(2);
    }

    // The chest drop.
    const std::string first = ZRUTIL::GetResDir(0, ZRUTIL::Format(kChestPattern, 1));
    m_pChest = gx::Sprite::create(first);
    // An empty sprite stands in for a missing picture: the later steps use m_pChest without a
    // test, and its actions drive the whole chain.
    if (!m_pChest)
        m_pChest = gx::Sprite::create();
    // Anchored close to the bottom edge, so the wobble rocks the chest about its foot.
    m_pChest->setAnchorPoint(gx::Point(0.5f, 0.06818182f));
    m_pChest->setScale(1.5f);
    m_pChest->setPosition(gx::Point(0, -169.93182f));
    m_pCentre->addChild(m_pChest);
    // The wait of 0.5 s and seven frames of 0.0625 s put the wobble, and with it the first
    // accepted tap, about 0.94 s after the start.
    std::vector<gx::FiniteTimeAction*> steps{
        gx::DelayTime::create(0.5f), gx::CallFunc::create(this, GX_CALL(layerGiftAnimation::PlayDropSound))};
    Push(steps, ChestFrames(1, 7, kFrame));
    steps.push_back(gx::CallFunc::create(this, GX_CALL(layerGiftAnimation::StartWobble)));
    m_pChest->runAction(gx::Sequence::create(steps));
}

void layerGiftAnimation::PlayDropSound() {
    SoundEffect::Player().PlaySE(29, false);
}

void layerGiftAnimation::StartWobble() {
    // Turning 10 degrees and back leaves no net rotation, so the endless loop does not drift. The
    // tag lets OpenChest stop this action alone.
    gx::Action* wobble = gx::RepeatForever::create(
        gx::Sequence::create({gx::RotateBy::create(kFrame, 10), gx::RotateBy::create(kFrame, -10)}));
    wobble->setTag(kWobbleTag);
    m_pChest->runAction(wobble);
    m_bTapToOpen = true;
}

void layerGiftAnimation::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

bool layerGiftAnimation::onTouchBegan(gx::Touch*) {
    // While a message box is up, a tap does not open the chest.
    if (m_bTapToOpen && !layerMsgBox::IsActive())
        OpenChest();
    // Claimed even when there is nothing to open: together with the swallow flag given at
    // registration, this keeps touches from the handlers behind the overlay.
    return true;
}

void layerGiftAnimation::OpenChest() {
    // Cleared first, so a second tap cannot start the opening again.
    m_bTapToOpen = false;
    m_pChest->stopActionByTag(kWobbleTag);
    // The wobble may have been stopped in mid-tilt, up to 10 degrees off.
    m_pChest->setRotation(0);
    SoundEffect::Player().PlaySE(62, false);
    std::vector<gx::FiniteTimeAction*> steps;
    Push(steps, ChestFrames(7, 9, kFrame));
    steps.push_back(gx::CallFunc::create(this, GX_CALL(layerGiftAnimation::IdleStep)));
    m_pChest->runAction(gx::Sequence::create(steps));
    // Run on m_pCentre, as is the firework loop itself, so BtnOK's stopAllActions there ends both.
    m_pCentre->runAction(
        gx::Sequence::create({gx::DelayTime::create(2.0f),
                              gx::CallFunc::create(this, GX_CALL(layerGiftAnimation::StartFireworks))}));
}

void layerGiftAnimation::StartFireworks() {
    m_pCentre->runAction(gx::RepeatForever::create(gx::Sequence::create(
        {gx::CallFunc::create(this, GX_CALL(layerGiftAnimation::Firework)), gx::DelayTime::create(1.0f)})));
}

void layerGiftAnimation::Firework() {
    ParticleFirework* firework = ParticleFirework::createWithTotalParticles(500);
    if (!firework)
        return;
    firework->setPosition(gx::Point(ZR_Random::Range(-220, 440), ZR_Random::Range(-184, 572)));
    firework->setColor(ZR_Random::Range(1, 3));
    firework->setSpeed(100);
    firework->setSpeedVariance(80);
    m_pCentre->addChild(firework, -1);
}

gx::Sprite* layerGiftAnimation::MakeRewardPicture() const {
    // The level-up picture is already a full path; a gift's name still needs its folder, chosen by
    // whether "card" occurs anywhere in it.
    if (m_nMode == EMODE_LEVEL_UP)
        return gx::Sprite::create(m_strPicture);
    const int kind = m_strPicture.find("card") != std::string::npos ? 2 : 5;
    return gx::Sprite::create(ZRUTIL::GetResDir(kind, m_strPicture));
}

void layerGiftAnimation::IdleStep() {
    std::vector<gx::FiniteTimeAction*> steps;
    Push(steps, ChestFrames(10, 18, kIdleFrame));
    // Falls back to a zero delay, so the sequence never starts out empty.
    m_pChest->runAction(gx::Sequence::create(
        steps.empty() ? std::vector<gx::FiniteTimeAction*>{gx::DelayTime::create(0)} : steps));
    // Timed on the layer rather than by the chest's frames, and started before the early returns
    // below, so the OK button arrives even when the frames or the reward picture are missing.
    runAction(
        gx::Sequence::create({gx::DelayTime::create(1.26f),
                              gx::CallFunc::create(this, GX_CALL(layerGiftAnimation::ChestAnimationDone))}));

    m_pHolder = gx::Node::create();
    m_pHolder->setPosition(gx::Point(0, -80));
    m_pCentre->addChild(m_pHolder);
    // The holder carries the rise while the reward inside it scales, fades and later bobs. Both
    // wait 0.7 s, so the picture appears as it starts to climb.
    m_pHolder->runAction(
        gx::Sequence::create({gx::DelayTime::create(0.7f), gx::MoveBy::create(0.3f, gx::Point(0, 150))}));
    if (m_strPicture.empty())
        return;
    m_pReward = MakeRewardPicture();
    if (!m_pReward)
        return;
    // A picture 250 wide gives s = 125 / 250 = 0.5; it starts at scale 0.25 and grows to 0.75, or
    // 187.5 wide. A zero width uses 1 instead of dividing by it.
    const float width = m_pReward->getContentSize().width;
    const float s = width > 0 ? kRewardWidth / width : 1.0f;
    m_pReward->setScale(s * 0.5f);
    m_pReward->setOpacity(0);
    m_pHolder->addChild(m_pReward);
    m_pReward->runAction(gx::Sequence::create(
        {gx::DelayTime::create(0.7f),
         gx::CallFunc::create(this, GX_CALL(layerGiftAnimation::PlayRevealSound)),
         gx::Spawn::create({gx::ScaleTo::create(0.3f, s * 1.5f), gx::FadeIn::create(0.5f)}),
         gx::DelayTime::create(0.5f)}));
}

void layerGiftAnimation::PlayRevealSound() {
    SoundEffect::Player().PlaySE(8, false);
}

std::string layerGiftAnimation::TitleText() const {
    if (m_nMode == EMODE_LEVEL_UP)
        return m_strTitle;
    // An empty title id stays empty, and ChestAnimationDone then makes no title label.
    return m_strTitle.empty() ? std::string()
                              : ZRUI::DisplayText(static_cast<int>(ZRReply::NumberOfText(
                                    m_strTitle.c_str(), "title text", INT_MIN, INT_MAX)));
}

std::string layerGiftAnimation::NameText() const {
    if (m_nMode == EMODE_LEVEL_UP)
        return ZRUI::DisplayText(m_nNameTextId);
    // Text 3807 is the pattern that joins the rarity tag and the reward's name.
    return ZRUTIL::FillText(ZRUI::DisplayText(3807),
                            {RarityTag(m_nRarity), ZRUI::DisplayText(m_nNameTextId)});
}

void layerGiftAnimation::ChestAnimationDone() {
    // Existing rays show that this step has already run, so a repeated call adds nothing twice.
    if (m_pRays)
        return;
    const std::string rays = ZRUTIL::GetResDir(11, "light_stick01");
    m_pRays = gx::Sprite::create(rays);
    if (m_pRays) {
        m_pRays->setPosition(gx::Point(0, 50));
        m_pRays->setScale(3.0f);
        m_pRays->setOpacity(0);
        m_pCentre->addChild(m_pRays, -1);
        m_pRays->runAction(gx::FadeIn::create(0.3f));
        m_pRays->runAction(gx::RepeatForever::create(gx::RotateBy::create(3.0f, 180)));
    }
    if (m_pOKButton) {
        m_pOKButton->setVisible(true);
        m_pOKButton->setEnabled(true);
        m_pOKButton->setOpacity(0);
        m_pOKButton->runAction(gx::FadeIn::create(0.3f));
    }
    // The bobbing starts 1.26 s after IdleStep, when the holder's rise (done at 1.0 s) and the
    // reward's fade (done at 1.2 s) are over.
    if (m_pReward)
        m_pReward->runAction(gx::RepeatForever::create(gx::Sequence::create(
            {gx::MoveBy::create(0.5f, gx::Point(0, -20)), gx::MoveBy::create(0.5f, gx::Point(0, 20))})));

    const std::string title = TitleText();
    if (!title.empty()) {
        m_pTitle = ShadowLabel::Create(title.c_str(), 40, gx::Point(0.5f, 308), gx::Color3B(255, 153, 0));
        if (m_pTitle) {
            m_pTitle->setOpacity(0);
            m_pCentre->addChild(m_pTitle, 1);
            m_pTitle->runAction(gx::FadeIn::create(0.1f));
        }
    }
    m_pName = ShadowLabel::Create(NameText().c_str(), 50, gx::Point(-5.5f, -190), gx::Color3B(255, 255, 0));
    if (m_pName) {
        m_pName->setOpacity(0);
        m_pCentre->addChild(m_pName, 1);
        m_pName->runAction(gx::FadeIn::create(0.1f));
    }
}

void layerGiftAnimation::BtnOK(gx::Ref*, unsigned) {
    if (m_bClosed)
        return;
    // Set before anything else, so a repeated press is ignored and a later init on this overlay is
    // refused.
    m_bClosed = true;
    // Kept alive until the scout screen has heard of the close.
    retain();
    m_pCentre->stopAllActions();
    // Cleared before the scout screen is told, so a request for the shared overlay from there gets
    // a fresh one instead of this closed one.
    if (s_playerGiftAni == this)
        s_playerGiftAni = nullptr;
    removeFromParent();
    if (m_nMode == EMODE_LEVEL_UP && m_pGachaScreen)
        m_pGachaScreen->CheckGachaGauge();
    release();
}
