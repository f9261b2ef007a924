#pragma once
// The stat debuff, by type (the size kind it is made with): 1 a debuff
// landing on a card and 2 on the main boss, which after the delay play
// their sound and frames once, then the done call-back and removal; 3 the
// overlay a card or sub-boss keeps and 4 the one the main boss keeps, whose
// frames run once from creation and then keep their last frame: no sound,
// no call-back, never removed by themselves (their owner does). The
// visibility is the sprite's; Show and Hide are how the owner switches it.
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
    static constexpr const char* kPattern = "p_battle/effect_magic/magic_debuff/debuff_%02d.png";
    static constexpr const char* kBossPattern =
        "p_battle/effect_magic/magic_debuff_boss/debuff_boss_%02d.png";
    static constexpr int kSound = 41;
    static constexpr float kFrameDelay = 1.0f / 12;

    // Autoreleased; null when the layer cannot be made.
    static DebuffMagicEffect* Create(int size, const gx::Point& position, float delay,
                                     gx::FiniteTimeAction* callBack);
    // The frames of a type: 24, but 23 for the boss's kept overlay.
    static int FrameCount(int type) { return type == 4 ? 23 : 24; }

    // A hidden sprite is shown, fully opaque, its frames going on; else nothing.
    void Show();
    // A visible sprite is hidden; else nothing.
    void Hide();
    void setVisible(bool visible) override;
    bool IsOverlayVisible() const;
    int GetSize() const { return m_nType; }
    int GetType() const { return m_nType; }
    bool IsKept() const { return m_nType == 3 || m_nType == 4; }
    gx::Sprite* GetSprite() const { return m_pSprite; }

private:
    DebuffMagicEffect() = default;
    bool Init(int size, const gx::Point& position, float delay, gx::FiniteTimeAction* callBack);
    bool SetFrames(float delay, gx::FiniteTimeAction* callBack);

    gx::Sprite* m_pSprite = nullptr; // child
    int m_nType = 3;
};
