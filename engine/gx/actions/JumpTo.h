#pragma once
// Hops the target to a position; it ends exactly there. No reverse.
// Main thread only.

#include "gx/actions/JumpBy.h"

namespace gx {

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Point& position, float height, int jumps);

    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    // Null.
    JumpBy* reverse() const override { return nullptr; }

protected:
    JumpTo(float duration, const Point& position, float height, int jumps);

    Point m_to;
};

} // namespace gx
