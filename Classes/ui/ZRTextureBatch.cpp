#include "ui/ZRTextureBatch.h"

#include "gx/texture/TextureCache.h"

ZRTextureBatch* ZRTextureBatch::Load(const std::vector<std::string>& paths, gx::Ref* target,
                                     gx::CallFn done) {
    auto* batch = new ZRTextureBatch(target, done);
    batch->autorelease();
    batch->m_nExpected = static_cast<int>(paths.size());
    if (paths.empty()) {
        batch->Finish();
        return batch;
    }
    // The cache answers every request in a later frame, never from here.
    gx::TextureCache* cache = gx::TextureCache::getInstance();
    for (const std::string& path : paths)
        cache->addImageAsync(path, batch, GX_CALLO(ZRTextureBatch::CachingCallBack));
    return batch;
}

void ZRTextureBatch::CachingCallBack(gx::Ref*) {
    if (++m_nLoaded == m_nExpected)
        Finish();
}

void ZRTextureBatch::Finish() {
    gx::Ref* target = m_pTarget;
    gx::CallFn done = m_pfnDone;
    Cancel();
    if (target && done) {
        gx::RefGuard keep(target);
        (target->*done)();
    }
}
