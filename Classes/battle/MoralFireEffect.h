#pragma once
// One morale flame: nine frames with its sound, then the effect removes
// itself.
//
// Owned by its parent (the caller adds it); owns its sprite. Main thread
// only.

#include "gx/scene/Layer.h"

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class MoralFireEffect : public gx::Layer {
public:
    static constexpr const char* kPattern = "p_battle/effect/moral_fire/sagi_%02d.png";
    static constexpr int kSound = 43;

    // Autoreleased.
    static MoralFireEffect* create();
    bool init() override;

    gx::Sprite* GetSprite() const { return m_pSprite; }

private:
    MoralFireEffect() = default;
    void SetFrames();

    gx::Sprite* m_pSprite = nullptr; // child
};
