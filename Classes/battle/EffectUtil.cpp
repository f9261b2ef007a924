#include "battle/EffectUtil.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "battle/PlaySEAction.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/Sequence.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/Animation.h"
#include "gx/texture/TextureCache.h"

std::string EffectUtil::FramePath(int kind, const char* pattern, int number) {
    return ZRUTIL::GetResDir(kind, ZRUTIL::FillText(pattern, {number}));
}

std::string EffectUtil::Path(const char* name) {
    return ZRUTIL::GetResDir(0, name);
}

// Falls back to a sprite without a picture, which can still be positioned and run actions.
gx::Sprite* EffectUtil::MakeSprite(const std::string& path) {
    gx::Sprite* sprite = path.empty() ? nullptr : gx::Sprite::create(path);
    return sprite ? sprite : gx::Sprite::create();
}

gx::ActionInterval* EffectUtil::Frames(int kind, const char* pattern, int first, int last, float delay,
                                       bool lowColour) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.push_back(n);
    return Frames(kind, pattern, numbers, delay, lowColour);
}

gx::ActionInterval* EffectUtil::Frames(int kind, const char* pattern, const std::vector<int>& numbers,
                                       float delay, bool lowColour) {
    gx::TextureCache* cache = gx::TextureCache::getInstance();
    // Remembered so that the caller's format, whatever it was, is back once the frames are loaded.
    gx::PixelFormat before = cache->getDefaultPixelFormat();
    if (lowColour)
        cache->setDefaultPixelFormat(gx::PixelFormat::RGBA4444);
    gx::Animation* animation = gx::Animation::create();
    for (int n : numbers) {
        std::string path = FramePath(kind, pattern, n);
        // A missing frame is left out; the run keeps its length below.
        if (!path.empty())
            animation->addSpriteFrameWithFile(path);
    }
    if (lowColour)
        cache->setDefaultPixelFormat(before);
    const size_t loaded = animation->getFrames().size();
    // Based on the numbers asked for, not the frames loaded. With 24 numbers at 1/12 s the run is
    // 2 s; if only 20 load, each shows for 0.1 s. When none loads, a wait of the same length takes
    // the run's place.
    const float length = delay * numbers.size();
    if (loaded == 0)
        return gx::DelayTime::create(length);
    animation->setDelayPerUnit(length / loaded);
    return gx::Animate::create(animation);
}

gx::FiniteTimeAction* EffectUtil::Sound(int effect) {
    return PlaySEAction::create(effect);
}

// Put this last in a sequence, since the node leaves its parent when it runs.
gx::FiniteTimeAction* EffectUtil::Remove(gx::Node* node) {
    return gx::CallFunc::create(node, GX_CALL(gx::Node::removeFromParent));
}

gx::FiniteTimeAction* EffectUtil::Seq(std::initializer_list<gx::FiniteTimeAction*> steps) {
    return Seq(std::vector<gx::FiniteTimeAction*>(steps));
}

// Null steps are dropped, so callers can pass an optional delay or call-back directly. An empty
// list becomes a zero wait, and a single step is returned as it is, without a sequence around it.
gx::FiniteTimeAction* EffectUtil::Seq(const std::vector<gx::FiniteTimeAction*>& steps) {
    std::vector<gx::FiniteTimeAction*> kept;
    for (gx::FiniteTimeAction* s : steps)
        if (s)
            kept.push_back(s);
    if (kept.empty())
        return gx::DelayTime::create(0);
    if (kept.size() == 1)
        return kept[0];
    return gx::Sequence::create(kept);
}
