#pragma once
// An action with a duration (0 for instant ones). Main thread only.

#include "gx/actions/Action.h"

namespace gx {

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float d) { m_duration = d; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    float m_duration = 0;
};

} // namespace gx
