#pragma once
// What the arena's victory and defeat banners share: the music stops, the
// banner's sound plays and the banner goes over the running scene, where it
// plays its animation. Owned by the running scene. Main thread only.

#include "ui/ZRLayer.h"

class ArenaBannerLayer : public ZRLayer {
public:
    static constexpr int kSceneZ = 25;

    virtual void makeAni() = 0;

protected:
    ArenaBannerLayer() = default;
    // Initialises the banner and shows it; false (the banner released) when
    // it cannot be made.
    static bool Present(ArenaBannerLayer* banner, int sound);
};
