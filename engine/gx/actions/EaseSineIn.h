#pragma once
// Starts slowly along a quarter sine: 1 - cos(t pi / 2).
// Retains the action. Main thread only.

#include "gx/actions/ActionEase.h"

namespace gx {

class EaseSineIn : public ActionEase {
public:
    // Null when the action is null or endless.
    static EaseSineIn* create(ActionInterval* action);

    float ease(float t) const override;
    EaseSineIn* clone() const override;
    // An EaseSineOut of the reversed action; null when it has no reverse.
    ActionEase* reverse() const override;

protected:
    EaseSineIn(ActionInterval* action) : ActionEase(action) {}
};

} // namespace gx
