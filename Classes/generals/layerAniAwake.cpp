/*
 * Plays the awakening of the selected card as a chain of timed steps, each started by the callback
 * that ends the one before. init builds the pictures and asks for the frames; CachingCallBack
 * counts them in, makes the animation, calls the target and starts the first run. A run goes
 * StartAnimation, EndMove, EndFadeIn, EndAnimate, EndFadeOut, End, and End calls the target again
 * through the same selector. With every frame and picture present it takes 1.3 + 0.5 + 4 + 1 + 4 =
 * 10.8 seconds. The music is paused at the start of a run and resumed in End, so a run has to
 * reach End.
 */
#include "generals/layerAniAwake.h"

#include "RVP.h"
#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "town/objInfoUser.h"
#include "ui/Defaults.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/MoveBy.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/Repeat.h"
#include "gx/actions/RepeatForever.h"
#include "gx/actions/RotateBy.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Director.h"
#include "gx/scene/ParticleSystem.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/Animation.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

namespace {

constexpr const char* kFramePattern = "p_animation/awake/card awakening_%05d.png";

std::string Frame(int n) {
    return ZRUTIL::GetResDir(0, ZRUTIL::FillText(kFramePattern, {n}));
}

gx::Sprite* Picture(gx::Node* parent, const std::string& path, const gx::Point& at) {
    return ZRCellParts::MakePicture(parent, path, at, gx::Size());
}

} // namespace

layerAniAwake* layerAniAwake::create(gx::Ref* target, gx::CallFn selector) {
    return gx::initialised(new layerAniAwake(), &layerAniAwake::init, target, selector);
}

// The z-orders carry the effect: back 0, particles 1, card 2, flash 3 and the frame animation 4,
// so the flash can cover the card while its picture changes.
bool layerAniAwake::init(gx::Ref* target, gx::CallFn selector) {
    if (!ZRLayer::init())
        return false;
    m_pTarget = target;
    m_pfnCallback = selector;
    m_nRuns = 0;
    SoundEffect::Player().PreloadEffect(kSound);
    const gx::Point centre = RVP::GetGameCenter();
    m_pBackFrame = Defaults::MakeNodeFrame(this, centre, 0);
    m_pParticleFrame = Defaults::MakeNodeFrame(this, centre, 1);
    m_pCardFrame = Defaults::MakeNodeFrame(this, centre, 2);
    m_pFlashFrame = Defaults::MakeNodeFrame(this, centre, 3);
    m_pAniSprite = gx::Sprite::create();
    m_pAniSprite->setScale(2.0f);
    m_pAniSprite->setPosition(centre);
    m_pAniSprite->setVisible(false);
    addChild(m_pAniSprite, 4);

    m_pBack = Picture(m_pBackFrame, ZRUTIL::GetResDir(0, "p_animation/awake/back_00000.png"), gx::Point());
    m_pSpinner = Picture(m_pBackFrame, ZRUTIL::GetResDir(11, "loading icon"), gx::Point());
    if (m_pSpinner) {
        m_pSpinner->setVisible(true);
        m_pSpinner->runAction(gx::RepeatForever::create(gx::RotateBy::create(1.0f, 180)));
    }
    // The frames stand at the screen's centre, so the bottom edge is minus the centre's y. A
    // centre y of 480 puts the book at -480 + 103.5 = -376.5.
    const float bottom = -RVP::GetGameCenter().y;
    m_pBook = Picture(m_pFlashFrame, ZRUTIL::GetResDir(0, "p_animation/awake/book_00001.png"),
                      gx::Point(0, bottom + 103.5f));
    m_pBlock = ZR_Default::MakeIconButton(this, gx::Rect(), gx::Size(640, 960), centre);
    if (m_pBlock) {
        m_pBlock->setTouchPriority(-4);
        m_pBlock->addHandler(this, GX_CONTROL(layerAniAwake::BtnBlock), gx::ControlEvent::TouchDown);
        m_pBlock->setVisible(false);
    }
    m_pCardBack = Picture(m_pCardFrame, ZRUTIL::GetResDir(0, "p_animation/awake/card back_00095_00095.png"),
                          gx::Point());
    const ZRCardData* card = ZRGameData::GetInst()->m_pSelectCard;
    m_pCard = ZRCellParts::MakePicture(m_pCardFrame, card ? ZRUTIL::GetResDir(1, card->card_img) : "",
                                       gx::Point(), gx::Size(353, 499));
    m_pFlash = Picture(m_pFlashFrame, ZRUTIL::GetResDir(11, "white1x1"), gx::Point());
    if (m_pFlash) {
        // The picture is stretched to 640 by 960, and then put above the book, which shares its
        // frame.
        m_pFlash->setScaleX(640);
        m_pFlash->setScaleY(960);
        m_pFlashFrame->reorderChild(m_pFlash, 2);
    }
    for (gx::Node* n :
         {static_cast<gx::Node*>(m_pBack), static_cast<gx::Node*>(m_pBook), static_cast<gx::Node*>(m_pCard),
          static_cast<gx::Node*>(m_pCardBack), static_cast<gx::Node*>(m_pFlash)})
        ZRCellParts::SetVisible(n, false);
    // Comes last, so that the callbacks find the pictures and the target in place.
    Load(kFirstFrame, kLastFrame);
    return true;
}

