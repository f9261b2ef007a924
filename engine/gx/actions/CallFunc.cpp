/*
 * Holds a target and a member function and makes the call from update(), which the instant step
 * triggers.
 */
#include "gx/actions/CallFunc.h"

namespace gx {

CallFunc::CallFunc(Ref* target, CallFn fn) : m_callTarget(target), m_fn(fn) {
    GX_SAFE_RETAIN(m_callTarget);
}

CallFunc::~CallFunc() {
    GX_SAFE_RELEASE(m_callTarget);
}

CallFunc* CallFunc::create(Ref* target, CallFn fn) {
    auto* a = new CallFunc(target, fn);
    a->autorelease();
    return a;
}

void CallFunc::execute() {
    if (!m_callTarget || !m_fn)
        return;
    // Local copies and the guard keep the call independent of this action, which the callee may
    // release.
    Ref* target = m_callTarget;
    CallFn fn = m_fn;
    RefGuard keep(target);
    (target->*fn)();
}

CallFunc* CallFunc::clone() const {
    return create(m_callTarget, m_fn);
}

} // namespace gx
