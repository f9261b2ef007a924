#pragma once
// A one-shot firework: the whole particle count in one 0.1 s burst of yellow
// stars from the window's centre, falling under a light gravity. The system
// removes itself from its parent (with clean-up) n x 0.1 s after it enters
// the scene. Callers place it and may change its speed and colour. Owned by
// its parent; main thread only.

#include "gx/scene/ParticleSystem.h"

class ParticleFirework : public gx::ParticleSystem {
public:
    static constexpr float kBurst = 0.1f;
    enum EFIREWORK_COLOR { COLOR_GREEN = 1, COLOR_BLUE = 2, COLOR_RED = 3 };

    // Autoreleased; null when the system cannot be set up.
    static ParticleFirework* createWithTotalParticles(unsigned count);

    bool initWithTotalParticles(unsigned count) override;
    // 1 green, 2 blue, 3 red start colours; any other value changes nothing.
    void setColor(int preset);
    using gx::ParticleSystem::setColor;

protected:
    ParticleFirework() = default;
};
