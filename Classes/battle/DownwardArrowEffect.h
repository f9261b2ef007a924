#pragma once
// The looping downward arrow: nine frames repeated for ever; it never
// removes itself (its owner does).
//
// Owned by its parent (the caller adds it); owns its sprite. Main thread
// only.

#include "gx/scene/Layer.h"

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class DownwardArrowEffect : public gx::Layer {
public:
    static constexpr const char* kPattern = "p_battle/effect/downward_arrow/downward_arrow_%02d.png";

    // Autoreleased; `flip` mirrors it vertically.
    static DownwardArrowEffect* Create(bool flip);

    gx::Sprite* GetSprite() const { return m_pSprite; }

private:
    DownwardArrowEffect() = default;
    bool Init(bool flip);
    void SetFrames(bool flip);

    gx::Sprite* m_pSprite = nullptr; // child
};
