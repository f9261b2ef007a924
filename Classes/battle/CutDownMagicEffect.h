#pragma once
// The cut-down, a magic on every enemy at once: eight slashes, each in a
// holder turned and shifted at random around the first target's position,
// sweep in, fly on and flatten, each with a cavalry hit where it aimed.
// The done call-back runs once, when the last slash has flown off; the
// effect then removes itself. The hits do not wait the start delay.
//
// Owned by its parent once added; owns its holders, slashes and hits as
// children; retains its call-back (inside its action) until it runs. Main
// thread only.

#include "battle/MagicEffectLayer.h"

namespace gx {
class FiniteTimeAction;
}

class CutDownMagicEffect : public MagicEffectLayer {
public:
    static constexpr int kSlashes = 8;
    static constexpr int kSlashSound = 34;

    // Size is not used. Autoreleased; null when the layer cannot be made.
    static CutDownMagicEffect* Create(int size, const gx::Point& position, float delay,
                                      gx::FiniteTimeAction* callBack);

    // Seconds from the start (without the delay) to slash k's start.
    static float SlashStart(int k);

private:
    CutDownMagicEffect() = default;
    bool Init(int size, const gx::Point& position, float delay, gx::FiniteTimeAction* callBack);
    bool SetFrames(float delay, gx::FiniteTimeAction* callBack);
};
