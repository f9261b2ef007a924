#pragma once
// A fresh world drawn by the GL back-end: a running plain scene and a helper
// that draws one frame and reads it back.

#include "GLSetup.h"
#include "World.h"

#include "gx/core/Point.h"
#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"

#include <cmath>

namespace zrtest {

struct RenderWorld : World {
    RenderWorld() { scene = runScene(); }
    GLSetup gl;
    gx::Scene* scene = nullptr;

    gx::Image draw() {
        step();
        return gl.frame();
    }
    // The frame pixel (y up) a design point lands on.
    static gx::Point framePoint(float x, float y) {
        const gx::GLView* view = gx::Director::getInstance()->getOpenGLView();
        const gx::Rect& vp = view->getViewPortRect();
        return gx::Point(std::floor(vp.origin.x + x * view->getScaleX()),
                         std::floor(vp.origin.y + y * view->getScaleY()));
    }
    static gx::Color4B at(const gx::Image& frame, float x, float y) {
        gx::Point p = framePoint(x, y);
        return pixelAt(frame, static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

} // namespace zrtest
