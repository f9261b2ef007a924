/*
 * Plays a short slash animation on a layer that takes itself off its parent at the end, so a
 * caller only has to add it.
 */
#include "battle/ZakoSlashEffect.h"

#include "battle/EffectUtil.h"

#include "gx/scene/Sprite.h"

ZakoSlashEffect* ZakoSlashEffect::Create(float scale) {
    auto* effect = new ZakoSlashEffect();
    if (!effect->Init(scale)) {
        // Not autoreleased yet, so the creation reference is dropped by hand.
        effect->release();
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool ZakoSlashEffect::Init(float scale) {
    if (!gx::Layer::init())
        return false;
    SetFrames(scale);
    return true;
}

void ZakoSlashEffect::SetFrames(float scale) {
    m_pSprite = EffectUtil::MakeSprite(EffectUtil::FramePath(0, kPattern, 1));
    m_pSprite->setScale(scale);
    addChild(m_pSprite);
    // Six frames of 1/12 s last half a second before the removal.
    m_pSprite->runAction(
        EffectUtil::Seq({EffectUtil::Frames(0, kPattern, 1, 6, 1.0f / 12), EffectUtil::Remove(this)}));
}
