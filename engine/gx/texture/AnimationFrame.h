#pragma once
// One frame of an animation: a sprite frame shown for a number of delay
// units. Retains its sprite frame. Main thread only.

#include "gx/core/Ref.h"

namespace gx {

class SpriteFrame;

class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    ~AnimationFrame() override;

    SpriteFrame* getSpriteFrame() const { return m_frame; }
    float getDelayUnits() const { return m_delayUnits; }

private:
    AnimationFrame() = default;

    SpriteFrame* m_frame = nullptr; // retained
    float m_delayUnits = 1;
};

} // namespace gx
