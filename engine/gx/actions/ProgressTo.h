#pragma once
// Moves a progress timer's percentage from what it is when the action starts
// to a value over a duration, ending exactly there. On a target that is not
// a progress timer it does nothing. No reverse. Main thread only.

#include "gx/actions/ActionInterval.h"

namespace gx {

class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;
    // Null.
    ProgressTo* reverse() const override { return nullptr; }

protected:
    ProgressTo(float duration, float percentage);

    float m_to;
    float m_from = 0;
};

} // namespace gx
