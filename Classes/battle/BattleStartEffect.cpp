/*
 * Plays a run of banner frames on one sprite and ties the layer's life to them. Init starts the
 * frames, then the sound; the sequence on the sprite ends by removing the layer, and the
 * destructor then clears the frame textures.
 */
#include "battle/BattleStartEffect.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "battle/EffectUtil.h"

#include "gx/actions/ActionInterval.h"
#include "gx/core/Create.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/TextureCache.h"

BattleStartEffect* BattleStartEffect::Create(gx::FiniteTimeAction* done) {
    return gx::initialised(new BattleStartEffect(), &BattleStartEffect::Init, done);
}

BattleStartEffect::~BattleStartEffect() {
    // The sprite holds a banner picture; let it go before the cache drops them.
    removeAllChildrenWithCleanup(true);
    m_pSprite = nullptr;
    gx::TextureCache* cache = gx::TextureCache::getInstance();
    // The keys must be built just as SetFrames builds its paths, numbered from 1 to 27, or the
    // textures stay cached.
    for (int n = 1; n <= kFrames; ++n)
        cache->removeTextureForKey(EffectUtil::FramePath(12, kPattern, n));
}

bool BattleStartEffect::Init(gx::FiniteTimeAction* done) {
    if (!gx::Layer::init())
        return false;
    setTouchEnabled(true);
    SetFrames(done);
    // Without a sound object the banner simply plays silent.
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(kSound, false);
    return true;
}

void BattleStartEffect::SetFrames(gx::FiniteTimeAction* done) {
    // Starts on frame 1, so the sprite has a picture before the animation's first step.
    m_pSprite = EffectUtil::MakeSprite(EffectUtil::FramePath(12, kPattern, 1));
    m_pSprite->setScale(2.0f);
    addChild(m_pSprite);
    m_pSprite->runAction(EffectUtil::Seq(
        {EffectUtil::Frames(12, kPattern, 1, kFrames, 0.05f), done, EffectUtil::Remove(this)}));
}

bool BattleStartEffect::onTouchBegan(gx::Touch*) {
    return true;
}

void BattleStartEffect::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, 0, true);
}
