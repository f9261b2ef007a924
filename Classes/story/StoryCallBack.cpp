/*
 * Keeps a target alive from Set until Run has called it, and empties the member before that call
 * so that a nested Run finds nothing to do.
 */
#include "story/StoryCallBack.h"

#include "gx/core/Ref.h"

StoryCallBack::~StoryCallBack() {
    GX_SAFE_RELEASE(m_pTarget);
}

void StoryCallBack::Set(gx::Ref* target, gx::CallFn selector) {
    // Retained before the old target is released, so setting the same target again cannot destroy
    // it in between.
    if (target)
        target->retain();
    GX_SAFE_RELEASE(m_pTarget);
    m_pTarget = target;
    m_pfnSelector = selector;
}

void StoryCallBack::Clear() {
    GX_SAFE_RELEASE(m_pTarget);
}

void StoryCallBack::Run() {
    gx::Ref* target = m_pTarget;
    m_pTarget = nullptr;
    if (target && m_pfnSelector)
        (target->*m_pfnSelector)();
    GX_SAFE_RELEASE(target);
}
