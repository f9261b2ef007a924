/*
 * Like the sword dance, this schedules all its weapons and hits at creation, but staggers them so
 * that they strike one by one. Init fixes size and wave count first, since SetFrames reads both.
 * The weapon pictures and hit sprites come from SwordDancingMagicEffect, while the strike sound is
 * played by each weapon's own sequence.
 */
#include "battle/SwordSequenceMagicEffect.h"

#include "battle/EffectUtil.h"
#include "battle/SwordDancingMagicEffect.h"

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

// Must match the 13 frames at 1/24 s in SwordDancingMagicEffect::AddHit, which plays the hits here
// too.
constexpr float kHitTime = 13.0f / 24;
constexpr float kPi = 3.14159265f;

} // namespace

SwordSequenceMagicEffect* SwordSequenceMagicEffect::Create(int size, CardClass cardClass, int count,
                                                           EMAGIC_TAGET side, ESWORD_SEQUENCE_TYPE type,
                                                           const gx::Point& position, float delay,
                                                           gx::FiniteTimeAction* callBack) {
    return gx::initialised(new SwordSequenceMagicEffect(), &SwordSequenceMagicEffect::Init, size, cardClass,
                           count, side, type, position, delay, callBack);
}

bool SwordSequenceMagicEffect::Init(int size, CardClass cardClass, int count, EMAGIC_TAGET side,
                                    ESWORD_SEQUENCE_TYPE type, const gx::Point& position, float delay,
                                    gx::FiniteTimeAction* callBack) {
    if (!MagicEffectLayer::init(position))
        return false;
    m_nSize = size;
    // A count of 0 or less becomes one wave, so there is a last weapon to run the call-back and
    // remove the effect.
    m_nWaves = std::max(1, count);
    SetFrames(cardClass, side, type, delay, callBack);
    return true;
}

void SwordSequenceMagicEffect::SetFrames(CardClass cardClass, EMAGIC_TAGET side, ESWORD_SEQUENCE_TYPE type,
                                         float delay, gx::FiniteTimeAction* callBack) {
    const bool boss = m_nSize == 2;
    const float from = boss ? 450 : 480, to = 100;
    // Radians between neighbouring weapons: 60 degrees for ESWORD_SEQUENCE_DESSC, so six fill the
    // circle, otherwise 30, which spans 150 degrees from first to last. The negative step below
    // reverses the sweep.
    float step = (type == ESWORD_SEQUENCE_DESSC ? 2 : 1) * kPi / 6;
    if (side == EMAGIC_TAGET_PARTY)
        step = -step;
    const std::string weapon = EffectUtil::Path(SwordDancingMagicEffect::WeaponOf(cardClass));
    for (int i = 0; i < m_nWaves; ++i) {
        for (int j = 0; j < 6; ++j) {
            const float theta = j * step + 0.2f * i + 60;
            const gx::Point start(from * std::cos(theta), from * std::sin(theta));
            const gx::Point end(to * std::cos(theta), to * std::sin(theta));
            const float rotation = 90 - std::atan2(-start.y, -start.x) * 180.0f / kPi;
            // Weapons start 0.1 s apart and waves 0.8 s apart. With no delay, the sixth weapon of
            // the second wave starts at 0.5 + 0.8 = 1.3 s.
            const float t = delay + 0.1f * j + 0.8f * i;
            gx::Sprite* s = EffectUtil::MakeSprite(weapon);
            s->setPosition(start);
            s->setOpacity(0);
            s->setScale(boss ? 1.0f : 0.8f);
            s->setRotation(rotation);
            addChild(s, j);
            // Plain pointers, valid only while the sprites remain children. Weapon j of wave i is
            // at index 6 * i + j.
            m_vWeapons.push_back(s);
            // The sixth weapon of the last wave starts last, so the others have finished when its
            // sequence removes the effect with all its children.
            const bool ends = j == 5 && i == m_nWaves - 1;
            // The fade-in runs beside the wait, not after it.
            s->runAction(gx::FadeIn::create(0.5f * t));
            s->runAction(EffectUtil::Seq({t > 0 ? gx::DelayTime::create(t) : nullptr,
                                          gx::EaseIn::create(gx::MoveTo::create(0.5f, end), 5),
                                          EffectUtil::Sound(kSound), gx::DelayTime::create(kHitTime - 0.1f),
                                          gx::FadeOut::create(0.3f), ends ? callBack : nullptr,
                                          ends ? EffectUtil::Remove(this) : nullptr}));
            // The hit begins 0.4 s after the weapon starts, 0.1 s before it lands. Sound -1 keeps
            // the hit silent, as the weapon plays kSound on landing.
            SwordDancingMagicEffect::AddHit(this, j, m_nSize, cardClass, end, rotation, t + 0.4f, -1);
        }
    }
    // Each wave adds 0.6 s: one wave without delay gives about 1.64 s.
    m_fTotalTime = delay + 0.5f + kHitTime + 0.6f * m_nWaves;
}
