/*
 * Builds the discs, bubbles and skull of the poison magic in one pass and lets each run its own
 * timeline, counted from the same delay. No sprite waits for another; they fit together because
 * their lengths are matched by hand. The skull's sequence alone carries the call-back and the
 * removal of the layer, so a disc or bubble made to run longer than the skull's 2.3 s would be cut
 * off.
 */
#include "battle/Poison2MagicEffect.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZR_Random.h"
#include "battle/EffectUtil.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/EaseIn.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/FadeTo.h"
#include "gx/actions/Liquid.h"
#include "gx/actions/MoveBy.h"
#include "gx/actions/Place.h"
#include "gx/actions/Repeat.h"
#include "gx/actions/RotateTo.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Spawn.h"
#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"

#include <string>

namespace {

gx::Sprite* Picture(gx::Node* parent, const char* name) {
    gx::Sprite* s =
        EffectUtil::MakeSprite(EffectUtil::Path((std::string(Poison2MagicEffect::kFolder) + name).c_str()));
    parent->addChild(s);
    return s;
}

// Null stands for no wait, and Seq leaves it out.
gx::FiniteTimeAction* Wait(float seconds) {
    return seconds > 0 ? gx::DelayTime::create(seconds) : nullptr;
}

} // namespace

Poison2MagicEffect* Poison2MagicEffect::Create(int size, const gx::Point& position, float delay,
                                               gx::FiniteTimeAction* callBack) {
    return gx::initialised(new Poison2MagicEffect(), &Poison2MagicEffect::Init, size, position, delay,
                           callBack);
}

bool Poison2MagicEffect::Init(int size, const gx::Point& position, float delay,
                              gx::FiniteTimeAction* callBack) {
    if (!MagicEffectLayer::init(position))
        return false;
    // SetFrames reads the size for its scales, so it has to be stored first.
    m_nSize = size;
    SetFrames(delay, callBack);
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(kSound, false);
    return true;
}

void Poison2MagicEffect::SetFrames(float delay, gx::FiniteTimeAction* callBack) {
    const float s = m_nSize == 2 ? 1.5f : 1.2f;
    // The disc starts at scale s and ends at the absolute scale grow: at size 1 the dots go from
    // 1.2 to 1.5. A transparent disc is hidden through the delay, the other shows from creation.
    auto disc = [&](const char* name, float turn, float grow, bool transparent) {
        gx::Sprite* d = Picture(this, name);
        d->setScale(s);
        if (transparent)
            d->setOpacity(0);
        // The fades add up to 0.2 + 1.7 + 0.4 = 2.3 s, the length of the turn and the scaling
        // beside them.
        d->runAction(EffectUtil::Seq(
            {Wait(delay),
             gx::Spawn::create({EffectUtil::Seq({gx::FadeIn::create(0.2f), gx::DelayTime::create(1.7f),
                                                 gx::FadeOut::create(0.4f)}),
                                gx::RotateTo::create(2.3f, turn), gx::ScaleTo::create(2.3f, grow)})}));
    };
    disc("backspin_00024.png", -180, 0.5f, true);
    disc("dots_00044.png", 180, 1.5f, false);

    // The three tables share one index: bubble 3 is unturned, moves by (-20, -50) and starts 0.1 s
    // after the delay.
    static const float kTurn[] = {180, 180, 0, 0, 90, 90, -90, -90};
    static const gx::Point kMove[] = {{0, 60},   {40, 50}, {0, -60}, {-20, -50},
                                      {-60, 30}, {-60, 0}, {60, 0},  {60, -20}};
    static const float kStart[] = {0, 0.2f, 0, 0.1f, 0, 0.2f, 0, 0.2f};
    for (int i = 0; i < 8; ++i) {
        gx::Sprite* bubble = Picture(this, "Comp 3_00013.png");
        bubble->setRotation(kTurn[i]);
        bubble->setOpacity(0);
        const float rate = ZR_Random::Range(5, 5) / 10.0f;
        // Each round first resets place, opacity and scale. The move is relative, so without the
        // reset bubble 0 would end its four rounds 240 up instead of 60.
        gx::FiniteTimeAction* once = EffectUtil::Seq(
            {gx::Place::create(gx::Point(0, 0)), gx::FadeTo::create(0, 0), gx::ScaleTo::create(0, 0.5f),
             gx::Spawn::create({gx::EaseIn::create(gx::MoveBy::create(0.425f, kMove[i]), rate),
                                gx::ScaleTo::create(0.425f, 1.5f),
                                EffectUtil::Seq({gx::FadeIn::create(0.2f), gx::DelayTime::create(0.025f),
                                                 gx::FadeOut::create(0.2f)})})});
        // Four rounds of 0.425 s take 1.7 s, so even a bubble starting 0.2 s late is done at 1.9
        // s, before the skull ends.
        bubble->runAction(EffectUtil::Seq({Wait(delay + kStart[i]), gx::Repeat::create(once, 4)}));
    }

    // The skull sits on the target, like every other picture of the effect.
    m_pSkull = Picture(this, "skull_00044.png");
    m_pSkull->setOpacity(10);
    // The ripple and the inner sequence both last 2.3 s. The call-back comes before the removal,
    // which takes the skull away with the layer.
    m_pSkull->runAction(
        EffectUtil::Seq({Wait(delay), EffectUtil::Sound(kSound),
                         gx::Spawn::createWithTwoActions(
                             gx::Liquid::create(2.3f, 80, 80, 3, 1),
                             EffectUtil::Seq({gx::FadeIn::create(0.2f), gx::ScaleTo::create(1.7f, s),
                                              gx::FadeOut::create(0.4f)})),
                         callBack, EffectUtil::Remove(this)}));
}
