/*
 * Makes an off-screen GL context and a renderer on top of it, hands the renderer to the director,
 * and gives tests the means to read frames, compare colours and make flat textures. If no context
 * can be made, the renderer stays null, which ok() reports and frame() answers with an empty
 * image.
 */
#include "GLSetup.h"

#include "gx/scene/Director.h"
#include "gx/texture/Texture2D.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace zrtest {

GLSetup::GLSetup() {
    std::string error;
    m_context = gx::OffscreenGLContext::create(error);
    if (!m_context) {
        ADD_FAILURE() << "no off-screen GL context: " << error;
        return;
    }
    m_renderer = std::make_unique<gx::GLRenderer>(gx::GLRenderer::Output::Offscreen);
    gx::Director::getInstance()->setRenderer(m_renderer.get());
}

GLSetup::~GLSetup() {
    // Reverse of the order of creation: the renderer must go while its context still exists.
    m_renderer.reset();
    m_context.reset();
}

gx::Image GLSetup::frame() {
    gx::Image out;
    if (m_renderer) {
        EXPECT_TRUE(m_renderer->readFrame(out));
    }
    return out;
}

bool GLSetup::replaceContext() {
    // Dropped first, because the assignment alone would create the new context while the old one
    // was still alive.
    m_context.reset();
    std::string error;
    m_context = gx::OffscreenGLContext::create(error);
    EXPECT_NE(m_context, nullptr) << error;
    return m_context != nullptr;
}

gx::Color4B pixelAt(const gx::Image& frame, int x, int yUp) {
    // Image rows count down from the top, so in a 960-high frame yUp 5 reads row 954. The packed
    // value has red in its highest byte and alpha in its lowest.
    uint32_t p = frame.pixelAt(x, frame.getHeight() - 1 - yUp);
    return gx::Color4B(static_cast<uint8_t>(p >> 24), static_cast<uint8_t>(p >> 16),
                       static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
}

bool near(const gx::Color4B& a, const gx::Color4B& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

gx::Texture2D* solidTexture(int w, int h, const gx::Color4B& c, const std::string& name) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return gx::Texture2D::createWithData(px.data(), gx::PixelFormat::RGBA8888, w, h, name);
}

} // namespace zrtest
