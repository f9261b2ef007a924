#pragma once
// The sword dance: nine weapons a wave (one or two waves) fly in from a
// circle towards the target, each striking with a hit at its end point;
// the first weapon of the last wave ends the effect with the done call-back
// and removes it. The weapons are the caster's class's.
//
// Owned by its parent once added; owns its sprites; retains its call-back
// (inside a weapon's action) until it runs. Main thread only.

#include "battle/BattleUtil.h"
#include "battle/MagicEffectLayer.h"

namespace gx {
class FiniteTimeAction;
class Node;
} // namespace gx

class SwordDancingMagicEffect : public MagicEffectLayer {
public:
    static constexpr const char* kHit = "p_battle/effect/damage/lancer/lancer_damage_%02d.png";
    static constexpr int kSound = 34;

    // Autoreleased.
    static SwordDancingMagicEffect* Create(int size, CardClass cardClass, int count,
                                           const gx::Point& position, float delay,
                                           gx::FiniteTimeAction* callBack);

    // The weapon picture of a class (also the sword sequence's).
    static const char* WeaponOf(CardClass cardClass);
    // A hit sprite of the sword magics at `at`, added to `parent` at z-order
    // `z`; it waits `wait`, plays `sound` (when not negative), then the hit frames.
    static void AddHit(gx::Node* parent, int z, int size, CardClass cardClass, const gx::Point& at,
                       float rotation, float wait, int sound);

    int GetSize() const { return m_nSize; }
    int GetCount() const { return m_nWaves; }

private:
    SwordDancingMagicEffect() = default;
    bool Init(int size, CardClass cardClass, int count, const gx::Point& position, float delay,
              gx::FiniteTimeAction* callBack);
    void SetFrames(CardClass cardClass, float delay, gx::FiniteTimeAction* callBack);

    int m_nSize = 1;
    int m_nWaves = 1;
};
