#pragma once
// Calls a member function of a target object, once, when the action runs
// (on the main thread, inside the action manager's update). The target is
// retained while the action exists and stays alive through the call, which
// may remove the running node, or its screen, safely.

#include "gx/actions/ActionInstant.h"
#include "gx/core/Selectors.h"

namespace gx {

class CallFunc : public ActionInstant {
public:
    // A null target or function makes a call that does nothing.
    static CallFunc* create(Ref* target, CallFn fn);
    ~CallFunc() override;

    void update(float) override { execute(); }
    void execute();
    CallFunc* clone() const override;
    // The same call: reversed, a sequence makes it at the mirrored time.
    CallFunc* reverse() const override { return clone(); }

    Ref* getCallTarget() const { return m_callTarget; }

protected:
    CallFunc(Ref* target, CallFn fn);

    Ref* m_callTarget;
    CallFn m_fn;
};

} // namespace gx
