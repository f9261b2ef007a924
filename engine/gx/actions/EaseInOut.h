#pragma once
// Starts and ends slowly: each half is the power curve of rate, scaled to half.
// Retains the action. Main thread only.

#include "gx/actions/EaseRateAction.h"

namespace gx {

class EaseInOut : public EaseRateAction {
public:
    // Null when the action is null or endless.
    static EaseInOut* create(ActionInterval* action, float rate);

    float ease(float t) const override;
    EaseInOut* clone() const override;
    // An EaseInOut of the reversed action; null when it has no reverse.
    ActionEase* reverse() const override;

protected:
    EaseInOut(ActionInterval* action, float rate) : EaseRateAction(action, rate) {}
};

} // namespace gx
