#pragma once
// Runs an action again and again until it is stopped (by stopAction, or when
// its node is cleaned up on removal). Each round restarts the action; what is
// left of a step when a round ends goes to the next round. An action without
// duration (a call-back, say) runs once per step. It never ends on its own,
// so it cannot be part of a sequence, spawn or repeat. Retains its action.
// Main thread only.

#include "gx/actions/ActionInterval.h"

namespace gx {

class RepeatForever : public ActionInterval {
public:
    // Null when the action is null or itself endless.
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;

    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // Driven by step(); a time fraction means nothing for it.
    void update(float) override {}
    // Repeats a clone of the action.
    RepeatForever* clone() const override;
    // Repeats the reversed action; null when it has no reverse.
    RepeatForever* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return m_inner; }

private:
    explicit RepeatForever(FiniteTimeAction* action);

    // A frame of many seconds runs at most this many whole rounds; the rest
    // of its time is dropped, keeping the place within a round.
    static constexpr int kMaxRoundsPerStep = 1000;

    FiniteTimeAction* m_inner;
    float m_roundElapsed = 0;
};

} // namespace gx
