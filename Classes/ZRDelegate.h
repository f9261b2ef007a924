#pragma once
// Relay from a Java-side callback to the screen waiting for it. The screen
// stores itself and a handler with SetDelegate before starting the Java-side
// operation; the native callback stores the result code with SetRet and calls
// Run; the handler reads GetRet and calls Destroy. The singleton owns one
// reference to itself; the target is not retained but held by a weak link,
// so an answer that comes after its screen went away calls nobody. Main
// thread only.

#include "gx/core/Ref.h"
#include "gx/core/Selectors.h"
#include "gx/core/WeakLink.h"

class ZRDelegate : public gx::Ref {
public:
    // The singleton, made by create() on first use.
    static ZRDelegate* shared();
    // Constructed, retained once and autoreleased: one reference outlives the frame.
    static ZRDelegate* create();
    // Releases the singleton, if there is one; the next shared() makes a fresh one.
    static void Destroy();

    void SetDelegate(gx::Ref* target, gx::CallFn callback);
    void SetRet(int ret) { m_nRet = ret; }
    int GetRet() const { return m_nRet; }
    // Calls the stored handler on the stored target; nothing without a target.
    void Run();

    ~ZRDelegate() override;

protected:
    ZRDelegate() = default;

private:
    static ZRDelegate* s_pZRDelegate;

    gx::WeakLink<gx::Ref> m_pTarget;
    gx::CallFn m_pfnCallback = nullptr;
    int m_nRet = 0;
};
