/*
 * Turns an action's progress into texture shifts on a sprite. Starting clears the record of what
 * was applied and prepares the texture; each update then applies only the difference from that
 * record, m_last.
 */
#include "ui/UVMoveAnimation.h"

#include "gx/scene/Sprite.h"
#include "gx/texture/Texture2D.h"

UVMoveAnimation::UVMoveAnimation(float duration, const gx::Point& delta) : m_delta(delta) {
    initWithDuration(duration);
}

UVMoveAnimation* UVMoveAnimation::create(float duration, const gx::Point& delta) {
    auto* action = new UVMoveAnimation(duration, delta);
    action->autorelease();
    return action;
}

UVMoveAnimation* UVMoveAnimation::clone() const {
    return create(m_duration, m_delta);
}

UVMoveAnimation* UVMoveAnimation::reverse() const {
    return create(m_duration, -m_delta);
}

void UVMoveAnimation::startWithTarget(gx::Node* target) {
    gx::ActionInterval::startWithTarget(target);
    m_last = gx::Point();
    auto* sprite = dynamic_cast<gx::Sprite*>(target);
    if (sprite && sprite->getTexture()) {
        gx::TexParams params;
        params.minFilter = gx::TexFilter::Linear;
        params.magFilter = gx::TexFilter::Linear;
        params.wrapS = gx::TexWrap::Repeat;
        params.wrapT = gx::TexWrap::Repeat;
        // The parameters are set on the texture, so other sprites drawing from the same texture
        // get them too.
        sprite->getTexture()->setTexParameters(params);
    }
}

void UVMoveAnimation::update(float t) {
    auto* sprite = dynamic_cast<gx::Sprite*>(m_target);
    if (!sprite)
        return;
    // With delta.x 0.5, updates at t 0.25, 0.75 and 1 shift U by 0.125, 0.25 and 0.125, together
    // exactly 0.5.
    const gx::Point p = t == 1 ? m_delta : m_delta * t;
    sprite->shiftTextureU(p.x - m_last.x);
    sprite->shiftTextureV(p.y - m_last.y);
    m_last = p;
}
