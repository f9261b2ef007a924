#include "battle/DebuffMagicEffect.h"

#include "ZRUTIL.h"

#include "gx/scene/Sprite.h"

DebuffMagicEffect* DebuffMagicEffect::Create(int size, const gx::Point& position, float delay,
                                             gx::FiniteTimeAction* callBack) {
    (void)delay;
    (void)callBack;
    auto* effect = new DebuffMagicEffect();
    if (!effect->Init(size, position)) {
        effect->release();
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool DebuffMagicEffect::Init(int size, const gx::Point& position) {
    if (!gx::Layer::init())
        return false;
    m_nSize = size;
    setPosition(position);
    m_pSprite = gx::Sprite::create(ZRUTIL::GetResDir(0, kPicture));
    if (!m_pSprite)
        m_pSprite = gx::Sprite::create();
    if (!m_pSprite)
        return false;
    m_pSprite->setScale(size == 4 ? 2.0f : 1.0f);
    addChild(m_pSprite);
    return true;
}

void DebuffMagicEffect::setVisible(bool visible) {
    if (m_pSprite)
        m_pSprite->setVisible(visible);
}

bool DebuffMagicEffect::IsOverlayVisible() const {
    return m_pSprite && m_pSprite->isVisible();
}
