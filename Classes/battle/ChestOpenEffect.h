#pragma once
// The chest of a reward picture: shows its first frame from the start;
// after the delay its sound plays and the four frames run once, the last
// one staying. It never removes itself (its owner does).
//
// Owned by its parent (the caller adds it); owns its sprite. Main thread
// only.

#include "gx/scene/Layer.h"

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class ChestOpenEffect : public gx::Layer {
public:
    static constexpr int kSound = 9;

    // Autoreleased; a gold chest or a silver one.
    static ChestOpenEffect* CreateWithType(bool gold, float delay);
    static const char* PatternOf(bool gold);

    gx::Sprite* GetSprite() const { return m_pSprite; }

private:
    ChestOpenEffect() = default;
    bool Init(bool gold, float delay);
    void SetFrames(bool gold, float delay);

    gx::Sprite* m_pSprite = nullptr; // child
};
