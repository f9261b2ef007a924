#include "ZRDelegate.h"

ZRDelegate* ZRDelegate::s_pZRDelegate = nullptr;

ZRDelegate* ZRDelegate::shared() {
    if (!s_pZRDelegate)
        s_pZRDelegate = create();
    return s_pZRDelegate;
}

ZRDelegate* ZRDelegate::create() {
    auto* relay = new ZRDelegate();
    relay->retain();
    relay->autorelease();
    return relay;
}

void ZRDelegate::Destroy() {
    ZRDelegate* relay = s_pZRDelegate;
    s_pZRDelegate = nullptr;
    if (relay)
        relay->release();
}

ZRDelegate::~ZRDelegate() {
    if (s_pZRDelegate == this)
        s_pZRDelegate = nullptr;
}

void ZRDelegate::SetDelegate(gx::Ref* target, gx::CallFn callback) {
    m_pTarget = target;
    m_pfnCallback = callback;
}

void ZRDelegate::Run() {
    gx::Ref* target = m_pTarget.get();
    if (!target || !m_pfnCallback)
        return;
    // The handler usually calls Destroy, which may drop the last reference to
    // this relay; both stay alive until it returns.
    gx::RefGuard keepSelf(this);
    gx::RefGuard keepTarget(target);
    (target->*m_pfnCallback)();
}
