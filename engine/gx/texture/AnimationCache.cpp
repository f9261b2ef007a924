/*
 * Keeps one reference to each animation filed under a name. Adding takes the reference; replacing,
 * removing and emptying give it back. Lookup returns the bare pointer, so a caller that needs it
 * beyond its removal must retain it.
 */
#include "gx/texture/AnimationCache.h"

#include "gx/scene/Director.h"
#include "gx/texture/Animation.h"

namespace gx {

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache* s_instance = [] {
        auto* cache = new AnimationCache();
        Director::getInstance()->addResetHook([cache] { cache->removeAllAnimations(); });
        return cache;
    }();
    return s_instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation)
        return;
    // Comes before the release below, so adding the same animation again under its name cannot
    // destroy it.
    animation->retain();
    auto it = m_animations.find(name);
    if (it != m_animations.end()) {
        it->second->release();
        it->second = animation;
    } else {
        m_animations.emplace(name, animation);
    }
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = m_animations.find(name);
    return it == m_animations.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    auto it = m_animations.find(name);
    if (it == m_animations.end())
        return;
    it->second->release();
    m_animations.erase(it);
}

void AnimationCache::removeAllAnimations() {
    std::unordered_map<std::string, Animation*> old;
    // The map is already empty while the releases run, so they cannot disturb the loop.
    old.swap(m_animations);
    for (auto& [name, animation] : old)
        animation->release();
}

} // namespace gx
