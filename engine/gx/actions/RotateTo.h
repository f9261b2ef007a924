#pragma once
// Turns the target to an angle (degrees, clockwise) the short way round; it
// ends with exactly that rotation. No reverse. Main thread only.

#include "gx/actions/ActionInterval.h"

namespace gx {

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    // Null.
    RotateTo* reverse() const override { return nullptr; }

protected:
    RotateTo(float duration, float degrees);

    float m_to;
    float m_start = 0;
    float m_diff = 0;
};

} // namespace gx
