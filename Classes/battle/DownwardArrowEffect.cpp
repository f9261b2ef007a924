/*
 * Puts one sprite on a layer and loops its frames without end, so the owner must remove it.
 */
#include "battle/DownwardArrowEffect.h"

#include "battle/EffectUtil.h"

#include "gx/actions/RepeatForever.h"
#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"

DownwardArrowEffect* DownwardArrowEffect::Create(bool flip) {
    return gx::initialised(new DownwardArrowEffect(), &DownwardArrowEffect::Init, flip);
}

bool DownwardArrowEffect::Init(bool flip) {
    if (!gx::Layer::init())
        return false;
    SetFrames(flip);
    return true;
}

void DownwardArrowEffect::SetFrames(bool flip) {
    m_pSprite = EffectUtil::MakeSprite(EffectUtil::FramePath(0, kPattern, 1));
    m_pSprite->setFlipY(flip);
    addChild(m_pSprite);
    // One loop takes 9 * 0.0625 = 0.5625 s. Frames gives a plain wait when no picture loads, so
    // there is still an action to repeat.
    m_pSprite->runAction(gx::RepeatForever::create(EffectUtil::Frames(0, kPattern, 1, 9, 0.0625f)));
}
