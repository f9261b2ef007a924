/*
 * Lays out the whole sword dance at creation: Init stores size and wave count, then SetFrames
 * makes every weapon and its hit at once and gives each a timed action sequence. Nothing is
 * updated afterwards; the start times alone separate the waves. One weapon's sequence carries the
 * call-back and the removal of the effect. WeaponOf and AddHit are static because the sword
 * sequence effect uses them as well.
 */
#include "battle/SwordDancingMagicEffect.h"

#include "battle/EffectUtil.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/EaseIn.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/MoveTo.h"
#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

// Length of the hit animation, about 0.54 s: the same 13 frames at 1/24 s that AddHit asks for.
// Change both together.
constexpr float kHitTime = 13.0f / 24;

float Degrees(float radians) {
    return radians * 180.0f / 3.14159265f;
}

} // namespace

// Classes other than rider and archer share the lance picture. The path is relative; SetFrames
// passes it through EffectUtil::Path before use.
const char* SwordDancingMagicEffect::WeaponOf(CardClass cardClass) {
    switch (cardClass) {
    case CARDCLASS_RIDER:
        return "p_battle/effect/attack/cavalry/cavalry_07.png";
    case CARDCLASS_ARCHER:
        return "p_battle/effect/damage/archer/arrow.png";
    default:
        return "p_battle/effect/attack/lancer/lancer_09.png";
    }
}

void SwordDancingMagicEffect::AddHit(gx::Node* parent, int z, int size, CardClass cardClass,
                                     const gx::Point& at, float rotation, float wait, int sound) {
    gx::ActionInterval* frames = EffectUtil::Frames(0, kHit, 1, 13, 1.0f / 24);
    gx::Sprite* hit = EffectUtil::MakeSprite("");
    hit->setPosition(at);
    hit->setRotation(rotation);
    // Size 2 enlarges the hit evenly, while other sizes stretch only its width.
    if (size == 2)
        hit->setScale(3.0f);
    else
        hit->setScaleX(2.4f);
    if (cardClass == CARDCLASS_RIDER)
        hit->setColor(gx::Color3B(255, 0, 0));
    else if (cardClass == CARDCLASS_ARCHER)
        hit->setColor(gx::Color3B(154, 251, 255));
    parent->addChild(hit, z);
    // A step that is not wanted is passed to Seq as null, so a hit with no wait and sound -1
    // consists of the frames alone.
    hit->runAction(EffectUtil::Seq({wait > 0 ? gx::DelayTime::create(wait) : nullptr,
                                    sound >= 0 ? EffectUtil::Sound(sound) : nullptr, frames}));
}

SwordDancingMagicEffect* SwordDancingMagicEffect::Create(int size, CardClass cardClass, int count,
                                                         const gx::Point& position, float delay,
                                                         gx::FiniteTimeAction* callBack) {
    return gx::initialised(new SwordDancingMagicEffect(), &SwordDancingMagicEffect::Init, size, cardClass,
                           count, position, delay, callBack);
}

bool SwordDancingMagicEffect::Init(int size, CardClass cardClass, int count, const gx::Point& position,
                                   float delay, gx::FiniteTimeAction* callBack) {
    if (!MagicEffectLayer::init(position))
        return false;
    m_nSize = size;
    // At least one wave is needed, because the call-back and the removal hang on a weapon of the
    // last wave; with none the effect would never end.
    m_nWaves = std::max(1, count);
    SetFrames(cardClass, delay, callBack);
    return true;
}

void SwordDancingMagicEffect::SetFrames(CardClass cardClass, float delay, gx::FiniteTimeAction* callBack) {
    const bool boss = m_nSize == 2;
    const float from = boss ? 500 : 480, to = boss ? 150 : 100;
    const std::string weapon = EffectUtil::Path(WeaponOf(cardClass));
    for (int i = 0; i < m_nWaves; ++i) {
        // Waves start 0.5 s apart: with a delay of 0.2 the first moves at 0.2 and the second at
        // 0.7.
        const float t = i == 0 ? delay : delay + 0.5f * i;
        // Stands in for a start time of 0, so the fade-in still takes 0.16 s instead of no time.
        const float fade = t == 0 ? 0.2f : t;
        for (int j = 0; j < 9; ++j) {
            // The angle is in radians. The step of 0.6981317 is 40 degrees, so nine weapons close
            // the circle, and each further wave is turned by one radian.
            const float theta = i + j * 0.6981317f + 30;
            const gx::Point start(from * std::cos(theta), from * std::sin(theta));
            const gx::Point end(to * std::cos(theta), to * std::sin(theta));
            // Heading from the start point to the centre, changed from an angle counted
            // anticlockwise from the x axis to one counted clockwise from the y axis. A weapon
            // starting straight above has a heading of -90 and gets rotation 180.
            const float rotation = 90 - Degrees(std::atan2(-start.y, -start.x));
            gx::Sprite* s = EffectUtil::MakeSprite(weapon);
            s->setPosition(start);
            s->setOpacity(0);
            s->setScale(boss ? 1.0f : 0.8f);
            s->setRotation(rotation);
            addChild(s);
            // The weapons of a wave share the same timing, so one of them can signal the end for
            // all. The call-back stands before the removal and so runs while the effect is still
            // there.
            const bool ends = j == 0 && i == m_nWaves - 1;
            // The fade-in runs beside the wait, not after it.
            s->runAction(gx::FadeIn::create(0.8f * fade));
            s->runAction(
                EffectUtil::Seq({t > 0 ? gx::DelayTime::create(t) : nullptr,
                                 gx::EaseIn::create(gx::MoveTo::create(0.5f, end), 5),
                                 gx::DelayTime::create(kHitTime - 0.1f), gx::FadeOut::create(0.3f),
                                 ends ? callBack : nullptr, ends ? EffectUtil::Remove(this) : nullptr}));
            // The nine hits of a wave start together, so only the first brings the sound. With a
            // start time of 0.2 the hit begins at 0.6, just before the weapon lands at 0.7.
            AddHit(this, 1, m_nSize, cardClass, end, rotation, fade + 0.4f, j == 0 ? kSound : -1);
        }
    }
    // Delay, flight and hit of the first wave: about 1.24 s for a delay of 0.2.
    m_fTotalTime = delay + 0.5f + kHitTime;
}
