#pragma once
// A set of pictures loaded through the texture cache's background loader,
// with one call-back when the last has arrived. Each load is a batch of its
// own, so the completions of an earlier load never count toward a later one
// and the owner is called exactly once per load.
//
// Ownership: the owner keeps the batch it started (one reference) and the
// texture cache holds it until each of its pictures has been answered. The
// owner is not retained: an owner that goes away, or starts another load,
// calls Cancel first, after which the batch calls nobody. The textures stay
// in the cache; the batch keeps none of them. Main thread only.

#include "gx/core/Ref.h"
#include "gx/core/Selectors.h"

#include <string>
#include <vector>

class ZRTextureBatch : public gx::Ref {
public:
    // Autoreleased. Asks the cache for every path; target->done() runs in the
    // frame the last one is answered (at once, before returning, for no path).
    static ZRTextureBatch* Load(const std::vector<std::string>& paths, gx::Ref* target, gx::CallFn done);

    // The owner no longer wants its call-back.
    void Cancel() {
        m_pTarget = nullptr;
        m_pfnDone = nullptr;
    }

    // The texture cache's completion of one picture (null when it failed).
    void CachingCallBack(gx::Ref* texture);

    int GetLoaded() const { return m_nLoaded; }
    int GetExpected() const { return m_nExpected; }
    bool IsDone() const { return m_nLoaded >= m_nExpected; }

private:
    ZRTextureBatch(gx::Ref* target, gx::CallFn done) : m_pTarget(target), m_pfnDone(done) {}
    void Finish();

    gx::Ref* m_pTarget;
    gx::CallFn m_pfnDone;
    int m_nLoaded = 0;
    int m_nExpected = 0;
};
