/*
 * Turns file names into shared textures kept in one map, either at once or through a queue. A
 * queued request enters m_pending in addImageAsync, is decoded by the loader, and is answered by
 * dispatchAsync, which matches results by sequence number and delivers from the front only. Both
 * routes end in insert, where the cache takes its own reference; the remove methods and reset give
 * it back. Returned textures carry no extra reference for the caller.
 */
#include "gx/texture/TextureCache.h"

#include "gx/core/Log.h"
#include "gx/core/Ref.h"
#include "gx/core/Scheduler.h"
#include "gx/platform/FileUtils.h"
#include "gx/scene/Director.h"
#include "gx/texture/Image.h"
#include "gx/texture/ImageLoader.h"
#include "gx/texture/PictureSettings.h"
#include "gx/texture/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gx {

// The reset hook empties the instance but does not delete it, so the pointer the hook captured
// stays valid and the same object is used again after a reset.
TextureCache* TextureCache::getInstance() {
    static TextureCache* s_instance = [] {
        auto* cache = new TextureCache();
        Director::getInstance()->addResetHook([cache] { cache->reset(); });
        return cache;
    }();
    return s_instance;
}

TextureCache::TextureCache() : m_scheduler(Director::getInstance()->getScheduler()) {
    m_loader = std::make_unique<ImageLoader>([] {
        // Loader thread: only the scheduler's queue is touched here.
        Director::existingInstance()->getScheduler()->performInMainThread(
            [] { TextureCache::getInstance()->dispatchAsync(); });
    });
}

Texture2D* TextureCache::insert(const std::string& key, Texture2D* texture) {
    if (!texture)
        return nullptr;
    // Retained before the old entry is released, so storing a texture again under its own key
    // cannot destroy it in between.
    texture->retain();
    auto it = m_textures.find(key);
    if (it != m_textures.end()) {
        it->second->release();
        it->second = texture;
    } else {
        m_textures.emplace(key, texture);
    }
    return texture;
}

Texture2D* TextureCache::placeholderFor(const std::string& name) {
    return placeholderFor(name, PictureSettings::getInstance()->getPlaceholderSize());
}

Texture2D* TextureCache::placeholderFor(const std::string& name, const Size& size, bool written) {
    // Rounding comes before both the key and the creation, so sizes that round alike share one
    // texture. A request for 99.6 x 0 becomes 100 x 1, and 100.3 x 1 finds the same entry.
    const int w = std::max(1, static_cast<int>(std::lround(size.width)));
    const int h = std::max(1, static_cast<int>(std::lround(size.height)));
    const Size standard = PictureSettings::getInstance()->getPlaceholderSize();
    std::string key = name;
    if (w != static_cast<int>(std::lround(standard.width)) ||
        h != static_cast<int>(std::lround(standard.height)) || !written)
        key += "@" + std::to_string(w) + "x" + std::to_string(h);
    if (!written)
        key += "@plain";
    auto it = m_textures.find(key);
    if (it != m_textures.end())
        return it->second;
    return insert(
        key, Texture2D::createPlaceholder(name, Size(static_cast<float>(w), static_cast<float>(h)), written));
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (name.empty())
        return nullptr;
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) {
        if (PictureSettings::getInstance()->isPlaceholderMode())
            return placeholderFor(name);
        log("TextureCache: %s not found", name.c_str());
        return nullptr;
    }
    // Looked up by full path, so two names that resolve to one file share a texture.
    auto it = m_textures.find(path);
    if (it != m_textures.end())
        return it->second;
    Image image;
    if (!image.initWithFile(path, PictureSettings::getInstance()->getScrambleKey()))
        return nullptr;
    // insert passes null through, so a failed creation returns null and leaves the map as it was.
    return insert(path, Texture2D::createWithImage(image, m_defaultFormat, name));
}

void TextureCache::addImageAsync(const std::string& name, Ref* target, ObjectFn callback) {
    Pending p;
    p.seq = m_nextSeq++;
    p.name = name;
    p.target = target;
    p.callback = callback;
    if (target)
        target->retain();
    std::string path = name.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(name);
    // A name without a file serves as its own key, under which deliver can find a placeholder made
    // earlier.
    p.key = path.empty() ? name : path;
    p.missing = path.empty();
    // A path already waiting to be decoded is not submitted twice. Delivery follows the order of
    // asking, so the earlier request is answered first and this one then looks in the cache. If
    // that decode failed, this one gets null too.
    bool queuedBefore = false;
    for (const Pending& earlier : m_pending)
        if (earlier.key == p.key && earlier.decode)
            queuedBefore = true;
    if (path.empty() || m_textures.count(path) || queuedBefore) {
        // Nothing to decode (or an earlier request decodes it): answered in
        // turn from the cache, a placeholder or null.
        p.ready = true;
        m_pending.push_back(std::move(p));
        // Even a ready request goes through the scheduler and the queue, which keeps it behind the
        // requests asked before it.
        requestDispatch();
        return;
    }
    p.decode = true;
    ImageLoader::Job job;
    // The number is what ties the decoded result back to its entry in m_pending.
    job.seq = p.seq;
    job.path = path;
    job.key = PictureSettings::getInstance()->getScrambleKey();
    m_pending.push_back(std::move(p));
    m_loader->submit(std::move(job));
}

