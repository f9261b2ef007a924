/*
 * Shows the level-up burst at double size, with its sound started at creation; the run of 19
 * frames at 1/12 s lasts about 1.58 s, and the step after it removes the whole layer, not just the
 * sprite.
 */
#include "battle/LevelUpEffect.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "battle/EffectUtil.h"

#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"

LevelUpEffect* LevelUpEffect::create() {
    return gx::initialised(new LevelUpEffect(), &LevelUpEffect::init);
}

bool LevelUpEffect::init() {
    if (!gx::Layer::init())
        return false;
    SetFrames();
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(kSound, false);
    return true;
}

void LevelUpEffect::SetFrames() {
    m_pSprite = EffectUtil::MakeSprite(EffectUtil::FramePath(0, kPattern, 1));
    m_pSprite->setScale(2.0f);
    addChild(m_pSprite);
    m_pSprite->runAction(
        EffectUtil::Seq({EffectUtil::Frames(0, kPattern, 1, 19, 1.0f / 12), EffectUtil::Remove(this)}));
}