layerAniAwake::~layerAniAwake() {
    GX_SAFE_RELEASE(m_pAnimation);
    SoundEffect::Player().UnloadEffect(kSound);
}

void layerAniAwake::SetTarget(gx::Ref* target, gx::CallFn selector) {
    m_pTarget = target;
    m_pfnCallback = selector;
}

// The shift is relative to where the frame stands, so calls with true and false must alternate:
// false twice in a row leaves it 1280 to the left.
void layerAniAwake::EnableAction(bool show) {
    if (m_pBackFrame)
        m_pBackFrame->setPosition(m_pBackFrame->getPosition() + gx::Point(show ? 640.0f : -640.0f, 0));
    if (m_pBlock)
        m_pBlock->setVisible(show);
}

// The count is set before the first request, so it is right whenever a callback comes. Frames 15
// to 62 make 62 - 15 + 1 = 48.
void layerAniAwake::Load(int first, int last) {
    m_nArrived = 0;
    m_nExpected = last - first + 1;
    for (int n = first; n <= last; ++n)
        gx::TextureCache::getInstance()->addImageAsync(Frame(n), this,
                                                       GX_CALLO(layerAniAwake::CachingCallBack));
}

void layerAniAwake::CloseSpinner() {
    if (m_pSpinner) {
        m_pSpinner->stopAllActions();
        m_pSpinner->setVisible(false);
    }
}

// Acts on the last expected arrival only, and not at all once an animation exists, so a later Load
// neither rebuilds it nor starts a run. Arrivals are counted without looking at the texture; a
// frame that cannot be added is logged and left out.
void layerAniAwake::CachingCallBack(gx::Ref*) {
    if (++m_nArrived != m_nExpected || m_pAnimation)
        return;
    CloseSpinner();
    gx::Animation* animation = gx::Animation::create();
    for (int n = kFirstFrame; n <= kLastFrame; ++n)
        if (!animation->addSpriteFrameWithFile(Frame(n)))
            gx::log("layerAniAwake: no frame %s", Frame(n).c_str());
    // Twelve frames a second: the full 48 last 4 seconds.
    animation->setDelayPerUnit(1.0f / 12);
    // The layer's own reference, given back in the destructor; it lets later runs replay the same
    // animation.
    animation->retain();
    m_pAnimation = animation;
    // The target may remove this layer in its callback; the guard keeps the object alive for
    // StartAnimation below.
    gx::RefGuard keep(this);
    if (m_pTarget && m_pfnCallback)
        (m_pTarget->*m_pfnCallback)();
    StartAnimation();
}

// Puts back what the last run left changed, then sends the card in. The counter reads 1, 2, 0, 1,
// 2, 0 over successive runs, so unused textures are dropped on every third one.
void layerAniAwake::StartAnimation() {
    if (++m_nRuns > 2) {
        gx::TextureCache::getInstance()->removeUnusedTextures();
        m_nRuns = 0;
    }
    ZRCardData* card = ZRGameData::GetInst()->m_pSelectCard;
    if (card) {
        // The picture is set before UpdateCardImg, so the card flies in with card_img as it stood;
        // EndAnimate reads card_img anew for the picture shown after the frames.
        ZRCellParts::SetPicture(m_pCard, ZRUTIL::GetResDir(1, card->card_img), gx::Size(353, 499));
        card->UpdateCardImg();
    }
    ZRCellParts::SetVisible(m_pAniSprite, false);
    ZRCellParts::SetVisible(m_pFlash, false);
    ZRCellParts::SetVisible(m_pBack, true);
    ZRCellParts::SetVisible(m_pBook, true);
    ZRCellParts::SetVisible(m_pCardBack, false);
    m_pCardFrame->setPosition(RVP::GetGameCenter());
    const float screenHeight = RVP::GetGameCenter().y * 2;
    if (m_pCard) {
        m_pCard->setVisible(true);
        m_pCard->stopAllActions();
        // Starts a full screen height plus half the card's 499 below the centre, well out of view.
        m_pCard->setPosition(gx::Point(0, -(screenHeight + 249.5f)));
        m_pCard->runAction(
            gx::Sequence::create({gx::MoveTo::create(0.5f, gx::Point()), gx::DelayTime::create(0.8f),
                                  gx::CallFunc::create(this, GX_CALL(layerAniAwake::EndMove))}));
    } else {
        // Without a card picture the layer waits 0.5 + 0.8 = 1.3 seconds itself, so the run keeps
        // its timing.
        runAction(gx::Sequence::create(
            {gx::DelayTime::create(1.3f), gx::CallFunc::create(this, GX_CALL(layerAniAwake::EndMove))}));
    }
    SoundBgm::Player().PauseBgm();
    SoundEffect::Player().PlaySE(kSound, false);
}

