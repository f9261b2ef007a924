/*
 * Runs one sprite through a fixed list of frames. Everything sits in a single sequence on that
 * sprite, so the wait, sound, frames, call-back and removal cannot get out of step. Removal comes
 * last because it takes the sprite and its action away with the layer.
 */
#include "battle/DispelMagicEffect.h"

#include "battle/EffectUtil.h"

#include "gx/actions/DelayTime.h"
#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"

const std::vector<int>& DispelMagicEffect::FrameOrder() {
    // Repeating a number is what holds a frame; the time per frame stays the same.
    static const std::vector<int> kOrder = {1, 2, 3, 4, 5, 5, 5, 5, 6, 7, 8, 9, 10, 11, 12};
    return kOrder;
}

DispelMagicEffect* DispelMagicEffect::Create(const gx::Point& position, float delay,
                                             gx::FiniteTimeAction* callBack) {
    return gx::initialised(new DispelMagicEffect(), &DispelMagicEffect::Init, position, delay, callBack);
}

bool DispelMagicEffect::Init(const gx::Point& position, float delay, gx::FiniteTimeAction* callBack) {
    if (!MagicEffectLayer::init(position))
        return false;
    SetFrames(delay, callBack);
    return true;
}

void DispelMagicEffect::SetFrames(float delay, gx::FiniteTimeAction* callBack) {
    gx::ActionInterval* frames = EffectUtil::Frames(0, kPattern, FrameOrder(), kFrameDelay);
    m_pSprite = EffectUtil::MakeSprite("");
    m_pSprite->setPosition(0, 10);
    addChild(m_pSprite);
    m_pSprite->runAction(
        EffectUtil::Seq({delay > 0 ? gx::DelayTime::create(delay) : nullptr, EffectUtil::Sound(kSound),
                         frames, callBack, EffectUtil::Remove(this)}));
    // The list has 15 entries, repeats counted, so the run takes 15 / 12 = 1.25 s after the delay.
    m_fTotalTime = delay + FrameOrder().size() * kFrameDelay;
}
