#pragma once
// The boss-appearance banner: twenty-one language frames with its sound,
// taking every touch while it exists. After the last frame the done
// call-back runs; only without one does the banner remove itself, else its
// owner removes it.
//
// Owned by its parent (the caller adds it); owns its sprite; retains its
// call-back (inside the sprite's action) until it runs. Main thread only.

#include "gx/scene/Layer.h"

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class BossAppearEffect : public gx::Layer {
public:
    static constexpr const char* kPattern = "animation/boss_appear/boss_appear_%02d";
    static constexpr int kFrames = 21;
    static constexpr int kSound = 25;

    // Autoreleased.
    static BossAppearEffect* Create(gx::FiniteTimeAction* done);

    // Every touch is taken, at priority 0, swallowed.
    bool onTouchBegan(gx::Touch* touch) override;
    void registerWithTouchDispatcher() override;

    gx::Sprite* GetSprite() const { return m_pSprite; }

private:
    BossAppearEffect() = default;
    bool Init(gx::FiniteTimeAction* done);
    void SetFrames(gx::FiniteTimeAction* done);

    gx::Sprite* m_pSprite = nullptr; // child
};
