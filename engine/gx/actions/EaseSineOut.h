#pragma once
// Ends slowly along a quarter sine: sin(t pi / 2).
// Retains the action. Main thread only.

#include "gx/actions/ActionEase.h"

namespace gx {

class EaseSineOut : public ActionEase {
public:
    // Null when the action is null or endless.
    static EaseSineOut* create(ActionInterval* action);

    float ease(float t) const override;
    EaseSineOut* clone() const override;
    // An EaseSineIn of the reversed action; null when it has no reverse.
    ActionEase* reverse() const override;

protected:
    EaseSineOut(ActionInterval* action) : ActionEase(action) {}
};

} // namespace gx
