#pragma once
// The dispel magic: one frame run (frame 05 held for four frames) with its
// sound after the delay, then the done call-back and removal.
//
// Owned by its parent once added; owns its sprite; retains its call-back
// (inside the sprite's action) until it runs. Main thread only.

#include "battle/MagicEffectLayer.h"

#include <vector>

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class DispelMagicEffect : public MagicEffectLayer {
public:
    static constexpr const char* kPattern = "p_battle/effect_magic/magic_dispel/dispel_%02d.png";
    static constexpr int kSound = 42;
    static constexpr float kFrameDelay = 1.0f / 12;

    // Autoreleased.
    static DispelMagicEffect* Create(const gx::Point& position, float delay, gx::FiniteTimeAction* callBack);
    // The frame numbers in the order they show.
    static const std::vector<int>& FrameOrder();

    gx::Sprite* GetSprite() const { return m_pSprite; }

private:
    DispelMagicEffect() = default;
    bool Init(const gx::Point& position, float delay, gx::FiniteTimeAction* callBack);
    void SetFrames(float delay, gx::FiniteTimeAction* callBack);

    gx::Sprite* m_pSprite = nullptr; // child
};