// Fades the flash in over the card. Without a flash picture the chain goes straight on, since
// nothing else would call EndFadeIn.
void layerAniAwake::EndMove() {
    if (!m_pFlash) {
        EndFadeIn();
        return;
    }
    m_pFlash->setVisible(true);
    m_pFlash->setOpacity(0);
    m_pFlash->runAction(gx::Sequence::create(
        {gx::FadeIn::create(0.5f), gx::CallFunc::create(this, GX_CALL(layerAniAwake::EndFadeIn))}));
}

// Clears the stage for the frame animation. With no animation or no frames it passes to EndAnimate
// at once, so the run still ends and the music returns.
void layerAniAwake::EndFadeIn() {
    for (gx::Node* n : {static_cast<gx::Node*>(m_pCard), static_cast<gx::Node*>(m_pFlash),
                        static_cast<gx::Node*>(m_pBack), static_cast<gx::Node*>(m_pBook)})
        ZRCellParts::SetVisible(n, false);
    m_pAniSprite->setVisible(true);
    m_pAniSprite->stopAllActions();
    if (!m_pAnimation || m_pAnimation->getFrames().empty()) {
        EndAnimate();
        return;
    }
    m_pAniSprite->runAction(gx::Sequence::create(
        {gx::Animate::create(m_pAnimation), gx::CallFunc::create(this, GX_CALL(layerAniAwake::EndAnimate))}));
}

// Brings the pictures back and swaps the card's while the flash, left opaque by its fade in,
// covers them. It holds for 0.5 seconds and fades for 0.5; without a flash a plain wait of 1
// second takes its place.
void layerAniAwake::EndAnimate() {
    m_pAniSprite->setVisible(false);
    for (gx::Node* n :
         {static_cast<gx::Node*>(m_pBack), static_cast<gx::Node*>(m_pBook), static_cast<gx::Node*>(m_pCard),
          static_cast<gx::Node*>(m_pCardBack), static_cast<gx::Node*>(m_pFlash)})
        ZRCellParts::SetVisible(n, true);
    const ZRCardData* card = ZRGameData::GetInst()->m_pSelectCard;
    if (card) {
        ZRCellParts::SetPicture(m_pCard, ZRUTIL::GetResDir(1, card->card_img), gx::Size(353, 499));
        // UpdateLeader is called for slots that are multiples of ten, such as 0, 10 or 20; slot 13
        // does not call it.
        if (card->using_slot % 10 == 0 && card->using_slot != 99 && g_pObjInfoUser)
            g_pObjInfoUser->UpdateLeader();
    }
    auto* next = gx::CallFunc::create(this, GX_CALL(layerAniAwake::EndFadeOut));
    if (!m_pFlash) {
        runAction(gx::Sequence::create({gx::DelayTime::create(1.0f), next}));
        return;
    }
    m_pFlash->runAction(gx::Sequence::create({gx::DelayTime::create(0.5f), gx::FadeOut::create(0.5f), next}));
}

// The ring plays behind the card and removes itself. The card's frame rises and sinks by 20 twice,
// which takes 4 seconds and leaves it where it began, and then End follows.
void layerAniAwake::EndFadeOut() {
    ZRCellParts::SetVisible(m_pFlash, false);
    if (gx::ParticleSystem* ring = gx::ParticleSystem::create(ZRUTIL::GetResDir(26, "awaken ring 5"))) {
        ring->setScale(2.0f);
        ring->setAutoRemoveOnFinish(true);
        m_pParticleFrame->addChild(ring);
    }
    m_pCardFrame->stopAllActions();
    m_pCardFrame->runAction(gx::Sequence::create(
        {gx::Repeat::create(gx::Sequence::create({gx::MoveBy::create(1.0f, gx::Point(0, 20)),
                                                  gx::MoveBy::create(1.0f, gx::Point(0, -20))}),
                            2),
         gx::CallFunc::create(this, GX_CALL(layerAniAwake::End))}));
}

void layerAniAwake::End() {
    for (gx::Node* n : {static_cast<gx::Node*>(m_pBack), static_cast<gx::Node*>(m_pBook),
                        static_cast<gx::Node*>(m_pCard), static_cast<gx::Node*>(m_pCardBack)})
        ZRCellParts::SetVisible(n, false);
    SoundBgm::Player().ResumeBgm();
    // The callback may remove this layer, so a reference is held until the method returns.
    gx::RefGuard keep(this);
    if (m_pTarget && m_pfnCallback)
        (m_pTarget->*m_pfnCallback)();
}

// Empty: the screen-sized button it is bound to is shown by EnableAction(true) and hidden by
// EnableAction(false), and a press on it has no effect of its own.
void layerAniAwake::BtnBlock(gx::Ref*, unsigned) {}
