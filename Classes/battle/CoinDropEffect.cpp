/*
 * Runs the shadow and the coin as separate sequences on sibling sprites. The coin's sequence sets
 * the life of the whole layer, since its last step removes the layer and not just the sprite.
 */
#include "battle/CoinDropEffect.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "battle/EffectUtil.h"

#include "gx/actions/ActionInterval.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/FadeOut.h"
#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"

CoinDropEffect* CoinDropEffect::Create(bool shadow) {
    return gx::initialised(new CoinDropEffect(), &CoinDropEffect::Init, shadow);
}

bool CoinDropEffect::Init(bool shadow) {
    if (!gx::Layer::init())
        return false;
    SetFrames(shadow);
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(kSound, false);
    return true;
}

void CoinDropEffect::SetFrames(bool shadow) {
    // Added first, so the shadow lies under the coin. Its 0.1 + 1.0 + 0.1 = 1.2 s end before the
    // coin's 41 frames at 1/24 s, about 1.71 s, so the fade finishes before the layer goes.
    if (shadow) {
        m_pShadow = EffectUtil::MakeSprite(EffectUtil::Path(kShadow));
        m_pShadow->setScale(2.0f);
        m_pShadow->setOpacity(0);
        addChild(m_pShadow);
        m_pShadow->runAction(EffectUtil::Seq(
            {gx::FadeIn::create(0.1f), gx::DelayTime::create(1.0f), gx::FadeOut::create(0.1f)}));
    }
    // The frames first, so that they are loaded as 16-bit textures.
    gx::ActionInterval* frames = EffectUtil::Frames(0, kPattern, 1, 41, 1.0f / 24, true);
    m_pSprite = EffectUtil::MakeSprite(EffectUtil::FramePath(0, kPattern, 1));
    m_pSprite->setScale(2.0f);
    addChild(m_pSprite);
    m_pSprite->runAction(EffectUtil::Seq({frames, EffectUtil::Remove(this)}));
}
