#pragma once
// The stat debuff, in its least form so far: one sprite of the debuff's
// first frame, no frame run yet, but the timeline of the full effect.
// Sizes 1 (a card) and 2 (the main boss) are the cast: after the delay the
// sound, then 24 frames at 1/12 s, the done call-back and removal. Sizes 3
// (kept on a card) and 4 (kept by the main boss) are the overlays a unit
// keeps while a debuff is on it: no sound, no call-back, never removed by
// themselves (their owner does). The visibility is the sprite's.
//
// Owned by its parent; owns its sprite; retains its call-back (inside its
// action) until it runs. Main thread only.

#include "battle/MagicEffectLayer.h"

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class DebuffMagicEffect : public MagicEffectLayer {
public:
    static constexpr const char* kPicture = "p_battle/effect_magic/magic_debuff/debuff_01.png";
    static constexpr const char* kBossPicture = "p_battle/effect_magic/magic_debuff_boss/debuff_boss_01.png";
    static constexpr int kSound = 41;

    // Autoreleased; null when the layer or its sprite cannot be made.
    static DebuffMagicEffect* Create(int size, const gx::Point& position, float delay,
                                     gx::FiniteTimeAction* callBack);

    void setVisible(bool visible) override;
    bool IsOverlayVisible() const;
    int GetSize() const { return m_nSize; }
    bool IsKept() const { return m_nSize == 3 || m_nSize == 4; }

private:
    DebuffMagicEffect() = default;
    bool Init(int size, const gx::Point& position, float delay, gx::FiniteTimeAction* callBack);
    bool SetFrames(float delay, gx::FiniteTimeAction* callBack);
    void PlaySound();

    gx::Sprite* m_pSprite = nullptr; // child
    int m_nSize = 3;
};
