#pragma once
// Ends very slowly: 1 - 2 to the power -10 t.
// Retains the action. Main thread only.

#include "gx/actions/ActionEase.h"

namespace gx {

class EaseExponentialOut : public ActionEase {
public:
    // Null when the action is null or endless.
    static EaseExponentialOut* create(ActionInterval* action);

    float ease(float t) const override;
    EaseExponentialOut* clone() const override;
    // An EaseExponentialIn of the reversed action; null when it has no reverse.
    ActionEase* reverse() const override;

protected:
    EaseExponentialOut(ActionInterval* action) : ActionEase(action) {}
};

} // namespace gx
