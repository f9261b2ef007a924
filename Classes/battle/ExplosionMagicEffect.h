#pragma once
// The fire magic: one or three explosions (the grade count, at most 3),
// each running its seven frames three times and fading, each with a rising
// spark; the left one of three starts last, and the first explosion's end
// runs the done call-back and removes the effect. Stores no total time.
//
// Owned by its parent once added; owns its sprites; retains its call-back
// (inside the first explosion's action) until it runs. Main thread only.

#include "battle/MagicEffectLayer.h"

#include <vector>

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class ExplosionMagicEffect : public MagicEffectLayer {
public:
    static constexpr const char* kPattern = "p_battle/effect_magic/magic_explosion/firemagic_%02d.png";
    static constexpr const char* kParticle = "p_battle/effect_magic/magic_explosion/fireparticle.png";
    static constexpr int kSound = 50;

    // Autoreleased.
    static ExplosionMagicEffect* Create(int size, int count, const gx::Point& position, float delay,
                                        gx::FiniteTimeAction* callBack);

    int GetSize() const { return m_nSize; }
    int GetCount() const { return static_cast<int>(m_vBlasts.size()); }
    const std::vector<gx::Sprite*>& GetBlasts() const { return m_vBlasts; }

private:
    ExplosionMagicEffect() = default;
    bool Init(int size, int count, const gx::Point& position, float delay, gx::FiniteTimeAction* callBack);
    void SetFrames(int count, float delay, gx::FiniteTimeAction* callBack);

    int m_nSize = 1;
    std::vector<gx::Sprite*> m_vBlasts; // children
};
