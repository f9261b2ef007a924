#pragma once
// The loop a unit keeps on its card while a stat debuff is on it, in its
// least form so far: one sprite of the debuff's first frame, no animation
// yet. Its visibility is its sprite's. It never removes itself; its owner
// does.
//
// Owned by its parent; owns its sprite. Main thread only.

#include "gx/core/Point.h"
#include "gx/scene/Layer.h"

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class DebuffMagicEffect : public gx::Layer {
public:
    static constexpr const char* kPicture = "p_battle/effect_magic/magic_debuff/debuff_01.png";

    // Autoreleased; size 3 the overlay kept on a card, 4 the main boss's.
    // The call-back of a kept overlay never runs.
    static DebuffMagicEffect* Create(int size, const gx::Point& position, float delay,
                                     gx::FiniteTimeAction* callBack);

    void setVisible(bool visible) override;
    bool IsOverlayVisible() const;
    int GetSize() const { return m_nSize; }

private:
    DebuffMagicEffect() = default;
    bool Init(int size, const gx::Point& position);

    gx::Sprite* m_pSprite = nullptr; // child
    int m_nSize = 3;
};
