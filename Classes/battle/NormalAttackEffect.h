#pragma once
// The flash of a unit's normal attack, in its least form so far: no
// pictures or sound yet, only the timeline the attacker relies on. The
// strike call-back runs at the time of the flash's strike frame and the
// effect removes itself when the flash would end.
//
// Owned by its parent (the caller adds it); retains its call-back until it
// runs. Main thread only.

#include "battle/BattleUtil.h"
#include "battle/UnitType.h"
#include "gx/scene/Layer.h"

namespace gx {
class FiniteTimeAction;
}

class NormalAttackEffect : public gx::Layer {
public:
    // Autoreleased. A null strike call-back runs the two halves back to back.
    static NormalAttackEffect* Create(CardClass attackerClass, UnitType attackerType,
                                      gx::FiniteTimeAction* strike, bool flip);

    // Seconds from creation to the strike frame, and to the end of the flash.
    static float StrikeTime(CardClass attackerClass, UnitType attackerType);
    static float TotalTime(CardClass attackerClass, UnitType attackerType);

private:
    NormalAttackEffect() = default;
    bool Init(CardClass attackerClass, UnitType attackerType, gx::FiniteTimeAction* strike, bool flip);
    // Builds the whole timeline at once.
    void SetFrames(CardClass attackerClass, UnitType attackerType, gx::FiniteTimeAction* strike, bool flip);
};
