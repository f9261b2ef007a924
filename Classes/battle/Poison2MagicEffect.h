#pragma once
// The poison magic: two spinning discs, eight bubbles and a rippling skull;
// its sound when created and again after the delay; the skull's end runs
// the done call-back and removes the effect. Stores no total time.
//
// Owned by its parent once added; owns its sprites; retains its call-back
// (inside the skull's action) until it runs. Main thread only.

#include "battle/MagicEffectLayer.h"

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class Poison2MagicEffect : public MagicEffectLayer {
public:
    static constexpr const char* kFolder = "p_battle/effect_magic/magic_poison2/";
    static constexpr int kSound = 53;

    // Autoreleased.
    static Poison2MagicEffect* Create(int size, const gx::Point& position, float delay,
                                      gx::FiniteTimeAction* callBack);

    int GetSize() const { return m_nSize; }
    gx::Sprite* GetSkull() const { return m_pSkull; }

private:
    Poison2MagicEffect() = default;
    bool Init(int size, const gx::Point& position, float delay, gx::FiniteTimeAction* callBack);
    void SetFrames(float delay, gx::FiniteTimeAction* callBack);

    int m_nSize = 1;
    gx::Sprite* m_pSkull = nullptr; // child
};
