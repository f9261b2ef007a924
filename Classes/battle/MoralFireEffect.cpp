/*
 * Builds a self-removing flame: creation starts both the frame sequence and the sound, so the
 * caller only has to add it to a parent.
 */
#include "battle/MoralFireEffect.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "battle/EffectUtil.h"

#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"

MoralFireEffect* MoralFireEffect::create() {
    return gx::initialised(new MoralFireEffect(), &MoralFireEffect::init);
}

bool MoralFireEffect::init() {
    if (!gx::Layer::init())
        return false;
    SetFrames();
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(kSound, false);
    return true;
}

void MoralFireEffect::SetFrames() {
    m_pSprite = EffectUtil::MakeSprite(EffectUtil::FramePath(0, kPattern, 1));
    m_pSprite->setScale(1.0f);
    addChild(m_pSprite);
    // Remove(this) takes away the layer, not just its sprite, after 9 / 12 = 0.75 s.
    m_pSprite->runAction(
        EffectUtil::Seq({EffectUtil::Frames(0, kPattern, 1, 9, 1.0f / 12), EffectUtil::Remove(this)}));
}
