#pragma once
// The flash of a unit's normal attack: one sprite runs the frames before
// the strike, the strike call-back, the frames after it, and the effect
// removes itself. The boss and sub-bosses have flashes of their own; the
// other units one per class. Its sound plays when it is created.
//
// Owned by its parent (the caller adds it); owns its sprite; retains its
// call-back (inside the sprite's action) until it runs. Main thread only.

#include "battle/BattleUtil.h"
#include "battle/UnitType.h"
#include "gx/scene/Layer.h"

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class NormalAttackEffect : public gx::Layer {
public:
    // Autoreleased. A null strike call-back runs the two halves back to back.
    static NormalAttackEffect* Create(CardClass attackerClass, UnitType attackerType,
                                      gx::FiniteTimeAction* strike, bool flip);

    // Seconds from creation to the strike frame, and to the end of the flash.
    static float StrikeTime(CardClass attackerClass, UnitType attackerType);
    static float TotalTime(CardClass attackerClass, UnitType attackerType);
    static int SoundOf(CardClass attackerClass, UnitType attackerType);

    gx::Sprite* GetSprite() const { return m_pSprite; }

private:
    NormalAttackEffect() = default;
    bool Init(CardClass attackerClass, UnitType attackerType, gx::FiniteTimeAction* strike, bool flip);
    // Builds the whole timeline at once.
    void SetFrames(CardClass attackerClass, UnitType attackerType, gx::FiniteTimeAction* strike, bool flip);

    gx::Sprite* m_pSprite = nullptr; // child
};
