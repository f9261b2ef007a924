#pragma once
// The buff magic on a card node: the nine frames of the buff type (1 ATK
// red, 2 INT green, 3 SPD blue) at once, then the done call-back and
// removal; the delay only enters the play time. Size 2 stretches the frames
// over the boss. A buff of another type shows nothing but still calls back
// and goes at once, so that the magic lands.
//
// Owned by its parent once added; owns its sprite; retains its call-back
// (inside its action) until it runs. Main thread only.

#include "battle/MagicEffectLayer.h"

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class BuffMagicEffect : public MagicEffectLayer {
public:
    // Autoreleased.
    static BuffMagicEffect* Create(int size, int buffType, const gx::Point& position, float delay,
                                   gx::FiniteTimeAction* callBack);
    // The frame pattern of a buff type; null for an unknown one.
    static const char* PatternOf(int buffType);

    int GetSize() const { return m_nSize; }
    int GetBuffType() const { return m_nBuffType; }
    gx::Sprite* GetSprite() const { return m_pSprite; }

private:
    BuffMagicEffect() = default;
    bool Init(int size, int buffType, const gx::Point& position, float delay, gx::FiniteTimeAction* callBack);
    void SetFrames(float delay, gx::FiniteTimeAction* callBack);

    int m_nSize = 1;
    int m_nBuffType = 0;
    gx::Sprite* m_pSprite = nullptr; // child; none for an unknown type
};
