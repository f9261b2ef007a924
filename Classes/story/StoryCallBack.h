#pragma once
// The call-back a story popup hands back through when it is done: a target
// (retained while the call-back is held) and a member function of it, run
// at most once. A member of its popup; main thread only.

#include "gx/core/Selectors.h"

class StoryCallBack {
public:
    StoryCallBack() = default;
    ~StoryCallBack();
    StoryCallBack(const StoryCallBack&) = delete;
    StoryCallBack& operator=(const StoryCallBack&) = delete;

    // A null target or selector makes a call-back that does nothing.
    void Set(gx::Ref* target, gx::CallFn selector);
    // Calls it the first time, then lets the target go.
    void Run();
    // Lets the target go without a call (the popup is torn down: its
    // target, often its parent, must not be kept alive by it).
    void Clear();

private:
    gx::Ref* m_pTarget = nullptr; // retained until run
    gx::CallFn m_pfnSelector = nullptr;
};
