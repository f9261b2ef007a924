#pragma once
// What the benchmarks of screens set up alike: the font table as the title
// fills it, and a running scene on the null back-end at the design
// resolution with placeholder pictures. Main thread only.

#include "RVP.h"
#include "ui/ZR_Default.h"

#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/texture/PictureSettings.h"

namespace bench {

inline void SetGameFonts() {
    ZR_Default::s_FontName = "gothic.ttf";
    ZR_Default::s_FontNameNumber = "number.ttf";
    ZR_Default::s_FontNameBox = "number.ttf";
    ZR_Default::s_FontNameTalk = "talk.ttf";
    int* sizes[] = {&ZR_Default::s_Font60, &ZR_Default::s_Font48, &ZR_Default::s_Font38,
                    &ZR_Default::s_Font36, &ZR_Default::s_Font34, &ZR_Default::s_Font32,
                    &ZR_Default::s_Font30, &ZR_Default::s_Font28, &ZR_Default::s_Font26,
                    &ZR_Default::s_Font24, &ZR_Default::s_Font22, &ZR_Default::s_Font20,
                    &ZR_Default::s_Font18};
    const int values[] = {60, 48, 38, 36, 34, 32, 30, 28, 26, 24, 22, 20, 18};
    for (size_t i = 0; i < sizeof(values) / sizeof(values[0]); ++i)
        *sizes[i] = values[i];
}

// A fresh director on the null back-end running an empty scene, one frame
// of `frame` seconds stepped.
inline gx::Scene* RunNullScene(float frame) {
    gx::Director* d = gx::Director::getInstance();
    d->reset();
    auto* view = new gx::GLView();
    view->setDesignResolutionSize(640, 960, gx::ResolutionPolicy::ShowAll);
    d->setOpenGLView(view);
    gx::PictureSettings::getInstance()->setPlaceholderMode(true);
    RVP::SetRatio();
    gx::Scene* scene = gx::Scene::create();
    d->runWithScene(scene);
    d->step(frame);
    return scene;
}

} // namespace bench
