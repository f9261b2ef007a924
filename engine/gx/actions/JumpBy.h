#pragma once
// Hops the target `jumps` times, each `height` points high, while moving it by
// delta; it ends exactly at start + delta. Moves that run at the same time on
// one node add up. Main thread only.

#include "gx/actions/ActionInterval.h"
#include "gx/core/Point.h"

namespace gx {

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Point& delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    // Jumps by -delta.
    JumpBy* reverse() const override;

protected:
    JumpBy(float duration, const Point& delta, float height, int jumps);

    Point m_delta;
    float m_height;
    int m_jumps;
    // Sets the path's point p; what other actions moved the node since the
    // last step is kept, so moves running together add up.
    void place(const Point& p);

    Point m_start;
    Point m_end;
    Point m_previous;
};

} // namespace gx
