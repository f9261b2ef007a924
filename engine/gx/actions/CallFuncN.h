#pragma once
// Calls a member function of a target object with the node the action runs
// on, once. The target is retained while the action exists; target and node
// stay alive through the call, which may remove the node, or its screen.
// Runs in the action manager's update. Main thread only.

#include "gx/actions/ActionInstant.h"
#include "gx/core/Selectors.h"

namespace gx {

class CallFuncN : public ActionInstant {
public:
    // A null target or function makes a call that does nothing.
    static CallFuncN* create(Ref* target, NodeFn fn);
    ~CallFuncN() override;

    void update(float) override;
    CallFuncN* clone() const override;
    // The same call.
    CallFuncN* reverse() const override { return clone(); }

    Ref* getCallTarget() const { return m_callTarget; }

protected:
    CallFuncN(Ref* target, NodeFn fn);

    Ref* m_callTarget;
    NodeFn m_fn;
};

} // namespace gx
