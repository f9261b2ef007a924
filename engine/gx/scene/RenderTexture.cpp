/*
 * Makes a blank texture with a sprite child that shows it, and brackets drawing into that texture
 * between the renderer's begin and end calls. m_passRenderer is both the renderer of the open pass
 * and the mark that one is open: startPass() sets it, visitNode() draws through it and end()
 * clears it. Passes do not nest: a second begin is logged and ignored, and an end without a begin
 * does nothing.
 */
#include "gx/scene/RenderTexture.h"

#include "gx/core/Log.h"
#include "gx/render/Renderer.h"
#include "gx/scene/Director.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/Texture2D.h"

#include <string>
#include <vector>

namespace gx {

namespace {
// Numbers the textures so that their names differ: the first is render-texture-1.
unsigned s_made = 0;
} // namespace

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format) {
    auto* rt = new RenderTexture();
    if (!rt->initWithSize(width, height, format)) {
        delete rt;
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

RenderTexture::~RenderTexture() {
    GX_SAFE_RELEASE(m_texture);
}

bool RenderTexture::initWithSize(int width, int height, PixelFormat format) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        log("RenderTexture: no picture of %d x %d", width, height);
        return false;
    }
    // Transparent until a back-end draws into it.
    std::vector<uint8_t> blank(
        static_cast<size_t>(width) * static_cast<size_t>(height) * bytesPerPixel(format), 0);
    Texture2D* texture = Texture2D::createWithData(blank.data(), format, width, height,
                                                   "render-texture-" + std::to_string(++s_made));
    if (!texture)
        return false;
    // Owned from here on, so a later failure is cleaned up by the destructor when create() deletes
    // the object.
    texture->retain();
    m_texture = texture;
    m_anchorPoint = Point(0.5f, 0.5f);
    setContentSize(texture->getContentSize());
    m_sprite = Sprite::createWithTexture(texture);
    if (!m_sprite)
        return false;
    // In this node's space, whose origin is the lower-left corner: a 200 x 100 picture puts the
    // sprite at (100, 50).
    m_sprite->setPosition(static_cast<float>(width) / 2, static_cast<float>(height) / 2);
    addChild(m_sprite);
    return true;
}

void RenderTexture::startPass(bool clear, const Color4F& color) {
    if (m_passRenderer) {
        log("RenderTexture: %s is already drawing", m_texture->getName().c_str());
        return;
    }
    m_passRenderer = Director::getInstance()->getRenderer();
    m_passRenderer->beginRenderPass(m_texture, clear, color);
}

void RenderTexture::begin() {
    startPass(false, Color4F(0, 0, 0, 0));
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    startPass(true, Color4F(r, g, b, a));
}

void RenderTexture::visitNode(Node* node) {
    if (!node)
        return;
    if (!m_passRenderer) {
        log("RenderTexture: visit outside begin/end");
        return;
    }
    node->visit(*m_passRenderer, AffineTransform::identity());
}

void RenderTexture::end() {
    if (!m_passRenderer)
        return;
    Renderer* renderer = m_passRenderer;
    // Cleared before the call, so isDrawing() is already false while the renderer closes the pass.
    // The pass ends on the renderer it started on, not on whichever the director has now.
    m_passRenderer = nullptr;
    renderer->endRenderPass(m_texture);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

} // namespace gx
