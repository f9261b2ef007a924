#pragma once
// Turns the target by an angle (degrees, clockwise) over a duration.
// Main thread only.

#include "gx/actions/ActionInterval.h"

namespace gx {

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    // Turns by -degrees.
    RotateBy* reverse() const override;

protected:
    RotateBy(float duration, float degrees);

    float m_by;
    float m_start = 0;
};

} // namespace gx
