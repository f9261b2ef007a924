#include "battle/DownwardArrowEffect.h"

#include "battle/EffectUtil.h"

#include "gx/actions/RepeatForever.h"
#include "gx/scene/Sprite.h"

DownwardArrowEffect* DownwardArrowEffect::Create(bool flip) {
    auto* effect = new DownwardArrowEffect();
    if (!effect->Init(flip)) {
        effect->release();
        return nullptr;
    }
    effect->autorelease();
    return effect;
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
    m_pSprite->runAction(gx::RepeatForever::create(EffectUtil::Frames(0, kPattern, 1, 9, 0.0625f)));
}
