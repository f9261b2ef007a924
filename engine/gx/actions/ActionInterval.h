#pragma once
// An action spread over a duration. step() accumulates time and calls
// update(elapsed / duration) clamped to 0..1; custom actions subclass this and
// override update(t) (and clone/reverse).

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
