#pragma once
// The coin drop of the field battle: forty-one frames (16-bit textures)
// with its sound, and with the shadow flag a shadow that fades in, stays
// and fades out; the effect removes itself after the coin frames.
//
// Owned by its parent (the caller adds it); owns its sprite. Main thread
// only.

#include "gx/scene/Layer.h"

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class CoinDropEffect : public gx::Layer {
public:
    static constexpr const char* kPattern = "p_battle/effect/zako/coin_drop/coin_drop_%02d.png";
    static constexpr const char* kShadow = "p_battle/effect/zako/coin_drop/coin_shadow.png";
    static constexpr int kSound = 26;

    // Autoreleased.
    static CoinDropEffect* Create(bool shadow);
    gx::Sprite* GetShadow() const { return m_pShadow; }

    gx::Sprite* GetSprite() const { return m_pSprite; }

private:
    CoinDropEffect() = default;
    bool Init(bool shadow);
    void SetFrames(bool shadow);

    gx::Sprite* m_pShadow = nullptr; // child, with the shadow flag

    gx::Sprite* m_pSprite = nullptr; // child
};
