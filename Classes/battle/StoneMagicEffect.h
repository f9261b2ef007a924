#pragma once
// The stone magic: a stone flies in (on the boss always from above; on a
// card from above, the lower right or the lower left) with its sound, and
// an impact plays where it lands; the impact's end runs the done call-back
// and removes the effect.
//
// Owned by its parent once added; owns its sprites; retains its call-back
// (inside the impact's action) until it runs. Main thread only.

#include "battle/MagicEffectLayer.h"

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class StoneMagicEffect : public MagicEffectLayer {
public:
    static constexpr const char* kStone = "p_battle/effect_magic/magic_stone/stone_%02d.png";
    static constexpr const char* kImpact = "p_battle/effect_magic/magic_stone/impact_%02d.png";
    static constexpr int kSound = 52;

    // Autoreleased.
    static StoneMagicEffect* Create(int size, const gx::Point& position, float delay,
                                    gx::FiniteTimeAction* callBack);

    int GetSize() const { return m_nSize; }
    // 0 from above, 1 from the lower right, 2 from the lower left.
    int GetWay() const { return m_nWay; }
    gx::Sprite* GetStone() const { return m_pStone; }

private:
    StoneMagicEffect() = default;
    bool Init(int size, const gx::Point& position, float delay, gx::FiniteTimeAction* callBack);
    void SetFrames(float delay, gx::FiniteTimeAction* callBack);

    int m_nSize = 1;
    int m_nWay = 0;
    gx::Sprite* m_pStone = nullptr; // child
};