void TextureCache::requestDispatch() {
    // Several dispatches may be queued at once; one that finds nothing ready at the front simply
    // ends.
    m_scheduler->performInMainThread([] { TextureCache::getInstance()->dispatchAsync(); });
}

Texture2D* TextureCache::deliver(Pending& p) {
    if (p.key.empty())
        return nullptr;
    // The map is asked before the decoded image, so if addImage loaded the same file in the
    // meantime, its texture is used and the second copy is dropped.
    auto it = m_textures.find(p.key);
    if (it != m_textures.end())
        return it->second;
    if (p.image)
        return insert(p.key, Texture2D::createWithImage(std::move(*p.image), m_defaultFormat, p.name));
    // Placeholder mode is read now, at delivery, not when the request was made.
    if (p.missing) {
        if (PictureSettings::getInstance()->isPlaceholderMode())
            return placeholderFor(p.name);
        log("TextureCache: %s not found", p.name.c_str());
    }
    return nullptr;
}

void TextureCache::dispatchAsync() {
    // A callback that leads back here must not start a second loop; the outer one picks up
    // whatever became ready.
    if (m_dispatching)
        return;
    m_dispatching = true;
    // A result whose request is no longer queued matches nothing and is dropped. reset does not
    // restart m_nextSeq, so an old result cannot match a newer request.
    for (ImageLoader::Result& r : m_loader->takeResults())
        for (Pending& p : m_pending)
            if (p.seq == r.seq) {
                p.image = std::move(r.image);
                p.ready = true;
                break;
            }
    // Stops at the first request still waiting. If requests 2 and 3 are decoded before 1, none is
    // answered until 1 is ready, then all three run in order. The entry is popped before its
    // callback, which may queue more requests or change m_pending.
    while (!m_pending.empty() && m_pending.front().ready) {
        Pending p = std::move(m_pending.front());
        m_pending.pop_front();
        Texture2D* texture = deliver(p);
        p.image.reset();
        // Without a target the texture is still made and cached, which serves as a preload.
        if (p.target) {
            RefGuard keepTexture(texture);
            if (p.callback)
                (p.target->*p.callback)(texture);
            p.target->release();
        }
    }
    m_dispatching = false;
}

bool TextureCache::waitForLoader(double seconds) {
    return m_loader->waitIdle(seconds);
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    auto it = m_textures.find(path.empty() ? name : path);
    // A placeholder may have been cached under the plain name before the name resolved to a file,
    // so the name is tried as well.
    if (it == m_textures.end() && !path.empty())
        it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture)
        return;
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it)
        if (it->second == texture) {
            // Erased before the release, so the map does not hold a pointer to a destroyed
            // texture.
            m_textures.erase(it);
            texture->release();
            return;
        }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    removeTexture(textureForKey(name));
}

void TextureCache::removeUnusedTextures() {
    std::vector<Texture2D*> unused;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the cache's own reference. The textures are released after the walk, so
        // nothing a destructor does can disturb the iterator.
        if (it->second->retainCount() == 1) {
            unused.push_back(it->second);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
    for (Texture2D* t : unused)
        t->release();
}

void TextureCache::removeAllTextures() {
    std::unordered_map<std::string, Texture2D*> old;
    // Swapped out first, so the map is already empty while the textures are released.
    old.swap(m_textures);
    for (auto& [key, texture] : old)
        texture->release();
}

void TextureCache::reset() {
    m_loader->stop();
    std::deque<Pending> pending;
    // Releasing a target may run its destructor, so the queue is emptied before the loop. When
    // reset is called from a callback inside dispatchAsync, the loop there finds no more entries
    // and ends.
    pending.swap(m_pending);
    for (Pending& p : pending)
        if (p.target)
            p.target->release();
    removeAllTextures();
    m_defaultFormat = PixelFormat::RGBA8888;
}

} // namespace gx
