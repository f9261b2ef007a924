#pragma once
// The arrow rain, a magic on every enemy at once: four archers below the
// boss band (side 1) or above the party (side 2) aim, shoot five volleys
// and sway, and twenty arrows drop around the first target's position, each
// with an archer hit. The done call-back runs once, when the last volley's
// last hit ends; the effect then removes itself. It reports only the delay
// as its play time, so the battle goes on while the arrows fall.
//
// Owned by its parent once added; owns its archers, arrows and hits as
// children; retains its call-back (inside its action) until it runs. Main
// thread only.

#include "battle/MagicEffectLayer.h"
#include "battle/MagicEffectTypes.h"

namespace gx {
class FiniteTimeAction;
}

class RainOfArrowsMagicEffect : public MagicEffectLayer {
public:
    static constexpr int kArchers = 4;
    static constexpr int kVolleys = 5;
    static constexpr int kLoopSound = 32;
    static constexpr int kArrowSound = 35;
    static constexpr float kAim = 3.0f / 24;
    static constexpr float kLoop = 7.0f / 48;
    static constexpr float kRelease = 5.0f / 24;
    static constexpr float kFlight = 0.1f;
    static constexpr float kHitFrames = 20.0f / 24;

    // Autoreleased; null when the layer cannot be made.
    static RainOfArrowsMagicEffect* Create(int size, EMAGIC_TAGET side, const gx::Point& position,
                                           float delay, gx::FiniteTimeAction* callBack);

    // Seconds from the start to the end of the last hit.
    static float DoneTime(float delay);

    int GetSize() const { return m_nSize; }

private:
    RainOfArrowsMagicEffect() = default;
    bool Init(int size, EMAGIC_TAGET side, const gx::Point& position, float delay,
              gx::FiniteTimeAction* callBack);
    bool SetFrames(EMAGIC_TAGET side, float delay, gx::FiniteTimeAction* callBack);

    int m_nSize = 2;
};
