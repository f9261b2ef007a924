#pragma once
// Pulls back a little before it goes: t goes below 0 early on (overshoot 1.70158).
// Retains the action. Main thread only.

#include "gx/actions/ActionEase.h"

namespace gx {

class EaseBackIn : public ActionEase {
public:
    // Null when the action is null or endless.
    static EaseBackIn* create(ActionInterval* action);

    float ease(float t) const override;
    EaseBackIn* clone() const override;
    // An EaseBackOut of the reversed action; null when it has no reverse.
    ActionEase* reverse() const override;

protected:
    EaseBackIn(ActionInterval* action) : ActionEase(action) {}
};

} // namespace gx
