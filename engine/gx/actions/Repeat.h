#pragma once
// Runs an action a number of times in a row. Each round restarts the action on
// the target (a MoveBy repeated moves further each round); what is left of a
// step when a round ends goes to the next round, and rounds a long step jumps
// over still run to their end, once each. The repeat retains its action.
// Main thread only.

#include "gx/actions/ActionInterval.h"

namespace gx {

class Repeat : public ActionInterval {
public:
    // Null when the action is null or endless, or times is 0.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Repeats a clone of the action.
    Repeat* clone() const override;
    // Repeats the reversed action; null when it has no reverse.
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return m_inner; }
    unsigned getTimes() const { return m_times; }

private:
    Repeat(FiniteTimeAction* action, unsigned times);

    FiniteTimeAction* m_inner;
    unsigned m_times;
    unsigned m_done = 0; // rounds finished
    bool m_innerRunning = false;
};

} // namespace gx
