#pragma once
// Half a cosine: (1 - cos(t pi)) / 2. Retains the action. Main thread only.

#include "gx/actions/ActionEase.h"

namespace gx {

class EaseSineInOut : public ActionEase {
public:
    // Null when the action is null or endless.
    static EaseSineInOut* create(ActionInterval* action);

    float ease(float t) const override;
    EaseSineInOut* clone() const override;
    // An EaseSineInOut of the reversed action; null when it has no reverse.
    ActionEase* reverse() const override;

protected:
    EaseSineInOut(ActionInterval* action) : ActionEase(action) {}
};

} // namespace gx
