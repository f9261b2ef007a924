#pragma once
// The frame-animation action: shows an animation's frames on a sprite, each
// for its delay, `loops` times over a duration of loops x one loop. When the
// animation asks for it, the sprite gets its original frame back when the
// action stops. On a node that is not a sprite it does nothing. Retains its
// animation (shared by clones). Lives with the sprites rather than the other
// actions because it works on sprite frames. Main thread only.

#include "gx/actions/ActionInterval.h"

#include <vector>

namespace gx {

class Animation;
class Sprite;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    // Null without an animation.
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return m_animation; }
    // Index of the frame shown last (-1 before the first step).
    int getCurrentFrameIndex() const { return m_current; }

    Animate* clone() const override;
    // The frames in reverse order with the same timing.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Animate() = default;

    Animation* m_animation = nullptr; // retained
    std::vector<float> m_starts;      // start of each frame within one loop, 0..1
    Sprite* m_sprite = nullptr;
    SpriteFrame* m_original = nullptr; // retained while running
    int m_current = -1;
};

} // namespace gx
