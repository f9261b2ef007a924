#pragma once
// Moves the target by a distance over a duration, from wherever it is when
// the action starts; it ends exactly at start + delta. Moves that run at the
// same time on one node (in a spawn, say) add up. Main thread only.

#include "gx/actions/ActionInterval.h"
#include "gx/core/Point.h"

namespace gx {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    // A move by -delta.
    MoveBy* reverse() const override;

protected:
    MoveBy(float duration, const Point& delta);

    Point m_delta;
    // Sets the path's point p; what other actions moved the node since the
    // last step is kept, so moves running together add up.
    void place(const Point& p);

    Point m_start;
    Point m_end;
    Point m_previous;
};

} // namespace gx
