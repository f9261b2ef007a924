#pragma once
// A frame animation: frames with a delay each (in units of the delay per
// unit, seconds), played `loops` times; whether the sprite gets its original
// frame back when the animation stops. One loop lasts the total units times
// the delay per unit. Retains its frames. Main thread only.

#include "gx/core/Rect.h"
#include "gx/core/Ref.h"
#include "gx/core/RefVector.h"
#include "gx/texture/AnimationFrame.h"

#include <string>
#include <vector>

namespace gx {

class SpriteFrame;
class Texture2D;

class Animation : public Ref {
public:
    static Animation* create();
    // Each frame one unit long.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    static Animation* createWithAnimationFrames(const std::vector<AnimationFrame*>& frames,
                                                float delayPerUnit, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // The whole picture as a frame, loaded through the texture cache; false
    // (and no frame) when it cannot be loaded.
    bool addSpriteFrameWithFile(const std::string& file);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    const RefVector<AnimationFrame>& getFrames() const { return m_frames; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    void setDelayPerUnit(float seconds) { m_delayPerUnit = seconds; }
    unsigned getLoops() const { return m_loops; }
    void setLoops(unsigned loops) { m_loops = loops; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    float getTotalDelayUnits() const { return m_totalUnits; }
    // One loop, in seconds.
    float getDuration() const { return m_totalUnits * m_delayPerUnit; }

    // The same frames (shared) in reverse order, same timing.
    Animation* reversed() const;

private:
    Animation() = default;
    void addFrame(AnimationFrame* frame);

    RefVector<AnimationFrame> m_frames;
    float m_delayPerUnit = 0;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
    float m_totalUnits = 0;
};

} // namespace gx
