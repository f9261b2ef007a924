#pragma once
// A timed action that jitters its node at random around the position it had
// when the action started, at most once per hundredth of the duration; with
// dampening the jitter grows from nothing to its full strength over the
// run. When the action ends or is stopped the node is back where it started.
//
// Autoreleased; run it like any timed action (the action manager owns it
// while it runs). Main thread only; draws from the process-wide lrand48.

#include "gx/actions/ActionInterval.h"

class ShakeAction : public gx::ActionInterval {
public:
    static ShakeAction* create(float duration, float strength, bool dampening = true);
    static ShakeAction* createWithStrength(float duration, float strengthX, float strengthY,
                                           bool dampening = true);

    void startWithTarget(gx::Node* target) override;
    void update(float t) override;
    void stop() override;
    ShakeAction* clone() const override;
    ShakeAction* reverse() const override { return clone(); }

protected:
    ShakeAction(float duration, float strengthX, float strengthY, bool dampening = true);

    float m_fStrengthX;
    float m_fStrengthY;
    bool m_bDampening;
    float m_fNextJitter = 0;
    float m_fStartX = 0;
    float m_fStartY = 0;
};
