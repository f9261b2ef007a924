/*
 * Sends waves of swords through a holder node, with a hit picture at the end of every flight. Init
 * forces the count to at least 1 and SetFrames then builds all waves at once, spaced only by the
 * delays in front of their actions. Swords and hits just hide when done; they stay children of the
 * holder. A separate sequence on the layer itself waits for the last hit, runs the call-back and
 * removes everything, so its time has to match the sword timing.
 */
#include "battle/InfinitySwordMagicEffect.h"

#include "ZRUTIL.h"
#include "battle/EffectFrames.h"
#include "battle/EffectSoundAction.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/EaseIn.h"
#include "gx/actions/EaseOut.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/Hide.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/RemoveSelf.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/Spawn.h"
#include "gx/core/Create.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Sprite.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kHitPattern = "p_battle/effect/damage/lancer/lancer_damage_%02d.png";
constexpr const char* kSwords[3] = {
    "p_battle/effect/attack/cavalry/cavalry_07.png",
    "p_battle/effect/attack/lancer/lancer_06.png",
    "p_battle/effect/damage/archer/arrow.png",
};

gx::Sprite* SpriteOf(const char* picture) {
    gx::Sprite* sprite = gx::Sprite::create(ZRUTIL::GetResDir(0, picture));
    return sprite ? sprite : gx::Sprite::create();
}

} // namespace

// Two waves give 0.5 + 0.8 = 1.3 s; counts below 1 are taken as 1 and give 0.5 s.
float InfinitySwordMagicEffect::LastSwordStart(int count) {
    return 0.5f + 0.8f * static_cast<float>(std::max(1, count) - 1);
}

InfinitySwordMagicEffect* InfinitySwordMagicEffect::Create(int size, EMAGIC_TAGET side, int count,
                                                           const gx::Point& position, float delay,
                                                           gx::FiniteTimeAction* callBack) {
    return gx::initialised(new InfinitySwordMagicEffect(), &InfinitySwordMagicEffect::Init, size, side, count,
                           position, delay, callBack);
}

bool InfinitySwordMagicEffect::Init(int size, EMAGIC_TAGET side, int count, const gx::Point& position,
                                    float delay, gx::FiniteTimeAction* callBack) {
    (void)size;
    if (!MagicEffectLayer::init(position))
        return false;
    m_nCount = std::max(1, count);
    return SetFrames(side, delay, callBack);
}

bool InfinitySwordMagicEffect::SetFrames(EMAGIC_TAGET side, float delay, gx::FiniteTimeAction* callBack) {
    using EffectFrames::Draw;
    using EffectFrames::Sign;
    const bool rising = side == EMAGIC_TAGET_BOSS;
    // Falling swords are the rising ones turned upside down.
    const float up = rising ? 1.0f : -1.0f;
    m_pHolder = gx::Sprite::create();
    if (!m_pHolder)
        return false;
    // The holder stands 400 away from the layer's origin, and the flights cover 400 to 500, so
    // they end at or just past it: a rising sword with 450 stops at -400 + 450 = 50.
    m_pHolder->setPosition(0, rising ? -400 : 400);
    addChild(m_pHolder);

    gx::Animate* hit = EffectFrames::Load(kHitPattern, 1, 13, 1.0f / 24, true);
    for (int i = 0; i < m_nCount; ++i) {
        for (int j = 0; j < kSwordsPerWave; ++j) {
            gx::Sprite* sword = SpriteOf(kSwords[j % 3]);
            const float startX = static_cast<float>(Draw(0, 140) * (j % 2 ? -1 : 1));
            sword->setPosition(startX, 0);
            sword->setOpacity(10);
            sword->setScale(0.1f);
            if (!rising)
                sword->setRotation(180);
            m_pHolder->addChild(sword);

            // The last sword of a wave is fixed at 0.5 s and the others draw at most that, which
            // is what makes LastSwordStart the latest start. Wave i begins 0.8 * i later.
            const float a =
                (j == kSwordsPerWave - 1 ? 0.5f : Draw(0, 5) * 0.1f) + 0.8f * static_cast<float>(i);
            const float x = static_cast<float>(Draw(0, 250) * Sign());
            // The sword first draws back against its flight and then shoots along it. Rising, it
            // may go to -150 and then 450 in the holder; falling, the signs swap.
            const gx::Point rest(x, -up * static_cast<float>(Draw(100, 200)));
            const gx::Point end(x, up * static_cast<float>(Draw(400, 500)));
            const float s = Draw(4, 9) * 0.1f;
            sword->runAction(gx::Sequence::create({
                gx::DelayTime::create(delay + a),
                EffectSoundAction::create(kSwordSound),
                gx::Spawn::create({gx::EaseOut::create(gx::MoveTo::create(0.4f, rest), 3),
                                   gx::FadeIn::create(0.4f), gx::ScaleTo::create(0.4f, s)}),
                gx::DelayTime::create(0.1f),
                gx::EaseIn::create(gx::MoveTo::create(0.6f, end), 6),
                gx::Hide::create(),
            }));

            gx::Sprite* spark = gx::Sprite::create();
            spark->setPosition(end);
            spark->setScale(2 * s);
            if (!rising)
                spark->setRotation(180);
            m_pHolder->addChild(spark);
            // The flight takes 0.4 + 0.1 + 0.6 = 1.1 s, but the hit starts after 0.98 s, so it
            // shows 0.12 s before the sword hides.
            spark->runAction(gx::Sequence::create({
                gx::DelayTime::create(delay + a + kHitAfter),
                EffectSoundAction::create(kHitSound),
                EffectFrames::Play(hit, 13 * (1.0f / 24)),
                gx::Hide::create(),
            }));
        }
    }

    const float last = LastSwordStart(m_nCount);
    // Two waves without delay give 1.3 + 0.54 = 1.84 s. The wait below also includes kHitAfter, so
    // the call-back comes at about 2.82 s.
    m_fTotalTime = delay + last + kHitFrames;
    std::vector<gx::FiniteTimeAction*> steps;
    steps.push_back(gx::DelayTime::create(delay + last + kHitAfter + kHitFrames));
    // The list goes straight to gx::Sequence, not through EffectUtil::Seq, so a null call-back is
    // left out here.
    if (callBack)
        steps.push_back(callBack);
    steps.push_back(gx::RemoveSelf::create());
    runAction(gx::Sequence::create(steps));
    return true;
}
