/*
 * Plays a sound when its step in a sequence is reached; the player is looked up then, not at
 * creation.
 */
#include "battle/EffectSoundAction.h"

#include "AppGlobals.h"
#include "SoundEffect.h"

EffectSoundAction* EffectSoundAction::create(int effect) {
    auto* a = new EffectSoundAction(effect);
    a->autorelease();
    return a;
}

void EffectSoundAction::update(float) {
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(m_nEffect, false);
}

EffectSoundAction* EffectSoundAction::clone() const {
    return create(m_nEffect);
}
