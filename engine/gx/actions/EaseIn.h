#pragma once
// Starts slowly: t to the power rate. Retains the action. Main thread only.

#include "gx/actions/EaseRateAction.h"

namespace gx {

class EaseIn : public EaseRateAction {
public:
    // Null when the action is null or endless.
    static EaseIn* create(ActionInterval* action, float rate);

    float ease(float t) const override;
    EaseIn* clone() const override;
    // An EaseOut of the reversed action with the same rate; null when it has no reverse.
    ActionEase* reverse() const override;

protected:
    EaseIn(ActionInterval* action, float rate) : EaseRateAction(action, rate) {}
};

} // namespace gx
