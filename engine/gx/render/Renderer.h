#pragma once
// What visiting the scene tree draws into. The base renderer draws nothing;
// back-ends (the draw-list recorder for tests, the OpenGL one for the desktop)
// override the hooks. Main thread only.

#include "gx/core/AffineTransform.h"
#include "gx/core/Color.h"
#include "gx/core/Rect.h"
#include "gx/core/Size.h"

namespace gx {

class Renderer {
public:
    virtual ~Renderer() = default;

    // One frame: begin, the tree's draw calls, end.
    virtual void beginFrame(const Size& designSize) { (void)designSize; }
    virtual void endFrame() {}
    // The GL context was lost and made again: reload programs and textures.
    virtual void contextRecreated() {}

    // An untextured rectangle (local coordinates) in one colour.
    virtual void drawSolidRect(const AffineTransform& nodeToWorld, const Rect& rect, const Color4B& color) {
        (void)nodeToWorld;
        (void)rect;
        (void)color;
    }
};

} // namespace gx
