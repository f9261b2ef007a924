#pragma once
// An action that happens at once: done after its first step. Main thread only.

#include "gx/actions/FiniteTimeAction.h"

namespace gx {

class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return m_done; }
    void step(float) override {
        m_done = true;
        update(1);
    }
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        m_done = false;
    }

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

private:
    bool m_done = false;
};

} // namespace gx
