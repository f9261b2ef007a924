/*
 * Takes over a freshly made banner: a failed init releases it at once, otherwise autorelease
 * leaves the running scene to hold it before its animation starts.
 */
#include "arena/ArenaBannerLayer.h"

#include "SoundBgm.h"
#include "SoundEffect.h"

#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"

bool ArenaBannerLayer::Present(ArenaBannerLayer* banner, int sound) {
    if (!banner->init()) {
        banner->release();
        return false;
    }
    banner->autorelease();
    SoundBgm::Player().StopBgm();
    SoundEffect::Player().PlaySE(sound, false);
    if (gx::Scene* scene = gx::Director::getInstance()->getRunningScene())
        scene->addChild(banner, kSceneZ);
    banner->makeAni();
    return true;
}
