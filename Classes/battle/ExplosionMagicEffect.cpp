/*
 * Plays the fire magic as one blast or as three side by side. Create leads to Init, which places
 * the layer and stores the size before it calls SetFrames, because the boss test there reads
 * m_nSize. SetFrames gives the sprites all their actions at once, so the action manager drives the
 * rest. The first blast's sequence alone carries the call-back and the removal.
 */
#include "battle/ExplosionMagicEffect.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "battle/EffectUtil.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/FadeTo.h"
#include "gx/actions/MoveBy.h"
#include "gx/actions/Place.h"
#include "gx/actions/Repeat.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Spawn.h"
#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"

#include <algorithm>

ExplosionMagicEffect* ExplosionMagicEffect::Create(int size, int count, const gx::Point& position,
                                                   float delay, gx::FiniteTimeAction* callBack) {
    return gx::initialised(new ExplosionMagicEffect(), &ExplosionMagicEffect::Init, size, count, position,
                           delay, callBack);
}

bool ExplosionMagicEffect::Init(int size, int count, const gx::Point& position, float delay,
                                gx::FiniteTimeAction* callBack) {
    if (!MagicEffectLayer::init(position))
        return false;
    m_nSize = size;
    SetFrames(count, delay, callBack);
    // Played at creation, so a delay holds back the pictures but not the sound.
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(kSound, false);
    return true;
}

void ExplosionMagicEffect::SetFrames(int count, float delay, gx::FiniteTimeAction* callBack) {
    struct Blast {
        float x, offset;
    };
    const bool boss = m_nSize == 2;
    const float c = boss ? 80 : 40;
    std::vector<Blast> blasts;
    // Counts of 3 and more give three blasts, lower ones a single blast: 5 gives three, 2 gives
    // one. The first entry has the longest offset because its end removes the layer: 0.2 + 3 *
    // 7/24 + 0.2 = 1.275 s, after the blast at 0.1 has ended at 1.175 s.
    if (std::min(count, 3) == 3)
        blasts = {{-c, 0.2f}, {c, 0.1f}, {0, 0}};
    else
        blasts = {{0, 0}};
    const float d = 7.0f / 24;
    for (size_t i = 0; i < blasts.size(); ++i) {
        const float wait = delay + blasts[i].offset;
        gx::ActionInterval* frames = EffectUtil::Frames(0, kPattern, 1, 7, 1.0f / 24, true);
        gx::Sprite* blast = EffectUtil::MakeSprite("");
        blast->setPosition(blasts[i].x, 0);
        // Index 2 exists only in the set of three, as the middle blast; a lone blast has index 0
        // and takes the smaller scale.
        blast->setScale(i == 2 ? (boss ? 1.5f : 1.3f) : (boss ? 1.2f : 1.0f));
        addChild(blast);
        m_vBlasts.push_back(blast);
        const bool first = i == 0;
        blast->runAction(
            EffectUtil::Seq({wait > 0 ? gx::DelayTime::create(wait) : nullptr, gx::Repeat::create(frames, 3),
                             gx::FadeOut::create(0.2f), first ? callBack : nullptr,
                             first ? EffectUtil::Remove(this) : nullptr}));

        gx::Sprite* spark = EffectUtil::MakeSprite(EffectUtil::Path(kParticle));
        spark->setOpacity(0);
        spark->setPosition(blasts[i].x, -100);
        addChild(spark);
        gx::FiniteTimeAction* rise = gx::Spawn::create(
            {gx::ScaleTo::create(d, boss ? 1.5f : 1.2f), gx::MoveBy::create(d, gx::Point(0, 100)),
             EffectUtil::Seq({gx::DelayTime::create(wait + 0.4f * d), gx::FadeOut::create(0.6f * d)})});
        // Place and the zero-length fade and scale undo the round before, which left the spark
        // higher, transparent and enlarged.
        spark->runAction(gx::Repeat::create(
            EffectUtil::Seq({gx::DelayTime::create(wait), gx::Place::create(gx::Point(blasts[i].x, -100)),
                             gx::FadeTo::create(0, 255), gx::ScaleTo::create(0, 1.0f), rise}),
            3));
    }
}
