/*
 * Shows two scrolling water sheets with a particle spray and removes itself when the waterfall's
 * sequence ends. Create leads through Init to SetFrames, which reads the size stored by Init,
 * builds the sprites and starts their actions. The waterfall's sequence carries the sound, the
 * call-back and the removal; the water sheet's only animates.
 */
#include "battle/Water2MagicEffect.h"

#include "battle/EffectUtil.h"
#include "ui/UVMoveAnimation.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/FadeTo.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Spawn.h"
#include "gx/core/Create.h"
#include "gx/scene/ParticleSystem.h"
#include "gx/scene/Sprite.h"

#include <string>

namespace {

constexpr float kPlay = 2.3f;

gx::Sprite* Sheet(const std::string& path, bool whole) {
    gx::Sprite* s = whole ? gx::Sprite::create(path) : gx::Sprite::create(path, gx::Rect(0, 0, 102, 256));
    // An empty sprite replaces a picture that cannot be loaded, so callers need no null check;
    // SetFrames covers its zero size with a factor of 1.
    return s ? s : gx::Sprite::create();
}

// Sets the opacity to 0, the starting point of the fade-in.
gx::Sprite* Opaque(gx::Sprite* s) {
    s->setOpacity(0);
    return s;
}

} // namespace

Water2MagicEffect* Water2MagicEffect::Create(int size, const gx::Point& position, float delay,
                                             gx::FiniteTimeAction* callBack) {
    return gx::initialised(new Water2MagicEffect(), &Water2MagicEffect::Init, size, position, delay,
                           callBack);
}

bool Water2MagicEffect::Init(int size, const gx::Point& position, float delay,
                             gx::FiniteTimeAction* callBack) {
    if (!MagicEffectLayer::init(position))
        return false;
    m_nSize = size;
    SetFrames(delay, callBack);
    return true;
}

void Water2MagicEffect::SetFrames(float delay, gx::FiniteTimeAction* callBack) {
    const bool boss = m_nSize == 2;
    const std::string folder = kFolder;
    m_pWater = Opaque(Sheet(EffectUtil::Path((folder + "water.png").c_str()), boss));
    m_pWaterfall = Opaque(Sheet(EffectUtil::Path((folder + "waterfall2.png").c_str()), boss));
    // Both by the factors that bring the water sheet to its size.
    const gx::Size target = boss ? gx::Size(246, 346) : gx::Size(102, 278);
    // A strip of 102 x 256 is brought to 102 x 278 by the factors 1 and about 1.09.
    const gx::Size sheet = m_pWater->getContentSize();
    const float sx = sheet.width > 0 ? target.width / sheet.width : 1;
    const float sy = sheet.height > 0 ? target.height / sheet.height : 1;
    for (gx::Sprite* s : {m_pWater, m_pWaterfall}) {
        s->setScaleX(sx);
        s->setScaleY(sy);
        addChild(s);
    }
    m_pWaterfall->setBlendFunc(gx::BlendFunc::screen());
    // The fade steps add up to 0.2 + 1.9 + 0.2 = 2.3 s, equal to kPlay, so they end together with
    // the scroll. Ending at sy narrows the sheet to nothing without changing its height.
    auto show = [sy](float scroll) {
        return gx::Spawn::createWithTwoActions(
            UVMoveAnimation::create(kPlay, gx::Point(0, scroll)),
            EffectUtil::Seq({gx::FadeTo::create(0.2f, 240), gx::DelayTime::create(1.9f),
                             gx::Spawn::createWithTwoActions(gx::FadeOut::create(0.2f),
                                                             gx::ScaleTo::create(0.2f, 0, sy))}));
    };
    gx::FiniteTimeAction* wait = delay > 0 ? gx::DelayTime::create(delay) : nullptr;
    m_pWater->runAction(EffectUtil::Seq({wait, show(-2)}));
    // An action keeps its own progress and target, so this sequence gets its own delay instead of
    // sharing wait.
    m_pWaterfall->runAction(
        EffectUtil::Seq({delay > 0 ? gx::DelayTime::create(delay) : nullptr, EffectUtil::Sound(49), show(-9),
                         callBack, EffectUtil::Remove(this)}));
    if (gx::ParticleSystem* spray =
            gx::ParticleSystem::create(EffectUtil::Path((folder + "waterbottom.plist").c_str()))) {
        spray->setDuration(kPlay);
        spray->setScale(boss ? 2.0f : 1.1f);
        // Half the target height below the centre, 346 / 2 = 173 or 278 / 2 = 139, at the sheet's
        // lower edge.
        spray->setPosition(0, boss ? -173 : -139);
        addChild(spray);
    }
    m_fTotalTime = delay + kPlay;
}
