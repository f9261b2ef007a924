#pragma once
// Pulls back at the start and overshoots at the end (overshoot 1.70158 x 1.525).
// Retains the action. Main thread only.

#include "gx/actions/ActionEase.h"

namespace gx {

class EaseBackInOut : public ActionEase {
public:
    // Null when the action is null or endless.
    static EaseBackInOut* create(ActionInterval* action);

    float ease(float t) const override;
    EaseBackInOut* clone() const override;
    // An EaseBackInOut of the reversed action; null when it has no reverse.
    ActionEase* reverse() const override;

protected:
    EaseBackInOut(ActionInterval* action) : ActionEase(action) {}
};

} // namespace gx
