#pragma once
// The infinity sword, a magic on every enemy at once: waves of eighteen
// swords rise from below onto the boss band (side 1) or fall from above
// onto the party, each with its own sound, flight and lancer hit, around
// the first target's position. The done call-back runs once, when the hit
// of the last wave's last sword ends; the effect then removes itself.
//
// Owned by its parent once added; owns its holder, swords and hits as
// children; retains its call-back (inside its action) until it runs. Main
// thread only.

#include "battle/MagicEffectLayer.h"
#include "battle/MagicEffectTypes.h"

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class InfinitySwordMagicEffect : public MagicEffectLayer {
public:
    static constexpr int kSwordsPerWave = 18;
    static constexpr int kSwordSound = 34;
    static constexpr int kHitSound = 35;
    static constexpr float kHitAfter = 0.98f; // from a sword's start to its hit
    static constexpr float kHitFrames = 13.0f / 24;

    // Size is not used. Autoreleased; null when the layer cannot be made.
    static InfinitySwordMagicEffect* Create(int size, EMAGIC_TAGET side, int count, const gx::Point& position,
                                            float delay, gx::FiniteTimeAction* callBack);

    // Start offset of the last sword of the last of `count` waves.
    static float LastSwordStart(int count);

    gx::Sprite* GetHolder() const { return m_pHolder; }
    int GetCount() const { return m_nCount; }

private:
    InfinitySwordMagicEffect() = default;
    bool Init(int size, EMAGIC_TAGET side, int count, const gx::Point& position, float delay,
              gx::FiniteTimeAction* callBack);
    bool SetFrames(EMAGIC_TAGET side, float delay, gx::FiniteTimeAction* callBack);

    gx::Sprite* m_pHolder = nullptr; // child
    int m_nCount = 1;
};
