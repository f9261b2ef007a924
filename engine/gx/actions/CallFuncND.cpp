/*
 * Stores a member-function call and makes it with the running node and a raw pointer, holding a
 * reference on the call target from constructor to destructor.
 */
#include "gx/actions/CallFuncND.h"

#include "gx/scene/Node.h"

namespace gx {

CallFuncND::CallFuncND(Ref* target, NodeDataFn fn, void* data)
    : m_callTarget(target), m_fn(fn), m_data(data) {
    GX_SAFE_RETAIN(m_callTarget);
}

CallFuncND::~CallFuncND() {
    GX_SAFE_RELEASE(m_callTarget);
}

CallFuncND* CallFuncND::create(Ref* target, NodeDataFn fn, void* data) {
    auto* a = new CallFuncND(target, fn, data);
    a->autorelease();
    return a;
}

void CallFuncND::update(float) {
    if (!m_callTarget || !m_fn)
        return;
    // Everything the call needs is copied to locals first, since the callee may end this action
    // and destroy it while the call is still running.
    Ref* target = m_callTarget;
    NodeDataFn fn = m_fn;
    Node* node = m_target;
    void* data = m_data;
    RefGuard keepTarget(target);
    RefGuard keepNode(node);
    (target->*fn)(node, data);
}

CallFuncND* CallFuncND::clone() const {
    return create(m_callTarget, m_fn, m_data);
}

} // namespace gx
