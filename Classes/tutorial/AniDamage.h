#pragma once
// A hit of the guide's opening scene: the ten damage frames of a card class
// (0 cavalry, 1 archer, 2 lancer) played once at 1/12 s on a sprite at
// scale 1.5, with the class's hit sound; the layer then removes itself.
// Owned by the node it was added to; owns its sprite. Main thread only.

#include "ui/ZRLayer.h"

namespace gx {
class Sprite;
}

class AniDamage : public ZRLayer {
public:
    static constexpr int kFrames = 10;
    static constexpr float kFrameTime = 1.0f / 12;

    static AniDamage* create();
    // Plays the hit of the card class; another class plays nothing and the
    // layer goes at once.
    void Start(int cardClass);
    // The frame pattern and the sound of a class; false outside 0..2.
    static bool HitOf(int cardClass, const char*& pattern, int& sound);

    gx::Sprite* GetSprite() const { return m_pSprite; }

protected:
    AniDamage() = default;

private:
    void End();

    gx::Sprite* m_pSprite = nullptr; // child
};
