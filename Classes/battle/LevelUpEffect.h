#pragma once
// The level-up burst of the result screen: nineteen frames with its sound,
// then the effect removes itself.
//
// Owned by its parent (the caller adds it); owns its sprite. Main thread
// only.

#include "gx/scene/Layer.h"

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class LevelUpEffect : public gx::Layer {
public:
    static constexpr const char* kPattern = "p_battle/effect/level_up/level_up_%02d.png";
    static constexpr int kSound = 8;

    // Autoreleased.
    static LevelUpEffect* create();
    bool init() override;

    gx::Sprite* GetSprite() const { return m_pSprite; }

private:
    LevelUpEffect() = default;
    void SetFrames();

    gx::Sprite* m_pSprite = nullptr; // child
};
