/*
 * Plays a numbered run of pictures on one child sprite, then a hidden pause, in an endless loop
 * that init starts.
 */
#include "shop/layerAniGachaBtn.h"

#include "ZRUTIL.h"
#include "ui/ControlUtil.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Sprite.h"

layerAniGachaBtn* layerAniGachaBtn::create() {
    return gx::initialised(new layerAniGachaBtn(), &layerAniGachaBtn::init);
}

bool layerAniGachaBtn::init() {
    if (!ZRLayer::init())
        return false;
    m_pSprite = gx::Sprite::create();
    addChild(m_pSprite);
    PlayAnimation();
    return true;
}

void layerAniGachaBtn::PlayAnimation() {
    if (!m_pSprite)
        return;
    // A refilled cell calls this again: one loop only.
    m_pSprite->stopActionByTag(kLoopTag);
    // The old loop may have been stopped between its Hide and Show; without this the first new
    // round would play unseen.
    m_pSprite->setVisible(true);
    const std::string pattern = ZRUTIL::GetResDir(0, kFramePattern);
    gx::FiniteTimeAction* frames =
        ControlUtil::CreateAnimate(pattern.c_str(), kFirstFrame, kLastFrame, kFrameDelay);
    // Without frames a plain wait of the same length, 30 / 24 = 1.25 s, takes their place in the
    // sequence.
    if (!frames)
        frames = gx::DelayTime::create((kLastFrame - kFirstFrame + 1) * kFrameDelay);
    gx::Action* loop = gx::RepeatForever::create(gx::Sequence::create(
        {frames, gx::Hide::create(), gx::DelayTime::create(kHiddenPause), gx::Show::create()}));
    loop->setTag(kLoopTag);
    m_pSprite->runAction(loop);
}
