/*
 * Turns an action's progress from 0 to 1 into an index in the animation's frame list and sets that
 * frame on the target sprite. create() works out once where each frame starts within a loop. After
 * that startWithTarget() binds the sprite, update() looks up the starts, and stop() puts back the
 * frame saved at the start and lets go of the sprite.
 */
#include "gx/scene/Animate.h"

#include "gx/scene/Sprite.h"
#include "gx/texture/Animation.h"
#include "gx/texture/SpriteFrame.h"

#include <algorithm>
#include <cmath>

namespace gx {

namespace {
// Clock steps add up in floats; a frame due at a boundary shows on that step.
constexpr float kBoundarySlack = 1e-5f;
} // namespace

Animate* Animate::create(Animation* animation) {
    if (!animation)
        return nullptr;
    auto* a = new Animate();
    animation->retain();
    a->m_animation = animation;
    a->initWithDuration(animation->getDuration() * static_cast<float>(std::max(1u, animation->getLoops())));
    float units = 0;
    const float total = animation->getTotalDelayUnits();
    for (AnimationFrame* f : animation->getFrames()) {
        // Delays of 1, 2 and 1 units give starts of 0, 0.25 and 0.75; a total of zero puts each
        // start at 0.
        a->m_starts.push_back(total > 0 ? units / total : 0);
        units += f->getDelayUnits();
    }
    a->autorelease();
    return a;
}

Animate::~Animate() {
    GX_SAFE_RELEASE(m_original);
    GX_SAFE_RELEASE(m_animation);
}

Animate* Animate::clone() const {
    return create(m_animation);
}

Animate* Animate::reverse() const {
    return create(m_animation->reversed());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    m_current = -1;
    GX_SAFE_RELEASE(m_original);
    if (m_sprite && m_animation->getRestoreOriginalFrame()) {
        m_original = m_sprite->displayFrame();
        m_original->retain();
    }
}

void Animate::stop() {
    if (m_sprite && m_original)
        m_sprite->setDisplayFrame(m_original);
    GX_SAFE_RELEASE(m_original);
    m_sprite = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!m_sprite || m_starts.empty())
        return;
    const float loops = static_cast<float>(std::max(1u, m_animation->getLoops()));
    float within = 1;
    // Progress 0.5 over two loops scales to just over 1, whose fraction is near 0, so the second
    // loop begins. At t = 1 the fraction would wrap round to the first frame, so `within` stays 1
    // and the last frame shows.
    if (t < 1) {
        float scaled = t * loops + kBoundarySlack;
        within = std::min(1.0f, scaled - std::floor(scaled));
    }
    int index = 0;
    for (size_t i = 0; i < m_starts.size(); ++i)
        if (m_starts[i] <= within)
            index = static_cast<int>(i);
    if (index == m_current)
        return;
    m_current = index;
    m_sprite->setDisplayFrame(m_animation->getFrames()[static_cast<size_t>(index)]->getSpriteFrame());
}

} // namespace gx
