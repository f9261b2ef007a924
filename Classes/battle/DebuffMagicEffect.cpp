#include "battle/DebuffMagicEffect.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/RemoveSelf.h"
#include "gx/actions/Sequence.h"
#include "gx/scene/Sprite.h"

#include <vector>

namespace {

constexpr float kFrameDelay = 1.0f / 12;

bool OnBoss(int size) {
    return size == 2 || size == 4;
}

} // namespace

DebuffMagicEffect* DebuffMagicEffect::Create(int size, const gx::Point& position, float delay,
                                             gx::FiniteTimeAction* callBack) {
    auto* effect = new DebuffMagicEffect();
    if (!effect->Init(size, position, delay, callBack)) {
        effect->release();
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool DebuffMagicEffect::Init(int size, const gx::Point& position, float delay,
                             gx::FiniteTimeAction* callBack) {
    if (!MagicEffectLayer::init(position))
        return false;
    m_nSize = size;
    return SetFrames(delay, callBack);
}

bool DebuffMagicEffect::SetFrames(float delay, gx::FiniteTimeAction* callBack) {
    m_pSprite = gx::Sprite::create(ZRUTIL::GetResDir(0, OnBoss(m_nSize) ? kBossPicture : kPicture));
    if (!m_pSprite)
        m_pSprite = gx::Sprite::create();
    if (!m_pSprite)
        return false;
    addChild(m_pSprite);
    if (IsKept()) {
        // The boss overlay has one frame fewer.
        m_fTotalTime = (m_nSize == 4 ? 23 : 24) * kFrameDelay;
        return true;
    }
    const float frames = 24 * kFrameDelay;
    m_fTotalTime = frames + delay;
    std::vector<gx::FiniteTimeAction*> steps;
    if (delay > 0)
        steps.push_back(gx::DelayTime::create(delay));
    steps.push_back(gx::CallFunc::create(this, GX_CALL(DebuffMagicEffect::PlaySound)));
    steps.push_back(gx::DelayTime::create(frames));
    if (callBack)
        steps.push_back(callBack);
    steps.push_back(gx::RemoveSelf::create());
    runAction(gx::Sequence::create(steps));
    return true;
}

void DebuffMagicEffect::PlaySound() {
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(kSound, false);
}

void DebuffMagicEffect::setVisible(bool visible) {
    if (m_pSprite)
        m_pSprite->setVisible(visible);
}

bool DebuffMagicEffect::IsOverlayVisible() const {
    return m_pSprite && m_pSprite->isVisible();
}
