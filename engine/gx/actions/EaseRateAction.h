#pragma once
// Base of the eases with a rate (the power of their curve). Main thread only.

#include "gx/actions/ActionEase.h"

namespace gx {

class EaseRateAction : public ActionEase {
public:
    float getRate() const { return m_rate; }
    void setRate(float rate) { m_rate = rate; }

protected:
    EaseRateAction(ActionInterval* inner, float rate) : ActionEase(inner), m_rate(rate) {}

    float m_rate;
};

} // namespace gx
