#pragma once
// Moves a progress timer's percentage from one given value to another over a
// duration, ending exactly at the second. On a target that is not a progress
// timer it does nothing. Its reverse runs the other way. Main thread only.

#include "gx/actions/ActionInterval.h"

namespace gx {

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

    void update(float t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

protected:
    ProgressFromTo(float duration, float fromPercentage, float toPercentage);

    float m_from;
    float m_to;
};

} // namespace gx
