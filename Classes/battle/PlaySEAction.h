#pragma once
// An instant action that plays one numbered sound effect through
// g_pSoundEffect when it runs (nothing when there is none), so that an
// effect's sounds sit in its action sequences at their times.
//
// Owned by the action that holds it. Main thread only.

#include "gx/actions/ActionInstant.h"

class PlaySEAction : public gx::ActionInstant {
public:
    // Autoreleased.
    static PlaySEAction* create(int effect);

    void update(float) override;
    PlaySEAction* clone() const override { return create(m_nEffect); }
    PlaySEAction* reverse() const override { return clone(); }

    int GetEffect() const { return m_nEffect; }

private:
    explicit PlaySEAction(int effect) : m_nEffect(effect) {}

    int m_nEffect;
};
