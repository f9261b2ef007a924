#pragma once
// Animations by name; retains them. The director's reset empties it. Main
// thread only.

#include <string>
#include <unordered_map>

namespace gx {

class Animation;

class AnimationCache {
public:
    static AnimationCache* getInstance();

    void addAnimation(Animation* animation, const std::string& name);
    // Null when there is none of that name.
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    void removeAllAnimations();

private:
    AnimationCache() = default;

    std::unordered_map<std::string, Animation*> m_animations; // retained
};

} // namespace gx
