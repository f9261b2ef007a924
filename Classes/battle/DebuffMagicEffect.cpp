/*
 * Plays the debuff frames on one child sprite, in one of two ways chosen by the type. Init stores
 * the type before SetFrames, which reads it for the pattern, the frame count and the choice
 * between a one-off and a kept overlay. Afterwards the owner works on the sprite's visibility, not
 * the layer's.
 */
#include "battle/DebuffMagicEffect.h"

#include "battle/EffectUtil.h"

#include "gx/actions/DelayTime.h"
#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"

namespace {

// Types 2 and 4 take the boss pictures; the rest, unknown types included, take the card ones.
bool OnBoss(int type) {
    return type == 2 || type == 4;
}

} // namespace

DebuffMagicEffect* DebuffMagicEffect::Create(int size, const gx::Point& position, float delay,
                                             gx::FiniteTimeAction* callBack) {
    return gx::initialised(new DebuffMagicEffect(), &DebuffMagicEffect::Init, size, position, delay,
                           callBack);
}

bool DebuffMagicEffect::Init(int size, const gx::Point& position, float delay,
                             gx::FiniteTimeAction* callBack) {
    if (!MagicEffectLayer::init(position))
        return false;
    m_nType = size;
    return SetFrames(delay, callBack);
}

bool DebuffMagicEffect::SetFrames(float delay, gx::FiniteTimeAction* callBack) {
    const char* pattern = OnBoss(m_nType) ? kBossPattern : kPattern;
    const int frames = FrameCount(m_nType);
    gx::ActionInterval* run = EffectUtil::Frames(0, pattern, 1, frames, kFrameDelay);
    m_pSprite = EffectUtil::MakeSprite(EffectUtil::FramePath(0, pattern, 1));
    addChild(m_pSprite);
    if (IsKept()) {
        // Runs once and keeps its last frame.
        m_pSprite->runAction(run);
        // The delay is left out because a kept overlay starts at once: type 3 gives 24 / 12 = 2 s.
        m_fTotalTime = frames * kFrameDelay;
        return true;
    }
    m_fTotalTime = frames * kFrameDelay + delay;
    m_pSprite->runAction(
        EffectUtil::Seq({delay > 0 ? gx::DelayTime::create(delay) : nullptr, EffectUtil::Sound(kSound), run,
                         callBack, EffectUtil::Remove(this)}));
    return true;
}

// The visible check makes repeated calls harmless; opacity is reset in case a fade had lowered it.
void DebuffMagicEffect::Show() {
    if (!m_pSprite || m_pSprite->isVisible())
        return;
    m_pSprite->setVisible(true);
    m_pSprite->setOpacity(255);
    m_pSprite->resumeSchedulerAndActions();
}

void DebuffMagicEffect::Hide() {
    if (m_pSprite && m_pSprite->isVisible())
        m_pSprite->setVisible(false);
}

// Goes to the sprite alone, so the layer's own flag stays as it was and IsOverlayVisible reads the
// same state.
void DebuffMagicEffect::setVisible(bool visible) {
    if (m_pSprite)
        m_pSprite->setVisible(visible);
}

bool DebuffMagicEffect::IsOverlayVisible() const {
    return m_pSprite && m_pSprite->isVisible();
}
