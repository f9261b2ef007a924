#pragma once
// Starts very slowly: 2 to the power 10 (t - 1).
// Retains the action. Main thread only.

#include "gx/actions/ActionEase.h"

namespace gx {

class EaseExponentialIn : public ActionEase {
public:
    // Null when the action is null or endless.
    static EaseExponentialIn* create(ActionInterval* action);

    float ease(float t) const override;
    EaseExponentialIn* clone() const override;
    // An EaseExponentialOut of the reversed action; null when it has no reverse.
    ActionEase* reverse() const override;

protected:
    EaseExponentialIn(ActionInterval* action) : ActionEase(action) {}
};

} // namespace gx
