#pragma once
// The water magic: a water sheet and a waterfall sheet (screen-blended)
// scrolling their pictures while they fade in, hold and squeeze away, over
// a particle spray; the done call-back after the waterfall's 2.3 s, then
// removal. Size 2 on the main boss uses the whole pictures, size 1 their
// left strip.
//
// Owned by its parent once added; owns its sprites; retains its call-back
// (inside the waterfall's action) until it runs. Main thread only.

#include "battle/MagicEffectLayer.h"

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class Water2MagicEffect : public MagicEffectLayer {
public:
    static constexpr const char* kFolder = "p_battle/effect_magic/magic_water2/";

    // Autoreleased.
    static Water2MagicEffect* Create(int size, const gx::Point& position, float delay,
                                     gx::FiniteTimeAction* callBack);

    int GetSize() const { return m_nSize; }
    gx::Sprite* GetWater() const { return m_pWater; }
    gx::Sprite* GetWaterfall() const { return m_pWaterfall; }

private:
    Water2MagicEffect() = default;
    bool Init(int size, const gx::Point& position, float delay, gx::FiniteTimeAction* callBack);
    void SetFrames(float delay, gx::FiniteTimeAction* callBack);

    int m_nSize = 1;
    gx::Sprite* m_pWater = nullptr;     // child
    gx::Sprite* m_pWaterfall = nullptr; // child
};
