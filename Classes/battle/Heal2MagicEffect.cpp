/*
 * Builds the heal picture from a scrolling pillar, an optional glow and a set of rising crosses.
 * Init places the layer and stores the size before SetFrames, which reads it for the boss measures
 * and for leaving out the glow. The parts run side by side behind the same delay. The pillar's
 * action leads: it starts the sound, runs the call-back halfway and removes the layer at its end,
 * so the other parts have to finish by then.
 */
#include "battle/Heal2MagicEffect.h"

#include "ZR_Random.h"
#include "battle/EffectUtil.h"
#include "ui/UVMoveAnimation.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/EaseIn.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/MoveBy.h"
#include "gx/actions/RotateTo.h"
#include "gx/actions/Spawn.h"
#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"

#include <algorithm>
#include <string>

namespace {

std::string Picture(const char* name) {
    return EffectUtil::Path((std::string(Heal2MagicEffect::kFolder) + name).c_str());
}

gx::Sprite* Sheet(const std::string& path, bool whole) {
    // Sizes other than the boss cut a 102 x 256 piece out of the picture. A failed load gives an
    // empty sprite, so SetFrames can use the pillar without a null test.
    gx::Sprite* s = whole ? gx::Sprite::create(path) : gx::Sprite::create(path, gx::Rect(0, 0, 102, 256));
    return s ? s : gx::Sprite::create();
}

gx::FiniteTimeAction* Wait(float seconds) {
    // Returning null for no wait relies on EffectUtil::Seq skipping null steps.
    return seconds > 0 ? gx::DelayTime::create(seconds) : nullptr;
}

} // namespace

Heal2MagicEffect* Heal2MagicEffect::Create(int size, int count, const gx::Point& position, float delay,
                                           gx::FiniteTimeAction* callBack) {
    return gx::initialised(new Heal2MagicEffect(), &Heal2MagicEffect::Init, size, count, position, delay,
                           callBack);
}

bool Heal2MagicEffect::Init(int size, int count, const gx::Point& position, float delay,
                            gx::FiniteTimeAction* callBack) {
    if (!MagicEffectLayer::init(position))
        return false;
    m_nSize = size;
    SetFrames(count, delay, callBack);
    return true;
}

void Heal2MagicEffect::SetFrames(int count, float delay, gx::FiniteTimeAction* callBack) {
    const bool boss = m_nSize == 2;
    const gx::Color3B green(90, 255, 91);
    m_pPillar = Sheet(Picture("dot2.png"), boss);
    if (m_nSize != 3)
        m_pGlow = Sheet(Picture("light.png"), boss);
    // Both by the factors that bring the pillar to its size.
    const gx::Size target = boss ? gx::Size(246, 346) : gx::Size(102, 278);
    const gx::Size sheet = m_pPillar->getContentSize();
    // For a card, 102 / 102 gives 1 across and 278 / 256 gives about 1.09 upwards. A sprite
    // without a size keeps 1 instead of dividing by zero.
    const float sx = sheet.width > 0 ? target.width / sheet.width : 1;
    const float sy = sheet.height > 0 ? target.height / sheet.height : 1;
    for (gx::Sprite* s : {m_pPillar, m_pGlow}) {
        if (!s)
            continue;
        s->setScaleX(sx);
        s->setScaleY(sy);
        s->setColor(green);
        addChild(s);
    }

    // The lists hold eleven places; the twelfth cross rises in the middle.
    static const float kBossX[] = {-60, -50, 0, -50, 50, 70, 80, -50, -80, 60, -80, 0};
    static const float kCardX[] = {-20, -10, 0, -10, 10, 20, 30, -10, -40, 20, -30, 0};
    static const float kStart[] = {0, 0.1f, 0.15f, 0.25f, 0.35f, 0.4f, 0.7f, 0.85f, 0.9f, 1.0f, 1.05f, 1.1f};
    // The tables have twelve entries, so the clamp keeps the index inside them; a negative count
    // gives no crosses.
    const int crosses = std::clamp(count, 0, 12);
    for (int c = 0; c < crosses; ++c) {
        gx::Sprite* cross = EffectUtil::MakeSprite(Picture("cross2.png"));
        cross->setOpacity(0);
        cross->setPosition(boss ? kBossX[c] : kCardX[c], -200);
        cross->setScale((boss ? 0.75f : 0.5f) + ZR_Random::Range(0, 25) / 100.0f);
        addChild(cross);
        m_vCrosses.push_back(cross);
        const float rate = ZR_Random::Range(3, 6) / 10.0f;
        // Fade (0.2 + 0.4 + 0.2), turn and rise all last 0.8 s, while the cross climbs from -200
        // to 200. The twelfth starts at 1.1 s and ends at 1.9 s, before the pillar removes the
        // layer at 2.1 s.
        cross->runAction(EffectUtil::Seq(
            {Wait(delay + kStart[c]),
             gx::Spawn::create({EffectUtil::Seq({gx::FadeIn::create(0.2f), gx::DelayTime::create(0.4f),
                                                 gx::FadeOut::create(0.2f)}),
                                gx::RotateTo::create(0.8f, 760),
                                gx::EaseIn::create(gx::MoveBy::create(0.8f, gx::Point(0, 400)), rate)})}));
    }
    if (m_pGlow) {
        m_pGlow->setOpacity(0);
        m_pGlow->runAction(EffectUtil::Seq(
            {Wait(delay), gx::FadeIn::create(0.2f), gx::DelayTime::create(1.5f), gx::FadeOut::create(0.4f)}));
    }
    // The scroll sets the length of 2.1 s, and the fade fills its last 0.4 s. Removal stays the
    // last step, after the call-back branch.
    m_pPillar->runAction(EffectUtil::Seq(
        {Wait(delay), EffectUtil::Sound(kSound),
         gx::Spawn::create({UVMoveAnimation::create(2.1f, gx::Point(0, 4)),
                            EffectUtil::Seq({gx::DelayTime::create(1.7f), gx::FadeOut::create(0.4f)}),
                            EffectUtil::Seq({gx::DelayTime::create(1.05f), callBack})}),
         EffectUtil::Remove(this)}));
    m_fTotalTime = delay + 2.1f;
}
