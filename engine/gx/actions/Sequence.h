#pragma once
// Runs actions one after the other, exact in time across the joins: what is
// left of a step when one action ends goes to the next, and an instant action
// fires exactly once even when a long step jumps past it. Each action starts
// when its turn comes (so it sees the state the previous one left) and is
// stopped when it ends; the last one runs until the sequence ends, so an
// overshooting ease around the sequence reaches it. A sequence only moves
// forward: if t goes back, the current action moves back within itself.
// The sequence retains its actions. An endless action (RepeatForever) cannot
// be part of one and is skipped with a log line. Main thread only.

#include "gx/actions/ActionInterval.h"
#include "gx/core/RefVector.h"

#include <initializer_list>
#include <vector>

namespace gx {

class Sequence : public ActionInterval {
public:
    // Null entries are skipped; null when no action is left.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Clones every action.
    Sequence* clone() const override;
    // The reversed actions in reverse order; null when one of them has no reverse.
    Sequence* reverse() const override;

    size_t getActionCount() const { return m_actions.size(); }
    FiniteTimeAction* getActionAt(size_t index) const { return m_actions.at(index); }

private:
    explicit Sequence(RefVector<FiniteTimeAction>&& actions);
    static Sequence* fromList(FiniteTimeAction* const* first, size_t count);

    RefVector<FiniteTimeAction> m_actions;
    std::vector<float> m_ends; // where each action ends, in seconds from the start
    size_t m_current = 0;      // the action running now, or the next to start
    bool m_currentStarted = false;
};

} // namespace gx
