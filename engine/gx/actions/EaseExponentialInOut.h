#pragma once
// The exponential curve on each half, scaled to half.
// Retains the action. Main thread only.

#include "gx/actions/ActionEase.h"

namespace gx {

class EaseExponentialInOut : public ActionEase {
public:
    // Null when the action is null or endless.
    static EaseExponentialInOut* create(ActionInterval* action);

    float ease(float t) const override;
    EaseExponentialInOut* clone() const override;
    // An EaseExponentialInOut of the reversed action; null when it has no reverse.
    ActionEase* reverse() const override;

protected:
    EaseExponentialInOut(ActionInterval* action) : ActionEase(action) {}
};

} // namespace gx
