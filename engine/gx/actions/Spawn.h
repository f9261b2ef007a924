#pragma once
// Runs actions together, all starting at once; it lasts as long as the
// longest. A shorter action ends (and is stopped) when its own time is up,
// exactly, and an instant one fires once at the start. The spawn retains its
// actions; an endless action (RepeatForever) is skipped with a log line.
// Main thread only.

#include "gx/actions/ActionInterval.h"
#include "gx/core/RefVector.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace gx {

class Spawn : public ActionInterval {
public:
    // Null entries are skipped; null when no action is left.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Clones every action.
    Spawn* clone() const override;
    // Every action reversed, the shorter ones delayed so that they end with
    // the spawn; null when one of them has no reverse.
    Spawn* reverse() const override;

    size_t getActionCount() const { return m_actions.size(); }
    FiniteTimeAction* getActionAt(size_t index) const { return m_actions.at(index); }

private:
    explicit Spawn(RefVector<FiniteTimeAction>&& actions);
    static Spawn* fromList(FiniteTimeAction* const* first, size_t count);

    RefVector<FiniteTimeAction> m_actions;
    std::vector<uint8_t> m_running; // started and not yet stopped
};

} // namespace gx
