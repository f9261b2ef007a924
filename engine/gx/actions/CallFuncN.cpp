/*
 * Like CallFunc, but hands the function the node the action runs on; with a null target or
 * function nothing is called.
 */
#include "gx/actions/CallFuncN.h"

#include "gx/scene/Node.h"

namespace gx {

CallFuncN::CallFuncN(Ref* target, NodeFn fn) : m_callTarget(target), m_fn(fn) {
    GX_SAFE_RETAIN(m_callTarget);
}

CallFuncN::~CallFuncN() {
    GX_SAFE_RELEASE(m_callTarget);
}

CallFuncN* CallFuncN::create(Ref* target, NodeFn fn) {
    auto* a = new CallFuncN(target, fn);
    a->autorelease();
    return a;
}

void CallFuncN::update(float) {
    if (!m_callTarget || !m_fn)
        return;
    Ref* target = m_callTarget;
    NodeFn fn = m_fn;
    // Read before the call, because stopping the action inside it clears m_target; the guards hold
    // both objects until it returns.
    Node* node = m_target;
    RefGuard keepTarget(target);
    RefGuard keepNode(node);
    (target->*fn)(node);
}

CallFuncN* CallFuncN::clone() const {
    return create(m_callTarget, m_fn);
}

} // namespace gx
