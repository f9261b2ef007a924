#pragma once
// Overshoots a little before it settles: t goes above 1 late on.
// Retains the action. Main thread only.

#include "gx/actions/ActionEase.h"

namespace gx {

class EaseBackOut : public ActionEase {
public:
    // Null when the action is null or endless.
    static EaseBackOut* create(ActionInterval* action);

    float ease(float t) const override;
    EaseBackOut* clone() const override;
    // An EaseBackIn of the reversed action; null when it has no reverse.
    ActionEase* reverse() const override;

protected:
    EaseBackOut(ActionInterval* action) : ActionEase(action) {}
};

} // namespace gx
