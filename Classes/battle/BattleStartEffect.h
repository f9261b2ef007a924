#pragma once
// The battle-start banner: twenty-seven language frames with its sound,
// taking every touch while it exists; after the last frame the done
// call-back (if any), then it removes itself. When destroyed it drops its
// pictures from the texture cache, so the next banner loads them again.
//
// Owned by its parent (the caller adds it); owns its sprite; retains its
// call-back (inside the sprite's action) until it runs. Main thread only.

#include "gx/scene/Layer.h"

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class BattleStartEffect : public gx::Layer {
public:
    static constexpr const char* kPattern = "animation/battle_start/battle_start_%02d";
    static constexpr int kFrames = 27;
    static constexpr int kSound = 58;

    // Autoreleased.
    static BattleStartEffect* Create(gx::FiniteTimeAction* done);
    ~BattleStartEffect() override;

    // Every touch is taken, at priority 0, swallowed.
    bool onTouchBegan(gx::Touch* touch) override;
    void registerWithTouchDispatcher() override;

    gx::Sprite* GetSprite() const { return m_pSprite; }

private:
    BattleStartEffect() = default;
    bool Init(gx::FiniteTimeAction* done);
    void SetFrames(gx::FiniteTimeAction* done);

    gx::Sprite* m_pSprite = nullptr; // child
};
