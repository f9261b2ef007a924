#pragma once
// Ends slowly: t to the power 1 / rate. Retains the action. Main thread only.

#include "gx/actions/EaseRateAction.h"

namespace gx {

class EaseOut : public EaseRateAction {
public:
    // Null when the action is null or endless.
    static EaseOut* create(ActionInterval* action, float rate);

    float ease(float t) const override;
    EaseOut* clone() const override;
    // An EaseIn of the reversed action with the same rate; null when it has no reverse.
    ActionEase* reverse() const override;

protected:
    EaseOut(ActionInterval* action, float rate) : EaseRateAction(action, rate) {}
};

} // namespace gx
