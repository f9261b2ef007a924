/*
 * Loads frame sets once and hands out copies to play, with small random helpers beside them.
 */
#include "battle/EffectFrames.h"

#include "ZRUTIL.h"
#include "ZR_Random.h"
#include "ui/ControlUtil.h"

#include "gx/actions/DelayTime.h"
#include "gx/scene/Animate.h"
#include "gx/texture/TextureCache.h"

namespace EffectFrames {

gx::Animate* Load(const char* pattern, int first, int last, float delay, bool sixteenBit) {
    gx::TextureCache* cache = gx::TextureCache::getInstance();
    // The format applies to textures created while it is set, so it must surround the load.
    if (sixteenBit)
        cache->setDefaultPixelFormat(gx::PixelFormat::RGBA4444);
    gx::Animate* animate =
        ControlUtil::CreateAnimate(ZRUTIL::GetResDir(0, pattern).c_str(), first, last, delay);
    if (sixteenBit)
        cache->setDefaultPixelFormat(gx::PixelFormat::RGBA8888);
    return animate;
}

gx::FiniteTimeAction* Play(const gx::Animate* animate, float length) {
    // A running action belongs to one node, so each sprite needs its own copy.
    if (animate)
        return animate->clone();
    return gx::DelayTime::create(length);
}

int Draw(int a, int b) {
    // Range gets the distance, not the upper end: Draw(3, 7) calls Range(3, 4).
    return ZR_Random::Range(a, b - a);
}

int Sign() {
    return ZR_Random::Range(0, 1) ? 1 : -1;
}

} // namespace EffectFrames
