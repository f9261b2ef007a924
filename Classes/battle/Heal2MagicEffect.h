#pragma once
// The heal magic: a scrolling green pillar, a glow and 8 to 12 rising,
// turning crosses (at most 12). The done call-back runs 1.05 s into the
// pillar, while it still shows; the pillar's end removes the effect. Size 3
// (a field-battle tile) has the pillar without the glow.
//
// Owned by its parent once added; owns its sprites; retains its call-back
// (inside the pillar's action) until it runs. Main thread only.

#include "battle/MagicEffectLayer.h"

#include <vector>

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class Heal2MagicEffect : public MagicEffectLayer {
public:
    static constexpr const char* kFolder = "p_battle/effect_magic/magic_heal2/";
    static constexpr int kSound = 38;

    // Autoreleased.
    static Heal2MagicEffect* Create(int size, int count, const gx::Point& position, float delay,
                                    gx::FiniteTimeAction* callBack);

    int GetSize() const { return m_nSize; }
    int GetCount() const { return static_cast<int>(m_vCrosses.size()); }
    gx::Sprite* GetPillar() const { return m_pPillar; }
    gx::Sprite* GetGlow() const { return m_pGlow; }
    const std::vector<gx::Sprite*>& GetCrosses() const { return m_vCrosses; }

private:
    Heal2MagicEffect() = default;
    bool Init(int size, int count, const gx::Point& position, float delay, gx::FiniteTimeAction* callBack);
    void SetFrames(int count, float delay, gx::FiniteTimeAction* callBack);

    int m_nSize = 1;
    gx::Sprite* m_pPillar = nullptr;     // child
    gx::Sprite* m_pGlow = nullptr;       // child; none for size 3
    std::vector<gx::Sprite*> m_vCrosses; // children
};
