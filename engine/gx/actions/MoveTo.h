#pragma once
// Moves the target to a position over a duration and ends exactly there
// (unless another move runs on it at the same time: moves add up).
// No reverse: the way back depends on where the target was. Main thread only.

#include "gx/actions/MoveBy.h"

namespace gx {

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Point& position);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    // Null.
    MoveBy* reverse() const override { return nullptr; }

protected:
    MoveTo(float duration, const Point& position);

    Point m_to;
};

} // namespace gx
