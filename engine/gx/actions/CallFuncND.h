#pragma once
// Calls a member function of a target object with the node the action runs
// on and a data pointer, once. The target is retained while the action
// exists; the data is not owned. Target and node stay alive through the call.
// Runs in the action manager's update. Main thread only.

#include "gx/actions/ActionInstant.h"
#include "gx/core/Selectors.h"

namespace gx {

class CallFuncND : public ActionInstant {
public:
    // A null target or function makes a call that does nothing.
    static CallFuncND* create(Ref* target, NodeDataFn fn, void* data);
    ~CallFuncND() override;

    void update(float) override;
    CallFuncND* clone() const override;
    // The same call.
    CallFuncND* reverse() const override { return clone(); }

    Ref* getCallTarget() const { return m_callTarget; }
    void* getData() const { return m_data; }

protected:
    CallFuncND(Ref* target, NodeDataFn fn, void* data);

    Ref* m_callTarget;
    NodeDataFn m_fn;
    void* m_data;
};

} // namespace gx
