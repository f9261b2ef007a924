/*
 * Plays a one-shot frame animation for a buff and reports when it is over. Create passes its
 * arguments to Init, which sets up the base layer and stores the size and type before SetFrames
 * picks the pictures and starts the action. That action ends by removing the node, so the caller
 * needs no clean-up.
 */
#include "battle/BuffMagicEffect.h"

#include "battle/EffectUtil.h"

#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"

const char* BuffMagicEffect::PatternOf(int buffType) {
    switch (buffType) {
    case 1:
        return "p_battle/effect_magic/magic_buff/atk/buff_red_%02d.png";
    case 2:
        return "p_battle/effect_magic/magic_buff/int/buff_green_%02d.png";
    case 3:
        return "p_battle/effect_magic/magic_buff/spd/buff_blue_%02d.png";
    default:
        return nullptr;
    }
}

BuffMagicEffect* BuffMagicEffect::Create(int size, int buffType, const gx::Point& position, float delay,
                                         gx::FiniteTimeAction* callBack) {
    return gx::initialised(new BuffMagicEffect(), &BuffMagicEffect::Init, size, buffType, position, delay,
                           callBack);
}

bool BuffMagicEffect::Init(int size, int buffType, const gx::Point& position, float delay,
                           gx::FiniteTimeAction* callBack) {
    if (!MagicEffectLayer::init(position))
        return false;
    m_nSize = size;
    m_nBuffType = buffType;
    SetFrames(delay, callBack);
    return true;
}

void BuffMagicEffect::SetFrames(float delay, gx::FiniteTimeAction* callBack) {
    const char* pattern = PatternOf(m_nBuffType);
    if (!pattern) {
        // Nothing to show, but the magic must still land and the node not stay.
        runAction(EffectUtil::Seq({callBack, EffectUtil::Remove(this)}));
        return;
    }
    gx::ActionInterval* frames = EffectUtil::Frames(0, pattern, 1, 9, 0.1f);
    m_pSprite = EffectUtil::MakeSprite("");
    // Stretches the sprite to about 2.41 times its width and 1.24 times its height. Other sizes
    // keep the normal scale.
    if (m_nSize == 2) {
        m_pSprite->setScaleX(246.0f / 102);
        m_pSprite->setScaleY(346.0f / 278);
    }
    addChild(m_pSprite);
    // The call-back waits for the last frame, and removal comes after it so the node is still
    // there when it runs.
    m_pSprite->runAction(EffectUtil::Seq({frames, callBack, EffectUtil::Remove(this)}));
    // Nine frames of 0.1 seconds make 0.9, so a delay of 0.5 gives 1.4. The early return above
    // leaves this value untouched.
    m_fTotalTime = delay + 0.9f;
}
