/*
 * Builds frame animations and keeps their total length in step with their frames. The ways of
 * adding a picture wrap it one stage at a time, from file to texture to sprite frame to animation
 * frame, and all end in addFrame, the one place where the list and the unit total grow.
 */
#include "gx/texture/Animation.h"

#include "gx/core/Log.h"
#include "gx/texture/SpriteFrame.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

namespace gx {

Animation* Animation::create() {
    auto* a = new Animation();
    // Autoreleased: a caller that keeps the animation must retain it.
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames)
        a->addSpriteFrame(f);
    a->m_delayPerUnit = delayPerUnit;
    a->m_loops = loops;
    return a;
}

Animation* Animation::createWithAnimationFrames(const std::vector<AnimationFrame*>& frames,
                                                float delayPerUnit, unsigned loops) {
    Animation* a = create();
    for (AnimationFrame* f : frames)
        a->addFrame(f);
    a->m_delayPerUnit = delayPerUnit;
    a->m_loops = loops;
    return a;
}

void Animation::addFrame(AnimationFrame* frame) {
    // AnimationFrame::create returns null for a null sprite frame, so such frames are dropped
    // here.
    if (!frame)
        return;
    m_frames.pushBack(frame);
    // Three frames of one unit at 0.1 s per unit make a duration of 0.3 s.
    m_totalUnits += frame->getDelayUnits();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    addFrame(AnimationFrame::create(frame, 1));
}

bool Animation::addSpriteFrameWithFile(const std::string& file) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) {
        log("Animation: cannot load frame %s", file.c_str());
        return false;
    }
    addSpriteFrameWithTexture(t, Rect(Point(), t->getContentSize()));
    return true;
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

Animation* Animation::reversed() const {
    Animation* a = create();
    // Tests before decrementing, so the body sees size - 1 down to 0 and an empty list never
    // enters it.
    for (size_t i = m_frames.size(); i-- > 0;)
        a->addFrame(m_frames[i]);
    a->m_delayPerUnit = m_delayPerUnit;
    a->m_loops = m_loops;
    a->m_restoreOriginalFrame = m_restoreOriginalFrame;
    return a;
}

} // namespace gx
