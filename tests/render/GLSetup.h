#pragma once
// The GL back-end for a render test: an off-screen GLES 2 context (Mesa's
// software rasteriser, no display needed) and a GL renderer set as the
// director's renderer. Make it after the test's world and drop it before:
// it must outlive nothing that draws. Main thread only.

#include "gx/core/Color.h"
#include "gx/render/gl/GLRenderer.h"
#include "gx/render/gl/OffscreenGLContext.h"
#include "gx/texture/Image.h"

#include <memory>
#include <ostream>
#include <string>

namespace zrtest {

class GLSetup {
public:
    GLSetup();
    ~GLSetup();

    // False (and a test failure already recorded) when no context could be made.
    bool ok() const { return m_renderer != nullptr; }
    gx::GLRenderer& renderer() { return *m_renderer; }
    // The last frame drawn.
    gx::Image frame();
    // The old context is destroyed and a new one made current, as when the
    // platform loses its GL surface; the renderer is not told.
    bool replaceContext();

private:
    std::unique_ptr<gx::OffscreenGLContext> m_context;
    std::unique_ptr<gx::GLRenderer> m_renderer;
};

// The pixel at a frame point, y up from the bottom (design points, as the
// test views are 640x960 show-all on a 640x960 frame).
gx::Color4B pixelAt(const gx::Image& frame, int x, int yUp);
// Every channel within `tolerance` of the other's.
bool near(const gx::Color4B& a, const gx::Color4B& b, int tolerance);

// A texture of one colour (RGBA8888 unless asked).
gx::Texture2D* solidTexture(int w, int h, const gx::Color4B& c, const std::string& name);

} // namespace zrtest
