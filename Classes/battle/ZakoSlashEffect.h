#pragma once
// The slash on a field-battle enemy or party tile: six frames at the given
// scale, then the effect removes itself.
//
// Owned by its parent (the caller adds it); owns its sprite. Main thread
// only.

#include "gx/scene/Layer.h"

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class ZakoSlashEffect : public gx::Layer {
public:
    static constexpr const char* kPattern = "p_battle/effect/damage/zako/zako_damage_%02d.png";

    // Autoreleased.
    static ZakoSlashEffect* Create(float scale);

    gx::Sprite* GetSprite() const { return m_pSprite; }

private:
    ZakoSlashEffect() = default;
    bool Init(float scale);
    void SetFrames(float scale);

    gx::Sprite* m_pSprite = nullptr; // child
};
