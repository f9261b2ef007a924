/*
 * Plays one hit on screen and then takes itself away. Start looks up frames and sound through
 * HitOf, and End is reached either after the last frame or at once when there is nothing to show.
 * The layer should already have its parent when Start runs, since End removes it from there.
 */
#include "tutorial/AniDamage.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "ui/ControlUtil.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Sprite.h"

AniDamage* AniDamage::create() {
    return gx::initialised(new AniDamage(), &AniDamage::init);
}

bool AniDamage::HitOf(int cardClass, const char*& pattern, int& sound) {
    switch (cardClass) {
    case 0:
        pattern = "p_battle/effect/damage/cavalry/cavalry_damage_%02d.png";
        sound = 37;
        return true;
    case 1:
        pattern = "p_battle/effect/damage/archer/archer_damage_%02d.png";
        sound = 35;
        return true;
    case 2:
        pattern = "p_battle/effect/damage/lancer/lancer_damage_%02d.png";
        sound = 36;
        return true;
    default:
        return false;
    }
}

void AniDamage::Start(int cardClass) {
    const char* pattern = nullptr;
    int sound = 0;
    gx::Animate* frames = nullptr;
    if (HitOf(cardClass, pattern, sound)) {
        if (g_pSoundEffect)
            g_pSoundEffect->PlaySE(sound, false);
        frames = ControlUtil::CreateAnimate(ZRUTIL::GetResDir(0, pattern).c_str(), 1, kFrames, kFrameTime);
    }
    if (!frames) {
        // Returns right after End, because leaving the parent may have freed this layer.
        End();
        return;
    }
    m_pSprite = gx::Sprite::create();
    m_pSprite->setScale(1.5f);
    addChild(m_pSprite);
    // End comes last in the sequence, so the layer stays until the frames have played.
    m_pSprite->runAction(gx::Sequence::create({frames, gx::CallFunc::create(this, GX_CALL(AniDamage::End))}));
}

void AniDamage::End() {
    removeFromParent();
}
