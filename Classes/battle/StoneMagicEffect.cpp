/*
 * Builds a flying stone and an impact as two child sprites, each with its own action chain. Both
 * chains start together in SetFrames and nothing but their timings ties them: a change to the
 * flight time does not move the impact. The impact's chain is the one that runs the call-back and
 * removes the whole effect, stone included.
 */
#include "battle/StoneMagicEffect.h"

#include "ZR_Random.h"
#include "battle/EffectUtil.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/EaseExponentialIn.h"
#include "gx/actions/EaseOut.h"
#include "gx/actions/Hide.h"
#include "gx/actions/MoveBy.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Spawn.h"
#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"

StoneMagicEffect* StoneMagicEffect::Create(int size, const gx::Point& position, float delay,
                                           gx::FiniteTimeAction* callBack) {
    return gx::initialised(new StoneMagicEffect(), &StoneMagicEffect::Init, size, position, delay, callBack);
}

bool StoneMagicEffect::Init(int size, const gx::Point& position, float delay,
                            gx::FiniteTimeAction* callBack) {
    if (!MagicEffectLayer::init(position))
        return false;
    m_nSize = size;
    SetFrames(delay, callBack);
    return true;
}

void StoneMagicEffect::SetFrames(float delay, gx::FiniteTimeAction* callBack) {
    const bool boss = m_nSize == 2;
    const float d = 16.0f / 24;
    gx::ActionInterval* impactFrames = EffectUtil::Frames(0, kImpact, 1, 18, 1.0f / 24);
    gx::Sprite* impact = EffectUtil::MakeSprite("");
    impact->setScale(boss ? 2.0f : 1.5f);
    addChild(impact);
    // The impact starts 0.5 s after the delay while the flight takes 16/24, about 0.67 s, so its
    // first frames overlap the stone's last ones.
    impact->runAction(EffectUtil::Seq(
        {gx::DelayTime::create(delay + 0.5f), impactFrames, callBack, EffectUtil::Remove(this)}));

    // The way indexes kFrom, so the draw has to stay within 0 to 2. Size 2 skips the draw.
    m_nWay = boss ? 0 : ZR_Random::Range(0, 2);
    static const gx::Point kFrom[] = {{0, 200}, {600, -1000}, {-600, -1000}};
    m_pStone = EffectUtil::MakeSprite(EffectUtil::FramePath(0, kStone, 1));
    m_pStone->setScale(boss ? 4.0f : 3.0f);
    m_pStone->setPosition(kFrom[m_nWay]);
    addChild(m_pStone);
    // From above, the stone rises from y 200 to 300 in a third of d and drops to the origin in the
    // other two thirds. Either path lasts d in total, matching the 16 stone frames and the
    // shrinking it is spawned with.
    gx::FiniteTimeAction* path =
        m_nWay == 0
            ? EffectUtil::Seq({gx::MoveBy::create(d / 3, gx::Point(0, 100)),
                               gx::EaseExponentialIn::create(gx::MoveTo::create(2 * d / 3, gx::Point(0, 0)))})
            : gx::EaseOut::create(gx::MoveTo::create(d, gx::Point(0, 0)), 3);
    m_pStone->runAction(
        EffectUtil::Seq({delay > 0 ? gx::DelayTime::create(delay) : nullptr, EffectUtil::Sound(kSound),
                         gx::Spawn::create({EffectUtil::Frames(0, kStone, 1, 16, 1.0f / 24),
                                            gx::ScaleTo::create(d, 0.2f), path}),
                         gx::Hide::create()}));
    // Without delay this is about 1.17 s, slightly before the call-back at 0.5 + 18/24 = 1.25 s.
    m_fTotalTime = delay + 0.5f + d;
}
