/*
 * Looks up the global player only when the action runs, so sequences can be built before it
 * exists.
 */
#include "battle/PlaySEAction.h"

#include "AppGlobals.h"
#include "SoundEffect.h"

PlaySEAction* PlaySEAction::create(int effect) {
    auto* action = new PlaySEAction(effect);
    action->autorelease();
    return action;
}

void PlaySEAction::update(float) {
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(m_nEffect, false);
}
