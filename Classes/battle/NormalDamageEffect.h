#pragma once
// The hit volley on an attacked unit, in its least form so far: no pictures
// or sound yet and one blow per volley. The done call-back runs when the hit
// animation of the blow would end (20 frames for a boss or sub-boss
// attacker, 14 for the others, at 1/24 s), then the effect removes itself.
//
// Owned by its parent (the caller adds it); retains its call-back until it
// runs. Main thread only.

#include "battle/BattleUtil.h"
#include "battle/UnitType.h"
#include "gx/core/Point.h"
#include "gx/scene/Layer.h"

namespace gx {
class FiniteTimeAction;
}

class NormalDamageEffect : public gx::Layer {
public:
    // Autoreleased; size 2 on the main boss, 1 otherwise.
    static NormalDamageEffect* Create(int size, CardClass attackerClass, UnitType attackerType,
                                      const gx::Point& hit, gx::FiniteTimeAction* done, bool flip = false);

    static float HitTime(UnitType attackerType);
    int GetSize() const { return m_nSize; }
    const gx::Point& GetHitPoint() const { return m_ptHit; }

private:
    NormalDamageEffect() = default;
    bool Init(int size, CardClass attackerClass, UnitType attackerType, const gx::Point& hit,
              gx::FiniteTimeAction* done, bool flip);
    // Builds the whole timeline at once.
    void SetFrames(UnitType attackerType, gx::FiniteTimeAction* done);

    int m_nSize = 1;
    gx::Point m_ptHit;
    bool m_bFlip = false;
};
