#pragma once
// An action spread over a duration. step() accumulates time and calls
// update(elapsed / duration) clamped to 0..1, with exactly 1 at the end.
// Sequences, repeats and eases call update(t) of the actions they hold
// directly; an overshooting ease (the back eases) may pass t a little outside
// 0..1, so update(t) should interpolate without clamping and treat t == 1 as
// the end state.
//
// A custom action subclasses this: a constructor that calls
// initWithDuration(d), a static create() that autoreleases, startWithTarget()
// to read the target's starting state (call the base first), update(t), and
// clone() / reverse() (reverse may return null). Main thread only.

#include "gx/actions/FiniteTimeAction.h"

namespace gx {

class ActionInterval : public FiniteTimeAction {
public:
    bool isDone() const override;
    void step(float dt) override;
    void startWithTarget(Node* target) override;

    float getElapsed() const { return m_elapsed; }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    bool initWithDuration(float d);

    float m_elapsed = 0;
    bool m_firstTick = true;
};

} // namespace gx
