/*
 * Picks a row of pictures, frame counts, delay, placement and sound for an attacker, and builds
 * the flash from it. StrikeTime, TotalTime, SoundOf and SetFrames read the same row through
 * FlashOf, so a changed frame count or delay moves the animation and the reported times together.
 * Create goes through Init, which builds the sprite's whole sequence and then plays the sound.
 */
#include "battle/NormalAttackEffect.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "battle/EffectUtil.h"

#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"

namespace {

struct Flash {
    const char* pattern;
    int before, after; // frames 1..before, then before+1..before+after
    float delay;
    float scale;
    gx::Point at;
    bool mirrored;
    int sound;
};

// The boss and sub-bosses first; ordinary units by their class.
Flash FlashOf(CardClass attackerClass, UnitType attackerType) {
    // The type is tested before the class, so a boss of the rider class still gets the boss row.
    switch (attackerType) {
    case UnitType_Boss:
        return {"p_battle/effect/attack/boss/boss_%02d.png", 7, 9, 1.0f / 14, 2.0f, {0, -90}, false, 46};
    case UnitType_SubBossLeft:
        return {
            "p_battle/effect/attack/subboss/subboss_%02d.png", 5, 7, 1.0f / 14, 1.5f, {20, -70}, false, 46};
    case UnitType_SubBossRight:
        // The left sub-boss's pictures serve here too: mirrored, with the x offset negated from 20
        // to -20.
        return {
            "p_battle/effect/attack/subboss/subboss_%02d.png", 5, 7, 1.0f / 14, 1.5f, {-20, -70}, true, 46};
    default:
        break;
    }
    switch (attackerClass) {
    case CARDCLASS_RIDER:
        return {"p_battle/effect/attack/cavalry/cavalry_%02d.png", 5, 11, 1.0f / 18, 1.0f, {0, 0}, false, 34};
    case CARDCLASS_ARCHER:
        return {"p_battle/effect/attack/archer/archer_%02d.png", 5, 10, 1.0f / 18, 1.0f, {0, 0}, false, 32};
    default:
        return {"p_battle/effect/attack/lancer/lancer_%02d.png", 5, 9, 1.0f / 18, 1.0f, {0, 0}, false, 33};
    }
}

} // namespace

float NormalAttackEffect::StrikeTime(CardClass attackerClass, UnitType attackerType) {
    Flash f = FlashOf(attackerClass, attackerType);
    // A rider strikes after 5 / 18 = 0.28 s, the boss after 7 / 14 = 0.5 s.
    return f.before * f.delay;
}

float NormalAttackEffect::TotalTime(CardClass attackerClass, UnitType attackerType) {
    Flash f = FlashOf(attackerClass, attackerType);
    return (f.before + f.after) * f.delay;
}

int NormalAttackEffect::SoundOf(CardClass attackerClass, UnitType attackerType) {
    return FlashOf(attackerClass, attackerType).sound;
}

NormalAttackEffect* NormalAttackEffect::Create(CardClass attackerClass, UnitType attackerType,
                                               gx::FiniteTimeAction* strike, bool flip) {
    return gx::initialised(new NormalAttackEffect(), &NormalAttackEffect::Init, attackerClass, attackerType,
                           strike, flip);
}

bool NormalAttackEffect::Init(CardClass attackerClass, UnitType attackerType, gx::FiniteTimeAction* strike,
                              bool flip) {
    if (!gx::Layer::init())
        return false;
    SetFrames(attackerClass, attackerType, strike, flip);
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(SoundOf(attackerClass, attackerType), false);
    return true;
}

void NormalAttackEffect::SetFrames(CardClass attackerClass, UnitType attackerType,
                                   gx::FiniteTimeAction* strike, bool flip) {
    Flash f = FlashOf(attackerClass, attackerType);
    m_pSprite = EffectUtil::MakeSprite(EffectUtil::FramePath(0, f.pattern, 1));
    m_pSprite->setScale(f.scale);
    m_pSprite->setPosition(f.at);
    m_pSprite->setFlipX(f.mirrored);
    m_pSprite->setFlipY(flip);
    addChild(m_pSprite);
    // The second run starts at before + 1 so that no frame shows twice: a rider plays 1 to 5,
    // strikes, then plays 6 to 16. The removal must stay last, because it takes away the sprite
    // that runs this sequence.
    m_pSprite->runAction(EffectUtil::Seq({
        EffectUtil::Frames(0, f.pattern, 1, f.before, f.delay),
        strike,
        EffectUtil::Frames(0, f.pattern, f.before + 1, f.before + f.after, f.delay),
        EffectUtil::Remove(this),
    }));
}
