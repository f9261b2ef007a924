/*
 * Plays a run of animation frames on a doubled-size sprite and starts a sound with it. Create
 * passes its argument through Init to SetFrames, which builds the sprite and its single action
 * sequence. Touch is switched on in Init, and since each touch is claimed, nothing beneath reacts.
 */
#include "battle/BossAppearEffect.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "battle/EffectUtil.h"

#include "gx/actions/ActionInterval.h"
#include "gx/core/Create.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Sprite.h"

BossAppearEffect* BossAppearEffect::Create(gx::FiniteTimeAction* done) {
    return gx::initialised(new BossAppearEffect(), &BossAppearEffect::Init, done);
}

bool BossAppearEffect::Init(gx::FiniteTimeAction* done) {
    if (!gx::Layer::init())
        return false;
    setTouchEnabled(true);
    SetFrames(done);
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(kSound, false);
    return true;
}

void BossAppearEffect::SetFrames(gx::FiniteTimeAction* done) {
    m_pSprite = EffectUtil::MakeSprite(EffectUtil::FramePath(12, kPattern, 1));
    m_pSprite->setScale(2.0f);
    m_pSprite->setPosition(0, 20);
    // Exactly one of the last two entries is null, so the sequence ends either in the call-back or
    // in the removal.
    addChild(m_pSprite);
    // With a call-back the owner decides when the banner goes.
    m_pSprite->runAction(EffectUtil::Seq({EffectUtil::Frames(12, kPattern, 1, kFrames, 1.0f / 12), done,
                                          done ? nullptr : EffectUtil::Remove(this)}));
}

bool BossAppearEffect::onTouchBegan(gx::Touch*) {
    return true;
}

void BossAppearEffect::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, 0, true);
}
