#pragma once
// An instant action that plays one numbered sound effect through
// g_pSoundEffect, so an effect's sounds sit in its action sequences like
// any other step (and are paused, resumed and dropped with them). Plays
// nothing when there is no sound player.
//
// Autoreleased; held by the sequence that runs it. Main thread only.

#include "gx/actions/ActionInstant.h"

class EffectSoundAction : public gx::ActionInstant {
public:
    static EffectSoundAction* create(int effect);

    void update(float) override;
    EffectSoundAction* clone() const override;
    EffectSoundAction* reverse() const override { return clone(); }

    int GetEffect() const { return m_nEffect; }

private:
    explicit EffectSoundAction(int effect) : m_nEffect(effect) {}

    int m_nEffect;
};
