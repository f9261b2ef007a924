/*
 * Puts one sprite on a layer and gives it a single sequence of wait, sound and frames. The still
 * picture and the animation share one name pattern, so they show the same chest.
 */
#include "battle/ChestOpenEffect.h"

#include "battle/EffectUtil.h"

#include "gx/actions/DelayTime.h"
#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"

const char* ChestOpenEffect::PatternOf(bool gold) {
    return gold ? "p_battle/effect/chest_gold/chest_gold_%02d.png"
                : "p_battle/effect/chest_silver/chest_silver_%02d.png";
}

ChestOpenEffect* ChestOpenEffect::CreateWithType(bool gold, float delay) {
    return gx::initialised(new ChestOpenEffect(), &ChestOpenEffect::Init, gold, delay);
}

bool ChestOpenEffect::Init(bool gold, float delay) {
    if (!gx::Layer::init())
        return false;
    SetFrames(gold, delay);
    return true;
}

// With a delay of zero or less a null takes the place of the wait. The four frames at 0.1 s take
// 0.4 s after the delay.
void ChestOpenEffect::SetFrames(bool gold, float delay) {
    const char* pattern = PatternOf(gold);
    m_pSprite = EffectUtil::MakeSprite(EffectUtil::FramePath(0, pattern, 1));
    m_pSprite->setPosition(-2, 7);
    addChild(m_pSprite);
    // The last frame stays: the animation does not give the first one back.
    m_pSprite->runAction(
        EffectUtil::Seq({delay > 0 ? gx::DelayTime::create(delay) : nullptr, EffectUtil::Sound(kSound),
                         EffectUtil::Frames(0, pattern, 1, 4, 0.1f)}));
}
