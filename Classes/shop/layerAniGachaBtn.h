#pragma once
// The looping overlay on the scout button of each offer row: 30 frames at
// 1/24 s, then hidden for 0.5 s, for ever. Owns its sprite as a child; the
// scout cell owns the layer. PlayAnimation may be called again whenever a
// reused cell is refilled: the loop restarts instead of piling up. Main
// thread only.

#include "ui/ZRLayer.h"

namespace gx {
class Sprite;
}

class layerAniGachaBtn : public ZRLayer {
public:
    static constexpr int kFirstFrame = 2;
    static constexpr int kLastFrame = 31;
    static constexpr float kFrameDelay = 1.0f / 24;
    static constexpr float kHiddenPause = 0.5f;
    // The loop's action on the sprite.
    static constexpr int kLoopTag = 0x6ac4b;
    static constexpr const char* kFramePattern = "p_animation/gacha_btn/gachabutton_%05d.png";

    // Autoreleased and playing; null when the base layer cannot be built.
    static layerAniGachaBtn* create();
    bool init() override;

    // Builds a fresh animation and (re)starts the loop.
    void PlayAnimation();

    gx::Sprite* GetSprite() const { return m_pSprite; }

protected:
    layerAniGachaBtn() = default;

private:
    gx::Sprite* m_pSprite = nullptr; // child
};
